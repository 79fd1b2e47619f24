// The waves of the playing field: the wave numbers of a sublevel, the
// start of a wave with its kinds, the spawn events and the phases of the
// wave state machine, and the plan of bonus enemies.

#include "appframework/mtrandom.h"
#include "src/games/basegame.h"
#include "src/playerprofile.h"
#include "wave_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::BaseGame;

// Level 0: (waves 5, diff 1), (waves 4, diff 2), (fixed start 20, waves
// 3), (waves 6, hard 8); level 1: (waves 3, diff 1). Every sublevel has a
// boss, so a level set up there lasts.
std::map<std::string, std::string> WaveRangeContent()
{
    return { { "properties/levels.xml",
        "<script name=\"normal\" />\n"
        "<level name=\"one\">\n"
        "  <sublevel game=\"BaseGame\" waves=\"5\" startwavediff=\"1\"><boss name=\"TestBoss\" "
        "/></sublevel>\n"
        "  <sublevel game=\"BaseGame\" waves=\"4\" startwavediff=\"2\"><boss name=\"TestBoss\" "
        "/></sublevel>\n"
        "  <sublevel game=\"BaseGame\" fixedstartwave=\"20\" waves=\"3\"><boss name=\"TestBoss\" "
        "/></sublevel>\n"
        "  <sublevel game=\"BaseGame\" waves=\"6\" waveshard=\"8\"><boss name=\"TestBoss\" /></sublevel>\n"
        "</level>\n"
        "<level name=\"two\">\n"
        "  <sublevel game=\"BaseGame\" waves=\"3\" startwavediff=\"1\"><boss name=\"TestBoss\" "
        "/></sublevel>\n"
        "</level>\n" } };
}

struct RangeCase {
    const char* what;
    // A game type of hard takes a sublevel's waveshard count in place of its waves.
    const char* gameType;
    int laps;
    int level;
    int sublevel;
    // first and last are both wave numbers within the sublevel, last included.
    int first;
    int last;
};

// The first sublevel's own difference counts on top of its start wave; the
// numbering adds every earlier sublevel's waves and difference, and 25
// waves per completed lap; a fixed start stands alone.
const RangeCase kRangeCases[] = {
    { "first sublevel", "normal", 0, 0, 0, 2, 6 },
    { "after a sublevel and a difference", "normal", 0, 0, 1, 9, 12 },
    { "fixed start", "normal", 0, 0, 2, 20, 22 },
    { "after the fixed start", "normal", 0, 0, 3, 16, 21 },
    { "next level", "normal", 0, 1, 0, 23, 25 },
    { "a completed lap", "normal", 1, 0, 1, 34, 37 },
    { "hard wave count", "hard", 0, 0, 3, 16, 23 },
};

class WaveRangeTest : public ::testing::TestWithParam<RangeCase> { };

TEST_P(WaveRangeTest, NumbersTheSublevelsWaves)
{
    const RangeCase& c = GetParam();
    WaveWorld world(WaveRangeContent());
    world.app->mGameType = c.gameType;
    world.Profile().SetInt("gamelapscompleted", c.laps);
    world.board->mLevelNum = c.level;
    world.board->mSublevelNum = c.sublevel;

    // Worked through: sublevel 0 runs 1 + 1 = 2 to 6; sublevel 1 starts at 1 + 1 + 5 + 2 = 9 and
    // runs 4 waves to 12; sublevel 3 starts at 9 + 4 + 3 = 16, counting the fixed sublevel's 3
    // waves but not its start of 20; one lap adds 25, so 9 becomes 34.
    world.board->SetupWaveRange(c.level, c.sublevel);

    EXPECT_EQ(world.board->GetFirstWaveNum(), c.first) << c.what;
    EXPECT_EQ(world.board->GetLastWaveNum(), c.last) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, WaveRangeTest, ::testing::ValuesIn(kRangeCases));

// Counts as large as an int: the numbering over the whole game (three of
// them, and a completed lap) goes past the largest int, and the numbers are
// held within half its range, so that the wave count taken from them and
// the wave before the first stay within an int.
TEST(WaveNumberingTest, CountsAsLargeAsAnIntHoldTheNumbersWithinHalfTheRangeOfAnInt)
{
    WaveWorld world(std::map<std::string, std::string> { { "properties/levels.xml",
        "<script name=\"normal\" />\n"
        "<level name=\"one\">\n"
        "  <sublevel game=\"BaseGame\" waves=\"2147483647\" startwavediff=\"2147483647\"><boss "
        "name=\"TestBoss\" /></sublevel>\n"
        "  <sublevel game=\"BaseGame\" waves=\"2147483647\"><boss name=\"TestBoss\" /></sublevel>\n"
        "</level>\n" } });
    world.app->mGameType = "normal";
    // A completed lap adds its 25 waves on top of counts that already pass the largest int.
    world.Profile().SetInt("gamelapscompleted", 1);
    world.board->mLevelNum = 0;
    world.board->mSublevelNum = 1;

    world.board->SetupWaveRange(0, 1);

    // INT_MAX / 2 is 1073741823; both the first and the last wave number hold there.
    const int halfRange = std::numeric_limits<int>::max() / 2;
    EXPECT_EQ(world.board->GetFirstWaveNum(), halfRange);
    EXPECT_EQ(world.board->GetLastWaveNum(), halfRange);
}

TEST(WaveSetUpTest, InitLevelStartsTheFirstWaveWhenThePauseEnds)
{
    WaveWorld world(WaveRangeContent());
    TestBoard& board = *world.board;
    world.Profile().SetInt("levelnum", 0);
    world.Profile().SetInt("sublevelnum", 1);
    // Profile wave 8 is one before sublevel 1's first wave, 9.
    ASSERT_TRUE(board.InitLevel(0, 1));
    EXPECT_EQ(world.Profile().GetWaveNum(), 8) << "one before the first wave";
    EXPECT_EQ(world.Profile().GetInt("bonusenemywavenum", 0), 8);

    // The pause counts down in float steps of the update interval; the
    // set-up's own step is the first.
    int expectedSteps = 0;
    // The same float subtraction the board uses, so the expected count matches its rounding.
    for (float pause = 1.4f; pause > 0.0f; pause -= world.Step())
        ++expectedSteps;
    ASSERT_EQ(expectedSteps, 141);
    // The bound of 1000 steps ends the loop if the wave never starts.
    while (world.Profile().GetWaveNum() == 8 && board.ticks < 1000)
        world.Update();
    EXPECT_EQ(board.ticks, expectedSteps);
    EXPECT_EQ(world.Profile().GetWaveNum(), 9);
    EXPECT_EQ(world.Profile().GetInt("bonusenemywavenum", 0), 9);
    EXPECT_FALSE(board.mStopSpawning);
}

// ---------------------------------------------------------------------------
// StartWave

struct WaveSizeCase {
    int wave;
    int subs;
    int allowance;
};

TEST_F(WaveTest, StartWaveSizeGrowsWithTheWaveNumber)
{
    // The allowance is 15 per sub in both cases: 5 x 15 = 75 and 25 x 15 = 375.
    for (const WaveSizeCase& c : { WaveSizeCase { 0, 5, 75 }, WaveSizeCase { 10, 25, 375 } }) {
        profile.SetWaveNum(c.wave);
        board.StartWave();
        EXPECT_EQ(board.mSubsToSpawn, c.subs) << "wave " << c.wave;
        EXPECT_EQ(board.mWaveTotal, c.subs) << "wave " << c.wave;
        EXPECT_EQ(board.mSubAllowanceRemaining, c.allowance) << "wave " << c.wave;
        // An ordinary start is of no special kind and puts up no banner.
        EXPECT_FALSE(board.mHugeWave || board.mDoubleWave || board.mNuclearWave);
        EXPECT_TRUE(board.mBanners.empty());
    }
}

TEST_F(WaveTest, DoubleWaveDoublesCountAndAllowanceButNotTheTotal)
{
    profile.SetWaveNum(10);
    board.mDoubleWaveQueued = true;
    board.StartWave();
    EXPECT_TRUE(board.mDoubleWave);
    EXPECT_FALSE(board.mDoubleWaveQueued);
    // Count and allowance are doubled from 25 and 375, while the total stays 25.
    EXPECT_EQ(board.mSubsToSpawn, 50);
    EXPECT_EQ(board.mSubAllowanceRemaining, 750);
    EXPECT_EQ(board.mWaveTotal, 25);
    ASSERT_EQ(board.mBanners.size(), 1u);
    EXPECT_EQ(board.mBanners[0].mFontId, "FONT_MEGA");
}

TEST(HugeWaveTest, MultipliesCountAndAllowanceByTwoFactorsAndWaitsFiveSeconds)
{
    bool apart = false;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        // A fresh world per seed, so each StartWave meets the same queued state.
        WaveWorld world;
        TestBoard& board = *world.board;
        SeedRandom(seed);
        world.Profile().SetWaveNum(10);
        board.mHugeWavesLeft = 1;
        board.mHugeWaveQueued = true;
        board.StartWave();

        EXPECT_TRUE(board.mHugeWave);
        EXPECT_FALSE(board.mHugeWaveQueued);
        EXPECT_EQ(board.mHugeWavesLeft, 0);
        // Count and allowance each lie between one and two times the ordinary 25 and 375.
        EXPECT_GE(board.mSubsToSpawn, 25);
        EXPECT_LE(board.mSubsToSpawn, 50);
        EXPECT_GE(board.mSubAllowanceRemaining, 375);
        EXPECT_LE(board.mSubAllowanceRemaining, 750);
        EXPECT_EQ(board.mWaveTotal, board.mSubsToSpawn);
        // The huge wave's first spawn waits 5 seconds.
        EXPECT_FLOAT_EQ(board.mSubCountdown, 5.0f);
        ASSERT_EQ(board.mBanners.size(), 1u);
        EXPECT_EQ(board.mBanners[0].mFontId, "FONT_MEGA");
        EXPECT_EQ(board.mBanners[0].mTopColor.ToInt(), Color(255, 0, 0, 255).ToInt());
        EXPECT_EQ(board.mBanners[0].mBottomColor.ToInt(), Color(255, 255, 0, 255).ToInt());
        const float countFactor = static_cast<float>(board.mSubsToSpawn) / 25.0f;
        const float allowanceFactor = static_cast<float>(board.mSubAllowanceRemaining) / 375.0f;
        // The two factors are compared for each seed; one seed with a gap above 0.1 shows they are
        // drawn apart.
        apart = apart || std::fabs(countFactor - allowanceFactor) > 0.1f;
    }
    EXPECT_TRUE(apart) << "the two factors are drawn apart";
}

TEST_F(WaveTest, NewEnemyFirstWaveAdmitsOneClassWithAQuarterAllowanceAndNoKind)
{
    profile.SetInt("levelnum", 1);
    // The first new name is not among the level's enemies, so the second is the one admitted.
    profile.SetList("newenemies", { "nosuchenemy", "waveground" });
    board.mLevelEnemies = { "waveair", "waveground" };
    board.mHugeWavesLeft = 1;
    board.mHugeWaveQueued = true;
    board.mDoubleWaveQueued = true;
    // Wave number 4 is the sublevel's first wave, where the new enemy comes.
    board.mFirstWaveNum = 4;
    profile.SetWaveNum(4);

    board.StartWave();

    EXPECT_TRUE(board.mNewEnemyWave);
    EXPECT_TRUE(board.mNewEnemyIntroduced);
    ASSERT_EQ(board.mSpawnChoices.size(), 1u);
    EXPECT_EQ(board.mSpawnChoices[0].mClassName, "waveground");
    // 13 subs with a quarter of their allowance: 13 x 15 / 4 = 195 / 4 = 48 in integer division.
    EXPECT_EQ(board.mSubsToSpawn, 13);
    EXPECT_EQ(board.mSubAllowanceRemaining, 13 * 15 / 4);
    EXPECT_FALSE(board.mHugeWaveQueued) << "the huge wave asked for is used up";
    // The queued huge wave is dropped without spending one of the huge waves left.
    EXPECT_EQ(board.mHugeWavesLeft, 1);
    EXPECT_TRUE(board.mDoubleWaveQueued) << "the double wave waits";
    EXPECT_FALSE(board.mDoubleWave || board.mNuclearWave);
    EXPECT_TRUE(board.mBanners.empty());

    // Once per board: the next first wave is an ordinary one.
    board.StartWave();
    EXPECT_FALSE(board.mNewEnemyWave);
    EXPECT_EQ(board.mSpawnChoices.size(), 2u);
}

TEST_F(WaveTest, QueuedKindsComeHugeThenDoubleThenNuclear)
{
    // Banner texts come from these strings, so the banners show in start order below.
    world.AddStrings("hugewave=HUGE\ndoublewave=DOUBLE\nnuclearwave=NUKE\n");
    board.mHugeWavesLeft = 1;
    board.mHugeWaveQueued = true;
    board.mDoubleWaveQueued = true;
    board.mNuclearWaveQueued = true;
    profile.SetWaveNum(3);

    // With all three kinds queued, each start takes only one of them, in this order.
    board.StartWave();
    EXPECT_TRUE(board.mHugeWave);
    EXPECT_FALSE(board.mDoubleWave || board.mNuclearWave);
    board.StartWave();
    EXPECT_TRUE(board.mDoubleWave);
    EXPECT_FALSE(board.mHugeWave || board.mNuclearWave);
    board.StartWave();
    EXPECT_TRUE(board.mNuclearWave);
    // A nuclear wave also marks its sub as still to spawn.
    EXPECT_TRUE(board.mNuclearSubPending);
    EXPECT_FALSE(board.mHugeWave || board.mDoubleWave);

    std::vector<std::u16string> texts;
    for (const AppLib::BannerMessage& banner : board.mBanners)
        texts.push_back(banner.mText);
    EXPECT_EQ(texts, (std::vector<std::u16string> { u"HUGE", u"DOUBLE", u"NUKE" }));
    // The nuclear banner's top colour is green.
    EXPECT_EQ(board.mBanners[2].mTopColor.ToInt(), Color(0, 255, 0, 255).ToInt());
}

TEST_F(WaveTest, ListedClassWithoutARecordIsLeftOutAndSaidOnce)
{
    board.mLevelEnemies = { "waveair", "ghostsub" };
    // Two starts, so the test shows the missing record is said only once and not once per start.
    board.StartWave();
    board.StartWave();
    ASSERT_EQ(board.mSpawnChoices.size(), 1u);
    EXPECT_EQ(board.mSpawnChoices[0].mClassName, "waveair");
    // The profile's list of enemies leaves the class out too.
    EXPECT_EQ(profile.GetList("enemies"), (std::vector<std::string> { "waveair" }));
    const std::vector<std::string> lines = world.ConsoleLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                  [](const std::string& line) { return line.find("ghostsub") != std::string::npos; }),
        1);
}

TEST_F(WaveTest, WaveProgressOfAWaveWithoutSpawnsIsComplete)
{
    board.mWaveTotal = 0;
    // With no spawns the progress is complete instead of a division by zero.
    EXPECT_FLOAT_EQ(board.GetWaveProgress(), 1.0f);
    board.mWaveTotal = 8;
    board.mActiveWaveMemberCount = 2;
    // 2 of 8 still live: 1 - 2 / 8 = 0.75.
    EXPECT_FLOAT_EQ(board.GetWaveProgress(), 0.75f);
}

// ---------------------------------------------------------------------------
// Spawn events

struct BandCase {
    int wave;
    size_t most;
};

// Waves 0-14 spawn one a spawn event, 15-29 one or two, 30-44 two at most,
// 45-59 up to three; the most is reached.
TEST_F(WaveTest, SpawnsPerEventGrowByBandsOfFifteenWaves)
{
    world.AdmitClasses({ "waveair" });
    for (const BandCase& c : { BandCase { 0, 1 }, BandCase { 14, 1 }, BandCase { 15, 2 }, BandCase { 29, 2 },
             BandCase { 30, 2 }, BandCase { 44, 2 }, BandCase { 45, 3 }, BandCase { 59, 3 } }) {
        profile.SetWaveNum(c.wave);
        std::set<size_t> counts;
        // Sixty events per band, so the most for the band is sure to come up.
        for (int event = 0; event < 60; ++event) {
            // The count and the allowance are refilled each event so the wave never ends during
            // the sampling.
            board.mSubsToSpawn = 100;
            board.mSubAllowanceRemaining = 100000;
            world.SpawnEventDue();
            const size_t before = board.mObjects.size();
            board.UpdateSpawning();
            // The objects added by this event alone.
            counts.insert(board.mObjects.size() - before);
        }
        EXPECT_EQ(*counts.begin(), 1u) << "wave " << c.wave;
        EXPECT_EQ(*counts.rbegin(), c.most) << "wave " << c.wave;
    }
}

TEST_F(WaveTest, SpawnEventCountsAndEndsTheWaveWithItsAllowance)
{
    world.AdmitClasses({ "waveair" });
    board.mSubsToSpawn = 5;
    board.mSubAllowanceRemaining = 40;
    world.SpawnEventDue();
    board.UpdateSpawning();
    EXPECT_EQ(board.mSubsToSpawn, 4);
    EXPECT_EQ(board.mWaveSpawnCount, 1);
    // One spawn costs 15: 40 - 15 = 25.
    EXPECT_EQ(board.mSubAllowanceRemaining, 25);
    ASSERT_EQ(board.mObjects.size(), 1u);
    EXPECT_TRUE(board.mObjects[0]->HasGameFlags(AppLib::GameObject::GAMEFLAG_WAVE_MEMBER));

    world.SpawnEventDue();
    board.UpdateSpawning();
    world.SpawnEventDue();
    board.UpdateSpawning();
    // By the third event only 10 is left, below the 15 a spawn costs; the wave then stops with
    // both counts at 0.
    EXPECT_TRUE(board.mStopSpawning) << "the allowance ran out";
    EXPECT_EQ(board.mSubsToSpawn, 0);
    EXPECT_EQ(board.mSubAllowanceRemaining, 0);
}

// Level 1-1 waits 1.5 s more after the first spawn event of a wave and 1 s
// more after the second; other levels do not.
TEST_F(WaveTest, FirstLevelWaitsLongerAfterTheFirstTwoSpawnEvents)
{
    world.AdmitClasses({ "waveair" });
    for (const int level : { 0, 1 }) {
        board.mLevelNum = level;
        board.mWaveSpawnCount = 0;
        board.mSubsToSpawn = 10;
        board.mSubAllowanceRemaining = 1000;
        // The base interval is taken before the events, so only the extra wait on level 1-1
        // differs.
        const float interval = board.GetSubSpawnInterval();
        const float extra[] = { level == 0 ? 1.5f : 0.0f, level == 0 ? 1.0f : 0.0f, 0.0f };
        for (const float more : extra) {
            world.SpawnEventDue();
            board.UpdateSpawning();
            // Each event sets the countdown to the interval plus that event's extra wait.
            EXPECT_FLOAT_EQ(board.mSubCountdown, interval + more) << "level " << level;
        }
    }
}

TEST_F(WaveTest, SpawnIntervalShortensPerWaveToTenSteps)
{
    profile.SetWaveNum(10);
    // Wave 10 takes 10 x 0.02 = 0.2 off the 1.25 s.
    EXPECT_FLOAT_EQ(board.GetSubSpawnInterval(), 1.25f - 0.2f);
    profile.SetWaveNum(100);
    // Wave 100 would give 1.25 - 2.0, below 0, so the floor of 0.1 s holds.
    EXPECT_FLOAT_EQ(board.GetSubSpawnInterval(), 0.1f);
    board.mDoubleWave = true;
    // A double wave halves the floored 0.1 to 0.05.
    EXPECT_FLOAT_EQ(board.GetSubSpawnInterval(), 0.05f) << "halved after the floor";
}

// ---------------------------------------------------------------------------
// Phases

struct WaitCase {
    const char* what;
    int members;
    int groundMembers;
    float countdown;
    bool holds;
};

TEST_F(WaveTest, WaitingIsHeldByLiveMembersThatAreNotAllOnTheGround)
{
    const WaitCase cases[] = {
        { "an air member", 2, 1, 1.0f, true },
        { "ground members only", 2, 2, 1.0f, false },
        { "no member", 0, 0, 1.0f, false },
        { "the wait ran out", 2, 1, 0.005f, false },
    };
    for (const WaitCase& c : cases) {
        // Spawning has stopped and no pause is under way, which is the phase of waiting for the
        // wave to clear.
        board.mStopSpawning = true;
        board.mInBetweenWavesCountdown = 0.0f;
        board.mActiveWaveMemberCount = c.members;
        board.mActiveGroundMemberCount = c.groundMembers;
        board.mSpawnLimitReachedCountdown = c.countdown;
        board.UpdateSpawning();
        // Holding means the pause between waves has not started.
        EXPECT_EQ(board.mInBetweenWavesCountdown == 0.0f, c.holds) << c.what;
        if (!c.holds) {
            // A wait that ends starts the 1.5 s pause between waves.
            EXPECT_FLOAT_EQ(board.mInBetweenWavesCountdown, 1.5f) << c.what;
        }
    }
}

TEST_F(WaveTest, RefusedSpawningFreezesEveryCountdown)
{
    auto* head = new RefusingPlayer;
    board.AddObject(head, true);
    board.mPlayer = head;
    world.AdmitClasses({ "waveair" });
    struct Phase {
        float pause;
        bool stopped;
    };
    // The three phases: a pause under way, waiting after spawning stopped, and spawning.
    for (const Phase& phase : { Phase { 0.5f, false }, Phase { 0.0f, true }, Phase { 0.0f, false } }) {
        board.mInBetweenWavesCountdown = phase.pause;
        board.mStopSpawning = phase.stopped;
        board.mSpawnLimitReachedCountdown = 0.3f;
        // A sub countdown below one step would spawn in this update if spawning were allowed.
        board.mSubCountdown = 0.005f;
        board.mActiveWaveMemberCount = 1;
        board.UpdateSpawning();
        EXPECT_FLOAT_EQ(board.mInBetweenWavesCountdown, phase.pause);
        EXPECT_FLOAT_EQ(board.mSpawnLimitReachedCountdown, 0.3f);
        EXPECT_FLOAT_EQ(board.mSubCountdown, 0.005f);
    }
    // Only the head is on the board.
    EXPECT_EQ(board.mObjects.size(), 1u) << "nothing spawned";
    head->refuses = false;
    // Once allowed, the 0.005 countdown runs out in one step and an enemy spawns.
    board.UpdateSpawning();
    EXPECT_EQ(board.mObjects.size(), 2u);
}

TEST_F(WaveTest, OnLandTheWaveNumberRisesOnceAndTheBonusNumberEveryWave)
{
    for (const bool underwater : { false, true }) {
        board.underwater = underwater;
        // On land one advance is left, so only the first of the three calls raises the wave
        // number.
        board.mWaveAdvancesLeft = 1;
        profile.SetWaveNum(5);
        BaseGame::SetBonusEnemyWaveNum(5);
        for (int i = 0; i < 3; ++i)
            board.AdvanceWave();
        // Underwater every call raises it: 5 + 3 = 8; on land only once, to 6.
        EXPECT_EQ(profile.GetWaveNum(), underwater ? 8 : 6);
        // The bonus number rises with every call in both cases.
        EXPECT_EQ(board.GetBonusEnemyWaveNum(), 8);
    }
}

TEST_F(WaveTest, LastUnderwaterWaveStartsNoOther)
{
    board.underwater = true;
    board.mLastWaveNum = 5;
    profile.SetWaveNum(5);
    board.mStopSpawning = true;
    // Less than one step of pause is left, so this update ends it.
    board.mInBetweenWavesCountdown = 0.005f;
    board.UpdateSpawning();
    // On the last wave the pause ends without a new wave number.
    EXPECT_EQ(profile.GetWaveNum(), 5);
    EXPECT_LE(board.mInBetweenWavesCountdown, 0.0f);
    // The wait that follows starts the longer pause of the last wave again.
    board.UpdateSpawning();
    // The last wave's pause is 3.3333333 s longer than the usual 1.5 s.
    EXPECT_FLOAT_EQ(board.mInBetweenWavesCountdown, 1.5f + 3.3333333f);
    EXPECT_EQ(profile.GetWaveNum(), 5);
}

// ---------------------------------------------------------------------------
// PlanWaves

TEST_F(WaveTest, PlanNeverPutsABonusOnTheFirstOfFourOrMoreWaves)
{
    bool firstOfThreePlanned = false;
    board.mTreasureClass = "WaveAir";
    // Forty seeds, so a bonus on the first of three waves is sure to come up in some of them.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SeedRandom(seed);
        board.mFirstWaveNum = 10;
        board.mLastWaveNum = 13;
        board.PlanWaves(-1, 1);
        // Waves 10 to 13 are four waves, so the first never gets a bonus.
        EXPECT_EQ(board.mWavePlan[10], 0) << "seed " << seed;
        board.mLastWaveNum = 12;
        // Waves 10 to 12 are three, where the first may get one.
        board.PlanWaves(-1, 1);
        firstOfThreePlanned = firstOfThreePlanned || board.mWavePlan[10] != 0;
    }
    EXPECT_TRUE(firstOfThreePlanned) << "a sublevel of three waves may start with its bonus";
}

TEST_F(WaveTest, PlanWithoutBonusClassesStillPlansOneTreasure)
{
    board.mFirstWaveNum = 10;
    board.mLastWaveNum = 14;
    board.PlanWaves(-1, 1);
    std::vector<int> waves;
    std::vector<int> kinds;
    for (const auto& [wave, kind] : board.mWavePlan) {
        waves.push_back(wave);
        if (kind != 0)
            kinds.push_back(kind);
    }
    // The plan has an entry for every wave from first to last, 0 where nothing is planned.
    EXPECT_EQ(waves, (std::vector<int> { 10, 11, 12, 13, 14 }));
    // Exactly one entry of kind 2, the treasure kind.
    EXPECT_EQ(kinds, (std::vector<int> { 2 }));
}

TEST_F(WaveTest, PlanTakesSureAmbulancesBeforeTheTreasure)
{
    board.mFirstWaveNum = 0;
    board.mLastWaveNum = 9;
    board.mAmbulanceClass = "WaveAir";
    board.mMaxAmbulances = 3;
    // Odds of 100 make every ambulance pick succeed.
    board.mAmbulanceOdds = 100;
    board.PlanWaves(2, 1);
    int ambulances = 0;
    int others = 0;
    for (const auto& entry : board.mWavePlan) {
        ambulances += entry.second == 1;
        others += entry.second > 1;
    }
    // Only two ambulances are planned though three are allowed, and no treasure is planned with
    // them.
    EXPECT_EQ(ambulances, 2) << "two picks, both of the three ambulances";
    EXPECT_EQ(others, 0);
}

} // namespace
