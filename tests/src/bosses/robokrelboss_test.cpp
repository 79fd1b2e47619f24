// The robot creature boss on an underwater board of the tests: its making
// and joining, the wait for the last wave, the entrance while the player
// keeps still, the circling fight (spin, turns, tilt, leash), the first leg
// change, its hits and damage phases, and the shared chainsaw sound.

#include "robokrelboss_fixture.h"

#include "src/games/basegame.h"
#include "src/playerprofile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::RoboKrelBoss;

// ---------------------------------------------------------------------------
// Making and joining

TEST_F(RobotTest, ItJoinsHiddenAboveTheTopWithTwoTentaclesAndKeepsItsOwnHitPoints)
{
    // Gives the player three hearts and 40 hit points first, so the checks below can show that the
    // robot's 3000 hit points come from neither and that making it leaves the player's alone.
    world.Profile().SetInt("heartcount", 3);
    world.Profile().SetHitPoints(40);
    AddPlayer(512, 400);
    RoboKrelBoss* boss = AddRobot();
    EXPECT_FALSE(boss->mVisible);
    EXPECT_FALSE(boss->mCollidable);
    EXPECT_EQ(boss->mState, RoboKrelBoss::Waiting);
    // Only the masked bits must all be set; any other bit of mFlags may be on as well.
    EXPECT_EQ(boss->mFlags & 0x4400081u, 0x4400081u);
    EXPECT_EQ(boss->mCollideFlags, 6u);
    EXPECT_EQ(boss->mDamageFlags, 6u);
    EXPECT_EQ(boss->GetHitPoints(), 3000);
    EXPECT_EQ(boss->mMaxHitPoints, 3000) << "not the player's hearts";
    EXPECT_EQ(world.Profile().GetHitPoints(), 40) << "the player's hit points untouched";
    EXPECT_EQ(LegClasses(*boss), (std::vector<std::string> { "robotentacle", "robotentacle" }));
    ASSERT_EQ(boss->mChildren.size(), 2u) << "the legs loaded ahead were discarded";
    for (size_t i = 0; i < 2; ++i) {
        // Each tentacle starts at its ring slot, with both its current and its target angle equal
        // to the angle the robot gives for that index.
        EXPECT_FLOAT_EQ(boss->mLimbs[i]->mCurrentAngle, boss->GetLimbAngle(static_cast<int>(i)));
        EXPECT_FLOAT_EQ(boss->mLimbs[i]->mTargetAngle, boss->GetLimbAngle(static_cast<int>(i)));
    }
    // Hidden above the top: its centre sits one and a half radii above y = 0, across the middle of
    // the 1024-wide board.
    EXPECT_TRUE(IsAt(boss->GetPos(), 512, -1.5f * boss->GetRadius()));
    EXPECT_FLOAT_EQ(boss->mLeashDistance, 325.0f);
    EXPECT_FLOAT_EQ(boss->mHeadingOffset, kPi / 2.0f);
    // The number of loot kinds varies from one robot to the next, so only the allowed counts are
    // checked.
    const size_t coins = boss->mLootKinds.size();
    EXPECT_TRUE(coins == 1 || coins == 3 || coins == 5) << coins;
    EXPECT_EQ(boss->GetCompendiumCategory(), 5);
    ASSERT_NE(boss->mMegasplosion, nullptr);
    EXPECT_EQ(boss->mMegasplosion->GetAnim()->mListener, boss);
}

TEST_F(RobotTest, ALegClassTheFactoryCannotMakeShowsTheMessageAndLeavesTheRingOneShort)
{
    AddPlayer(512, 400);
    RoboKrelBoss* boss = AddRobot();
    // AddLeg reports the failure with false and adds nothing, so the ring keeps its two tentacles.
    EXPECT_FALSE(boss->AddLeg("nosuchleg"));
    EXPECT_EQ(boss->mLimbs.size(), 2u);
    EXPECT_NE(
        std::find(world.Messages().begin(), world.Messages().end(), "Unable to create leg type 'nosuchleg'"),
        world.Messages().end());
    // A full retract takes 101 updates from scale 1 (see the leg-swap test), so at 0.005 a single
    // Update ends it and builds the pending list. The unknown class in the middle is skipped,
    // leaving two legs where three were asked for.
    boss->mPendingLegs = { "robotentacle", "nosuchleg", "robotentacle" };
    boss->mState = RoboKrelBoss::Retracting;
    boss->mLegScale = 0.005f;
    boss->Update();
    EXPECT_EQ(LegClasses(*boss), (std::vector<std::string> { "robotentacle", "robotentacle" }));
}

// ---------------------------------------------------------------------------
// Waiting and the entrance

TEST_F(RobotTest, ItWaitsStillUntilTheLastWaveIsSpentThenAnnouncesItselfThreeSecondsLater)
{
    AddPlayer(512, 400);
    RoboKrelBoss* boss = AddRobot();
    // Each row is a wave state that must hold the robot back: not the last wave, the last wave
    // with one still to spawn, and the last wave with one member alive.
    const struct {
        bool last;
        int toSpawn;
        int members;
    } notYet[] = { { false, 0, 0 }, { true, 1, 0 }, { true, 0, 1 } };
    for (const auto& wave : notYet) {
        SetLastWave(wave.last, wave.toSpawn, wave.members);
        const int frame = boss->mAnim->GetFrame();
        const Vec2 at = boss->GetPos();
        // 500 steps are 5 s, longer than the 3 s countdown, so a countdown started too early would
        // already have fired.
        UpdateTimes(*boss, 500);
        EXPECT_EQ(boss->mState, RoboKrelBoss::Waiting);
        EXPECT_FLOAT_EQ(boss->mIntroTimer, 3.0f) << "the countdown waits";
        EXPECT_EQ(boss->mAnim->GetFrame(), frame) << "not even the anim runs";
        EXPECT_TRUE(IsAt(boss->GetPos(), at.x, at.y));
    }
    // The last wave with nothing left to spawn and no member alive is the only state here that
    // lets the countdown run.
    SetLastWave(true, 0, 0);
    // 3 s of 0.01 s steps, give or take the last step's rounding.
    EXPECT_NEAR(UpdatesUntilStateChanges(*boss), 300, 1);
    EXPECT_EQ(boss->mState, RoboKrelBoss::Descending);
    EXPECT_TRUE(boss->mVisible);
    EXPECT_EQ(SoundsOf(kHugeWaveSound).size(), 1u);
    EXPECT_EQ(board.mBanners.size(), 1u);
    EXPECT_TRUE(world.Profile().HasSeenObject("robokrelboss"));
}

TEST_F(RobotTest, ItSinksATenthOfAPercentOfTheBoardOnlyOnStillTicksAndFightsFrom60Pixels)
{
    // Near enough that the leash does not pull once it fights.
    TestPlayer* player = AddPlayer(512, 300);
    RoboKrelBoss* boss = AddRobot();
    boss->mState = RoboKrelBoss::Descending;
    boss->SetSpeed(0);
    boss->SetTargetSpeed(0);
    // Speed and target speed are zeroed so that the sink is the only thing that moves it.
    boss->SetPos({ 512, 50 });
    boss->Update();
    EXPECT_FLOAT_EQ(boss->GetPos().y, 50.0f) << "the first tick notes the player";
    boss->Update();
    // 0.768 is a tenth of a percent of the board's 768-pixel height.
    EXPECT_FLOAT_EQ(boss->GetPos().y, 50.768f);
    // Moving the player 8 pixels sideways makes the next tick one where the player did not keep
    // still.
    player->SetPosXY(520, 300);
    boss->Update();
    EXPECT_FLOAT_EQ(boss->GetPos().y, 50.768f) << "the player moved";
    EXPECT_FALSE(boss->mCollidable);
    int ticks = 0;
    // From 50.768 it needs 13 still ticks of 0.768 to reach 60, well inside the 100-tick bound.
    while (boss->mState == RoboKrelBoss::Descending && ticks < 100) {
        boss->Update();
        ++ticks;
    }
    EXPECT_EQ(boss->mState, RoboKrelBoss::Fighting);
    // It stops on the first tick that reaches 60, so it overshoots by less than one step: 50.768 +
    // 13 × 0.768 = 60.752.
    EXPECT_GE(boss->GetPos().y, 60.0f);
    EXPECT_LT(boss->GetPos().y, 60.768f);
    EXPECT_TRUE(boss->mCollidable);
    EXPECT_EQ(board.mBossId, boss->mId);
    EXPECT_FLOAT_EQ(boss->GetTargetSpeed(), boss->mBaseSpeed);
    // The engage distance is measured to the player's new place at (520, 300): 8 across and 300
    // minus its y down.
    EXPECT_NEAR(boss->mEngageDistance, std::hypot(8.0f, 300.0f - boss->GetPos().y), 1e-3f);
}

// ---------------------------------------------------------------------------
// The circling fight

TEST_F(RobotTest, ItSpinsThreeQuartersOfADegreeATickAndHeadsAtRightAnglesToThePlayer)
{
    RoboKrelBoss* boss = AddFighter({ 512, 300 }, { 512, 400 });
    // At 0.5 s the close-in timer cannot run out on this tick, so the heading is not tilted and
    // stays at the quarter turn.
    boss->mCloseInTimer = 0.5f;
    boss->Update();
    EXPECT_NEAR(boss->mSpinAngle, 0.75f * kDegree, 1e-6f);
    EXPECT_FLOAT_EQ(boss->GetAngle(), boss->mSpinAngle) << "the drawn turn is the spin";
    // The player straight below: -pi/2, plus a quarter turn.
    EXPECT_NEAR(boss->mAngle, 0.0f, 1e-5f);
}

TEST_F(RobotTest, ItTurnsAboutEveryFiveToTenSecondsButNeverInTheLastPhase)
{
    RoboKrelBoss* boss = AddFighter();
    const float speed = boss->GetTargetSpeed();
    // 0.005 is less than one 0.01 s step, so the turn comes due on the very next Update.
    boss->mTurnTimer = 0.005f;
    boss->Update();
    // A turn reverses the sign of the target speed and draws a new wait of 5 to 10 s.
    EXPECT_FLOAT_EQ(boss->GetTargetSpeed(), -speed);
    EXPECT_GE(boss->mTurnTimer, 5.0f);
    EXPECT_LE(boss->mTurnTimer, 10.0f);
    // With the charge put far off, phase 2 lets the turn timer run out with no reversal: after
    // three updates the speed is still the one set by the first turn.
    boss->mPhase = 2;
    boss->mChargeTimer = 100.0f;
    boss->mTurnTimer = 0.005f;
    UpdateTimes(*boss, 3);
    EXPECT_FLOAT_EQ(boss->GetTargetSpeed(), -speed);
}

TEST_F(RobotTest, BeyondTwoHundredPixelsItsHeadingTiltsTowardThePlayerByEightOrTwentyFiveDegrees)
{
    const struct {
        int phase;
        float distance;
        float targetSpeed;
        float offset;
    } cases[] = { { 0, 250, 3, 90 - 8 }, { 0, 250, -3, 90 + 8 }, { 2, 250, 3, 90 - 25 }, { 0, 150, 3, 90 },
        { 2, 150, -3, 90 } };
    for (const auto& c : cases) {
        // The trace key puts the case into one number, e.g. phase 2, 250 pixels and speed 3 give
        // 2253.
        SCOPED_TRACE(c.phase * 1000 + c.distance + c.targetSpeed);
        RoboKrelBoss* boss = AddFighter({ 512, 400 - c.distance }, { 512, 400 });
        boss->mPhase = c.phase;
        boss->mChargeTimer = 100.0f;
        boss->SetTargetSpeed(c.targetSpeed);
        boss->mCloseInTimer = 0.005f;
        boss->Update();
        EXPECT_NEAR(boss->mHeadingOffset, c.offset * kDegree, 1e-5f);
        // Once the check has run, the close-in timer is set back to 1 s.
        EXPECT_FLOAT_EQ(boss->mCloseInTimer, 1.0f);
        // Each case's robot is removed and deleted, so the next AddFighter puts a single boss on
        // the board; the player stays, since AddFighter adds one only when there is none.
        board.RemoveObject(boss);
        delete boss;
    }
}

TEST_F(RobotTest, BeyondTheLeashItIsPulledATenthOfTheExcessTowardThePlayer)
{
    RoboKrelBoss* boss = AddFighter({ 512, 0 }, { 512, 400 });
    // Base, current and target speed are all zeroed, so the leash pull is the only motion on this
    // tick.
    boss->mBaseSpeed = 0;
    boss->SetSpeed(0);
    boss->SetTargetSpeed(0);
    boss->Update();
    // 400 away: 75 beyond 325, 7.5 taken back.
    EXPECT_NEAR(boss->GetPos().y, 7.5f, 1e-3f);
    // The pull follows the straight line to the player, which is vertical here, so x does not
    // change.
    EXPECT_NEAR(boss->GetPos().x, 512.0f, 1e-3f);
}

TEST_F(RobotTest, TenSecondsIntoTheFightItSwapsItsTwoTentaclesForAShooterAndTwoTentacles)
{
    RoboKrelBoss* boss = AddFighter();
    boss->mLegSwapTimer = 0.005f;
    boss->Update();
    EXPECT_EQ(boss->mState, RoboKrelBoss::Retracting);
    EXPECT_EQ(
        boss->mPendingLegs, (std::vector<std::string> { "roboshooterleg", "robotentacle", "robotentacle" }));
    // 101 updates shrink the two tentacles away before the pending set is put on.
    EXPECT_EQ(UpdatesUntilStateChanges(*boss), 101);
    EXPECT_EQ(boss->mState, RoboKrelBoss::Regrowing);
    EXPECT_EQ(
        LegClasses(*boss), (std::vector<std::string> { "roboshooterleg", "robotentacle", "robotentacle" }));
    EXPECT_TRUE(boss->mPendingLegs.empty());
    for (AppLib::Krelleg* leg : boss->mLimbs)
        EXPECT_FLOAT_EQ(leg->GetScale().x, 0.0f) << "new legs start flat";
    // Growing the new legs from scale 0 back to 1 takes the same 101 updates.
    EXPECT_EQ(UpdatesUntilStateChanges(*boss), 101);
    EXPECT_EQ(boss->mState, RoboKrelBoss::Fighting);
    for (AppLib::Krelleg* leg : boss->mLimbs)
        EXPECT_FLOAT_EQ(leg->GetScale().x, 1.0f);
    EXPECT_GT(boss->GetTargetSpeed(), 0.0f) << "circling the positive way";
    boss->mLegSwapTimer = -1;
    boss->Update();
    EXPECT_EQ(boss->mState, RoboKrelBoss::Fighting) << "only once, with exactly two legs";
}

TEST_F(RobotTest, TheHardGameCallsEscortsFromPhaseOneOnHeavySubsInPhaseOneMegaSubsInPhaseTwo)
{
    RoboKrelBoss* boss = AddFighter();
    // The leg swap and the charge are put far off so that neither breaks into the escort checks.
    boss->mLegSwapTimer = 1000;
    boss->mChargeTimer = 1000;
    const auto escorts = [&]() {
        std::map<std::string, int> counts;
        // Pending objects are counted as well as live ones, since escorts added during an update
        // may not have joined the board yet.
        for (const auto* list : { &board.mObjects, &board.mPendingObjects }) {
            for (GameObject* object : *list) {
                if (object->AsEnemyVehicle())
                    ++counts[object->GetParmsGroup()];
            }
        }
        return counts;
    };
    const auto fight = [&](int ticks) {
        for (int i = 0; i < ticks; ++i) {
            // Zeroing the escort timer before each tick turns every update into an escort check,
            // and forcing the state back to Fighting keeps each tick in the fight.
            boss->mEscorts.mTimer = 0;
            boss->Update();
            boss->mState = RoboKrelBoss::Fighting;
        }
    };
    world.app->mGameType = "hard";
    fight(60);
    EXPECT_TRUE(escorts().empty()) << "not in phase 0";
    world.app->mGameType = "normal";
    boss->mPhase = 1;
    fight(60);
    EXPECT_TRUE(escorts().empty()) << "not in the normal game";
    world.app->mGameType = "hard";
    fight(60);
    std::map<std::string, int> called = escorts();
    EXPECT_GT(called["sub"], 0);
    EXPECT_GT(called["heavysub"], 0);
    EXPECT_EQ(called["sub"] + called["heavysub"], 30) << "ten of every twenty checks";
    boss->mPhase = 2;
    const int heavy = called["heavysub"];
    fight(40);
    called = escorts();
    EXPECT_GT(called["megasub"], 0);
    EXPECT_EQ(called["heavysub"], heavy) << "no heavy subs in phase 2";
    // 30 escorts from phase 1 and 20 more from the 40 checks in phase 2 make 50.
    EXPECT_EQ(called["sub"] + called["heavysub"] + called["megasub"], 50);
}

// ---------------------------------------------------------------------------
// Hits and phases

TEST_F(RobotTest, WhileInvulnerableAHitOnlySoundsBlockedAndEntersNoCooldown)
{
    RoboKrelBoss* boss = AddFighter();
    boss->mInvulnerable = true;
    HitBy(*boss, 100);
    EXPECT_EQ(SoundsOf(kBlockedSound).size(), 1u);
    EXPECT_EQ(boss->GetHitPoints(), 3000);
    // A blocked hit does not enter the cooldown list.
    EXPECT_TRUE(boss->mHitCooldowns.empty());
}

TEST_F(RobotTest, AHitOfNoDamageOnlyEntersTheCooldown)
{
    RoboKrelBoss* boss = AddFighter();
    HitBy(*boss, 0);
    EXPECT_EQ(boss->GetHitPoints(), 3000);
    EXPECT_TRUE(SoundsOf(kGetHitSound).empty());
    EXPECT_EQ(boss->mHitFlashTime, 0.0f);
    // Even a hit of no damage leaves one entry in the cooldown list.
    EXPECT_EQ(boss->mHitCooldowns.size(), 1u);
}

TEST_F(RobotTest, ARamByThePlayersHeadCostsAtLeastTwenty)
{
    // A 5-point ram is raised to the 20-point floor; a 50-point ram costs just its own 50.
    for (const auto& [damage, cost] : { std::pair { 5, 20 }, std::pair { 50, 50 } }) {
        SCOPED_TRACE(damage);
        RoboKrelBoss* boss = AddFighter();
        // The player is given the same damage flag that HitBy's limb carries.
        board.mPlayer->SetDamageFlags(GameObject::FLAG_ENEMY);
        boss->TakeHit(board.mPlayer, damage, 0, 0);
        EXPECT_EQ(boss->GetHitPoints(), 3000 - cost);
        EXPECT_GT(boss->mHitFlashTime, 0.0f);
        board.RemoveObject(boss);
        delete boss;
    }
}

TEST_F(RobotTest, LosingAThirdMakesItRoarAndGrowTheSpawnerSet)
{
    RoboKrelBoss* boss = AddFighter();
    // 2001 is one above two thirds of 3000, so a single point brings it down to 2000.
    boss->mHitPoints = 2001;
    HitBy(*boss, 1);
    EXPECT_EQ(boss->mState, RoboKrelBoss::Roaring);
    EXPECT_EQ(boss->mPhase, 1);
    EXPECT_EQ(boss->mDamageLevel, 1);
    EXPECT_EQ(boss->mAnim->GetCurrentLabel(), "roar");
    EXPECT_EQ(boss->mPendingExplosions, std::vector<int>(4, 1));
    EXPECT_TRUE(std::find(boss->mAnim->mHiddenNames.begin(), boss->mAnim->mHiddenNames.end(), "damage0")
        != boss->mAnim->mHiddenNames.end());
    // The roar's end moves on; the legs shrink, the spawner set grows.
    const int roar = UpdatesUntilStateChanges(*boss, 100);
    EXPECT_GT(roar, 0);
    // The roar is 4 frames at 60 a second, about 6.7 steps of 0.01 s; in integer division 4 × 100
    // / 60 + 2 allows up to 3 steps of margin.
    EXPECT_LE(roar, kRoarFrames * 100 / 60 + 2) << "as long as the roar";
    EXPECT_EQ(boss->mState, RoboKrelBoss::Retracting);
    // Like the first leg change, the retract takes 101 updates before the spawner set is put on.
    EXPECT_EQ(UpdatesUntilStateChanges(*boss), 101);
    EXPECT_EQ(LegClasses(*boss),
        (std::vector<std::string> { "robospawnerleg", "robotentacle", "robospawnerleg", "robotentacle" }));
}

TEST_F(RobotTest, OneHitFromAboveTwoThousandToAThousandGoesStraightToSixChainsaws)
{
    RoboKrelBoss* boss = AddFighter();
    boss->mHitPoints = 2001;
    // 2001 − 1001 = 1000, so one hit crosses both thresholds and the phase jumps straight from 0
    // to 2.
    HitBy(*boss, 1001);
    EXPECT_EQ(boss->mPhase, 2);
    EXPECT_EQ(boss->mPendingLegs, std::vector<std::string>(6, "robochainsawleg"));
    // Calling AnimDone by hand ends the roar at once, so the retract starts on the next Update.
    boss->AnimDone(boss->mAnim);
    EXPECT_EQ(UpdatesUntilStateChanges(*boss), 101);
    EXPECT_EQ(LegClasses(*boss), std::vector<std::string>(6, "robochainsawleg"));
    EXPECT_FLOAT_EQ(boss->mTargetSpinSpeed, 4.8f);
    EXPECT_GE(boss->mChargeTimer, 10.0f);
    EXPECT_LE(boss->mChargeTimer, 20.0f);
    ASSERT_EQ(InstancesOf(kSawIdleSound).size(), 1u);
    EXPECT_TRUE(InstancesOf(kSawIdleSound)[0]->playing);
    EXPECT_TRUE(InstancesOf(kSawIdleSound)[0]->looping);
}

TEST_F(RobotTest, APhaseChangeWhileTheLegsShrinkRestartsAtFullSizeWithTheNewSet)
{
    RoboKrelBoss* boss = AddFighter();
    boss->mHitPoints = 2001;
    HitBy(*boss, 1);
    // The roar is ended and then 30 updates run, so the legs are part way through shrinking when
    // the second hit lands.
    boss->AnimDone(boss->mAnim);
    UpdateTimes(*boss, 30);
    EXPECT_LT(boss->mLegScale, 1.0f);
    // Clearing the cooldowns keeps the first hit's entry from holding off the second hit.
    boss->mHitCooldowns.clear();
    HitBy(*boss, 1001);
    EXPECT_EQ(boss->mState, RoboKrelBoss::Roaring);
    EXPECT_FLOAT_EQ(boss->mLegScale, 1.0f);
    EXPECT_EQ(boss->mPendingLegs, std::vector<std::string>(6, "robochainsawleg"));
}

TEST_F(RobotTest, TheLastHitPointsStartTheDeathWithoutARoar)
{
    RoboKrelBoss* boss = AddFighter();
    boss->mHitPoints = 10;
    HitBy(*boss, 10);
    EXPECT_EQ(boss->mState, RoboKrelBoss::Falling);
    // The fatal hit leaves the phase where it was: no phase change and no roar.
    EXPECT_EQ(boss->mPhase, 0);
    EXPECT_NE(boss->mAnim->GetCurrentLabel(), "roar");
}

// ---------------------------------------------------------------------------
// The shared chainsaw sound

TEST_F(RobotTest, ASecondRobotsLoadLetsTheFirstSoundGoAndTheLastRobotReleasesTheOneLeft)
{
    // Made without going on the board and owned by a unique_ptr, so reset runs the robot's
    // destructor directly.
    auto first = std::unique_ptr<RoboKrelBoss>(Make());
    ASSERT_EQ(InstancesOf(kSawSound).size(), 1u);
    FakeSoundInstance* firstSound = InstancesOf(kSawSound)[0];
    auto second = std::unique_ptr<RoboKrelBoss>(Make());
    EXPECT_TRUE(firstSound->released) << "replaced, not leaked";
    FakeSoundInstance* secondSound = InstancesOf(kSawSound)[1];
    // The shared class-wide sound points at the newest robot's instance.
    EXPECT_EQ(RoboKrelBoss::sChainsawSound, secondSound);
    first.reset();
    EXPECT_FALSE(secondSound->released) << "the second robot still holds it";
    EXPECT_EQ(RoboKrelBoss::sChainsawSound, secondSound);
    // When the last robot goes, the shared sound is released and the pointer is cleared.
    second.reset();
    EXPECT_TRUE(secondSound->released);
    EXPECT_EQ(RoboKrelBoss::sChainsawSound, nullptr);
}

} // namespace
