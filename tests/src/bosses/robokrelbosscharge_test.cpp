// The robot creature boss's charge in its last phase: the timer, the turn
// away and the speed-up, the wait out of sight, the reappearance on a new
// bearing, the rush back and its slowing, the idle saw sound fading out and
// in, and the hits it ignores meanwhile.

#include "robokrelboss_fixture.h"

#include "src/games/basegame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::RoboKrelBoss;

class RobotChargeTest : public RobotTest {
protected:
    // A robot in its last phase, fighting 200 above the player at the
    // middle of the board, its idle saw sound playing at full volume.
    RoboKrelBoss* AddChainsawFighter()
    {
        // The first point places the boss and the second places the player, 200 pixels below it on
        // the same column.
        RoboKrelBoss* boss = AddFighter({ 512, 200 }, { 512, 400 });
        boss->mPhase = 2;
        boss->mDamageLevel = 2;
        boss->mSpinSpeed = 4.8f;
        // The target spin equals the current spin, so no spin easing adds motion during the tests.
        boss->mTargetSpinSpeed = 4.8f;
        // A 100 s charge timer keeps the charge from starting unless a test shortens it.
        boss->mChargeTimer = 100.0f;
        // The last idle saw instance is the one just created for this boss.
        sawIdle = InstancesOf(kSawIdleSound).back();
        sawIdle->volume = 1.0f;
        sawIdle->Play(true, false);
        return boss;
    }
    // Returns the angle from one point to another with y taken as growing upward on screen, so a
    // point straight above gives pi/2 and one straight below gives -pi/2; for example, the player
    // at (512, 400) and the boss at (512, 200) give atan2(200, 0) = pi/2.
    static float Bearing(Vec2 from, Vec2 to) { return std::atan2(from.y - to.y, to.x - from.x); }

    // Set by AddChainsawFighter and null before that call, so tests that read it must call that
    // helper first.
    FakeSoundInstance* sawIdle = nullptr;
};

TEST_F(RobotChargeTest, WhenTheTimerRunsOutItTurnsAwayAtAFifthOfPiASecondNeverOvershooting)
{
    RoboKrelBoss* boss = AddChainsawFighter();
    // The timer is shorter than one 0.01 s step, so the next Update runs it out and starts the
    // turn.
    boss->mChargeTimer = 0.005f;
    boss->Update();
    EXPECT_EQ(boss->mState, RoboKrelBoss::TurningAway);
    // A fifth of pi per second, scaled to one tick: 0.2 * pi * 0.01 is about 0.00628 rad.
    const float step = 0.2f * kPi * world.Step();
    // The loop is capped at 400 ticks and stops as soon as the boss leaves TurningAway, so every
    // checked tick is a turning tick.
    for (int i = 0; i < 400 && boss->mState == RoboKrelBoss::TurningAway; ++i) {
        // "Away" is the bearing to the player plus pi, taken fresh each tick because the boss
        // moves while it turns.
        const float away = boss->AngleTo(board.mPlayer) + kPi;
        const float before = boss->mAngle;
        // std::remainder folds the gap into [-pi, pi], so its sign picks the shorter way round.
        const float gap = std::remainder(away - before, 2 * kPi);
        boss->Update();
        // One step toward "away" every tick, whichever way is shorter.
        EXPECT_NEAR(std::remainder(boss->mAngle - before, 2 * kPi), gap < 0 ? -step : step, 1e-4f);
    }
}

TEST_F(RobotChargeTest, TurningAwayItSpeedsUpAndItsIdleSawFadesThenItLurksPastOneAndAHalfBoardWidths)
{
    RoboKrelBoss* boss = AddChainsawFighter();
    // Setting the state directly starts the turn without waiting for the timer.
    boss->mState = RoboKrelBoss::TurningAway;
    const float speed = boss->GetSpeed();
    boss->Update();
    EXPECT_FLOAT_EQ(boss->GetTargetSpeed(), 10.0f * boss->mBaseSpeed);
    EXPECT_GE(boss->GetSpeed(), speed + 0.1f);
    // The idle saw fades at 0.8 per second, so one 0.01 s step takes it from 1.0 to 0.992.
    EXPECT_NEAR(sawIdle->volume, 1.0f - 0.8f * world.Step(), 1e-5f);
    // Driven past 1.5 board widths.
    boss->SetPos({ 512, 400 - 1537 });
    boss->Update();
    EXPECT_EQ(boss->mState, RoboKrelBoss::Lurking);
    EXPECT_FALSE(sawIdle->playing);
    // A random delay in [0, 0.1] s is expected before the reappearance.
    EXPECT_GE(boss->mChargeDelay, 0.0f);
    EXPECT_LE(boss->mChargeDelay, 0.1f);
}

TEST_F(RobotChargeTest, ItReappearsAtTheSameDistanceOnABearingAtLeast72DegreesFromTheOldOne)
{
    // The new bearing is random, so the bounds are checked over 20 fresh bosses.
    for (int i = 0; i < 20; ++i) {
        RoboKrelBoss* boss = AddChainsawFighter();
        // The boss starts 1600 to the right of the player, which is bearing 0.
        boss->SetPos({ 512 + 1600, 400 });
        boss->mState = RoboKrelBoss::Lurking;
        // The delay is below one step, so this Update ends the lurk.
        boss->mChargeDelay = 0.005f;
        const Vec2 player = board.mPlayer->GetPos();
        const float old = Bearing(player, boss->GetPos());
        boss->Update();
        EXPECT_EQ(boss->mState, RoboKrelBoss::Charging);
        const Vec2 at = boss->GetPos();
        EXPECT_NEAR(std::hypot(at.x - player.x, at.y - player.y), 1600.0f, 0.05f);
        // 72 degrees is a fifth of a full turn, and the folded absolute difference measures the
        // shorter way between the two bearings.
        EXPECT_GE(std::fabs(std::remainder(Bearing(player, at) - old, 2 * kPi)), 72.0f * kDegree - 0.05f);
        EXPECT_EQ(sawIdle->volume, 0.0f) << "restarted silent";
        EXPECT_TRUE(sawIdle->playing);
        // The boss is removed from the board and deleted, so each pass starts with a single robot.
        board.RemoveObject(boss);
        delete boss;
    }
}

TEST_F(RobotChargeTest, ItRushesBackAtFourTimesItsSpeedAndSlowsOverTheLastHundredPixels)
{
    RoboKrelBoss* boss = AddChainsawFighter();
    // With 200 as the engage distance, the slowdown runs from 300 down to 200.
    boss->mEngageDistance = 200.0f;
    boss->mState = RoboKrelBoss::Charging;
    const float base = boss->mBaseSpeed;
    const struct {
        float distance;
        float speed;
    } cases[] = { { 1000, 4 * base }, { 300, 4 * base }, { 250, base + 0.5f * 3 * base } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        boss->SetPos({ 512, 400 - c.distance });
        // Clearing the on-screen flag shows that the charge update itself marks the boss as on
        // screen, which the title timer check confirms.
        boss->mOnScreen = false;
        // Resetting the volume to 0.2 makes each case measure one step of rise at 0.5 per second,
        // to 0.205.
        sawIdle->volume = 0.2f;
        boss->Update();
        EXPECT_NEAR(sawIdle->volume, 0.2f + 0.5f * world.Step(), 1e-6f) << "the idle saw comes back up";
        EXPECT_EQ(boss->mState, RoboKrelBoss::Charging);
        EXPECT_NEAR(boss->mAngle, -kPi / 2.0f, 1e-4f) << "straight at the player";
        EXPECT_FLOAT_EQ(board.mBossTitleTimer, 2.0f) << "counted as on screen";
        // The usual easing toward the target speed comes on top.
        EXPECT_NEAR(boss->GetPos().y, 400 - c.distance + c.speed, boss->mAcceleration + 1e-3f);
    }
}

TEST_F(RobotChargeTest, AtTheEngageDistanceItFightsAgainKeepingItsDirectionWithANewTimer)
{
    RoboKrelBoss* boss = AddChainsawFighter();
    boss->mEngageDistance = 200.0f;
    boss->mState = RoboKrelBoss::Charging;
    // A negative target speed shows that the switch back to fighting overwrites it with the base
    // speed.
    boss->SetTargetSpeed(-3.0f);
    // The boss is at y 250 and the player at y 400, 150 apart, which is already inside the 200
    // engage distance.
    boss->SetPos({ 512, 250 });
    boss->Update();
    EXPECT_EQ(boss->mState, RoboKrelBoss::Fighting) << "a player already near ends it at once";
    EXPECT_GE(boss->mChargeTimer, 10.0f);
    EXPECT_LE(boss->mChargeTimer, 20.0f);
    EXPECT_FLOAT_EQ(boss->GetTargetSpeed(), boss->mBaseSpeed);
}

TEST_F(RobotChargeTest, HitsDuringTheChargeChangeNothing)
{
    // Each of the three charge states is checked on a new boss.
    for (const int state : { RoboKrelBoss::TurningAway, RoboKrelBoss::Lurking, RoboKrelBoss::Charging }) {
        SCOPED_TRACE(state);
        RoboKrelBoss* boss = AddChainsawFighter();
        boss->mState = state;
        HitBy(*boss, 500);
        // An unchanged 3000 shows the 500 damage was dropped, and an empty cooldown map shows the
        // hit was not even recorded.
        EXPECT_EQ(boss->GetHitPoints(), 3000);
        EXPECT_TRUE(boss->mHitCooldowns.empty());
        board.RemoveObject(boss);
        delete boss;
    }
}

} // namespace
