// The walking building's grenade on a city board: what the factory makes,
// the fall and the landing 30 px below the ground line with its burst, a
// grenade destroyed in flight, and one lost off screen.

#include "src/bosses/grenade.h"

#include "whitehouseparts_fixture.h"

#include "appframework/mtrandom.h"
#include "src/particle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::Grenade;

// Turns degrees into radians for the expected angles.
constexpr float kRadiansPerDegree = static_cast<float>(M_PI) / 180.0f;
// The layers that hold the landing bursts and the explosions.
constexpr int kBurstLayer = 34;
constexpr int kExplosionLayer = 33;

class GrenadeTest : public WhiteHousePartsTest {
protected:
    // A grenade of the factory at the point, still (no heading motion, no
    // gravity) and falling at the speed given, on the board.
    Grenade* AddGrenade(float x, float y, float fallSpeed)
    {
        Grenade* grenade = world.Make<Grenade>("Grenade");
        grenade->mSpeed = 0;
        grenade->mTargetSpeed = 0;
        grenade->mGravity = 0;
        // A positive speed falls, since y grows down the screen.
        grenade->mVelocityY = fallSpeed;
        grenade->SetPosXY(x, y);
        game.AddObject(grenade, true);
        return grenade;
    }
    // The bursts on their layer: particles playing the burst anim.
    std::vector<AppLib::Particle*> Bursts()
    {
        std::vector<AppLib::Particle*> bursts;
        // A burst is told from the other particles on its layer by an anim whose current label is
        // the empty one and whose "burst" label has the burst's frame count.
        for (AppLib::Particle* particle : world.Particles(kBurstLayer)) {
            if (particle->GetAnim() && particle->GetAnim()->GetCurrentLabel().empty()
                && particle->GetAnim()->GetFrameCount("burst") == kBurstFrames)
                bursts.push_back(particle);
        }
        return bursts;
    }
    float Ground() { return static_cast<float>(game.GetGroundY()); }

    // Kept for the whole test so the explosions the grenade makes can be read back as
    // TestExplosion with the name they were made by.
    ScopedTestExplosions explosions;
};

TEST_F(GrenadeTest, AGrenadeIsAnEnemyShotThatOnlyLimbsTouch)
{
    // Four seeds check that each random value stays in its range across several draws.
    for (uint32_t seed : { 1u, 2u, 3u, 4u }) {
        SeedRandom(seed);
        Grenade grenade;
        EXPECT_EQ(grenade.GetHitPoints(), 20);
        EXPECT_EQ(grenade.mMaxHitPoints, 20);
        EXPECT_EQ(grenade.mDamage, 20);
        EXPECT_EQ(grenade.mDifficulty, 15);
        EXPECT_EQ(grenade.mFlags, 0x4000040u);
        EXPECT_EQ(grenade.mCollideFlags, GameObject::FLAG_LIMB);
        EXPECT_EQ(grenade.mDamageFlags, GameObject::FLAG_LIMB);
        EXPECT_TRUE(grenade.mLootKinds.empty());
        // The fixed 95 degree angle from GetAngle differs from the random heading in mAngle, which
        // lies between 60 and 120 degrees.
        EXPECT_FLOAT_EQ(grenade.GetAngle(), 95.0f * kRadiansPerDegree);
        EXPECT_FLOAT_EQ(grenade.mGravity, 0.12f);
        EXPECT_GE(grenade.mSpeed, 3.0f);
        EXPECT_LE(grenade.mSpeed, 4.2f);
        EXPECT_EQ(grenade.mSpeed, grenade.mTargetSpeed);
        EXPECT_GE(grenade.mAngle, 60.0f * kRadiansPerDegree);
        EXPECT_LE(grenade.mAngle, 120.0f * kRadiansPerDegree);
        // The starting upward speed is sin(95°) times the target speed, negative since up is
        // negative y.
        EXPECT_FLOAT_EQ(grenade.mVelocityY, -std::sin(95.0f * kRadiansPerDegree) * grenade.mTargetSpeed);
        // The spin rate is at most 250 degrees divided by 60, in radians, to either side.
        EXPECT_LE(std::fabs(grenade.mSpinRate), 250.0f * kRadiansPerDegree / 60.0f);
    }
}

TEST_F(GrenadeTest, TheFactoryMakesItInAnyCaseWithItsAnimsAtScaleOnePointTwo)
{
    for (const char* name : { "Grenade", "grenade", "GRENADE" }) {
        std::unique_ptr<Grenade> grenade(world.Make<Grenade>(name));
        ASSERT_NE(grenade, nullptr) << name;
        EXPECT_FLOAT_EQ(grenade->mScale.x, 1.2f);
        EXPECT_FLOAT_EQ(grenade->mScale.y, 1.2f);
        EXPECT_NE(grenade->GetAnim(), nullptr);
        ASSERT_NE(grenade->mExplosionAnim, nullptr);
        EXPECT_EQ(grenade->mExplosionAnim->GetFrameCount("burst"), kBurstFrames);
    }
}

TEST_F(GrenadeTest, ItLandsThirtyPixelsBelowTheGroundLineInABurst)
{
    // A player must be on the board for a landing to burst, as the last test shows.
    AddTestPlayer(game, 100.0f, 300.0f);
    // Falling 4 px a step from 22 px below the line: at 26 px it flies on,
    // the step to 30 px lands it where it is.
    Grenade* grenade = AddGrenade(500.0f, Ground() + 22.0f, 4.0f);
    grenade->Update();
    EXPECT_FALSE(grenade->mLanded);
    EXPECT_FLOAT_EQ(grenade->mPos.y, Ground() + 26.0f);
    EXPECT_TRUE(Bursts().empty());

    grenade->Update();
    EXPECT_TRUE(grenade->mLanded);
    EXPECT_FLOAT_EQ(grenade->mPos.y, Ground() + 26.0f) << "the landing step does not move it";
    EXPECT_TRUE(grenade->IsKilled());
    // The burst takes the anim, so the grenade's pointer to it is null afterwards.
    EXPECT_EQ(grenade->mExplosionAnim, nullptr) << "the burst took the anim";
    const std::vector<AppLib::Particle*> bursts = Bursts();
    ASSERT_EQ(bursts.size(), 1u);
    // The burst is stretched to 1.5 in height only, sits at the landing height, lives as long as
    // its "" label lasts and starts at frame 0.
    EXPECT_FLOAT_EQ(bursts[0]->mScale.x, 1.0f);
    EXPECT_FLOAT_EQ(bursts[0]->mScale.y, 1.5f);
    EXPECT_FLOAT_EQ(bursts[0]->mPos.y, Ground() + 26.0f);
    EXPECT_FLOAT_EQ(bursts[0]->mLifetime, bursts[0]->GetAnim()->GetLabelDuration(""));
    EXPECT_EQ(bursts[0]->GetAnim()->GetFrame(), 0);
    // One small explosion sound is played, at pitch 0.
    EXPECT_EQ(world.PitchesOf(kExplosionSmall), std::vector<float> { 0.0f });
    const std::vector<AppLib::Particle*> blasts = world.Particles(kExplosionLayer);
    ASSERT_EQ(blasts.size(), 1u) << "one explosion, no spread";
    EXPECT_EQ(static_cast<TestExplosion*>(blasts[0])->madeAs, "BasicExplosion");

    // Still falling while it goes, it lands no second time.
    grenade->Update();
    EXPECT_EQ(Bursts().size(), 1u);
    EXPECT_EQ(Played(kExplosionSmall), 1);
}

TEST_F(GrenadeTest, ItRisesThenDrawsInFrontOnceFalling)
{
    // Rising at 0.24 a step with gravity 0.12, the first update adds gravity before it moves, so
    // it rises 0.12 px.
    Grenade* grenade = AddGrenade(500.0f, 300.0f, -0.24f);
    grenade->mGravity = 0.12f;
    grenade->SetZOrder(30);
    grenade->Update();
    EXPECT_EQ(grenade->GetZOrder(), 30) << "still rising";
    EXPECT_FLOAT_EQ(grenade->mPos.y, 300.0f - 0.12f);
    // The second update brings the speed to zero or more, and the grenade is now drawn at 36.
    grenade->Update();
    EXPECT_EQ(grenade->GetZOrder(), 36);

    Grenade* deep = AddGrenade(520.0f, 300.0f, 1.0f);
    // A grenade already drawn at 40 keeps that layer while it falls.
    deep->SetZOrder(40);
    deep->Update();
    EXPECT_EQ(deep->GetZOrder(), 40);
}

TEST_F(GrenadeTest, DestroyedInFlightItLeavesNoBurstAndLetsItsAnimGo)
{
    AddTestPlayer(game, 100.0f, 300.0f);
    Grenade* grenade = AddGrenade(500.0f, 300.0f, 2.0f);
    ProbeObject* limb = AddLimb(500.0f, 300.0f);
    // A limb's hit of 20 takes all of the grenade's 20 hit points.
    grenade->TakeHit(limb, 20, 500.0f, 300.0f);
    EXPECT_TRUE(grenade->IsKilled());
    EXPECT_FALSE(grenade->mLanded);
    // Destroyed in flight, the grenade no longer holds its explosion anim, and no burst or sound
    // comes of it.
    EXPECT_EQ(grenade->mExplosionAnim, nullptr);
    EXPECT_TRUE(Bursts().empty());
    EXPECT_EQ(Played(kExplosionSmall), 0);
    // The sanitizer's leak check sees the anim let go when the board goes.
    world.Update(3);
}

TEST_F(GrenadeTest, OffScreenForMoreThanTwoAndAQuarterSecondsItGoesQuietly)
{
    // At x -3000 it is far off screen and, with speed 0, it stays there.
    Grenade* grenade = AddGrenade(-3000.0f, 300.0f, 0.0f);
    // After 224 updates it is still alive; by the 227th it is dead, which at 0.01 s steps is just
    // past 2.25 s.
    for (int i = 0; i < 224; ++i)
        grenade->Update();
    EXPECT_FALSE(grenade->IsDead());
    for (int i = 0; i < 3; ++i)
        grenade->Update();
    EXPECT_TRUE(grenade->IsDead());
    EXPECT_TRUE(Bursts().empty());
    EXPECT_EQ(Played(kExplosionSmall), 0);
    // Going this way it keeps the explosion anim, unlike a grenade destroyed by a hit.
    EXPECT_NE(grenade->mExplosionAnim, nullptr) << "held until the grenade is deleted";
}

TEST_F(GrenadeTest, WithoutAPlayerOnTheBoardALandingGrenadeGoesQuietly)
{
    // From 28 px below the line a 4 px fall reaches 32, past 30, so it lands on its first update.
    Grenade* grenade = AddGrenade(500.0f, Ground() + 28.0f, 4.0f);
    grenade->Update();
    EXPECT_TRUE(grenade->mLanded);
    EXPECT_TRUE(grenade->IsDead());
    EXPECT_TRUE(Bursts().empty());
}

} // namespace
