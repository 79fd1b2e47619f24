// The gun arm's bouncing mine on a city board: the bounce off the ground
// line with its squash and sound, the mine left behind the view, and the
// nuclear explosion a destroyed mine leaves.

#include "src/bosses/whitehousebouncymine.h"

#include "whitehouseparts_fixture.h"

#include "appframework/mtrandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::WhiteHouseBouncyMine;

// Adds mine and blast helpers to WhiteHousePartsTest, whose board, world and sound counts the
// tests read.
class WhiteHouseBouncyMineTest : public WhiteHousePartsTest {
protected:
    // A mine made as the gun arm makes it, at the point with the velocity,
    // without gravity, on the board.
    WhiteHouseBouncyMine* AddMine(float x, float y, Vec2 velocity)
    {
        // Gravity, speed and target speed are zeroed so only the given velocity moves the mine; a
        // test that wants gravity sets it back.
        auto* mine = new WhiteHouseBouncyMine();
        mine->Load();
        mine->mGravity = 0;
        mine->mVelocity = velocity;
        mine->mSpeed = 0;
        mine->mTargetSpeed = 0;
        mine->SetPosXY(x, y);
        game.AddObject(mine, true);
        return mine;
    }
    float Ground() { return static_cast<float>(game.GetGroundY()); }
    // Gathers the board's ProbeObjects named NuclearExplosion, which is how these tests read the
    // blast a destroyed mine leaves.
    std::vector<GameObject*> Blasts()
    {
        std::vector<GameObject*> blasts;
        for (ProbeObject* object : ObjectsOnBoard<ProbeObject>(game)) {
            if (object->mName == "NuclearExplosion")
                blasts.push_back(object);
        }
        return blasts;
    }

    ScopedTestExplosions explosions;
};

TEST_F(WhiteHouseBouncyMineTest, ItIsALimbOnlyShotHeadingLeftUnderItsOwnGravity)
{
    // Seeded so the random speed, which must fall in 2 to 2.5, is the same on every run.
    SeedRandom(3);
    WhiteHouseBouncyMine mine;
    EXPECT_EQ(mine.mFlags, 0x4000040u);
    EXPECT_EQ(mine.mCollideFlags, GameObject::FLAG_LIMB);
    EXPECT_EQ(mine.mDamageFlags, GameObject::FLAG_LIMB);
    EXPECT_EQ(mine.GetHitPoints(), 20);
    EXPECT_EQ(mine.mDamage, 20);
    EXPECT_TRUE(mine.mLootKinds.empty());
    EXPECT_FLOAT_EQ(mine.mGravity, 0.18f);
    // 45 degrees turned to radians and divided by 60, about 0.01309 per update.
    EXPECT_FLOAT_EQ(mine.mSpinRate, 45.0f * static_cast<float>(M_PI) / 180.0f / 60.0f);
    EXPECT_FLOAT_EQ(mine.mAngle, -static_cast<float>(M_PI));
    EXPECT_GE(mine.mSpeed, 2.0f);
    EXPECT_LE(mine.mSpeed, 2.5f);
    EXPECT_FLOAT_EQ(mine.mExplosionScale, 0.55f);
}

TEST_F(WhiteHouseBouncyMineTest, AtTheGroundLineItBouncesUpAtNinetyFivePercentSquashedAndRecovers)
{
    WhiteHouseBouncyMine* mine = AddMine(500.0f, Ground() - 3.0f, { 1.0f, 5.0f });
    mine->mGravity = 0.18f;
    // Set to 5 - 0.18 so the update's gravity brings it to exactly 5; from 3 above the ground it
    // crosses the line and is snapped onto it.
    mine->mVelocity.y = 5.0f - 0.18f;
    mine->Update();
    EXPECT_FLOAT_EQ(mine->mPos.y, Ground());
    EXPECT_FLOAT_EQ(mine->mPos.x, 501.0f);
    // 0.95 of the downward 5, now upward: -4.75.
    EXPECT_FLOAT_EQ(mine->mVelocity.y, -0.95f * 5.0f);
    // Squashed to (1.3, 0.7), one step of recovery already taken, drawn
    // upright but for this step's spin.
    EXPECT_NEAR(mine->mScale.x, 1.27f, 1e-5f);
    EXPECT_NEAR(mine->mScale.y, 0.73f, 1e-5f);
    EXPECT_FLOAT_EQ(mine->GetAngle(), mine->mSpinRate);
    const std::vector<float> pitches = world.PitchesOf(kBallBounce);
    ASSERT_EQ(pitches.size(), 1u);
    EXPECT_LE(std::fabs(pitches[0]), 1.0f);

    // Nine more steps of 0.03 take 1.27 and 0.73 back to 1.0.
    for (int i = 0; i < 9; ++i)
        mine->Update();
    EXPECT_NEAR(mine->mScale.x, 1.0f, 1e-5f);
    EXPECT_NEAR(mine->mScale.y, 1.0f, 1e-5f);
    EXPECT_EQ(Played(kBallBounce), 1) << "rising, it does not bounce again";
}

TEST_F(WhiteHouseBouncyMineTest, OffScreenItBouncesWithoutASound)
{
    // Only the sound depends on being seen: the bounce still turns 4 down into 0.95 x 4 = 3.8 up.
    WhiteHouseBouncyMine* mine = AddMine(1600.0f, Ground() - 1.0f, { 0.0f, 4.0f });
    mine->Update();
    EXPECT_FLOAT_EQ(mine->mVelocity.y, -3.8f);
    EXPECT_FALSE(mine->mOnScreen);
    EXPECT_EQ(Played(kBallBounce), 0);
}

TEST_F(WhiteHouseBouncyMineTest, LeftAQuarterBoardWidthBehindTheViewItGoesWithoutABlast)
{
    game.mCameraPos.x = 2000.0f; // the view's left edge at 1488
    struct Case {
        float x;
        bool gone;
    };
    // A quarter of the 1024 board width is 256: 250 behind the left edge stays, 260 behind is
    // removed.
    for (const Case& c : { Case { 1488.0f - 250.0f, false }, Case { 1488.0f - 260.0f, true } }) {
        WhiteHouseBouncyMine* mine = AddMine(c.x, 300.0f, { 0.0f, 0.0f });
        mine->Update();
        EXPECT_EQ(mine->IsDead(), c.gone) << c.x;
    }
    // Neither removal behind the view leaves a blast.
    EXPECT_TRUE(Blasts().empty());
}

TEST_F(WhiteHouseBouncyMineTest, DestroyedItLeavesANuclearExplosionOfItsExplosionScale)
{
    for (float scale : { 0.55f, 0.8f }) {
        WhiteHouseBouncyMine* mine = AddMine(400.0f, 300.0f, { 0.0f, 0.0f });
        mine->mExplosionScale = scale;
        // 20 damage matches the 20 hit points, enough to kill.
        mine->TakeHit(AddLimb(400.0f, 300.0f), 20, 400.0f, 300.0f);
        EXPECT_TRUE(mine->IsKilled());
        std::vector<GameObject*> blasts = Blasts();
        ASSERT_FALSE(blasts.empty());
        GameObject* blast = blasts.back();
        EXPECT_EQ(blast->GetZOrder(), 34);
        EXPECT_FLOAT_EQ(blast->mPos.x, 400.0f);
        EXPECT_FLOAT_EQ(blast->mPos.y, 300.0f);
        EXPECT_FLOAT_EQ(blast->mScale.x, scale);
        EXPECT_FLOAT_EQ(blast->mScale.y, scale);
    }
    // One blast per mine, two in all.
    EXPECT_EQ(Blasts().size(), 2u);
    // Layer 33 stays empty: the object's usual death explosions are not made.
    EXPECT_TRUE(world.Particles(33).empty()) << "none of the object's own death explosions";
}

} // namespace
