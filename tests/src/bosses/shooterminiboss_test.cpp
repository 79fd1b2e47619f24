// The shooter mini-boss on an underwater board of the tests: its making
// and joining (large and small), the wait for the last wave, the warning,
// the descent while the head keeps still, the attack cadence, the shots
// and spawns of its volleys, its hits and damage stages, the hard game's
// submarines, its two deaths and its bubbles.

#include "src/bosses/shooterminiboss.h"

#include "oceanminiboss_fixture.h"

#include "appframework/mtrandom.h"
#include "appframework/stringtable.h"
#include "src/bubble.h"
#include "src/explosions.h"
#include "src/objectfactory.h"
#include "src/playerprofile.h"
#include "src/vehicles/shootersub.h"
#include "src/vehicles/spawnersubspawn.h"
#include "src/vehicles/sub.h"
#include "src/vehicles/swarm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::BasicExplosion;
using AppLib::GameObject;
using AppLib::ShooterMiniBoss;

// Path of the animation the fixture is given along with the class name. The tests below read this
// animation's layers ("damage0" to "damage2") through Hidden, and its "swim" and "shoot" labels
// through mAnim.
constexpr const char* kMiniBossAnim = "images/bosses/ShooterMiniBoss/ShooterMiniBoss.m5k";

// Every test below runs on this fixture. Its constructor hands the base the class name and
// animation path that each boss is built with.
class MiniBossTest : public OceanMiniBossTest<ShooterMiniBoss> {
protected:
    MiniBossTest()
        : OceanMiniBossTest("ShooterMiniBoss", kMiniBossAnim)
    {
    }
};

// ---------------------------------------------------------------------------
// Making and joining

TEST_F(MiniBossTest, TheFactoryMakesALargeArmouredSubWithHalfTheVehiclesAcceleration)
{
    // Make gives a boss that never joins the board, so unique_ptr owns it and deletes it. The
    // default EnemyVehicle beside it is only the yardstick for the acceleration ratio checked
    // below.
    const std::unique_ptr<ShooterMiniBoss> boss(Make());
    AppLib::EnemyVehicle vehicle;
    EXPECT_EQ(boss->GetHitPoints(), 3500);
    EXPECT_EQ(boss->mMaxHitPoints, 3500);
    // The flag words are compared as whole raw values. Adding or dropping any single bit in the
    // class's setup fails this line, even where behaviour would not change.
    EXPECT_EQ(boss->mFlags, 0x4400081u);
    EXPECT_EQ(boss->mCollideFlags, 6u);
    EXPECT_EQ(boss->mDamageFlags, 6u);
    EXPECT_EQ(boss->GetZOrder(), 32);
    EXPECT_EQ(boss->mDifficulty, 65);
    EXPECT_EQ(boss->mShotClassName, "ShooterSubShot");
    // The base speed is drawn at random, so only its range of 4.4 to 5.2 is checked. The target
    // speed starts equal to it, and with zero variation it has no spread around it.
    EXPECT_GE(boss->mBaseSpeed, 4.4f);
    EXPECT_LE(boss->mBaseSpeed, 5.2f);
    EXPECT_EQ(boss->GetTargetSpeed(), boss->mBaseSpeed);
    EXPECT_EQ(boss->mSpeedVariation, 0.0f);
    // Half the vehicle's acceleration is the base that the damage stages multiply later: 1.5 times
    // at stage one and 2 times at stage two. EXPECT_FLOAT_EQ allows for float rounding in the
    // halving.
    EXPECT_FLOAT_EQ(boss->mAcceleration, vehicle.mAcceleration * 0.5f);
    EXPECT_EQ(boss->GetFreezeRecovery(), 10.0f);
    EXPECT_EQ(boss->GetShockRecovery(), 10.0f);
    EXPECT_FLOAT_EQ(boss->mInnerRadius, 210.0f);
    EXPECT_FALSE(boss->mCloseIn);
    EXPECT_EQ(boss->GetCompendiumCategory(), 5);
    EXPECT_EQ(boss->mState, ShooterMiniBoss::STATE_WAITING);
    // Loaded: "damage0" shows, the other two layers are hidden.
    EXPECT_FALSE(Hidden(*boss, "damage0"));
    EXPECT_TRUE(Hidden(*boss, "damage1"));
    EXPECT_TRUE(Hidden(*boss, "damage2"));
    // The megasplosion overlay exists from construction. The large death test later checks that it
    // is on the board once exploding starts.
    ASSERT_NE(boss->mMegasplosion, nullptr);
    // It freezes, unlike the boss base.
    boss->Freeze(2.0f);
    // The freeze time equals the requested 2 s because no update has yet counted it down.
    EXPECT_EQ(boss->GetFreezeTime(), 2.0f);
}

TEST_F(MiniBossTest, ALargeOneJoinsHiddenAboveTheViewsMiddleWithThreeOneOrFiveGoldCoins)
{
    // The camera is moved so the view's middle sits at x 1000 rather than 512. That way the join
    // position check can tell "the view's middle" from a fixed coordinate.
    board.mCameraPos = { 1000, 384 };
    // Each band is a range of one loot roll. SeedRollingIn seeds the generator so the roll falls
    // between low and high, and the roll decides the coin count. For example, a roll in 60–80
    // yields a single gold coin.
    const struct {
        int low;
        int high;
        size_t coins;
    } bands[] = { { 0, 60, 3 }, { 60, 80, 1 }, { 80, 100, 5 } };
    for (const auto& band : bands) {
        SCOPED_TRACE(band.low);
        // A fresh boss is made for each band. It is removed and deleted at the end of the pass, so
        // only one is on the board at a time.
        ShooterMiniBoss* boss = Make();
        // Joining with GAMEFLAG_LEVEL_MEMBER is the large case here. The checks that follow expect
        // it hidden, waiting and carrying coins.
        boss->SetGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER);
        // The seed is set right before AddObject because the loot roll happens as the boss joins.
        // Any random draw in between would shift which band the roll lands in.
        SeedRandom(SeedRollingIn(band.low, band.high));
        board.AddObject(boss, true);
        EXPECT_EQ(boss->mLootKinds, std::vector<int>(band.coins, kLootGold));
        EXPECT_FALSE(boss->mVisible);
        EXPECT_FALSE(boss->mCollidable);
        EXPECT_EQ(boss->mState, ShooterMiniBoss::STATE_WAITING);
        // The view's left edge is at 488: its middle is at 1000.
        EXPECT_TRUE(IsAt(boss->GetPos(), 1000, -1.5f * boss->GetRadius()));
        EXPECT_EQ(boss->GetHitPoints(), 3500);
        EXPECT_EQ(boss->GetZOrder(), 32);
        EXPECT_FLOAT_EQ(boss->mApproachRadius, 300.0f);
        EXPECT_FLOAT_EQ(boss->mOuterRadius, 300.0f);
        // The first attack delay is 10/3 s, or 3.33 s. The burst test below counts it down from
        // there.
        EXPECT_FLOAT_EQ(boss->mAttackDelay, 10.0f / 3.0f);
        // The burst timer and burst interval both start at 50 s, while the pause timer is a random
        // draw between 5 and 10 s.
        EXPECT_EQ(boss->mBurstTimer, 50.0f);
        EXPECT_EQ(boss->mBurstInterval, 50.0f);
        EXPECT_GE(boss->mPauseTimer, 5.0f);
        EXPECT_LE(boss->mPauseTimer, 10.0f);
        EXPECT_EQ(boss->mAnim->GetCurrentLabel(), "swim");
        EXPECT_FLOAT_EQ(boss->mBaseAcceleration, boss->mAcceleration);
        // The boss is taken off the board before it is deleted on each pass.
        board.RemoveObject(boss);
        delete boss;
    }
}

TEST_F(MiniBossTest, ASmallOneShowsAtOnceWithHalfItsHitPointsOneChanceDropLongerRestsAndNoBossBar)
{
    AddPlayer(512, 100);
    board.mGameState = AppLib::BaseGame::STATE_PLAYING;
    // Passing false with no game flags is the small case. It skips Waiting and Warning, starting
    // visible in Holding, as the next two checks confirm.
    ShooterMiniBoss* boss = AddMiniBoss(false, 0);
    EXPECT_TRUE(boss->mVisible);
    EXPECT_EQ(boss->mState, ShooterMiniBoss::STATE_HOLDING);
    // Half of the large boss's 3500 gives 1750 hit points, for both the current and the maximum
    // value.
    EXPECT_EQ(boss->GetHitPoints(), 1750);
    EXPECT_EQ(boss->mMaxHitPoints, 1750);
    // The small boss carries one rolled loot entry instead of the large boss's gold coins.
    EXPECT_EQ(boss->mLootKinds, std::vector<int>({ kLootRolled }));
    // Its depth is 34, two above the large boss's 32.
    EXPECT_EQ(boss->GetZOrder(), 34);
    for (int i = 0; i < 20; ++i) {
        // Each Rest draws a new delay of 160–320 frames at 60 per second, doubled for the small
        // boss: 5.33 to 10.67 s. A large boss at stage zero rests 2.67 to 5.33 s.
        boss->Rest();
        EXPECT_GE(boss->mAttackDelay, 2.0f * 160.0f / 60.0f);
        EXPECT_LE(boss->mAttackDelay, 2.0f * 320.0f / 60.0f);
    }

    // A step of holding, one noting the head, one sinking: within reach.
    UpdateTimes(*boss, 3);
    EXPECT_EQ(boss->mState, ShooterMiniBoss::STATE_FIGHTING);
    EXPECT_TRUE(boss->mCollidable);
    // mBossId stays at -1 for the small boss. The descent test shows a large one setting mBossId
    // to its own id when it starts fighting.
    EXPECT_EQ(board.mBossId, -1) << "not the heads-up display's boss";
}

// ---------------------------------------------------------------------------
// Waiting, warning and holding

TEST_F(MiniBossTest, TheWarningComesOnlyOnTheLastWaveWithNothingToSpawnAndItselfTheLastMember)
{
    // Only the first two rows warn: underwater, on the last wave, nothing left to spawn, and at
    // most one wave member, the boss itself. Zero members also warns. Two members, a pending
    // spawn, an earlier wave or land each keep it waiting.
    const struct {
        bool underwater;
        bool lastWave;
        int toSpawn;
        int members;
        bool warns;
    } cases[] = {
        { true, true, 0, 1, true },
        { true, true, 0, 0, true },
        { true, true, 0, 2, false },
        { true, true, 1, 1, false },
        { true, false, 0, 1, false },
        { false, true, 0, 0, false },
    };
    for (const auto& c : cases) {
        // The trace prints the four inputs run together; for example, the first row reads "1101".
        SCOPED_TRACE(testing::Message() << c.underwater << c.lastWave << c.toSpawn << c.members);
        board.underwater = c.underwater;
        // Joining runs a step: the wave's state comes after it.
        SetLastWave(false, 0, 0);
        ShooterMiniBoss* boss
            = AddMiniBoss(true, GameObject::GAMEFLAG_LEVEL_MEMBER | GameObject::GAMEFLAG_WAVE_MEMBER);
        SetLastWave(c.lastWave, c.toSpawn, c.members);
        boss->Update();
        if (c.warns) {
            EXPECT_EQ(boss->mState, ShooterMiniBoss::STATE_WARNING);
            // The flags go from 0x3, both flags it joined with, to 0x2. The bit dropped is the
            // wave member's, so the wave stops counting the boss.
            EXPECT_EQ(boss->GetGameFlags(), 0x2u) << "the level's boss, no longer a wave member";
            // The warning lasts 4 s; the next test times it at 400 steps.
            EXPECT_EQ(boss->mWarningDelay, 4.0f);
        } else {
            EXPECT_EQ(boss->mState, ShooterMiniBoss::STATE_WAITING);
            EXPECT_EQ(boss->GetGameFlags(), 0x3u);
        }
        board.RemoveObject(boss);
        delete boss;
    }

    // On land it never leaves Waiting, hidden where it joined.
    board.underwater = false;
    ShooterMiniBoss* boss = AddMiniBoss();
    const Vec2 joined = boss->GetPos();
    SetLastWave(true, 0, 0);
    // A thousand steps of 0.01 s is 10 s, longer than the 4 s warning and 5 s hold together. So
    // staying in Waiting is not just a timer still running.
    UpdateTimes(*boss, 1000);
    EXPECT_EQ(boss->mState, ShooterMiniBoss::STATE_WAITING);
    EXPECT_FALSE(boss->mVisible);
    EXPECT_TRUE(IsAt(boss->GetPos(), joined.x, joined.y));
}

TEST_F(MiniBossTest, AfterFourSecondsOfWarningTheMusicTheSoundAndTheBannerAnnounceItThenItHoldsFive)
{
    ShooterMiniBoss* boss = AddMiniBoss();
    // A loop sound and a 1.5 s music delay are set so that arming mLoopSoundTimer at the hold can
    // be checked.
    boss->mLoopSound = 3;
    boss->mMusicDelay = 1.5f;
    // On the last wave with nothing to spawn and one member, the boss itself, the next update
    // starts the warning.
    SetLastWave(true, 0, 1);
    boss->Update();
    ASSERT_EQ(boss->mState, ShooterMiniBoss::STATE_WARNING);

    // 400 steps of 0.01 s cover the 4 s warning; the change to Holding shows on the 401st.
    EXPECT_EQ(UpdatesUntilStateChanges(*boss), 401);
    EXPECT_EQ(boss->mState, ShooterMiniBoss::STATE_HOLDING);
    EXPECT_TRUE(boss->mVisible);
    // Armed with its delay and 0.001 s, then counted down by the step's
    // boss update.
    EXPECT_FLOAT_EQ(boss->mLoopSoundTimer, 1.501f - 0.01f) << "its music starts after its delay";
    // The huge wave sound plays once, at the switch to Holding.
    EXPECT_EQ(world.PlayedCount(kHugeWaveSound), 1);
    ASSERT_EQ(board.mBanners.size(), 1u);
    const AppLib::BannerMessage& banner = board.mBanners.back();
    EXPECT_EQ(banner.mFontId, "FONT_MEGA");
    EXPECT_EQ(banner.mText, GetLocalizedString("largeenemy"));
    EXPECT_EQ(std::vector<int>({ banner.mTopColor.r, banner.mTopColor.g, banner.mTopColor.b }),
        std::vector<int>({ 255, 0, 0 }));
    EXPECT_EQ(std::vector<int>({ banner.mBottomColor.r, banner.mBottomColor.g, banner.mBottomColor.b }),
        std::vector<int>({ 255, 255, 0 }));
    // While holding, the profile does not yet record the boss as seen.
    EXPECT_FALSE(world.Profile().HasSeenObject("shooterminiboss"));

    // The hold lasts 5 s, which is 500 steps. The profile marks the boss seen only at the switch
    // to Descending.
    EXPECT_EQ(UpdatesUntilStateChanges(*boss), 500);
    EXPECT_EQ(boss->mState, ShooterMiniBoss::STATE_DESCENDING);
    EXPECT_TRUE(world.Profile().HasSeenObject("shooterminiboss"));
    EXPECT_EQ(world.PlayedCount(kHugeWaveSound), 1) << "once";
}

// ---------------------------------------------------------------------------
// Descending

TEST_F(MiniBossTest, ItSinksOnlyOnStepsTheHeadKeptStillAndFightsOnceWithinReach)
{
    TestPlayer* player = AddPlayer(512, 500);
    board.mGameState = AppLib::BaseGame::STATE_PLAYING;
    ShooterMiniBoss* boss = AddMiniBoss();
    boss->mState = ShooterMiniBoss::STATE_DESCENDING;
    boss->SetVisible(true);
    // Each sinking update moves it down 0.001 of the 768-pixel height, which is 0.768.
    const float sink = 0.001f * 768;
    const float top = boss->GetPos().y;

    // The first update only records where the head is, so the boss does not move.
    boss->Update();
    EXPECT_FLOAT_EQ(boss->GetPos().y, top) << "the head's place noted first";
    boss->Update();
    EXPECT_FLOAT_EQ(boss->GetPos().y, top + sink);
    // A shift of 0.05 is under the 0.1 limit, so the head counts as still and the boss sinks.
    player->SetPosXY(512.05f, 500);
    boss->Update();
    EXPECT_FLOAT_EQ(boss->GetPos().y, top + 2 * sink) << "moved no more than 0.1";
    // A shift of 0.3 is over the limit, so this step is skipped.
    player->SetPosXY(512.3f, 500);
    boss->Update();
    EXPECT_FLOAT_EQ(boss->GetPos().y, top + 2 * sink) << "the head moved";
    // The descent also needs the board in STATE_PLAYING. The state is restored right after.
    board.mGameState = AppLib::BaseGame::STATE_NOT_STARTED;
    boss->Update();
    EXPECT_FLOAT_EQ(boss->GetPos().y, top + 2 * sink) << "not while the board does not play";
    board.mGameState = AppLib::BaseGame::STATE_PLAYING;
    EXPECT_FLOAT_EQ(boss->GetAngle(), 0.0f);
    EXPECT_FALSE(boss->mFlipY);
    EXPECT_FALSE(boss->mCollidable);

    float distance = 0;
    int steps = 0;
    // The loop descends until Fighting, capped at 2000 updates. The distance is taken before each
    // update, so after the loop it holds the distance on the last Descending step.
    while (boss->mState == ShooterMiniBoss::STATE_DESCENDING && steps++ < 2000) {
        distance = std::hypot(boss->GetPos().x - 512.3f, boss->GetPos().y - 500);
        boss->Update();
    }
    ASSERT_EQ(boss->mState, ShooterMiniBoss::STATE_FIGHTING);
    // Together with the next check, this brackets the switch at 300, the approach and outer radius
    // set at joining.
    EXPECT_GT(distance, 300.0f) << "out of reach the step before";
    EXPECT_LE(std::hypot(boss->GetPos().x - 512.3f, boss->GetPos().y - 500), 300.0f);
    EXPECT_TRUE(boss->mCollidable);
    // The large boss registers itself as the board's boss when it starts fighting, unlike the
    // small one.
    EXPECT_EQ(board.mBossId, boss->mId);
    EXPECT_TRUE(boss->mOrbiting);
    EXPECT_TRUE(boss->mOrbitActive);
    EXPECT_TRUE(boss->mCloseIn);
    EXPECT_EQ(boss->GetTargetSpeed(), boss->mBaseSpeed);
}

// ---------------------------------------------------------------------------
// The attack

TEST_F(MiniBossTest, TheDelayCountsTwiceAStepInTheBurstWindowWhichOpensAtOnce)
{
    AddPlayer(512, 500);
    ShooterMiniBoss* boss = AddFighter(512, 200);
    // A burst timer just below zero puts the boss inside the burst window. The pause timer is set
    // to 100 so it stays far from zero during the loop.
    boss->mBurstTimer = -0.001f;
    boss->mPauseTimer = 100;
    int steps = 0;
    while (!boss->mShooting && steps < 1000) {
        boss->UpdateAttack();
        ++steps;
    }
    // 3.33 s counted down twice a step of 0.01 s, and the step that starts
    // the volley.
    EXPECT_GE(steps, 167);
    EXPECT_LE(steps, 168);

    // Past the window (6.67 s) the timer reloads with 50 s.
    boss->mBurstTimer = -6.66f;
    boss->UpdateAttack();
    EXPECT_EQ(boss->mBurstTimer, 50.0f);
    // Outside it the delay counts once a step.
    boss->mShooting = false;
    boss->mAttackDelay = 1.0f;
    steps = 0;
    while (!boss->mShooting && steps < 1000) {
        boss->UpdateAttack();
        ++steps;
    }
    // A 1.0 s delay at 0.01 s per step takes 100 steps. Up to 102 allows for float drift and the
    // step that starts the volley.
    EXPECT_GE(steps, 100);
    EXPECT_LE(steps, 102);
}

TEST_F(MiniBossTest, OfEveryTwelveAttackStepsTenStartAVolleyAndTwoRest)
{
    ShooterMiniBoss* boss = AddFighter(512, 200);
    std::string pattern;
    // Before each of the 24 steps the delay is zeroed and no volley is on, so every step must
    // either start a volley or rest.
    for (int i = 0; i < 24; ++i) {
        boss->mAttackDelay = 0;
        boss->mShooting = false;
        boss->AttackStep();
        // 'f' marks a volley started and 'r' a rest drawn; '?' would mean neither happened.
        pattern += boss->mShooting ? 'f' : (boss->mAttackDelay > 0 ? 'r' : '?');
        if (boss->mShooting) {
            EXPECT_EQ(boss->mAnim->GetCurrentLabel(), "shoot");
        }
    }
    // The twelve-step cycle of ten volleys then two rests runs twice. The count carries across the
    // zeroed delays, so the pattern depends on the step count alone.
    EXPECT_EQ(pattern, "ffffffffffrrffffffffffrr");

    // A volley on, nothing starts; outside Fighting, nothing at all.
    boss->mAttackDelay = 0;
    boss->mShooting = true;
    // mVolleyCount unchanged shows that no attack step was taken.
    const int count = boss->mVolleyCount;
    boss->AttackStep();
    EXPECT_EQ(boss->mVolleyCount, count);
    boss->mShooting = false;
    boss->mState = ShooterMiniBoss::STATE_DESCENDING;
    boss->AttackStep();
    EXPECT_EQ(boss->mVolleyCount, count);
}

TEST_F(MiniBossTest, ItsRestsShortenWithTheDamageStages)
{
    ShooterMiniBoss* boss = AddFighter(512, 200);
    // Stage one's rests are 0.75 of stage zero's and stage two's are half. For example, at stage
    // two the 2.67–5.33 s range becomes 1.33–2.67 s.
    const float factors[] = { 1.0f, 0.75f, 0.5f };
    for (int stage = 0; stage < 3; ++stage) {
        boss->mDamageStage = stage;
        for (int i = 0; i < 20; ++i) {
            boss->Rest();
            // The 1e-4 margin covers rounding in the float products.
            EXPECT_GE(boss->mAttackDelay, 160.0f / 60.0f * factors[stage] - 1e-4f);
            EXPECT_LE(boss->mAttackDelay, 320.0f / 60.0f * factors[stage] + 1e-4f);
        }
    }
}

TEST_F(MiniBossTest, AFireFromTheTipAimsBesideTheHeadAndRests)
{
    TestPlayer* player = AddPlayer(700, 600);
    ShooterMiniBoss* boss = AddFighter(400, 200);
    boss->mShooting = true;
    const Vec2 tip = TipOf(*boss);
    EXPECT_TRUE(IsAt(tip, 400 + kTipX, 200 + kTipY));
    // The spread shrinks by 10 degrees for every 500 pixels to the head. A head 500 pixels from
    // the tip gives 18 − 10 = 8 degrees.
    const float distance = std::hypot(700 - tip.x, 600 - tip.y);
    const float spread = (18.0f - 10.0f * distance / 500.0f) * kDegree;

    // The "fire" event of the shoot animation is where the shot leaves, at the tip.
    boss->AnimEvent(boss->mAnim, "fire");

    const std::vector<AppLib::ShooterSubShot*> shots = OnBoard<AppLib::ShooterSubShot>();
    ASSERT_EQ(shots.size(), 1u);
    AppLib::ShooterSubShot* shot = shots[0];
    EXPECT_TRUE(IsAt(shot->GetPos(), tip.x, tip.y));
    // fabs accepts the turn on either side of the line to the head; only its size is fixed.
    EXPECT_NEAR(std::fabs(Turn(shot->mAngle, Heading(tip, player->GetPos()))), spread, 1e-4f);
    EXPECT_EQ(shot->GetZOrder(), 36);
    const std::vector<SoundCall> sounds = SoundsOf(kShotSound);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_GE(sounds[0].pitch, -4.0f);
    EXPECT_LE(sounds[0].pitch, 4.0f);
    // The fire ends the volley and draws a rest in the stage-zero range.
    EXPECT_FALSE(boss->mShooting);
    EXPECT_GE(boss->mAttackDelay, 160.0f / 60.0f);
    EXPECT_LE(boss->mAttackDelay, 320.0f / 60.0f);

    // The end of "shoot" brings "swim" back at its own speed.
    boss->PlayAnim("shoot", false);
    // The animation speed is doubled so it is visible that AnimDone resets it to 1.0 along with
    // the label.
    boss->mAnim->mSpeed = 2.0f;
    boss->AnimDone(boss->mAnim);
    EXPECT_EQ(boss->mAnim->GetCurrentLabel(), "swim");
    EXPECT_EQ(boss->mAnim->mSpeed, 1.0f);
}

TEST_F(MiniBossTest, DamagedItReleasesSpawnsFannedRoundTheLineToTheHeadOrOneSwarmInTheHardGame)
{
    TestPlayer* player = AddPlayer(700, 600);
    ShooterMiniBoss* boss = AddFighter(400, 200);
    // At stages one and two the normal game fans out two spawns at ±45 degrees, or three with one
    // straight at the head. The hard game releases one swarm of 2 or 3 members straight at the
    // head.
    const struct {
        int stage;
        const char* gameType;
        std::vector<float> turns;
        // The hard game's swarm: its member count.
        int members;
    } cases[] = {
        { 1, "normal", { -45, 45 }, 0 },
        { 2, "normal", { -45, 0, 45 }, 0 },
        { 1, "hard", { 0 }, 2 },
        { 2, "hard", { 0 }, 3 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stage << c.gameType);
        // The app's game type picks between the normal and hard game at each fire.
        world.app->mGameType = c.gameType;
        boss->mDamageStage = c.stage;
        // It orbits on between the cases.
        const Vec2 tip = TipOf(*boss);
        const float toHead = Heading(tip, player->GetPos());
        // The ids already on the board let the loop below find only the objects this fire added.
        const std::set<int> before = IdsOnBoard<GameObject>(board);
        const size_t sounds = SoundsOf(kSpawnSound).size();
        // With the random bool seeded false, the damaged boss releases spawns in place of a shot.
        // The last part of the test seeds true to get the shot.
        SeedRandom(SeedGivingBool(false));
        boss->AnimEvent(boss->mAnim, "fire");
        std::vector<GameObject*> spawns;
        for (GameObject* object : board.mObjects) {
            const bool spawn = dynamic_cast<AppLib::SpawnerSubSpawn*>(object) || dynamic_cast<AppLib::Swarm*>(object);
            if (spawn && !before.count(object->mId))
                spawns.push_back(object);
        }
        ASSERT_EQ(spawns.size(), c.turns.size());
        for (size_t i = 0; i < spawns.size(); ++i) {
            EXPECT_TRUE(IsAt(spawns[i]->GetPos(), tip.x, tip.y));
            // The signed turn from the line to the head is checked in board order, which matches
            // the row's order of turns.
            EXPECT_NEAR(Turn(spawns[i]->mAngle, toHead), c.turns[i] * kDegree, 1e-4f);
            // Given the boss's depth, an enemy takes the enemies' depth as
            // it joins the board.
            EXPECT_EQ(spawns[i]->GetZOrder(), kEnemyDepth);
            // Each spawn carries the boss's type name instead of its own.
            EXPECT_EQ(spawns[i]->GetTypeName(), "shooterminiboss");
        }
        if (auto* swarm = dynamic_cast<AppLib::Swarm*>(spawns.front())) {
            EXPECT_EQ(swarm->mMemberCount, c.members);
            EXPECT_EQ(static_cast<int>(swarm->mParts.size()), c.members);
        } else {
            EXPECT_EQ(c.members, 0) << "spawns, not a swarm";
        }
        EXPECT_TRUE(OnBoard<AppLib::ShooterSubShot>().empty()) << "spawns in place of the shot";
        EXPECT_EQ(SoundsOf(kSpawnSound).size(), sounds + 1);
        // The spawns are marked dead and the world is stepped, so each case's spawns are gone
        // before the next case fires.
        for (GameObject* spawn : spawns)
            spawn->SetDead(true);
        world.Update();
    }

    // RandomBool true: a shot after all.
    world.app->mGameType = "normal";
    boss->mDamageStage = 1;
    SeedRandom(SeedGivingBool(true));
    boss->AnimEvent(boss->mAnim, "fire");
    EXPECT_EQ(OnBoard<AppLib::ShooterSubShot>().size(), 1u);
}

TEST_F(MiniBossTest, SpawnsTheFactoryCannotMakeAreSkippedQuietlyWhileTheSoundStillPlays)
{
    // Registering these classes with nullptr leaves the factory unable to make them for the test's
    // scope.
    const ScopedObjectClass noSpawn("SpawnerSubSpawn", nullptr);
    const ScopedObjectClass noHardSpawn("HardSpawn", nullptr);
    const ScopedObjectClass noSwarm("Swarm", nullptr);
    AddPlayer(700, 600);
    ShooterMiniBoss* boss = AddFighter(400, 200);
    boss->mDamageStage = 2;
    for (const char* type : { "normal", "hard" }) {
        SCOPED_TRACE(type);
        world.app->mGameType = type;
        // Objects waiting to join are counted too, since a spawn could be pending rather than on
        // the board.
        const size_t objects = board.mObjects.size() + board.mPendingObjects.size();
        const size_t sounds = SoundsOf(kSpawnSound).size();
        SeedRandom(SeedGivingBool(false));
        boss->AnimEvent(boss->mAnim, "fire");
        EXPECT_EQ(board.mObjects.size() + board.mPendingObjects.size(), objects);
        // The spawn sound plays even though nothing was released, and mShooting is still cleared.
        EXPECT_EQ(SoundsOf(kSpawnSound).size(), sounds + 1);
        EXPECT_FALSE(boss->mShooting);
    }
    // No messages means the missing classes were skipped quietly.
    EXPECT_TRUE(world.Messages().empty());
    // A hard game's load asks for its own spawn quietly too.
    delete Make();
    EXPECT_TRUE(world.Messages().empty());
}

// ---------------------------------------------------------------------------
// Hits, shocks and the hard game's submarines

TEST_F(MiniBossTest, AHitFromStageZeroToTwoAppliesStageTwoAtOnce)
{
    ShooterMiniBoss* boss = AddFighter(512, 200);
    boss->mPendingExplosions.clear();
    // 2400 of 3500 leaves 1100, enough to cross into stage two in one hit. Stage one's state is
    // not kept on the way.
    boss->TakeHit(&attacker, 2400, 512, 200);
    EXPECT_EQ(boss->GetHitPoints(), 1100);
    EXPECT_EQ(boss->mDamageStage, 2);
    EXPECT_FLOAT_EQ(boss->mAcceleration, boss->mBaseAcceleration * 2.0f);
    // Four pending explosions, the same count the single step to stage one queues in the next
    // test, and not one batch per stage crossed.
    EXPECT_EQ(boss->mPendingExplosions, std::vector<int>(4, 1));
    EXPECT_TRUE(Hidden(*boss, "damage0"));
    EXPECT_TRUE(Hidden(*boss, "damage1"));
    EXPECT_FALSE(Hidden(*boss, "damage2"));
    // PickTargetSpeed scales the base speed by stage: times 1 at stage zero and times 2 at stage
    // two.
    boss->mDamageStage = 0;
    boss->PickTargetSpeed();
    EXPECT_FLOAT_EQ(boss->GetTargetSpeed(), boss->mBaseSpeed);
    boss->mDamageStage = 2;
    boss->PickTargetSpeed();
    EXPECT_FLOAT_EQ(boss->GetTargetSpeed(), boss->mBaseSpeed * 2.0f);
}

TEST_F(MiniBossTest, AHitWithinAStagePlaysTheHitSoundAndTheFirstStageSpeedsItUpByHalf)
{
    ShooterMiniBoss* boss = AddFighter(512, 200);
    boss->mPendingExplosions.clear();
    const size_t hits = SoundsOf(kGetHitSound).size();
    boss->TakeHit(&attacker, 100, 512, 200);
    EXPECT_EQ(boss->mDamageStage, 0);
    const std::vector<SoundCall> sounds = SoundsOf(kGetHitSound);
    // One hit plays two hit sounds, the generic enemy's and the boss's own. The check is on the
    // boss's own, the last one, pitched within ±2.
    ASSERT_EQ(sounds.size(), hits + 2) << "the enemy's hit sound and its own";
    EXPECT_GE(sounds.back().pitch, -2.0f);
    EXPECT_LE(sounds.back().pitch, 2.0f);
    EXPECT_TRUE(boss->mPendingExplosions.empty());

    ProbeObject second;
    second.SetDamageFlags(GameObject::FLAG_ENEMY);
    // A second attacker with the enemy damage flag adds 1100, making 1200 taken and 2300 left.
    // That crosses into stage one, which queues four explosions.
    boss->TakeHit(&second, 1100, 512, 200);
    EXPECT_EQ(boss->mDamageStage, 1);
    EXPECT_FLOAT_EQ(boss->mAcceleration, boss->mBaseAcceleration * 1.5f);
    EXPECT_EQ(boss->mPendingExplosions.size(), 4u);
}

TEST_F(MiniBossTest, WhileInvulnerableItOnlySoundsBlockedAndAShockTakesTheArmourOff)
{
    ShooterMiniBoss* boss = AddFighter(512, 200);
    boss->SetInvulnerable(true);
    // Invulnerable, it keeps all 3500 hit points. It plays only the blocked sound, pitched within
    // ±4, and no hit sound.
    boss->TakeHit(&attacker, 500, 512, 200);
    EXPECT_EQ(boss->GetHitPoints(), 3500);
    const std::vector<SoundCall> blocked = SoundsOf(kBlockedSound);
    ASSERT_EQ(blocked.size(), 1u);
    EXPECT_GE(blocked[0].pitch, -4.0f);
    EXPECT_LE(blocked[0].pitch, 4.0f);
    EXPECT_TRUE(SoundsOf(kGetHitSound).empty());

    boss->SetSpeed(3.0f);
    // A 1 s shock removes invulnerability, doubles the animation speed and stops the boss dead.
    boss->Shock(1.0f, nullptr);
    EXPECT_FALSE(boss->IsInvulnerable());
    EXPECT_EQ(boss->mAnim->mSpeed, 2.0f);
    EXPECT_EQ(boss->GetShockTime(), 1.0f);
    EXPECT_EQ(boss->GetSpeed(), 0.0f);

    // Shocked, it stops and does not attack; once the shock wears off (ten
    // times faster) it swims on.
    boss->mAttackDelay = 0;
    boss->Update();
    EXPECT_EQ(boss->GetTargetSpeed(), 0.0f);
    EXPECT_FALSE(boss->mShooting);
    // Twenty steps are 0.2 s, twice the 0.1 s a 1 s shock lasts at ten times the speed.
    UpdateTimes(*boss, 20);
    EXPECT_FALSE(boss->IsShocked());
    EXPECT_EQ(boss->mAnim->mSpeed, 1.0f);
    EXPECT_EQ(boss->mAnim->GetCurrentLabel(), "swim");
    EXPECT_GE(boss->GetTargetSpeed(), boss->mBaseSpeed);
}

TEST_F(MiniBossTest, AVolleyCutShortByAShockBeforeItsFireRestsAndItFiresAgain)
{
    AddPlayer(512, 500);
    ShooterMiniBoss* boss = AddFighter(512, 200);
    // A burst timer of 20 keeps the window shut and a large pause timer keeps pauses away. So one
    // AttackStep with zero delay just starts a volley.
    boss->mBurstTimer = 20.0f;
    boss->mPauseTimer = 1000;
    boss->mAttackDelay = 0;
    boss->AttackStep();
    ASSERT_TRUE(boss->mShooting);
    // The shock comes after the volley starts but before any "fire" event, so no shot has left
    // yet.
    boss->Shock(0.5f, nullptr);
    int steps = 0;
    while (boss->IsShocked() && steps++ < 1000)
        boss->Update();
    EXPECT_EQ(boss->mAnim->GetCurrentLabel(), "swim");
    EXPECT_TRUE(OnBoard<AppLib::ShooterSubShot>().empty()) << "it never fired";
    EXPECT_FALSE(boss->mShooting);
    EXPECT_GE(boss->mAttackDelay, 160.0f / 60.0f);
    EXPECT_LE(boss->mAttackDelay, 320.0f / 60.0f);
    steps = 0;
    // The shot that proves it fires again may take up to 2000 steps, 20 s.
    while (OnBoard<AppLib::ShooterSubShot>().empty() && steps++ < 2000)
        boss->Update();
    EXPECT_FALSE(OnBoard<AppLib::ShooterSubShot>().empty()) << "it fires again";

    // A shock after the fire, while "shoot" plays out, leaves the rest
    // the fire began alone.
    boss->mAttackDelay = 0;
    boss->AttackStep();
    boss->AnimEvent(boss->mAnim, "fire");
    // The delay is set to 3.0 after the fire's own rest, so any rest the shock drew would change
    // it.
    boss->mAttackDelay = 3.0f;
    boss->Shock(0.5f, nullptr);
    steps = 0;
    while (boss->IsShocked() && steps++ < 1000)
        boss->Update();
    EXPECT_EQ(boss->mAttackDelay, 3.0f);
}

TEST_F(MiniBossTest, HitsWhileItSinksExplodesOrIsDoneChangeNothingNotEvenASound)
{
    ShooterMiniBoss* boss = AddFighter(512, 200);
    for (const int state :
        { ShooterMiniBoss::STATE_SINKING, ShooterMiniBoss::STATE_EXPLODING, ShooterMiniBoss::STATE_DONE }) {
        SCOPED_TRACE(state);
        boss->mState = state;
        // Done is the only state also made invulnerable. Sinking and Exploding refuse the hit by
        // state alone.
        boss->SetInvulnerable(state == ShooterMiniBoss::STATE_DONE);
        // The check counts every sound, not only hit sounds, so any sound at all would fail it.
        const size_t sounds = world.Sounds().size();
        boss->TakeHit(&attacker, 500, 512, 200);
        EXPECT_EQ(boss->GetHitPoints(), 3500);
        EXPECT_EQ(world.Sounds().size(), sounds);
    }
}

TEST_F(MiniBossTest, TheHardGameCallsSubmarinesInFromTheFirstStageOnOnlyTheFirstKeepingLoot)
{
    AddPlayer(512, 500);
    ShooterMiniBoss* boss = AddFighter(512, 200);
    // Large pause and attack delays keep volleys out of the way, so only the call-in acts over the
    // loops.
    boss->mPauseTimer = 1000;
    boss->mAttackDelay = 1000;
    // Two called-in planes are allowed to keep their loot.
    board.mBossPlanesWithLoot = 2;
    const auto subs = [&]() { return OnBoard<AppLib::Sub>(); };

    world.app->mGameType = "hard";
    // At stage zero, 1000 steps (10 s) of the hard game call nothing in.
    for (int i = 0; i < 1000; ++i)
        boss->UpdateAttack();
    EXPECT_TRUE(subs().empty()) << "not before the first stage";

    world.app->mGameType = "normal";
    boss->mDamageStage = 1;
    for (int i = 0; i < 1000; ++i)
        boss->UpdateAttack();
    EXPECT_TRUE(subs().empty()) << "not in the normal game";

    world.app->mGameType = "hard";
    boss->UpdateAttack();
    ASSERT_EQ(subs().size(), 1u) << "the first check comes at once";
    // After the check, the wait is drawn between 1 s and 200 frames at 60 per second (3.33 s), and
    // the check count reaches 1.
    EXPECT_GE(boss->mSubCallIn.mTimer, 1.0f);
    EXPECT_LE(boss->mSubCallIn.mTimer, 200.0f / 60.0f);
    EXPECT_EQ(boss->mSubCallIn.mCheck, 1);
}

// The call-in the bosses share, on its own: ten checks call an enemy in,
// ten do not, over and over; the class is asked for only when one comes.
TEST_F(MiniBossTest, TheCallInCallsOnTenChecksAndRestsOnTenOnlyTheFirstKeepingTheirLoot)
{
    board.mBossPlanesWithLoot = 3;
    int asked = 0;
    // The class callback counts how often it is asked. The wait callback returns 0.095 s, just
    // under ten steps of 0.01 s.
    AppLib::EnemyCallIn callIn(
        [&asked]() {
            ++asked;
            return std::string("sub");
        },
        []() { return 0.095f; });
    std::string pattern;
    for (int check = 0; check < 40; ++check) {
        const size_t before = OnBoard<AppLib::Sub>().size();
        // The wait after a check is just under ten steps: the check comes on
        // the tenth.
        for (int step = 0; step < (check == 0 ? 1 : 10); ++step)
            callIn.Update(board);
        pattern += OnBoard<AppLib::Sub>().size() > before ? 'c' : '-';
    }
    // Twenty checks make one cycle: ten call in and ten rest, twice over 40 checks.
    EXPECT_EQ(pattern, "cccccccccc----------cccccccccc----------");
    EXPECT_EQ(asked, 20);
    EXPECT_EQ(callIn.mCalledIn, 20);
    const std::vector<AppLib::Sub*> subs = OnBoard<AppLib::Sub>();
    int withLoot = 0;
    for (AppLib::Sub* sub : subs)
        withLoot += sub->mLootKinds.empty() ? 0 : 1;
    // With mBossPlanesWithLoot at 3, only three of the 20 subs keep loot, and the next loop
    // expects them to be the first three on the board.
    EXPECT_EQ(withLoot, 3);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(subs[i]->mLootKinds.empty()) << "the first ones";
}

// ---------------------------------------------------------------------------
// Death

TEST_F(MiniBossTest, KilledLargeItSinksWithExplosionsToThreeQuartersDownThenBlastsAndTheLevelEnds)
{
    AddPlayer(100, 600);
    // The last wave is the current one and nothing is left to spawn, so the level can complete
    // once the boss leaves.
    board.mLastWaveNum = 1;
    board.SetWaveNum(1);
    board.mSubsToSpawn = 0;
    ShooterMiniBoss* boss = AddFighter(512, 300);
    const int bossId = boss->mId;
    // An ordinary wave-member enemy, placed to check that the large boss's death takes the board's
    // ordinary enemies with it.
    auto* vehicle = new TestEnemy();
    vehicle->SetPosXY(800, 300);
    vehicle->SetGameFlags(GameObject::GAMEFLAG_WAVE_MEMBER);
    board.AddObject(vehicle, true);
    boss->mPendingExplosions.clear();

    // 5000 exceeds the 3500 hit points, so the boss dies in one hit.
    boss->TakeHit(&attacker, 5000, 512, 300);
    EXPECT_EQ(boss->mState, ShooterMiniBoss::STATE_SINKING);
    // Eight pending explosions at death, double a stage change's four.
    EXPECT_EQ(boss->mPendingExplosions, std::vector<int>(8, 1));
    // At y 300, the boss is above the first bound the next test probes, so it sinks at the full
    // 0.768 per step.
    EXPECT_FLOAT_EQ(boss->mSinkSpeed, 0.768f) << "high up it sinks at full speed";
    EXPECT_FALSE(boss->IsDead());
    EXPECT_EQ(boss->GetKillDelay(), 0.0f);
    EXPECT_FALSE(boss->mCollidable);
    EXPECT_EQ(boss->mCollideFlags, 0u);
    EXPECT_EQ(boss->mDamageFlags, 0u);
    EXPECT_EQ(vehicle->deaths, 1) << "the board's ordinary enemies go";

    int steps = 0;
    // World updates, not boss updates, drive the pending explosions and the overlay too; the cap
    // is 5000.
    while (boss->mState == ShooterMiniBoss::STATE_SINKING && steps++ < 5000)
        world.Update();
    ASSERT_EQ(boss->mState, ShooterMiniBoss::STATE_EXPLODING);
    // Sinking ends at three-quarters of the 768 height, 576.
    EXPECT_GE(boss->GetPos().y, 0.75f * 768);
    EXPECT_TRUE(boss->mPendingExplosions.empty());
    AppLib::Megasplosion* overlay = boss->mMegasplosion;
    ASSERT_NE(overlay, nullptr);
    EXPECT_NE(board.FindObject(overlay), nullptr) << "the overlay started";

    while (boss->mState == ShooterMiniBoss::STATE_EXPLODING && steps++ < 5000)
        world.Update();
    ASSERT_EQ(boss->mState, ShooterMiniBoss::STATE_DONE);
    EXPECT_FALSE(boss->mVisible);
    // Five DaddyExplosions make up the final blast.
    EXPECT_EQ(ParticlesOf<AppLib::DaddyExplosion>(kExplosionLayer).size(), 5u) << "the death blast";
    // Dropping the level-member flag is what lets IsLevelComplete turn true below.
    EXPECT_FALSE(boss->HasGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER));
    // Three more updates pass before the boss is no longer found live.
    world.Update(3);
    EXPECT_EQ(GameObject::FindLiveObject(bossId), nullptr) << "removed";
    EXPECT_TRUE(board.IsLevelComplete());
}

TEST_F(MiniBossTest, ItSinksSlowerTheLowerItDies)
{
    const struct {
        float y;
        float factor;
    } cases[] = { { 380, 1.0f }, { 390, 0.67f }, { 570, 0.67f }, { 580, 0.33f } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        ShooterMiniBoss* boss = AddFighter(512, c.y);
        boss->TakeHit(&attacker, 5000, 512, c.y);
        EXPECT_FLOAT_EQ(boss->mSinkSpeed, 0.768f * c.factor);
    }
}

TEST_F(MiniBossTest, KilledSmallItBlastsApartInThreeAndGoesAfterItsKillDelay)
{
    // Passing false makes it small. A small boss does not sink but blasts apart where it dies.
    ShooterMiniBoss* boss = AddFighter(512, 300, false);
    const int bossId = boss->mId;
    const float radius = boss->GetRadius();
    boss->TakeHit(&attacker, 5000, 512, 300);
    EXPECT_EQ(boss->mState, ShooterMiniBoss::STATE_FIGHTING) << "no sinking";
    EXPECT_GT(boss->GetKillDelay(), 0.0f);
    int around = 0;
    for (BasicExplosion* explosion : ParticlesOf<BasicExplosion>(kExplosionLayer)) {
        const float distance = std::hypot(explosion->GetPos().x - 512, explosion->GetPos().y - 300);
        // Only explosions 0.5 to 0.75 radii from the centre are counted, with a 1e-3 margin. Each
        // should start with a stage timer between 0.1 and 0.4 s.
        if (distance >= 0.5f * radius - 1e-3f && distance <= 0.75f * radius + 1e-3f) {
            ++around;
            EXPECT_GE(explosion->mStageTimer, 0.1f);
            EXPECT_LE(explosion->mStageTimer, 0.4f + 1e-4f);
        }
    }
    EXPECT_EQ(around, 3);
    // The kill delay is converted to 0.01 s steps, rounded up, plus two for the removal.
    world.Update(static_cast<int>(std::ceil(boss->GetKillDelay() / 0.01f)) + 2);
    EXPECT_EQ(GameObject::FindLiveObject(bossId), nullptr);
}

// ---------------------------------------------------------------------------
// Bubbles

TEST_F(MiniBossTest, EachBubbleTimeReleasesEightBubblesFromItsSternDriftingBackwards)
{
    ShooterMiniBoss* boss = AddFighter(512, 300);
    const float radius = boss->GetRadius();
    const size_t before = OnBoard<AppLib::Bubble>().size();
    // One call releases eight bubbles just behind the centre, a quarter radius to the left. Angle
    // π points opposite its zero heading. Depth 30 is below the boss's 32.
    boss->EmitBubble();
    const std::vector<AppLib::Bubble*> bubbles = OnBoard<AppLib::Bubble>();
    ASSERT_EQ(bubbles.size(), before + 8);
    for (size_t i = before; i < bubbles.size(); ++i) {
        AppLib::Bubble& bubble = *bubbles[i];
        EXPECT_NEAR(bubble.mPos.x, 512 - 0.25f * radius, 1e-3f);
        EXPECT_GE(bubble.mPos.y, 300 - 0.5f * radius - 1e-3f);
        EXPECT_LE(bubble.mPos.y, 300.0f + 1e-3f);
        EXPECT_FLOAT_EQ(bubble.mAngle, kPi);
        EXPECT_GE(bubble.mSpeed, 7.0f / 30);
        EXPECT_LE(bubble.mSpeed, 15.0f / 30);
        EXPECT_GE(bubble.mScale.x, 0.25f);
        EXPECT_LE(bubble.mScale.x, 0.65f);
        EXPECT_GE(bubble.mOpacity, 0.25f);
        EXPECT_LE(bubble.mLifetime, 0.75f);
        EXPECT_EQ(bubble.GetZOrder(), 30);
    }
}

} // namespace
