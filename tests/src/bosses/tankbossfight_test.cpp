// The tank boss's entrance and fight on the plain test board: waiting,
// approaching, the banner, the reveal, backing into view, the mallet's
// rhythm, the drives, the hatchet volleys, the phases and the planes.

#include "tankboss_fixture.h"

#include "src/bosses/bosswarningui.h"

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::TankBoss;
using AppLib::TankHatchet;
using namespace TankArt;

// Walks the tank boss through its entrance states on the plain test board (waiting, approaching,
// revealing, reversing) and then through its fight: the mallet cycle, driving, hatchet volleys,
// phases and plane call-ins. Each Update call is treated as one 0.01 s step (kStep), and Ticks
// turns seconds into step counts. Positions are checked against multiples of 1024, the screen
// width the expectations use, measured from the head or from the view's left edge. Most tests
// start from the fixture's FightingTank. The others build a tank with AddTank and set its state
// and timers by hand.
constexpr float kStep = 0.01f;

// Updates of 0.01 s in the seconds (rounded to the nearest).
int Ticks(float seconds)
{
    // Adding 0.5 before truncating rounds to the nearest step: 4.0 s gives 400.5, truncated to 400
    // ticks, and 2.5 s gives 250.
    return static_cast<int>(seconds / kStep + 0.5f);
}

// ---------------------------------------------------------------------------
// Entrance

TEST_F(TankBossTest, ItWaitsWithoutItsEntryTimerWhileLevelMembersOutnumberLargeObjects)
{
    AddPlayer(0, kGroundY, 1000);
    TankBoss* tank = AddTank();
    tank->SetPosXY(3000, 500);
    // Two level members against one large object keep the tank waiting with its entry timer
    // frozen.
    board.mActiveLevelMemberCount = 2;
    board.mActiveLargeCount = 1;
    const float entry = tank->mEntryTimer;
    board.mPlayer->SetPosXY(2900, kGroundY);
    tank->Update();
    EXPECT_EQ(tank->mEntryTimer, entry) << "however near the head";
    EXPECT_EQ(tank->mState, TankBoss::STATE_WAITING);

    // No longer outnumbered: the timer runs, and the head within two
    // screens brings it on.
    board.mActiveLargeCount = 2;
    // At x 951, one unit beyond 2048 from the tank, it still waits, but its timer now falls by one
    // step.
    board.mPlayer->SetPosXY(3000 - 2 * 1024 - 1, kGroundY);
    tank->Update();
    EXPECT_EQ(tank->mState, TankBoss::STATE_WAITING);
    EXPECT_FLOAT_EQ(tank->mEntryTimer, entry - kStep);
    // At exactly 2048 away (x 952) the approach starts, with a 4 s state timer.
    board.mPlayer->SetPosXY(3000 - 2 * 1024, kGroundY);
    tank->Update();
    EXPECT_EQ(tank->mState, TankBoss::STATE_APPROACHING);
    EXPECT_FLOAT_EQ(tank->mStateTimer, 4.0f);
    EXPECT_FLOAT_EQ(tank->GetPos().x, 3000) << "the approach's own step waits for the next tick";

    // Its entry timer out, it comes however far behind the head is.
    TankBoss* other = AddTank();
    other->SetPosXY(90000, 500);
    // With half a step left, this Update runs the timer out, and the tank approaches from 90000
    // away.
    other->mEntryTimer = kStep / 2;
    board.mActiveLevelMemberCount = 0;
    other->Update();
    EXPECT_EQ(other->mState, TankBoss::STATE_APPROACHING);
}

TEST_F(TankBossTest, ApproachingItKeepsTwoScreensAheadAndShowsItsBannerAfterFourSecondsOfWaveEnd)
{
    AddPlayer(1000, kGroundY, 1000);
    TankBoss* tank = AddTank();
    tank->mState = TankBoss::STATE_APPROACHING;
    tank->mStateTimer = 4.0f;
    board.mLevelEndX = 20000;
    // The wave still running, the head far from the end: the countdown
    // stands.
    board.mActiveWaveMemberCount = 1;
    tank->Update();
    // The first approaching tick already places it at the head's x plus two screens: 1000 + 2048 =
    // 3048.
    EXPECT_FLOAT_EQ(tank->GetPos().x, 1000 + 2 * 1024);
    EXPECT_FLOAT_EQ(tank->mStateTimer, 4.0f);
    EXPECT_FALSE(tank->mVisible);
    // The wave over: four seconds of ticks, then the banner.
    board.mActiveWaveMemberCount = 0;
    // The loop is capped at 1000 ticks so that a countdown that never ends fails instead of
    // hanging. About 400 ticks are expected.
    int ticks = 0;
    while (tank->mState == TankBoss::STATE_APPROACHING && ticks < 1000) {
        tank->Update();
        ++ticks;
    }
    EXPECT_NEAR(ticks, Ticks(4.0f), 2);
    EXPECT_EQ(tank->mState, TankBoss::STATE_REVEALING);
    EXPECT_TRUE(tank->mVisible);
    // At the reveal it moves to 1.25 screens ahead of the head: 1000 + 1280 = 2280.
    EXPECT_FLOAT_EQ(tank->GetPos().x, 1000 + 1.25f * 1024);
    EXPECT_EQ(ObjectsOf<AppLib::BossWarningUI>(board).size(), 1u);
    // Near the level's end it keeps three screens short of it.
    board.mLevelEndX = 4000;
    tank->mState = TankBoss::STATE_APPROACHING;
    tank->mStateTimer = 4.0f;
    tank->Update();
    EXPECT_FLOAT_EQ(tank->GetPos().x, 4000 - 3 * 1024);
}

TEST_F(TankBossTest, RevealingPutsThePartsOnTheBoardAndBacksInFromBeyondTheViewThenFightsWithinThreeQuarters)
{
    TestPlayer* head = AddPlayer(1000, kGroundY, 1000);
    TankBoss* tank = AddTank();
    // The test's own arithmetic takes the view's left edge as 1000 with the camera at 1512, that
    // is 1512 - 512 for a 1024-wide screen.
    board.mCameraPos.x = 1512;
    // An NPC at x 5000, ahead of the view, is expected to be killed when the reveal runs.
    auto* npc = new GameObject();
    npc->AddGameFlags(GameObject::GAMEFLAG_NPC);
    npc->SetPosXY(5000, 500);
    board.AddObject(npc, true);
    tank->mState = TankBoss::STATE_REVEALING;
    tank->mStateTimer = 0;
    tank->Update();
    EXPECT_EQ(tank->mState, TankBoss::STATE_REVERSING);
    for (const auto& [name, part] : tank->mPlacedParts) {
        EXPECT_FALSE(part->mVisible) << name;
        EXPECT_EQ(part->GetRightOfWay(), 10.0f) << name;
    }
    EXPECT_EQ(ObjectsOf<AppLib::Mallet>(board).size(), 1u);
    EXPECT_EQ(ObjectsOf<AppLib::TreadsObject>(board).size(), 2u);
    EXPECT_TRUE(ObjectsOf<AppLib::HatObject>(board).empty()) << "the hat never joins";
    EXPECT_TRUE(tank->mVisible);
    // The view's left edge (1000) plus 1.75 screens, moved by this tick's
    // backing.
    EXPECT_NEAR(tank->GetPos().x, 1000 + 1.75f * 1024, 0.5f);
    EXPECT_FLOAT_EQ(tank->GetTargetSpeed(), -0.2f);
    EXPECT_EQ(Label(tank->mTreads[0]), "reverse drive");
    EXPECT_TRUE(npc->IsDead()) << "ahead of the view";
    // The board's far-right bound lies another 1.75 screens beyond the tank's start: 2792 + 1792 =
    // 4584.
    EXPECT_FLOAT_EQ(board.mFarRight.x, 1000 + 1.75f * 1024 + 1.75f * 1024);

    // Backing in: it fights once within three quarters of a screen.
    tank->SetPosXY(1000 + 0.75f * 1024, tank->GetPos().y);
    tank->Update();
    EXPECT_EQ(tank->mState, TankBoss::STATE_REVERSING);
    head->SetPosXY(1000.5f, kGroundY);
    tank->Update();
    EXPECT_EQ(tank->mState, TankBoss::STATE_FIGHTING);
    EXPECT_EQ(board.mBossId, tank->mId);
    EXPECT_EQ(tank->GetTargetSpeed(), 0.0f);
    EXPECT_EQ(Label(tank->mTreads[1]), "IDLE");
}

// ---------------------------------------------------------------------------
// The fight

TEST_F(TankBossTest, TheMalletSlamsSixPointSevenSecondsInWindsUpTwoAndAHalfBeforeAndStaysDownThreePointThree)
{
    TankBoss* tank = FightingTank(1500, 1000);
    std::vector<std::pair<int, std::string>> changes;
    std::string last = Label(tank->mMallet);
    // 2000 ticks of UpdateMalletCycle alone, recording each tick on which the mallet's label
    // changes.
    for (int tick = 1; tick <= Ticks(20.0f); ++tick) {
        tank->UpdateMalletCycle();
        const std::string label = Label(tank->mMallet);
        if (label != last)
            changes.push_back({ tick, label });
        last = label;
    }
    // (Its anim does not run here: the labels stay until the next call.)
    const std::vector<std::pair<int, std::string>> expected = { { Ticks(400.0f / 60 - 150.0f / 60), "RISE UP" },
        { Ticks(400.0f / 60), "SLAM" }, { Ticks(600.0f / 60), "RISE FROM SLAM" },
        { Ticks(1000.0f / 60 - 150.0f / 60), "RISE UP" }, { Ticks(1000.0f / 60), "SLAM" } };
    ASSERT_EQ(changes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // One tick of slack on each change allows for float rounding in the timers.
        EXPECT_NEAR(changes[i].first, expected[i].first, 1) << i;
        EXPECT_EQ(changes[i].second, expected[i].second) << i;
    }
    EXPECT_EQ(Label(tank->mHat), "slam exhaust");
}

TEST_F(TankBossTest, TheSlamsEndRecoilsBodyAndKnifeBlockAndTheExhaustReturnsToItsLoop)
{
    TankBoss* tank = FightingTank(1500, 1000);
    tank->mMallet->PlayAnim("SLAM", false);
    // Anims do not run here, so each end is delivered by hand to the boss, which listens for the
    // mallet's end.
    tank->AnimDone(tank->mMallet->GetAnim());
    EXPECT_EQ(Label(tank->mMallet), "IDLE DRAG");
    EXPECT_EQ(Label(tank), "SLAM");
    EXPECT_EQ(Label(tank->mKnifeBlock), "SLAM");
    EXPECT_EQ(tank->mKnifeBlock->GetAnim()->mListener, tank);
    tank->AnimDone(tank->GetAnim());
    EXPECT_EQ(Label(tank), "IDLE");
    tank->AnimDone(tank->mKnifeBlock->GetAnim());
    EXPECT_EQ(Label(tank->mKnifeBlock), "IDLE");
    // The hat's end reaches the boss through the hat.
    tank->mHat->PlayAnim("slam exhaust", false);
    tank->mHat->AnimDone(tank->mHat->GetAnim());
    EXPECT_EQ(Label(tank->mHat), "exhaust");
}

TEST_F(TankBossTest, ItDrivesAndRestsInBurstsButNeverFarAheadOfTheHeadOrPastItsArena)
{
    TankBoss* tank = FightingTank(1500, 1000);
    // The arena end is set to 9000 so that the first drives are not limited by it.
    tank->mArenaEndX = 9000;
    tank->mMallet->PlayAnim("IDLE DRAG", true);
    // Half a step on the drive timer: this Update expires it, starts a 0.2 drive and draws a new
    // timer of 100 to 500 sixtieths (about 1.67 to 8.33 s).
    tank->mDriveTimer = kStep / 2;
    tank->Update();
    EXPECT_FLOAT_EQ(tank->GetTargetSpeed(), 0.2f);
    EXPECT_EQ(Label(tank->mTreads[0]), "DRIVE");
    EXPECT_EQ(Label(tank->mMallet), "DRIVE DRAG");
    EXPECT_GE(tank->mDriveTimer, 100.0f / 60);
    EXPECT_LE(tank->mDriveTimer, 500.0f / 60);
    tank->mDriveTimer = kStep / 2;
    tank->Update();
    EXPECT_EQ(tank->GetTargetSpeed(), 0.0f);
    EXPECT_EQ(Label(tank->mTreads[0]), "IDLE");
    EXPECT_EQ(Label(tank->mMallet), "DRIVE DRAG") << "stopping leaves the arm's drag";

    // 650 ahead of the head: it stops at once, its timer standing.
    tank->SetTargetSpeed(0.2f);
    tank->SetPosXY(1000 + 650, tank->GetPos().y);
    const float timer = tank->mDriveTimer;
    tank->Update();
    EXPECT_EQ(tank->GetTargetSpeed(), 0.0f);
    EXPECT_EQ(tank->mDriveTimer, timer);
    // At the arena's end too.
    tank->SetPosXY(9000, tank->GetPos().y);
    board.mPlayer->SetPosXY(8900, kGroundY);
    tank->SetTargetSpeed(0.2f);
    tank->mDriveTimer = kStep / 2;
    tank->Update();
    EXPECT_EQ(tank->GetTargetSpeed(), 0.0f);
}

TEST_F(TankBossTest, AVolleyIsQueuedFiftySixtiethsBeforeItsTimeAndThrownFromTheKnifeBlocksFire)
{
    TankBoss* tank = FightingTank(1500, 1000);
    board.mCameraPos.x = 1512;
    AnimLib::Anim* block = tank->mKnifeBlock->GetAnim();
    // 50 sixtieths plus half a step: the first Update queues the volley, and the block starts its
    // throw only on the following tick.
    tank->mLaunchTimer = 50.0f / 60 + kStep / 2;
    tank->Update();
    EXPECT_EQ(tank->mPendingHatchets, 1);
    EXPECT_NE(block->GetCurrentLabel(), "launch1") << "thrown from the next tick on";
    tank->Update();
    EXPECT_EQ(block->GetCurrentLabel(), "launch1");
    EXPECT_EQ(block->mListener, tank);
    EXPECT_TRUE(tank->mKnifeBlock->mReturnToIdle);
    // The "fire" event, sent by hand, spawns the hatchet and moves mNextFirePos from 0 to 1.
    tank->AnimEvent(block, "fire");
    std::vector<TankHatchet*> hatchets = ObjectsOf<TankHatchet>(board);
    ASSERT_EQ(hatchets.size(), 1u);
    EXPECT_EQ(tank->mPendingHatchets, 0);
    EXPECT_EQ(tank->mNextFirePos, 1);
    TankHatchet* hatchet = hatchets[0];
    // The target lands 200 to 500 right of the head at x 1000, at ground level plus 5.
    EXPECT_GE(hatchet->mTargetPos.x, 1000 + 200.0f);
    EXPECT_LE(hatchet->mTargetPos.x, 1000 + 500.0f);
    EXPECT_FLOAT_EQ(hatchet->mTargetPos.y, kGroundY + 5);
    EXPECT_EQ(hatchet->GetDamage(), kShotDamage);
    EXPECT_FLOAT_EQ(hatchet->GetSpeed(), kShotSpeed);
    EXPECT_FLOAT_EQ(hatchet->GetScale().x, 0.75f);
    EXPECT_EQ(hatchet->GetZOrder(), tank->GetZOrder() - 1);
    const Vec2 at = tank->mKnifeBlock->GetWorldPos();
    const Vec2* origin = block->GetOrigin();
    // Spawn point: the block's world position, minus its anim origin, plus the first fire
    // position, raised by 20.
    EXPECT_TRUE(IsAt(hatchet->GetPos(), at.x - origin->x + kFirePos[0].x, at.y - origin->y + kFirePos[0].y - 20));
    EXPECT_EQ(world.PlayedCount(kSoundCleaver), 1);
    // A later "fire" of the same throw finds nothing queued.
    tank->AnimEvent(block, "fire");
    EXPECT_EQ(ObjectsOf<TankHatchet>(board).size(), 1u);
    // Its end: back to "IDLE".
    tank->AnimDone(block);
    EXPECT_EQ(block->GetCurrentLabel(), "IDLE");
    EXPECT_FALSE(tank->mKnifeBlock->mReturnToIdle);
}

TEST_F(TankBossTest, FromPhaseOneAVolleyOfThreeLandsAtXAndEitherSideAndWaitsForTheBlocksThrow)
{
    TankBoss* tank = FightingTank(1500, 1000);
    AnimLib::Anim* block = tank->mKnifeBlock->GetAnim();
    // Phase 1 with 2000 points, which keeps the phase where it is. The block is kept busy with
    // "launch2" to show that the volley waits.
    tank->mPhase = 1;
    tank->mHitPoints = 2000;
    block->PlayLabel(false, "launch2");
    tank->mLaunchTimer = 50.0f / 60 + kStep / 2;
    tank->Update();
    tank->Update();
    EXPECT_EQ(tank->mPendingHatchets, 3);
    EXPECT_EQ(block->GetCurrentLabel(), "launch2") << "still throwing: the volley waits";
    // Stopping the block's anim frees it, and the next Update plays the three-hatchet "launch4".
    block->Stop();
    tank->Update();
    EXPECT_EQ(block->GetCurrentLabel(), "launch4");
    tank->AnimEvent(block, "fire");
    const std::vector<TankHatchet*> hatchets = ObjectsOf<TankHatchet>(board);
    ASSERT_EQ(hatchets.size(), 3u);
    // The third hatchet lands at x and the first two 280 to either side. Three fires from position
    // 0 bring mNextFirePos back to 0.
    const float x = hatchets[2]->mTargetPos.x;
    EXPECT_FLOAT_EQ(hatchets[0]->mTargetPos.x, x - 280);
    EXPECT_FLOAT_EQ(hatchets[1]->mTargetPos.x, x + 280);
    EXPECT_EQ(tank->mNextFirePos, 0) << "three positions on";
}

TEST_F(TankBossTest, AMissingFirePositionLosesItsHatchetButMovesTheQueueOn)
{
    TankBoss* tank = FightingTank(1500, 1000);
    tank->mPendingHatchets = 2;
    // Two hatchets are pending from position 2. A "fire" from an anim without fire positions
    // spawns nothing, yet it empties the queue and leaves the position at 1.
    tank->mNextFirePos = 2;
    // The eye's anim has no "firepos" objects.
    tank->AnimEvent(tank->mEye->GetAnim(), "fire");
    EXPECT_TRUE(ObjectsOf<TankHatchet>(board).empty());
    EXPECT_EQ(tank->mPendingHatchets, 0);
    EXPECT_EQ(tank->mNextFirePos, 1);
}

TEST_F(TankBossTest, TheVolleyIntervalIsHalvedInHardModeWhenItIsResetNotWhileItRuns)
{
    for (const bool hard : { false, true }) {
        SCOPED_TRACE(hard);
        // Hard mode is chosen by the game-type string before the tank is built.
        world.app->mGameType = hard ? "hard" : "normal";
        TankBoss* tank = FightingTank(1500, 1000);
        // A running timer only loses one step per Update, in either mode.
        tank->mLaunchTimer = 2.0f;
        tank->Update();
        EXPECT_FLOAT_EQ(tank->mLaunchTimer, 2.0f - kStep);
        // On expiry it is redrawn: 400 to 800 sixtieths (6.67 to 13.33 s) normally, and half that
        // (3.33 to 6.67 s) in hard mode.
        tank->mLaunchTimer = kStep / 2;
        tank->Update();
        const float scale = hard ? 0.5f : 1.0f;
        EXPECT_GE(tank->mLaunchTimer, 400.0f / 60 * scale);
        EXPECT_LE(tank->mLaunchTimer, 800.0f / 60 * scale);
        EXPECT_EQ(tank->mPendingHatchets, 0);
    }
}

TEST_F(TankBossTest, PhasesRiseOneStepATickBelowTwoThirdsAndOneThirdAndBringThePlanes)
{
    TankBoss* tank = FightingTank(1500, 1000);
    const struct {
        int hitPoints;
        int phase;
    } steps[] = { { 2666, 0 }, { 2665, 1 }, { 1333, 1 }, { 1332, 2 } };
    for (const auto& step : steps) {
        tank->mHitPoints = step.hitPoints;
        tank->Update();
        EXPECT_EQ(tank->mPhase, step.phase) << step.hitPoints;
    }
    // A second tank at 100 points climbs from phase 0 one phase per Update, and healing it back to
    // 4000 does not lower the phase.
    TankBoss* other = FightingTank(1500, 1000);
    other->mHitPoints = 100;
    other->Update();
    EXPECT_EQ(other->mPhase, 1) << "one step a tick";
    other->Update();
    EXPECT_EQ(other->mPhase, 2);
    other->mHitPoints = 4000;
    other->Update();
    EXPECT_EQ(other->mPhase, 2) << "never back";
}

TEST_F(TankBossTest, PlanesComeFromPhaseTwoInHardModeFromPhaseOneWithHeavyOnesInPhaseTwo)
{
    const struct {
        bool hard;
        int phase;
        bool planes;
    } cases[] = { { false, 1, false }, { false, 2, true }, { true, 0, false }, { true, 1, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase + (c.hard ? 10 : 0));
        world.app->mGameType = c.hard ? "hard" : "normal";
        TankBoss* tank = FightingTank(1500, 1000);
        tank->mPhase = c.phase;
        tank->mHitPoints = c.phase == 2 ? 1000 : c.phase == 1 ? 2000 : 4000;
        tank->Update();
        EXPECT_EQ(tank->mPlaneCallIn.mCheck, c.planes ? 1 : 0);
    }
    world.app->mGameType = "normal";
    // ChoosePlane is tried on a fresh tank: in normal mode, phase 2 gives "plane" in all 30 picks.
    TankBoss* tank = AddTank();
    tank->mPhase = 2;
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(tank->ChoosePlane(), "plane");
    world.app->mGameType = "hard";
    int heavy = 0;
    // 300 hard-mode picks in phase 2, with bounds of 70 to 130 centred on 100, one in three heavy.
    for (int i = 0; i < 300; ++i)
        heavy += tank->ChoosePlane() == "heavyplane" ? 1 : 0;
    EXPECT_GT(heavy, 70);
    EXPECT_LT(heavy, 130);
    tank->mPhase = 1;
    EXPECT_EQ(tank->ChoosePlane(), "plane");
}

} // namespace
