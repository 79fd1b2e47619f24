// The cone: a row of two from the level data (along the street or
// diagonally), knocked by any collision into a bouncing, spinning flight
// that rests on its own ground line; shots and blows do nothing.

#include "src/cone.h"

#include "src/contact.h"
#include "props_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace TEST_FILE_SCOPE {

using AppLib::Cone;
using AppLib::GameObject;

class ConeTest : public PropTest {
protected:
    // AddCone places the cone through the world. In the first test it also queues exactly one
    // companion cone in game.mPendingObjects, so callers that want to see only that companion
    // clear the list first.
    Cone* AddCone(float x = 500.0f, float y = 560.0f) { return world.Place<Cone>("cone", x, y); }
    // Knock hands OnCollide a default-built Contact. Any collision knocks the cone over, so the
    // contact's contents do not matter to these tests.
    static void Knock(Cone& cone)
    {
        AppLib::Contact contact;
        cone.OnCollide(contact);
    }
};

TEST_F(ConeTest, AConeFromTheLevelGrowsARowAlongOrDiagonally)
{
    bool sawAlong = false;
    bool sawDiagonal = false;
    // The direction of the row is random, so twenty seeds are tried. The test needs each layout to
    // turn up at least once.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SeedRandom(seed);
        game.mPendingObjects.clear();
        Cone* cone = AddCone(500.0f, 560.0f);
        ASSERT_NE(cone, nullptr);
        const float r = cone->GetRadius();
        // With a radius of 10, three radii come to 30, so the companion along the street stands at
        // x 530.
        ASSERT_EQ(r, 10.0f);
        ASSERT_EQ(game.mPendingObjects.size(), 1u) << "one companion";
        auto* companion = dynamic_cast<Cone*>(game.mPendingObjects.front());
        ASSERT_NE(companion, nullptr);
        EXPECT_FALSE(companion->mSpawnRow);
        // A companion on the cone's own y marks the row along the street. Any other y means the
        // diagonal row.
        if (companion->GetPos().y == 560.0f) {
            sawAlong = true;
            EXPECT_EQ(cone->GetPos().x, 500.0f);
            EXPECT_EQ(companion->GetPos().x, 530.0f) << "three radii to the right";
        } else {
            sawDiagonal = true;
            // The diagonal step here is (10, 10). The cone moves 0.3 of it back, from (500, 560)
            // to (497, 557), and its companion stands one step on at (507, 567).
            EXPECT_FLOAT_EQ(cone->GetPos().x, 497.0f) << "0.3 of a step back";
            EXPECT_FLOAT_EQ(cone->GetPos().y, 557.0f);
            EXPECT_FLOAT_EQ(companion->GetPos().x, 507.0f) << "one step on";
            EXPECT_FLOAT_EQ(companion->GetPos().y, 567.0f);
        }
        // A companion grows no row of its own.
        game.mPendingObjects.clear();
        // Adding the companion must queue nothing, because its mSpawnRow is false.
        game.AddObject(companion, true);
        EXPECT_TRUE(game.mPendingObjects.empty());
    }
    EXPECT_TRUE(sawAlong);
    EXPECT_TRUE(sawDiagonal);
}

TEST_F(ConeTest, AKnockedConeFliesUpAndFallsTouchingNothing)
{
    for (int i = 0; i < 10; ++i) {
        Cone* cone = AddCone();
        ASSERT_NE(cone, nullptr);
        EXPECT_EQ(cone->GetZOrder(), 28);
        // Before the knock the cone has z order 28 and collide flags 0x27. The knock clears these
        // flags and the damage flags.
        EXPECT_EQ(cone->mCollideFlags, 0x27u);
        const float standing = cone->GetPos().y;
        Knock(*cone);
        EXPECT_TRUE(cone->mTumbling);
        EXPECT_FALSE(cone->mCollidable);
        EXPECT_EQ(cone->mCollideFlags, 0u);
        EXPECT_EQ(cone->mDamageFlags, 0u);
        // The ground line is the y the cone stood at, so it comes back down to where it was
        // knocked from.
        EXPECT_EQ(cone->mGroundY, standing);
        EXPECT_EQ(cone->GetAnim()->GetCurrentLabel(), "crush");
        // Y grows downward, so the launch is upward at 384 to 576 px/s. The sideways speed is at
        // most 307.2 either way, and the spin is at most 0.1 pi.
        EXPECT_GE(cone->mVelocity.y, -576.0f);
        EXPECT_LE(cone->mVelocity.y, -384.0f);
        EXPECT_LE(std::fabs(cone->mVelocity.x), 307.2f);
        EXPECT_LE(std::fabs(cone->mSpinSpeed), 0.1f * static_cast<float>(M_PI) + 1e-5f);

        const Vec2 before = cone->GetPos();
        const Vec2 velocity = cone->mVelocity;
        const float angle = cone->mAngle;
        // One update is a 0.01 s step. The position moves by velocity x 0.01, the y speed gains
        // 23.04 (2304 px/s² of gravity), and the angle advances by spin x 0.01.
        cone->Update();
        EXPECT_NEAR(cone->GetPos().x, before.x + velocity.x * 0.01f, 1e-3f);
        EXPECT_NEAR(cone->GetPos().y, before.y + velocity.y * 0.01f, 1e-3f);
        EXPECT_NEAR(cone->mVelocity.y, velocity.y + 23.04f, 1e-3f) << "gravity per update";
        EXPECT_NEAR(cone->mAngle, angle + cone->mSpinSpeed * 0.01f, 1e-5f);
    }
    // Each of the ten knocks plays the bump sound once, each at a pitch within plus or minus 2.
    EXPECT_EQ(world.PlayedCount(PropWorld::kConeBump), 10);
    for (float pitch : world.PitchesOf(PropWorld::kConeBump)) {
        EXPECT_GE(pitch, -2.0f);
        EXPECT_LE(pitch, 2.0f);
    }
}

TEST_F(ConeTest, ABounceSlowsTheConeAndASlowLandingRestsItOnItsLine)
{
    Cone* cone = AddCone();
    ASSERT_NE(cone, nullptr);
    Knock(*cone);
    // Landing at 500 px/s: it bounces back up, the x speed cut.
    cone->SetPosXY(500.0f, 559.0f);
    // From y 559 at 500 px/s downward the step reaches 564, past the 560 line. The cone is set
    // back on 560 and thrown up at 250 to 325 px/s (0.5 to 0.65 of 500), with its x speed of 100
    // cut to 50 to 75.
    cone->mVelocity = { 100.0f, 500.0f };
    cone->Update();
    EXPECT_TRUE(cone->mTumbling);
    EXPECT_EQ(cone->GetPos().y, 560.0f);
    EXPECT_GE(cone->mVelocity.x, 50.0f);
    EXPECT_LE(cone->mVelocity.x, 75.0f);
    EXPECT_GE(cone->mVelocity.y, -325.0f);
    EXPECT_LE(cone->mVelocity.y, -250.0f);

    // Landing at 150 px/s: it would bounce under 100, so it rests.
    cone->SetPosXY(520.0f, 559.0f);
    // At 150 px/s even a 0.65 bounce gives only 97.5, under 100. So both speeds are zeroed and
    // mTumbling is cleared.
    cone->mVelocity = { 40.0f, 150.0f };
    cone->Update();
    EXPECT_FALSE(cone->mTumbling);
    EXPECT_EQ(cone->mVelocity.x, 0.0f);
    EXPECT_EQ(cone->mVelocity.y, 0.0f);
    EXPECT_EQ(cone->GetPos().y, 560.0f);
    const Vec2 rest = cone->GetPos();
    const float angle = cone->mAngle;
    // A resting cone's update moves it no further along x.
    cone->Update();
    EXPECT_EQ(cone->GetPos().x, rest.x);
    EXPECT_EQ(cone->mAngle, angle) << "a resting cone keeps its angle";
}

TEST_F(ConeTest, ShotsAndBlowsLeaveItStandingAndItHurtsNothing)
{
    Cone* cone = AddCone();
    ASSERT_NE(cone, nullptr);
    TestPlayer* head = AddTestPlayer(game, 300.0f, 500.0f);
    // A 50-point hit does not knock the cone over and leaves it at 1 hit point. The cone can
    // damage no player and plays no bump.
    cone->TakeHit(head, 50, 500.0f, 560.0f);
    EXPECT_FALSE(cone->mTumbling);
    EXPECT_TRUE(cone->mCollidable);
    EXPECT_EQ(cone->GetHitPoints(), 1);
    EXPECT_FALSE(cone->CanDamage(head, 0));
    EXPECT_EQ(world.PlayedCount(PropWorld::kConeBump), 0);
}

} // namespace
