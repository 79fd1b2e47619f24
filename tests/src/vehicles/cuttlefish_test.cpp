// The cuttlefish: its flaps, the one backward jet after its first damaging
// hit, and its shots that never come.

#include "src/vehicles/cuttlefish.h"

#include "src/objectfactory.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::CuttleFishHeavy;
using AppLib::GameObject;

// Underwater board with the cuttlefish's anim registered.
class CuttlefishTest : public BoardTest {
protected:
    CuttlefishTest()
    {
        board.underwater = true;
        // A loop of ten frames (a third of a second) with the flap on its
        // sixth.
        std::vector<AnimLib::AnimFrame> frames(10);
        // The only "flap" event is on frame 5 of the 10-frame loop.
        frames[5].push_back(EventRecord("flap"));
        frames[9].push_back(EndRecord());
        world.AddAnim("images/vehicles/mech_cuttlefish.m5k", MakeBakedTemplate(std::move(frames)));
    }

    CuttleFishHeavy* AddCuttlefish()
    {
        auto* fish = dynamic_cast<CuttleFishHeavy*>(
            AppLib::GetObjectFactory().CreateObjectByName("CuttleFishHeavy", true, false));
        EXPECT_NE(fish, nullptr);
        fish->SetPosXY(500, 300);
        // Turning to the target is off and the angle is set to 0 after joining, so speed changes
        // alone move it.
        fish->SetTurnToTarget(false);
        board.AddObject(fish, true);
        fish->SetAngle(0);
        return fish;
    }
    void Hit(GameObject* victim, int damage)
    {
        // A stack probe marked FLAG_ENEMY as the attacker.
        ProbeObject attacker;
        attacker.SetDamageFlags(GameObject::FLAG_ENEMY);
        victim->TakeHit(&attacker, damage, 0, 0);
    }
};

TEST_F(CuttlefishTest, ItStartsAtFullSpeedAndEachFlapShootsItsSpeedUpTwoAndAHalfTimesEasingBack)
{
    CuttleFishHeavy* fish = AddCuttlefish();
    const float cruising = fish->GetTargetSpeed();
    EXPECT_EQ(fish->GetSpeed(), cruising);
    EXPECT_GE(fish->mKickSpeed, 0.96f);
    EXPECT_LE(fish->mKickSpeed, 1.44f);
    int update = 0;
    // Updates until a flap pushes the speed past cruising; 40 updates cover more than one 10-frame
    // loop.
    while (fish->GetSpeed() <= cruising && update < 40) {
        world.Update();
        ++update;
    }
    ASSERT_LT(update, 40) << "a flap in the loop's first third of a second";
    // The burst is 2.5 × cruising, within one acceleration step, since easing starts in the same
    // update.
    EXPECT_NEAR(fish->GetSpeed(), 2.5f * cruising, fish->mAcceleration + 1e-6f);
    // The target speed is untouched, so the burst eases back toward cruising.
    EXPECT_FLOAT_EQ(fish->GetTargetSpeed(), cruising);
    const float burst = fish->GetSpeed();
    world.Update();
    EXPECT_LT(fish->GetSpeed(), burst) << "easing back";
}

TEST_F(CuttlefishTest, ItsFirstDamagingHitJetsItBackwardsOnceAsTheFlashFadesAndEndsItsFlaps)
{
    CuttleFishHeavy* fish = AddCuttlefish();
    fish->mSpeed = 0.5f;
    fish->mTargetSpeed = 0.5f;
    // A zero-damage hit starts no flash, so the jet stays available.
    Hit(fish, 0);
    world.Update(20);
    EXPECT_TRUE(fish->mCanKick) << "a hit that does no damage starts no flash";

    fish->mSpeed = 0.5f;
    fish->mTargetSpeed = 0.5f;
    // Stopping the anim stops the flaps, so only the jet can change the speed.
    fish->GetAnim()->mSpeed = 0;
    Hit(fish, 10);
    const float step = world.Step();
    int updates = 0;
    // While the jet is still pending the flash stays at 9 steps or more; it fires once the flash
    // drops below 9 steps, though it has not run out.
    while (fish->mCanKick && updates < 30) {
        const float flash = fish->mHitFlashTime;
        EXPECT_GE(flash, 9 * step) << updates;
        world.Update();
        ++updates;
    }
    ASSERT_FALSE(fish->mCanKick);
    EXPECT_LT(fish->mHitFlashTime, 9 * step);
    EXPECT_GT(fish->mHitFlashTime, 0.0f);
    // Speed becomes -(0.5 + kick speed), within one acceleration step.
    EXPECT_NEAR(fish->GetSpeed(), -0.5f - fish->mKickSpeed, fish->mAcceleration + 1e-5f) << "backwards";

    // No more jets nor flaps: it eases back toward its target.
    fish->GetAnim()->mSpeed = 1.0f;
    world.Update(20);
    // Another damaging hit starts no second jet, and a "flap" event sent by hand changes nothing.
    Hit(fish, 10);
    float speed = fish->GetSpeed();
    fish->AnimEvent(fish->GetAnim(), "flap");
    EXPECT_EQ(fish->GetSpeed(), speed);
    // From the negative jet speed it eases up toward 0.5 on every update.
    for (int i = 0; i < 20; ++i) {
        world.Update();
        EXPECT_GT(fish->GetSpeed(), speed) << i;
        speed = fish->GetSpeed();
    }
}

TEST_F(CuttlefishTest, ItNeverFiresWhateverItsShotParameters)
{
    CuttleFishHeavy* fish = AddCuttlefish();
    // Shot class, shot timer and cooldowns are all set to fire within the 10 updates.
    fish->mShotClassName = "Sub";
    fish->mShotTimer = 0.02f;
    fish->mAttackCooldownMin = 0.02f;
    fish->mAttackCooldownMax = 0.02f;
    world.Update(10);
    EXPECT_EQ(fish->FireProjectile(), nullptr);
    size_t subs = 0;
    // No object of class "sub" turned up either.
    for (GameObject* object : board.mObjects)
        subs += object->mClassName == "sub";
    EXPECT_EQ(subs, 0u);
}

} // namespace
