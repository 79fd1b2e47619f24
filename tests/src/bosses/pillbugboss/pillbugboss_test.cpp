// The pillbug boss on an underwater board of the tests: its wait for the
// last wave, the descent while the player keeps still, the ball and its
// shocks, the damage levels, the mouth, the hatches and their releases,
// its jellies, the hard game's subs and its death.

#include "src/bosses/pillbugboss/pillbugboss.h"

#include "../boss_fixture.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "src/bosses/pillbugboss/pillbugjelly.h"
#include "src/objectfactory.h"
#include "src/vehicles/minipillbug.h"
#include "src/vehicles/sub.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::Hatch;
using AppLib::PillbugBoss;
using AppLib::PillbugJelly;

// Paths the boss and its two hatches load their anims from; the fixture registers the test anims
// under them.
constexpr const char* kBossAnim = "images/bosses/boss1/boss1.m5k";
constexpr const char* kMechHatchAnim = "images/bosses/boss1/boss1_mech_hatch.m5k";
constexpr const char* kHeadHatchAnim = "images/bosses/boss1/boss1_head_hatch.m5k";
constexpr int kHugeWaveSound = 81;
constexpr int kShotSound = 82;
constexpr int kGetHitSound = 83;
// The time one Update covers.
constexpr float kStep = 0.01f;
// The phase clock's pause window below 0.
constexpr float kPause = 400.0f / 60.0f;

// The boss's anim at 60 frames a second: "swim" 0-1, "ball" 2-5 ending on
// "balldone" (5), "ball idle" 6, "ballreverse" 7-10 ending on
// "ballreversedone" (10), "mouthshoot" 11-16 ("fire" on 13), "shock"
// 17-18. Every frame has the damage layers, the hatches' places (unless
// left out), a 200 x 100 outline and the "tip".
std::unique_ptr<AnimLib::Anim> BossAnim(bool withHatchPlaces = true)
{
    std::vector<AnimLib::AnimFrame> frames;
    for (int i = 0; i < 19; ++i) {
        // Every frame puts the tip at (90, 20) and a 200 x 100 outline about the position.
        AnimLib::AnimFrame frame = { MarkerRecord("tip", 90, 20),
            ShapeRecord("collision", { { -100, -50 }, { 100, -50 }, { 100, 50 }, { -100, 50 } }) };
        if (withHatchPlaces) {
            // Hatch places at (-40, -30) and (40, -30); unturned at x 512, y 300 they put the
            // hatches at (472, 270) and (552, 270).
            frame.push_back(MarkerRecord("Mech_hatch_center", -40, -30));
            frame.push_back(MarkerRecord("head_hatch_center", 40, -30));
        }
        // Three empty groups, damage0 to damage2, one for each damage level.
        for (int stage = 0; stage < 3; ++stage) {
            frame.push_back(GroupStart("damage" + std::to_string(stage)));
            frame.push_back(GroupEnd());
        }
        if (i == 13)
            frame.push_back(EventRecord("fire"));
        // End records sit on the last frame of each clip: "ball" (2-5) shares frame 5 with
        // "balldone", and "ballreverse" (7-10) shares frame 10 with "ballreversedone".
        if (i == 1 || i == 5 || i == 6 || i == 10 || i == 16 || i == 18)
            frame.push_back(EndRecord());
        frames.push_back(frame);
    }
    return MakeBakedTemplate(std::move(frames),
        { { "swim", { 0, 2 } }, { "ball", { 2, 4 } }, { "balldone", { 5, 1 } }, { "ball idle", { 6, 1 } },
            { "ballreverse", { 7, 4 } }, { "ballreversedone", { 10, 1 } }, { "mouthshoot", { 11, 6 } },
            { "shock", { 17, 2 } } });
}

// A hatch's anim: "open" 0-2 and "close" 3-5, each ending on its last.
std::unique_ptr<AnimLib::Anim> HatchAnim()
{
    // Six empty frames, with end records only on the last frames of "open" and "close".
    std::vector<AnimLib::AnimFrame> frames(6);
    frames[2].push_back(EndRecord());
    frames[5].push_back(EndRecord());
    return MakeBakedTemplate(std::move(frames), { { "open", { 0, 3 } }, { "close", { 3, 3 } } });
}

// A hatch listener that notes what it was told.
class Releases : public Hatch::HatchListener {
public:
    // A null kind is noted as "(none)", so a release with no kind still shows in the list.
    void HatchOpened(Hatch* /*hatch*/, const char* kind) override { kinds.push_back(kind ? kind : "(none)"); }
    std::vector<std::string> kinds;
};

class PillbugBossTest : public BossTest {
protected:
    // Sets an underwater board with the boss and hatch anims, the three sounds and the
    // "giganticenemy" text. SeedRandom(5) fixes the random draws for each test.
    PillbugBossTest()
    {
        board.underwater = true;
        world.AddAnim(kBossAnim, BossAnim());
        world.AddAnim(kMechHatchAnim, HatchAnim());
        world.AddAnim(kHeadHatchAnim, HatchAnim());
        world.resources->AddLoadedSound("SOUND_HUGEWAVE", kHugeWaveSound);
        world.resources->AddLoadedSound("SOUND_SHOT", kShotSound);
        world.resources->AddLoadedSound("SOUND_GET_HIT", kGetHitSound);
        GameWorld::AddStrings("giganticenemy=A GIGANTIC ENEMY\n");
        attacker.SetDamageFlags(GameObject::FLAG_ENEMY);
        SeedRandom(5);
    }

    // The boss made by name and put on the board as the level's boss.
    PillbugBoss* AddPillbug()
    {
        // Made by factory name, as the game makes it.
        auto* boss = dynamic_cast<PillbugBoss*>(AppLib::GetObjectFactory().CreateObjectByName("PillbugBoss", true, false));
        EXPECT_NE(boss, nullptr);
        // The level-member flag marks it as a member of the level.
        boss->SetGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER);
        board.AddObject(boss, true);
        return boss;
    }
    // The boss fighting at the point, swimming, its mouth not yet due.
    PillbugBoss* AddFighter(float x, float y)
    {
        // Skips the wait and the descent: it is put straight into fighting and swimming.
        PillbugBoss* boss = AddPillbug();
        boss->SetPosXY(x, y);
        boss->SetVisible(true);
        boss->SetCollidable(true);
        boss->mState = PillbugBoss::FIGHTING;
        boss->mOrbiting = true;
        boss->mAnimState = PillbugBoss::SWIMMING;
        boss->PlayAnim("swim", true);
        boss->mAnim->mSpeed = 1.0f;
        // 1000 s keeps the mouth from firing unless a test lowers the timer.
        boss->mMouthTimer = 1000.0f;
        return boss;
    }
    // A fighter rolled up into its idle ball.
    PillbugBoss* AddBall(float x, float y)
    {
        PillbugBoss* boss = AddFighter(x, y);
        // Rolls it up, then ends the clip by hand, so it sits in BALL_IDLE at once without playing
        // the roll.
        boss->SetBall(true, false);
        boss->AnimDone(boss->mAnim);
        return boss;
    }
    void SetLastWave(int toSpawn, int members)
    {
        // Wave 3 of 3 makes the current wave the last one; toSpawn subs are still to come and
        // members are still alive.
        board.mLastWaveNum = 3;
        board.SetWaveNum(3);
        board.mSubsToSpawn = toSpawn;
        board.mActiveWaveMemberCount = members;
    }
    static void UpdateTimes(PillbugBoss& boss, int count)
    {
        for (int i = 0; i < count; ++i)
            boss.Update();
    }
    size_t SoundCount(int id)
    {
        // Counts the recorded sounds with this id.
        size_t count = 0;
        for (const SoundCall& call : world.Sounds())
            count += call.id == id ? 1 : 0;
        return count;
    }

    // Carries the enemy damage flag, so its hits reach the boss.
    ProbeObject attacker;
};

// ---------------------------------------------------------------------------
// Waiting and descending

TEST_F(PillbugBossTest, ItWaitsHiddenAboveTheScreenUntilTheLastWaveIsEmptyThenAnnouncesItselfAfterThreeSeconds)
{
    AddPlayer(512, 600);
    PillbugBoss* boss = AddPillbug();
    EXPECT_EQ(boss->mState, PillbugBoss::WAITING);
    EXPECT_FALSE(boss->mVisible);
    EXPECT_FALSE(boss->mCollidable);
    const Vec2 start = boss->GetPos();
    EXPECT_FLOAT_EQ(start.x, 512.0f);
    EXPECT_LT(start.y, 0.0f);
    // It keeps 375 from the player, and has 3500 hit points.
    EXPECT_FLOAT_EQ(boss->mApproachDistance, 375.0f);
    EXPECT_EQ(boss->GetHitPoints(), 3500);

    // A last wave that never empties keeps it waiting where it is.
    SetLastWave(0, 1);
    // 1000 updates is 10 s, and it is still waiting.
    UpdateTimes(*boss, 1000);
    EXPECT_EQ(boss->mState, PillbugBoss::WAITING);
    EXPECT_FALSE(boss->mVisible);
    EXPECT_FALSE(boss->mCollidable);
    EXPECT_TRUE(IsAt(boss->GetPos(), start.x, start.y));
    EXPECT_TRUE(board.mBanners.empty());

    board.mActiveWaveMemberCount = 0;
    // Once the wave empties, it descends after 300 or 301 updates: three seconds at 0.01 s a tick,
    // with one tick of leeway.
    UpdateTimes(*boss, 299);
    EXPECT_EQ(boss->mState, PillbugBoss::WAITING);
    UpdateTimes(*boss, 2);
    EXPECT_EQ(boss->mState, PillbugBoss::DESCENDING);
    EXPECT_TRUE(boss->mVisible);
    // It plays the huge-wave sound once and puts up one banner.
    EXPECT_EQ(SoundCount(kHugeWaveSound), 1u);
    ASSERT_EQ(board.mBanners.size(), 1u);
}

TEST_F(PillbugBossTest, ItDescendsOnlyWhileThePlayerKeepsStillAndFightsOnceWithinReach)
{
    TestPlayer* player = AddPlayer(512, 500);
    board.mGameState = AppLib::BaseGame::STATE_PLAYING;
    PillbugBoss* boss = AddPillbug();
    boss->mState = PillbugBoss::DESCENDING;
    boss->SetPosXY(512, -100);
    // One update first, so the y held below is taken after the descent has begun.
    boss->Update();
    const float y = boss->GetPos().y;
    // A moving player holds it.
    for (int i = 1; i <= 20; ++i) {
        // The player moves 1 a tick, which counts as moving every time.
        player->SetPosXY(512 + static_cast<float>(i), 500);
        boss->Update();
    }
    EXPECT_FLOAT_EQ(boss->GetPos().y, y);
    // A still one lets it sink 0.001 H a tick.
    boss->Update();
    // 0.768 is 0.001 of the board's 768 height.
    EXPECT_FLOAT_EQ(boss->GetPos().y, y + 0.768f);
    int ticks = 0;
    while (boss->mState == PillbugBoss::DESCENDING && ticks++ < 2000)
        boss->Update();
    ASSERT_EQ(boss->mState, PillbugBoss::FIGHTING);
    const Vec2 at = boss->GetPos();
    const Vec2 head = player->GetPos();
    // It fights on the first tick that brings it within its 375 reach; a tick earlier, 0.768
    // higher, it was still out of reach.
    EXPECT_LE(std::hypot(head.x - at.x, head.y - at.y), 375.0f);
    EXPECT_GT(std::hypot(head.x - at.x, head.y - at.y + 0.768f), 375.0f) << "not a tick later than needed";
    EXPECT_EQ(board.mBossId, boss->mId);
    EXPECT_TRUE(boss->mCollidable);
    EXPECT_TRUE(boss->mOrbiting);
}

TEST_F(PillbugBossTest, APlayerWaitingFarToTheSideIsFoughtOnceItHasSunkToHisHeightOrTheBottom)
{
    // The player still, beyond its reach from the middle of the board all
    // the way down: the fight starts at his height, or at the board's
    // bottom when he lies lower.
    const struct {
        // Players at x -10 and 1000 stay out of reach all the way down. The third, at y 900, lies
        // below the 768 bottom, so the fight starts at the bottom.
        float x, y, fightFrom;
    } cases[] = { { -10, 500, 500 }, { 1000, 300, 300 }, { -10, 900, 768 } };
    TestPlayer* player = AddPlayer(0, 0);
    board.mGameState = AppLib::BaseGame::STATE_PLAYING;
    PillbugBoss* boss = AddPillbug();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        player->SetPosXY(c.x, c.y);
        boss->SetPosXY(512, -100);
        boss->mState = PillbugBoss::DESCENDING;
        // Cleared so each case shows the boss claiming the board's boss id again.
        board.mBossId = -1;
        int ticks = 0;
        // Keeps the y from before the final update, to show the fight did not start a tick late.
        float before = -100;
        while (boss->mState == PillbugBoss::DESCENDING && ticks++ < 3000) {
            before = boss->GetPos().y;
            boss->Update();
        }
        ASSERT_EQ(boss->mState, PillbugBoss::FIGHTING);
        EXPECT_GE(boss->GetPos().y, c.fightFrom);
        EXPECT_LT(before, c.fightFrom) << "not a tick later than needed";
        EXPECT_EQ(board.mBossId, boss->mId);
        EXPECT_TRUE(boss->mOrbiting);
    }
}

// ---------------------------------------------------------------------------
// The ball and shocks

TEST_F(PillbugBossTest, NeverShockedTheBallStaysInvulnerableReleasingJelliesInFiftySecondPhasesWithPauses)
{
    AddPlayer(512, 700);
    PillbugBoss* boss = AddBall(512, 300);
    ASSERT_TRUE(boss->IsInvulnerable());
    EXPECT_EQ(boss->mAnimState, PillbugBoss::BALL_IDLE);
    // The phase has just begun and the first jelly is due in 1 s.
    boss->mPhaseTimer = 50.0f;
    boss->mJellyTimer = 1.0f;
    // Released jellies, by the phase clock's sign at their release.
    int inPhase = 0;
    int inPause = 0;
    // Two cycles of 50 s and the pause, about 113.3 s, or about 11333 ticks.
    const float twoCycles = 2.0f * (50.0f + kPause);
    for (int tick = 0; tick * kStep < twoCycles; ++tick) {
        // A release is counted when the mech hatch starts opening. The fight update and the hatch
        // update are stepped by hand, without the rest of the boss's Update.
        const Hatch::State before = static_cast<Hatch::State>(boss->mMechHatch->mState);
        boss->UpdateFight();
        boss->mMechHatch->Update();
        if (before != Hatch::OPENING && boss->mMechHatch->mState == Hatch::OPENING)
            (boss->mPhaseTimer > 0 ? inPhase : inPause) += 1;
        ASSERT_TRUE(boss->IsInvulnerable()) << tick;
    }
    // About one jelly every 4.2 to 5.8 s of the two 50 s phases, none in
    // the pauses.
    EXPECT_GE(inPhase, 2 * 8);
    EXPECT_LE(inPhase, 2 * 12);
    EXPECT_EQ(inPause, 0);

    // Hits on the ball are ignored without a sound.
    const size_t sounds = world.Sounds().size();
    // A hit on the ball costs nothing and plays no sound.
    boss->TakeHit(&attacker, 100, 512, 300);
    EXPECT_EQ(boss->GetHitPoints(), 3500);
    EXPECT_EQ(world.Sounds().size(), sounds);
}

TEST_F(PillbugBossTest, AShockUnrollsTheBallOnceAndItsEndRollsItUpAgainOnlyOnceDamaged)
{
    AddPlayer(512, 700);
    for (const int level : { 0, 1 }) {
        SCOPED_TRACE(level);
        PillbugBoss* boss = AddBall(512, 300);
        boss->mDamageLevel = level;
        // A shock unrolls the ball at double anim speed and makes it vulnerable.
        boss->Shock(5.0f, nullptr);
        EXPECT_FALSE(boss->IsInvulnerable());
        EXPECT_EQ(boss->mAnimState, PillbugBoss::UNROLLING);
        EXPECT_FLOAT_EQ(boss->mAnim->mSpeed, 2.0f);
        // A second shock unrolls nothing more.
        boss->mAnim->mSpeed = 1.5f;
        boss->Shock(5.0f, nullptr);
        EXPECT_FLOAT_EQ(boss->mAnim->mSpeed, 1.5f);
        EXPECT_EQ(boss->mAnimState, PillbugBoss::UNROLLING);

        // The shock time is cleared, then the shock's end is called by hand.
        boss->mShockTime = 0;
        boss->ShockEnded();
        // At level 0 it stays unrolled and vulnerable; from level 1 it rolls up and is
        // invulnerable again. Either way the shock leaves it unhurt.
        EXPECT_EQ(boss->IsInvulnerable(), level >= 1);
        EXPECT_EQ(boss->mAnimState, level >= 1 ? PillbugBoss::ROLLING_UP : PillbugBoss::UNROLLING);
        EXPECT_TRUE(boss->mUnhurtByShock);
        // Marked dead, then a world update takes it off before the next case.
        boss->SetDead(true);
        world.Update();
    }
    // A shock while swimming unrolls nothing and keeps the anim speed.
    PillbugBoss* swimmer = AddFighter(512, 300);
    swimmer->mAnimState = PillbugBoss::SWIMMING;
    swimmer->Shock(5.0f, nullptr);
    EXPECT_EQ(swimmer->mAnimState, PillbugBoss::SWIMMING);
    EXPECT_FLOAT_EQ(swimmer->mAnim->mSpeed, 1.0f);
    EXPECT_FLOAT_EQ(swimmer->GetShockTime(), 5.0f);
}

// ---------------------------------------------------------------------------
// Damage levels, the mouth and the frenzy

TEST_F(PillbugBossTest, OneHitFromLevelZeroToTwoSkipsTheRecoilWhileReachingLevelOneRecoils)
{
    // Against 3500 hit points: 100 stays at level 0, 1200 reaches level 1 with a 2 s recoil, and
    // 2400 jumps straight to level 2 without one.
    const struct {
        int damage;
        int level;
        float recoil;
    } cases[] = { { 100, 0, 0.0f }, { 1200, 1, 2.0f }, { 2400, 2, 0.0f } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        PillbugBoss* boss = AddFighter(512, 300);
        // Cleared so only the explosions this hit queues are counted.
        boss->mPendingExplosions.clear();
        const size_t hitSounds = SoundCount(kGetHitSound);
        boss->TakeHit(&attacker, c.damage, 512, 300);
        EXPECT_EQ(boss->GetHitPoints(), 3500 - c.damage);
        EXPECT_EQ(boss->mDamageLevel, c.level);
        EXPECT_FLOAT_EQ(boss->mRecoilTimer, c.recoil);
        // A new level queues four explosions of 1; a hit that stays on level 0 queues none.
        EXPECT_EQ(boss->mPendingExplosions, std::vector<int>(c.level > 0 ? 4 : 0, 1));
        // The boss's own hit sound, and a second one without a new level.
        EXPECT_EQ(SoundCount(kGetHitSound), hitSounds + (c.level == 0 ? 2 : 1));
        boss->SetDead(true);
        world.Update();
    }
}

TEST_F(PillbugBossTest, DuringTheFrenzyTheMouthTimerLosesTwoStepsATick)
{
    PillbugBoss* boss = AddFighter(512, 300);
    boss->mMouthTimer = 10.0f;
    boss->mPhaseTimer = 1.0f;
    // While the clock is positive the mouth timer loses one step a tick.
    boss->UpdateFight();
    EXPECT_FLOAT_EQ(boss->mMouthTimer, 10.0f - kStep);
    boss->mPhaseTimer = -1.0f;
    // Below 0 it loses two steps: 10 - 0.01 - 0.02 = 9.97.
    boss->UpdateFight();
    EXPECT_FLOAT_EQ(boss->mMouthTimer, 10.0f - 3 * kStep);
    // At the end of the window it rolls up and the clock restarts.
    boss->mPhaseTimer = -kPause + kStep / 2;
    boss->UpdateFight();
    EXPECT_TRUE(boss->IsInvulnerable());
    EXPECT_FLOAT_EQ(boss->mPhaseTimer, 50.0f);
}

TEST_F(PillbugBossTest, AMouthShotFiresAMiniPillbugAndOneCutShortByRollingUpDoesNotStopTheNext)
{
    TestPlayer* player = AddPlayer(512, 700);
    PillbugBoss* boss = AddFighter(512, 300);
    // Half a step, so the next update runs the timer out.
    boss->mMouthTimer = kStep / 2;
    boss->UpdateMouthShot();
    // State 2 while "mouthshoot" plays; the fire event, sent here by hand, ends it at 0.
    EXPECT_EQ(boss->mMouthState, 2);
    EXPECT_EQ(boss->mAnim->GetCurrentLabel(), "mouthshoot");
    boss->AnimEvent(boss->mAnim, "fire");
    EXPECT_EQ(boss->mMouthState, 0);
    // One mini pillbug, aimed at the player.
    const std::vector<AppLib::MiniPillBug*> spat = OnBoard<AppLib::MiniPillBug>();
    ASSERT_EQ(spat.size(), 1u);
    EXPECT_NEAR(spat[0]->mAngle, spat[0]->AngleTo(player), 1e-4f);
    // The next shot is due in 160 to 320 frames at 60 a second, about 2.67 to 5.33 s.
    EXPECT_GE(boss->mMouthTimer, 160.0f / 60.0f);
    EXPECT_LE(boss->mMouthTimer, 320.0f / 60.0f);

    // Cut short: the ball replaces "mouthshoot" before its "fire".
    boss->mMouthTimer = kStep / 2;
    boss->UpdateMouthShot();
    ASSERT_EQ(boss->mMouthState, 2);
    // The ball, a shock that unrolls it and the end of the clip all follow without any "fire", so
    // the shot in progress never completes.
    boss->SetBall(true, false);
    boss->Shock(1.0f, nullptr);
    boss->mShockTime = 0;
    boss->AnimDone(boss->mAnim);
    boss->mMouthTimer = kStep / 2;
    boss->UpdateMouthShot();
    EXPECT_EQ(boss->mMouthState, 2) << "the next mouth shot still comes";
}

// ---------------------------------------------------------------------------
// Hatches and releases

TEST_F(PillbugBossTest, AnOpenHatchReleasesAgainAtOnceAndRestartsItsTwoSecondsWithoutOverlapping)
{
    Releases releases;
    Hatch hatch;
    hatch.SetAnimByName(kMechHatchAnim);
    hatch.mListener = &releases;
    // Opening alone releases nothing; the release comes when "open" ends.
    hatch.Open("pillbugjelly");
    EXPECT_EQ(hatch.mState, Hatch::OPENING);
    EXPECT_TRUE(releases.kinds.empty());
    // "open" is three frames long, so ten updates are more than it needs.
    for (int i = 0; i < 10 && hatch.mState == Hatch::OPENING; ++i)
        hatch.Update();
    ASSERT_EQ(hatch.mState, Hatch::OPEN);
    ASSERT_EQ(releases.kinds.size(), 1u);
    // The open time counts down from 2 s on the next update.
    hatch.Update();
    EXPECT_LT(hatch.mOpenTimer, 2.0f);
    // Open again while open: released at once, the time restarted.
    hatch.Open("shootersubshot");
    EXPECT_EQ(releases.kinds, std::vector<std::string>({ "pillbugjelly", "shootersubshot" }));
    EXPECT_EQ(hatch.mState, Hatch::OPEN);
    EXPECT_FLOAT_EQ(hatch.mOpenTimer, 2.0f);
    // Opening while opening restarts "open": still one release.
    for (int i = 0; i < 300 && hatch.mState != Hatch::CLOSING; ++i)
        hatch.Update();
    EXPECT_EQ(hatch.mState, Hatch::CLOSING);
    // Two opens while closing, with no kind: the test expects only one more release, noted as
    // "(none)".
    hatch.Open(nullptr);
    hatch.Open(nullptr);
    for (int i = 0; i < 10 && hatch.mState == Hatch::OPENING; ++i)
        hatch.Update();
    EXPECT_EQ(releases.kinds.size(), 3u);
    EXPECT_EQ(releases.kinds.back(), "(none)");
}

TEST_F(PillbugBossTest, HatchesSitOnTheirAnimObjectsAndHideWhenTheAnimLacksThem)
{
    PillbugBoss* boss = AddFighter(512, 300);
    // Angle 0 leaves the hatch places unturned; the update then moves the hatches onto them.
    boss->SetAngle(0);
    boss->Update();
    EXPECT_TRUE(boss->mMechHatch->mVisible);
    EXPECT_TRUE(IsAt(boss->mMechHatch->GetPos(), 512 - 40, 300 - 30));
    EXPECT_TRUE(IsAt(boss->mHeadHatch->GetPos(), 512 + 40, 300 - 30));

    // The same anim with no hatch places: both hatches are hidden.
    world.AddAnim("images/bosses/boss1/bare.m5k", BossAnim(false));
    PillbugBoss* bare = AddFighter(512, 300);
    bare->SetAnimByName("images/bosses/boss1/bare.m5k");
    bare->Update();
    EXPECT_FALSE(bare->mMechHatch->mVisible);
    EXPECT_FALSE(bare->mHeadHatch->mVisible);
}

TEST_F(PillbugBossTest, ReleasesTheFactoryCannotMakeAreSkippedAndJelliesLeaveUnableToTouchEnemies)
{
    AddPlayer(512, 700);
    PillbugBoss* boss = AddFighter(512, 300);
    // One update first, so the mech hatch stands on its place before the jelly is released there.
    boss->Update();
    boss->HatchOpened(boss->mMechHatch, "pillbugjelly");
    const std::vector<PillbugJelly*> jellies = OnBoard<PillbugJelly>();
    ASSERT_EQ(jellies.size(), 1u);
    // The jelly leaves without enemy collide or damage flags, at depth 36, from the hatch's
    // position, with one shot sound.
    EXPECT_EQ(jellies[0]->mCollideFlags & GameObject::FLAG_ENEMY, 0u);
    EXPECT_EQ(jellies[0]->mDamageFlags & GameObject::FLAG_ENEMY, 0u);
    EXPECT_EQ(jellies[0]->GetZOrder(), 36);
    EXPECT_TRUE(IsAt(jellies[0]->GetPos(), boss->mMechHatch->GetPos().x, boss->mMechHatch->GetPos().y));
    EXPECT_EQ(SoundCount(kShotSound), 1u);

    // Objects still pending on the board count too, so a queued addition would show.
    const size_t objects = board.mObjects.size() + board.mPendingObjects.size();
    const size_t messages = world.Messages().size();
    // Takes ShooterSubShot out of the factory for this scope, so that release cannot be made.
    const ScopedObjectClass noShot("ShooterSubShot", nullptr);
    boss->HatchOpened(boss->mHeadHatch, "shootersubshot");
    // A release with no kind is skipped as well.
    boss->HatchOpened(boss->mHeadHatch, nullptr);
    EXPECT_EQ(board.mObjects.size() + board.mPendingObjects.size(), objects);
    EXPECT_EQ(world.Messages().size(), messages) << "skipped quietly";
}

TEST_F(PillbugBossTest, AJellyReadsTheMiniJellysGroupAndOncePastThePlayerShocksTheBallOpen)
{
    TestPlayer* player = AddPlayer(512, 400);
    // Owned here until the board takes it, where release() hands it over.
    std::unique_ptr<GameObject> made(AppLib::GetObjectFactory().CreateObjectByName("PillbugJelly", true, false));
    auto* jelly = dynamic_cast<PillbugJelly*>(made.get());
    ASSERT_NE(jelly, nullptr);
    EXPECT_EQ(jelly->GetParmsGroup(), "minijelly");
    EXPECT_EQ(jelly->GetInfoGroup(), "minijelly");
    EXPECT_TRUE(jelly->mTurnsOnPassing);

    PillbugBoss* boss = AddBall(512, 100);
    made.release();
    jelly->SetPosXY(512, 300);
    board.AddObject(jelly, true);
    // Its enemy collide flag is cleared, as on a released jelly.
    jelly->ClearCollideFlags(GameObject::FLAG_ENEMY, true);
    // Moving away from the player, it turns on the enemies.
    jelly->SetPosXY(512, 380);
    jelly->Update();
    jelly->SetPosXY(512, 300);
    jelly->Update();
    EXPECT_NE(jelly->mCollideFlags & GameObject::FLAG_ENEMY, 0u);
    (void)player;
    // The jelly's shock on the ball unrolls it and makes it vulnerable, so a 100 hit leaves 3400.
    jelly->CastShock(boss);
    EXPECT_TRUE(boss->IsShocked());
    EXPECT_FALSE(boss->IsInvulnerable());
    EXPECT_EQ(boss->mAnimState, PillbugBoss::UNROLLING);
    boss->TakeHit(&attacker, 100, 512, 100);
    EXPECT_EQ(boss->GetHitPoints(), 3400) << "open, it can be hurt";
}

TEST_F(PillbugBossTest, InTheHardGameOnlyTheFirstSpawnsKeepTheirLoot)
{
    AddPlayer(512, 700);
    // The hard game lets only two boss spawns keep their loot.
    world.app->mGameType = "hard";
    board.mBossPlanesWithLoot = 2;
    PillbugBoss* boss = AddFighter(512, 300);
    // The spawns are tried at damage level 1.
    boss->mDamageLevel = 1;
    boss->mHardSpawns.mTimer = 0;
    for (int i = 0; i < 4; ++i) {
        // A zero timer before each fight update makes one sub per update, four in all, in the
        // order they come on the board.
        boss->mHardSpawns.mTimer = 0;
        boss->UpdateFight();
    }
    std::vector<AppLib::EnemyVehicle*> subs;
    for (AppLib::EnemyVehicle* vehicle : OnBoard<AppLib::EnemyVehicle>()) {
        if (vehicle != boss)
            subs.push_back(vehicle);
    }
    ASSERT_EQ(subs.size(), 4u);
    EXPECT_FALSE(subs[0]->mLootKinds.empty());
    EXPECT_FALSE(subs[1]->mLootKinds.empty());
    EXPECT_TRUE(subs[2]->mLootKinds.empty());
    EXPECT_TRUE(subs[3]->mLootKinds.empty());
}

// ---------------------------------------------------------------------------
// Death

TEST_F(PillbugBossTest, KilledItSinksWithExplosionsToThreeQuartersDownThenBlastsHidesAndTheLevelIsWon)
{
    AddPlayer(100, 700);
    // The last wave, with no subs to spawn, so the level can complete once the boss is gone.
    board.mLastWaveNum = 1;
    board.SetWaveNum(1);
    board.mSubsToSpawn = 0;
    PillbugBoss* boss = AddFighter(512, 300);
    const int bossId = boss->mId;
    boss->mPendingExplosions.clear();
    // 5000 is more than its 3500 hit points: it starts sinking with ten explosions queued, is not
    // yet dead and no longer collides.
    boss->TakeHit(&attacker, 5000, 512, 300);
    EXPECT_EQ(boss->mState, PillbugBoss::SINKING);
    EXPECT_EQ(boss->mPendingExplosions, std::vector<int>(10, 1));
    // 0.768 a tick, 0.001 of the board's height.
    EXPECT_FLOAT_EQ(boss->mSinkSpeed, 0.768f);
    EXPECT_FALSE(boss->IsDead());
    EXPECT_FALSE(boss->mCollidable);

    int steps = 0;
    while (boss->mState == PillbugBoss::SINKING && steps++ < 5000)
        world.Update();
    ASSERT_EQ(boss->mState, PillbugBoss::BLASTING);
    // It only blasts once it is at least three quarters down, at y 576 or lower.
    EXPECT_GE(boss->GetPos().y, 0.75f * 768);
    while (boss->mState == PillbugBoss::BLASTING && steps++ < 5000)
        world.Update();
    ASSERT_EQ(boss->mState, PillbugBoss::FINISHED);
    EXPECT_FALSE(boss->mVisible);
    EXPECT_FALSE(boss->HasGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER));
    // Two more world updates take the finished boss off the board, and the level is complete.
    world.Update(2);
    EXPECT_EQ(GameObject::FindLiveObject(bossId), nullptr) << "removed";
    EXPECT_TRUE(board.IsLevelComplete());
}

TEST_F(PillbugBossTest, DyingBelowThreeQuartersDownSkipsTheSinking)
{
    AddPlayer(100, 200);
    PillbugBoss* boss = AddFighter(512, 600);
    boss->TakeHit(&attacker, 5000, 512, 600);
    // At y 600 it is already below the 576 line, so it sinks at a third of the speed: 0.768 x
    // 0.33.
    EXPECT_FLOAT_EQ(boss->mSinkSpeed, 0.768f * 0.33f);
    boss->mPendingExplosions.clear();
    // At y 580, still below the line, the next update goes straight to blasting.
    boss->SetPosXY(512, 580);
    boss->Update();
    EXPECT_EQ(boss->mState, PillbugBoss::BLASTING);
}

} // namespace
