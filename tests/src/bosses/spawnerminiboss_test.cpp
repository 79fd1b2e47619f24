// The spawner mini-boss on an underwater board of the tests: the wait for
// the last wave and its warning, the descent while the player keeps still,
// the shot countdown and its spawn cycle, the spawns of each "fire" (a
// swarm in the hard game), a shot cut short by a shock, its hits and its
// death.

#include "src/bosses/spawnerminiboss.h"

#include "oceanminiboss_fixture.h"

#include "appframework/mtrandom.h"
#include "appframework/stringtable.h"
#include "src/playerprofile.h"
#include "src/vehicles/spawnersubspawn.h"
#include "src/vehicles/swarm.h"
#include "src/vehicles/swarmpart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::SpawnerMiniBoss;

// Passed with the class name to the fixture's constructor, which registers it as the mini-boss's
// anim for every test here.
constexpr const char* kSpawnerAnim = "images/bosses/spawnerminiboss/SpawnerMiniBoss.m5k";

// The first seed after which the draw answers true.
uint32_t SeedWhere(const std::function<bool()>& draw)
{
    // Tries seeds 1, 2, 3 and so on, reseeding before each try so every draw starts from a fresh
    // generator. The draw has already advanced the generator when the seed is returned, so a
    // caller must seed with the result again before the code under test draws.
    for (uint32_t seed = 1;; ++seed) {
        SeedRandom(seed);
        if (draw())
            return seed;
    }
}

// The ocean mini-boss fixture for this class, with helpers that set a fighter's timers and step it
// until its shot animation starts.
class SpawnerMiniBossTest : public OceanMiniBossTest<SpawnerMiniBoss> {
protected:
    SpawnerMiniBossTest()
        : OceanMiniBossTest("SpawnerMiniBoss", kSpawnerAnim)
    {
    }

    // A fighter whose next pause is far off, its spawn cycle just past 0
    // as when its fight begins.
    SpawnerMiniBoss* AddBurstingFighter()
    {
        // A fighter at (512, 200), the spot every burst and shot test here starts from.
        SpawnerMiniBoss* boss = AddFighter(512, 200);
        // At or below 0 the clock counts through the burst window; the next-burst test steps until
        // it reloads to mBurstInterval, so starting just under 0 puts it inside the window at
        // once.
        boss->mBurstTimer = -0.001f;
        // 1000 s keeps any pause out of a run of a few thousand 0.01 s steps.
        boss->mPauseTimer = 1000;
        return boss;
    }
    // True while the anim plays "shoot", the sequence whose "fire" events launch the spawns.
    static bool Shooting(SpawnerMiniBoss& boss) { return boss.mAnim->GetCurrentLabel() == "shoot"; }
    // Fight steps until "shoot" starts (at most the limit); how many.
    static int StepsUntilShooting(SpawnerMiniBoss& boss, int limit = 2000)
    {
        // Counting from 1 makes the result the number of updates up to and including the one that
        // switched to "shoot". On reaching the limit it returns -1, which the callers reject with
        // a greater-than-0 check.
        for (int i = 1; i <= limit; ++i) {
            boss.Update();
            if (Shooting(boss))
                return i;
        }
        return -1;
    }
};

// ---------------------------------------------------------------------------
// Making, waiting and warning

TEST_F(SpawnerMiniBossTest, ItJoinsAsTheOceanMiniBossWithASpawnCycleHalvedInTheHardGame)
{
    // The hard game halves the normal cycle of 50 to 25, and the same value fills both the
    // interval and the starting timer.
    for (const auto& [gameType, cycle] : { std::pair { "normal", 50.0f }, std::pair { "hard", 25.0f } }) {
        SCOPED_TRACE(gameType);
        world.app->mGameType = gameType;
        SpawnerMiniBoss* boss = AddMiniBoss();
        EXPECT_EQ(boss->GetHitPoints(), 3500);
        // The crush-proof flag is masked off, so only the remaining flags must match exactly.
        EXPECT_EQ(boss->mFlags & ~GameObject::FLAG_GROUND_CRUSH_PROOF, 0x4400081u);
        EXPECT_TRUE(boss->mShotClassName.empty());
        EXPECT_EQ(boss->GetCompendiumCategory(), 5);
        EXPECT_FALSE(boss->mVisible);
        EXPECT_FALSE(boss->mCollidable);
        EXPECT_EQ(boss->mBurstInterval, cycle);
        EXPECT_EQ(boss->mBurstTimer, cycle);
        // The first shot delay is 10/3 s, which the first-shoot test counts down at twice the
        // step.
        EXPECT_FLOAT_EQ(boss->mAttackDelay, 10.0f / 3.0f);
        EXPECT_EQ(boss->mAnim->GetCurrentLabel(), "swim");
        // The boss is removed and deleted so that the next game type starts on an empty board.
        board.RemoveObject(boss);
        delete boss;
    }
}

TEST_F(SpawnerMiniBossTest, ItWaitsWhileTwoWaveMembersLiveAndWarnsWithOneOrNone)
{
    // Two living wave members keep it waiting. One or none sends it into the warning.
    for (const auto& [members, warns] : { std::pair { 2, false }, std::pair { 1, true }, std::pair { 0, true } }) {
        SCOPED_TRACE(members);
        // The last wave is off while the boss joins, so the member count set next is the first one
        // its update sees.
        SetLastWave(false, 0, 0);
        SpawnerMiniBoss* boss
            = AddMiniBoss(true, GameObject::GAMEFLAG_LEVEL_MEMBER | GameObject::GAMEFLAG_WAVE_MEMBER);
        SetLastWave(true, 0, members);
        // A single update is enough to decide between waiting and warning.
        boss->Update();
        EXPECT_EQ(boss->mState, warns ? SpawnerMiniBoss::STATE_WARNING : SpawnerMiniBoss::STATE_WAITING);
        EXPECT_EQ(boss->GetGameFlags(), warns ? 0x2u : 0x3u);
        board.RemoveObject(boss);
        delete boss;
    }
}

TEST_F(SpawnerMiniBossTest, OnABoardNotUnderWaterItWaitsHiddenForGood)
{
    // Off the underwater board the last wave never starts it: 1000 steps (10 s) leave it hidden
    // and unmoved.
    board.underwater = false;
    SpawnerMiniBoss* boss = AddMiniBoss();
    const Vec2 joined = boss->GetPos();
    SetLastWave(true, 0, 0);
    UpdateTimes(*boss, 1000);
    EXPECT_EQ(boss->mState, SpawnerMiniBoss::STATE_WAITING);
    EXPECT_FALSE(boss->mVisible);
    EXPECT_TRUE(IsAt(boss->GetPos(), joined.x, joined.y));
}

TEST_F(SpawnerMiniBossTest, FourSecondsAfterTheWarningStartsTheBannerAndTheHugeWaveSoundAnnounceIt)
{
    SpawnerMiniBoss* boss = AddMiniBoss();
    SetLastWave(true, 0, 1);
    boss->Update();
    ASSERT_EQ(boss->mState, SpawnerMiniBoss::STATE_WARNING);
    // 399 steps of 0.01 s is 3.99 s, just short of the 4 s warning, so nothing is announced yet.
    UpdateTimes(*boss, 399);
    EXPECT_EQ(boss->mState, SpawnerMiniBoss::STATE_WARNING);
    EXPECT_FALSE(boss->mVisible);
    EXPECT_TRUE(board.mBanners.empty());
    EXPECT_EQ(world.PlayedCount(kHugeWaveSound), 0);

    // 400 steps of 0.01 s leave a rounding error's worth of the 4 s.
    EXPECT_LE(UpdatesUntilStateChanges(*boss), 2);
    EXPECT_EQ(boss->mState, SpawnerMiniBoss::STATE_HOLDING);
    EXPECT_TRUE(boss->mVisible);
    EXPECT_EQ(world.PlayedCount(kHugeWaveSound), 1);
    ASSERT_EQ(board.mBanners.size(), 1u);
    EXPECT_EQ(board.mBanners.back().mText, GetLocalizedString("largeenemy"));
    // 500 steps of 0.01 s make the 5 s hold.
    EXPECT_EQ(UpdatesUntilStateChanges(*boss), 500) << "5 s before it descends";
    EXPECT_TRUE(world.Profile().HasSeenObject("spawnerminiboss"));
}

// ---------------------------------------------------------------------------
// Descending

TEST_F(SpawnerMiniBossTest, ADescendingOneHoldsWhileThePlayerMovesMoreThanATenthOfAPixelAStep)
{
    TestPlayer* player = AddPlayer(512, 500);
    // The descent checks the player's movement only while the game is playing.
    board.mGameState = AppLib::BaseGame::STATE_PLAYING;
    SpawnerMiniBoss* boss = AddMiniBoss();
    boss->mState = SpawnerMiniBoss::STATE_DESCENDING;
    const float top = boss->GetPos().y;
    for (int i = 1; i <= 50; ++i) {
        // Each step moves the player 0.2 px, twice the tenth of a pixel that counts as moving, so
        // all 50 steps keep it held at the top.
        player->SetPosXY(512 + 0.2f * static_cast<float>(i), 500);
        boss->Update();
    }
    EXPECT_FLOAT_EQ(boss->GetPos().y, top);
    // The first update with the player still lowers it by one step's worth.
    boss->Update();
    EXPECT_FLOAT_EQ(boss->GetPos().y, top + 0.768f) << "the player held still";
}

TEST_F(SpawnerMiniBossTest, APlayerWaitingFarToTheSideIsFoughtOnceItHasSunkToHisHeightOrTheBottom)
{
    // The player still, beyond its reach from the middle of the board all
    // the way down: the fight starts at his height, or at the board's
    // bottom when he lies lower.
    const struct {
        // fightFrom is the lowest height the boss must reach before the fight starts.
        float x, y, fightFrom;
    } cases[] = { { -10, 500, 500 }, { 1000, 300, 300 }, { -10, 900, 768 } };
    TestPlayer* player = AddPlayer(0, 0);
    board.mGameState = AppLib::BaseGame::STATE_PLAYING;
    SpawnerMiniBoss* boss = AddMiniBoss();
    const Vec2 start = boss->GetPos();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        player->SetPosXY(c.x, c.y);
        boss->SetPos(start);
        boss->mState = SpawnerMiniBoss::STATE_DESCENDING;
        // Reset for each case so that the check after the fight starts shows the fight set the
        // boss id again.
        board.mBossId = -1;
        int steps = 0;
        float before = start.y;
        // before keeps the height from before the last update. Together with the check that it lay
        // above fightFrom, this shows the fight began on the first step that reached it, e.g.
        // above 500 before that step and at 500 or below after it for the first case. The
        // 3000-step cap stops a boss that never leaves the descent.
        while (boss->mState == SpawnerMiniBoss::STATE_DESCENDING && steps++ < 3000) {
            before = boss->GetPos().y;
            boss->Update();
        }
        ASSERT_EQ(boss->mState, SpawnerMiniBoss::STATE_FIGHTING);
        EXPECT_GE(boss->GetPos().y, c.fightFrom);
        EXPECT_LT(before, c.fightFrom) << "not a step later than needed";
        EXPECT_EQ(board.mBossId, boss->mId);
        EXPECT_TRUE(boss->mOrbiting);
    }
}

// ---------------------------------------------------------------------------
// Shots

TEST_F(SpawnerMiniBossTest, EachFireLaunchesOneSpawnerSubSpawnFromTheTipStraightAtThePlayer)
{
    TestPlayer* player = AddPlayer(700, 600);
    SpawnerMiniBoss* boss = AddFighter(400, 200);
    // With the delay at 0, each forced "fire" reloads it, and the checks at the end read that
    // reloaded value.
    boss->mAttackDelay = 0;
    for (int fire = 1; fire <= 3; ++fire) {
        // The event is sent straight to the boss, so no "shoot" sequence has to play.
        boss->AnimEvent(boss->mAnim, "fire");
        const std::vector<AppLib::SpawnerSubSpawn*> spawns = OnBoard<AppLib::SpawnerSubSpawn>();
        ASSERT_EQ(spawns.size(), static_cast<size_t>(fire));
        AppLib::SpawnerSubSpawn* spawn = spawns.back();
        EXPECT_TRUE(IsAt(spawn->GetPos(), 400 + kTipX, 200 + kTipY));
        // Turn gives the angle between the spawn's heading and the line from the boss to the
        // player, which should be 0.
        EXPECT_NEAR(Turn(spawn->mAngle, Heading(boss->GetPos(), player->GetPos())), 0.0f, 1e-4f);
        EXPECT_EQ(spawn->GetTypeName(), "spawnerminiboss");
    }
    EXPECT_TRUE(OnBoard<AppLib::Swarm>().empty());
    EXPECT_EQ(SoundsOf(kSpawnSound).size(), 3u);
    EXPECT_TRUE(world.Profile().IsEnemyUnlocked("spawnersubspawn"));
    // The normal game draws the next delay between 160 and 320 frames at 60 a second, about 2.67
    // to 5.33 s.
    EXPECT_GE(boss->mAttackDelay, 160.0f / 60.0f);
    EXPECT_LE(boss->mAttackDelay, 320.0f / 60.0f);
}

// A swarm that notes the heading and the member count it joins the board
// with (joining, a swarm turns to the player on its own).
class NotedSwarm : public AppLib::Swarm {
public:
    // The heading and member count of one swarm as it joined.
    struct Joined {
        float heading;
        int members;
    };
    // The values are noted before the base call because, as the comment above says, joining turns
    // the swarm to the player, and that would overwrite the heading the boss gave it.
    void AddedToBoard(AppLib::BaseGame* board) override
    {
        joined.push_back({ mAngle, mMemberCount });
        Swarm::AddedToBoard(board);
    }
    // Shared by every instance and kept across tests, so the swarm test clears it first.
    static inline std::vector<Joined> joined;
};

TEST_F(SpawnerMiniBossTest, InTheHardGameEachFireLaunchesOneSwarmTurnedByHalfItsFan)
{
    // Registers NotedSwarm under "Swarm" for this scope, so the swarms the boss makes by that name
    // note how they joined.
    const ScopedObjectClass swarmClass("Swarm", []() -> GameObject* { return new NotedSwarm(); });
    NotedSwarm::joined.clear();
    world.app->mGameType = "hard";
    TestPlayer* player = AddPlayer(700, 600);
    SpawnerMiniBoss* boss = AddFighter(400, 200);
    const float toPlayer = Heading(boss->GetPos(), player->GetPos());
    const struct {
        int parts;
        float turn;
    } cases[] = { { 1, 0.0f }, { 2, -kPi / 8.0f }, { 3, -kPi / 4.0f } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parts);
        // Seeds so that the first RandomIntRange(1, 4) after reseeding gives this part count. The
        // swarm's size depends on the boss's own first draw being this one.
        SeedRandom(SeedWhere([&] { return RandomIntRange(1, 4) == c.parts; }));
        const size_t before = NotedSwarm::joined.size();
        boss->AnimEvent(boss->mAnim, "fire");
        ASSERT_EQ(NotedSwarm::joined.size(), before + 1);
        EXPECT_EQ(NotedSwarm::joined.back().members, c.parts);
        EXPECT_NEAR(Turn(NotedSwarm::joined.back().heading, toPlayer), c.turn, 1e-4f);
        // The hard game draws between 80 and 160 frames, half the normal range.
        EXPECT_GE(boss->mAttackDelay, 80.0f / 60.0f);
        EXPECT_LE(boss->mAttackDelay, 160.0f / 60.0f);
    }
    EXPECT_EQ(OnBoard<AppLib::Swarm>().size(), 3u);
    // 1 + 2 + 3 parts over the three fires.
    EXPECT_EQ(OnBoard<AppLib::SwarmPart>().size(), 6u);
    EXPECT_TRUE(OnBoard<AppLib::SpawnerSubSpawn>().empty());
}

TEST_F(SpawnerMiniBossTest, TheFirstShootComesAboutOneAndTwoThirdSecondsIntoTheFight)
{
    AddPlayer(512, 500);
    SpawnerMiniBoss* boss = AddBurstingFighter();
    // 3.33 s counted twice a step of 0.01 s.
    const int steps = StepsUntilShooting(*boss);
    // 3.33 s counted down by 0.02 s a step is about 166.7 steps. Float rounding allows 166 to 168.
    EXPECT_GE(steps, 166);
    EXPECT_LE(steps, 168);
    EXPECT_LE(boss->mAttackDelay, 0.0f) << "out until it fires";
}

TEST_F(SpawnerMiniBossTest, TheNextBurstComesASpawnCycleAfterTheWindowCloses)
{
    AddPlayer(512, 500);
    // Steps to count a whole cycle at 0.01 s: 50 / 0.01 = 5000 in the normal game and 25 / 0.01 =
    // 2500 in the hard one.
    for (const auto& [gameType, cycle] : { std::pair { "normal", 5000 }, std::pair { "hard", 2500 } }) {
        SCOPED_TRACE(gameType);
        world.app->mGameType = gameType;
        SpawnerMiniBoss* boss = AddBurstingFighter();
        // Through the 6.67 s window: the clock reloads.
        int steps = 0;
        // UpdateAttack is called directly, leaving movement and the anim out. The cap of 1000
        // steps covers the 667 that the window takes.
        while (boss->mBurstTimer <= 0 && steps++ < 1000)
            boss->UpdateAttack();
        EXPECT_EQ(boss->mBurstTimer, boss->mBurstInterval);
        steps = 0;
        while (boss->mBurstTimer > 0 && steps++ < 10000)
            boss->UpdateAttack();
        // A tolerance of 1 step absorbs float rounding in the countdown.
        EXPECT_NEAR(steps, cycle, 1);
        board.RemoveObject(boss);
        delete boss;
    }
}

TEST_F(SpawnerMiniBossTest, PausesAndShocksStopTheSpawnCycleAndTheShotCountdown)
{
    AddPlayer(512, 500);
    SpawnerMiniBoss* boss = AddBurstingFighter();
    // Both clocks are given values far from 0 so that any change would show.
    boss->mBurstTimer = 20.0f;
    boss->mAttackDelay = 2.0f;
    // While pausing, neither clock moves.
    boss->mPausing = true;
    boss->SetSpeed(3.0f);
    boss->SetTargetSpeed(0.0f);
    boss->Update();
    EXPECT_EQ(boss->mBurstTimer, 20.0f);
    EXPECT_EQ(boss->mAttackDelay, 2.0f);

    boss->mPausing = false;
    // With the pause over, a 1 s shock freezes both clocks and holds the target speed at 0.
    boss->Shock(1.0f, nullptr);
    boss->Update();
    EXPECT_EQ(boss->mBurstTimer, 20.0f);
    EXPECT_EQ(boss->mAttackDelay, 2.0f);
    EXPECT_EQ(boss->GetTargetSpeed(), 0.0f);
}

TEST_F(SpawnerMiniBossTest, ThePauseEndsTurningAboutBackAtItsBaseSpeed)
{
    AddPlayer(512, 500);
    SpawnerMiniBoss* boss = AddBurstingFighter();
    // A variation of 2 would show if the pause's end added any variation; it must not.
    boss->mSpeedVariation = 2.0f;
    const bool direction = boss->mOrbitPositive;
    boss->mPausing = true;
    // A speed of 0 against a tiny target is the setup in which this update ends the pause.
    boss->SetSpeed(0.0f);
    boss->SetTargetSpeed(0.001f);
    boss->UpdateAttack();
    EXPECT_FALSE(boss->mPausing);
    // The orbit direction flips as the pause ends.
    EXPECT_NE(boss->mOrbitPositive, direction);
    EXPECT_EQ(boss->GetTargetSpeed(), boss->mBaseSpeed);
}

TEST_F(SpawnerMiniBossTest, DamagedBetweenBurstsItVariesItsTargetSpeedRoundItsBaseSpeed)
{
    AddPlayer(512, 500);
    SpawnerMiniBoss* boss = AddBurstingFighter();
    // A timer of 20 puts it between bursts, outside the window.
    boss->mBurstTimer = 20.0f;
    boss->mSpeedVariation = 1.0f;
    boss->UpdateAttack();
    // Undamaged, it keeps exactly its base speed even with a variation of 1.
    EXPECT_EQ(boss->GetTargetSpeed(), boss->mBaseSpeed) << "undamaged";
    boss->mDamageStage = 1;
    bool varied = false;
    // Twenty draws, each within mSpeedVariation of the base speed; at least one must differ from
    // it.
    for (int i = 0; i < 20; ++i) {
        boss->UpdateAttack();
        EXPECT_NEAR(boss->GetTargetSpeed(), boss->mBaseSpeed, 1.0f + 1e-4f);
        varied = varied || boss->GetTargetSpeed() != boss->mBaseSpeed;
    }
    EXPECT_TRUE(varied);
}

TEST_F(SpawnerMiniBossTest, AShootCutShortByAShockBeforeItsFireIsRearmedAndItShootsAgain)
{
    AddPlayer(512, 500);
    SpawnerMiniBoss* boss = AddBurstingFighter();
    // Runs the fight until "shoot" starts, so the shock below falls inside a shot.
    ASSERT_GT(StepsUntilShooting(*boss), 0);
    boss->Shock(0.5f, nullptr);
    int steps = 0;
    // Steps until the shock wears off, capped at 1000 steps.
    while (boss->IsShocked() && steps++ < 1000)
        boss->Update();
    // The shock has cut the shot back to "swim" before any "fire", and the countdown has been
    // redrawn in the normal range, so it shoots again later.
    EXPECT_EQ(boss->mAnim->GetCurrentLabel(), "swim");
    EXPECT_TRUE(OnBoard<AppLib::SpawnerSubSpawn>().empty()) << "it never fired";
    EXPECT_GE(boss->mAttackDelay, 160.0f / 60.0f);
    EXPECT_LE(boss->mAttackDelay, 320.0f / 60.0f);
    EXPECT_GT(StepsUntilShooting(*boss), 0);

    // A shock between shots leaves the countdown alone.
    boss->AnimDone(boss->mAnim);
    // A countdown of 3 s set between shots must come through the shock unchanged.
    boss->mAttackDelay = 3.0f;
    boss->Shock(0.5f, nullptr);
    steps = 0;
    while (boss->IsShocked() && steps++ < 1000)
        boss->Update();
    EXPECT_EQ(boss->mAttackDelay, 3.0f);
}

// ---------------------------------------------------------------------------
// Hits and death

TEST_F(SpawnerMiniBossTest, HitsAreBlockedWhileInvulnerableAndSilentWithoutDamage)
{
    SpawnerMiniBoss* boss = AddFighter(512, 300);
    const struct {
        const char* name;
        bool invulnerable;
        int state;
        int damage;
        int hitPoints;
        size_t blocked;
        size_t getHit;
    } cases[] = {
        { "invulnerable", true, SpawnerMiniBoss::STATE_FIGHTING, 100, 3500, 1, 0 },
        { "no damage", false, SpawnerMiniBoss::STATE_FIGHTING, 0, 3500, 0, 0 },
        // The enemy's own hit sound and the boss's.
        { "damage within the stage", false, SpawnerMiniBoss::STATE_FIGHTING, 100, 3400, 0, 2 },
        { "sinking", false, SpawnerMiniBoss::STATE_SINKING, 100, 3500, 0, 0 },
        { "exploding", false, SpawnerMiniBoss::STATE_EXPLODING, 100, 3500, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case resets hit points, state, invulnerability and hit cooldowns, so no earlier hit
        // can block or change this one.
        boss->SetHitPoints(3500);
        boss->mState = c.state;
        boss->SetInvulnerable(c.invulnerable);
        boss->mHitCooldowns.clear();
        // The sound counts are read before the hit so that only the change is compared.
        const size_t blocked = SoundsOf(kBlockedSound).size();
        const size_t getHit = SoundsOf(kGetHitSound).size();
        boss->TakeHit(&attacker, c.damage, 512, 300);
        EXPECT_EQ(boss->GetHitPoints(), c.hitPoints);
        EXPECT_EQ(SoundsOf(kBlockedSound).size() - blocked, c.blocked);
        EXPECT_EQ(SoundsOf(kGetHitSound).size() - getHit, c.getHit);
        EXPECT_TRUE(boss->mPendingExplosions.empty());
    }
}

TEST_F(SpawnerMiniBossTest, AHitThatRaisesTheDamageLevelShowsItsLayerWithFourExplosions)
{
    SpawnerMiniBoss* boss = AddFighter(512, 300);
    boss->mPendingExplosions.clear();
    const size_t getHit = SoundsOf(kGetHitSound).size();
    // 1200 damage from 3500 leaves 2300, enough to move it to damage stage 1: layer damage0 is
    // hidden, damage1 is shown, and four explosions are queued.
    boss->TakeHit(&attacker, 1200, 512, 300);
    EXPECT_EQ(boss->mDamageStage, 1);
    EXPECT_TRUE(Hidden(*boss, "damage0"));
    EXPECT_FALSE(Hidden(*boss, "damage1"));
    EXPECT_EQ(boss->mPendingExplosions, std::vector<int>(4, 1));
    EXPECT_EQ(SoundsOf(kGetHitSound).size() - getHit, 1u) << "only the enemy's own hit sound";
}

TEST_F(SpawnerMiniBossTest, KilledItClearsTheOtherEnemiesAndSinksWithExplosionsIntoItsMegasplosion)
{
    AddPlayer(100, 600);
    // With a last wave and no members left, the death can end the level.
    SetLastWave(true, 0, 0);
    SpawnerMiniBoss* boss = AddFighter(512, 300);
    auto* enemy = new TestEnemy();
    enemy->SetPosXY(800, 300);
    // A wave member that the boss's death must kill.
    enemy->SetGameFlags(GameObject::GAMEFLAG_WAVE_MEMBER);
    board.AddObject(enemy, true);
    boss->mPendingExplosions.clear();

    // 5000 damage is more than its 3500 hit points.
    boss->TakeHit(&attacker, 5000, 512, 300);
    EXPECT_EQ(boss->mState, SpawnerMiniBoss::STATE_SINKING);
    EXPECT_TRUE(enemy->IsDead());
    EXPECT_FALSE(boss->IsDead());
    EXPECT_EQ(boss->mDamageFlags, 0u);
    EXPECT_FALSE(boss->mCollidable);
    EXPECT_EQ(boss->mPendingExplosions, std::vector<int>(8, 1));

    // Once the eight have gone off, one more follows at once, then each
    // 0.2 to 0.3 s after the one before went off.
    int steps = 0;
    // Lets the first eight explosions go off, capped at 1000 steps.
    while (!boss->mPendingExplosions.empty() && steps++ < 1000)
        world.Update();
    // gaps counts each time explosions are queued again. since counts world updates since the
    // queue last emptied: the first refill must come 1 update later, each later one after 20 to 31
    // updates, i.e. 0.2 to 0.3 s at 0.01 s, plus one.
    int gaps = 0;
    int since = 0;
    bool queued = false;
    while (boss->mState == SpawnerMiniBoss::STATE_SINKING && steps++ < 5000) {
        world.Update();
        ++since;
        const bool nowQueued = !boss->mPendingExplosions.empty();
        if (nowQueued && !queued) {
            EXPECT_GE(since, gaps == 0 ? 1 : 20);
            EXPECT_LE(since, gaps == 0 ? 1 : 31);
            ++gaps;
        }
        if (!nowQueued && queued)
            since = 0;
        queued = nowQueued;
    }
    EXPECT_GT(gaps, 1);
    ASSERT_EQ(boss->mState, SpawnerMiniBoss::STATE_EXPLODING);
    // It sinks to at least 0.75 of the 768-px height, 576, before the megasplosion.
    EXPECT_GE(boss->GetPos().y, 0.75f * 768);
    ASSERT_NE(boss->mMegasplosion, nullptr);
    EXPECT_NE(board.FindObject(boss->mMegasplosion), nullptr);

    while (boss->mState == SpawnerMiniBoss::STATE_EXPLODING && steps++ < 5000)
        world.Update();
    EXPECT_FALSE(boss->mVisible);
    EXPECT_FALSE(boss->HasGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER));
    // Three more updates let the board notice that no level member is left.
    world.Update(3);
    EXPECT_TRUE(board.IsLevelComplete());
}

} // namespace
