// The endless mode's set-up: made by name, the background it borrows and
// when it draws a new one, the restart from the checkpoint, the extra-life
// wave of a run, the wave range and the fixed answers.

#include "src/games/endlessgame.h"

#include "endless_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::BaseGame;
using AppLib::EndlessGame;

using Background = std::pair<int, int>;

// Pairs the two background fields so one EXPECT_EQ compares level and sublevel together. A freshly
// made game holds -1, -1 here.
Background Fields(const EndlessGame& game)
{
    return { game.mFakeLevelNum, game.mFakeSublevelNum };
}

TEST(EndlessRegistryTest, TheModeIsMadeByNameAndPlaysAsAnOceanModeWithFreshFields)
{
    GameWorld world;
    // Both spellings must yield an EndlessGame, so the lookup by name accepts this name in either
    // case.
    for (const char* name : { "EndlessGame", "endlessgame" }) {
        const std::unique_ptr<BaseGame> made(AppLib::CreateGameByName(name, world.app.get()));
        auto* game = dynamic_cast<EndlessGame*>(made.get());
        ASSERT_NE(game, nullptr) << name;
        // The mode reports the ocean game type rather than a type of its own, and it plays
        // underwater.
        EXPECT_EQ(game->GetGameType(), "oceangame");
        EXPECT_TRUE(game->IsUnderwater());
        EXPECT_EQ(Fields(*game), Background(-1, -1));
        // The countdown -1 is the same value that waves without a carrier show in the wave tests.
        EXPECT_EQ(game->mExtraLifeSpawnCountdown, -1);
        EXPECT_EQ(game->mBestWaveNoticeTime, 0.0f);
        EXPECT_EQ(game->mCheckpointWave, 0);
    }
}

TEST_F(EndlessTest, TheWavesRunFrom1AndNeverEndAndShellsDropTwiceAsOften)
{
    // The arguments 3 and 4 are ignored: the range always comes out as 1 to INT_MAX.
    game.SetupWaveRange(3, 4);
    EXPECT_EQ(game.mFirstWaveNum, 1);
    EXPECT_EQ(game.mLastWaveNum, INT_MAX);
    EXPECT_EQ(game.GetFirstWaveNum(), 1);
    EXPECT_EQ(game.GetLastWaveNum(), INT_MAX);
    EXPECT_EQ(game.GetBlueShellChanceMult(), 2.0f);
    EXPECT_EQ(game.GetGoldShellChanceMult(), 2.0f);
    // Even with a huge wave queued and one left, the endless mode declines to start it.
    game.mHugeWaveQueued = true;
    game.mHugeWavesLeft = 1;
    EXPECT_FALSE(game.ShouldStartHugeWave());
    // A plan set beforehand must come through PlanWaves untouched, which shows the override leaves
    // the board's planner out.
    game.mWavePlan = { { 4, 2 } };
    game.PlanWaves(-1, 1);
    EXPECT_EQ(game.mWavePlan, (std::map<int, int> { { 4, 2 } })) << "the board's planner does not run";
}

// ---------------------------------------------------------------------------
// The background

TEST_F(EndlessTest, WithoutTheFlagTheStoredBackgroundStaysRunAfterRun)
{
    // A stored 1-1 with the flag off must be kept on every one of the three runs.
    profile.SetInt("fakelevelnum", 1);
    profile.SetInt("fakesublevelnum", 1);
    profile.SetBool("picknewbg", false);
    for (int run = 0; run < 3; ++run) {
        game.PickBackground();
        EXPECT_EQ(Fields(game), Background(1, 1));
    }
    // Reading with a default of true tells a stored false apart from an absent key.
    EXPECT_FALSE(profile.GetBool("picknewbg", true));
}

TEST_F(EndlessTest, AbsentValuesGiveTheFirstSublevel)
{
    // With nothing stored, GetSublevel reads 0-0 and also writes 0, 0 into the game's fields as a
    // side effect.
    EXPECT_EQ(game.GetSublevel(), world.app->mLevelsManager->GetSublevel(0, 0));
    EXPECT_EQ(Fields(game), Background(0, 0));
}

TEST_F(EndlessTest, TheFlagDrawsOneFirstCandidateOfALevelAndIsCleared)
{
    std::set<Background> drawn;
    // Each of the forty draws sets the flag again, so every run must draw. Each must clear the
    // flag and write its pick back to the profile, and no pick may fall outside the two expected
    // pairs.
    for (int run = 0; run < 40; ++run) {
        profile.SetBool("picknewbg", true);
        game.PickBackground();
        EXPECT_FALSE(profile.GetBool("picknewbg", true));
        drawn.insert(Fields(game));
        EXPECT_EQ(Background(profile.GetInt("fakelevelnum", -1), profile.GetInt("fakesublevelnum", -1)),
            Fields(game));
    }
    // 0-0 lists one base enemy and 0-2 comes after 0-1; 1-0 is played on
    // land; the Tokyo mode counts as an ocean mode.
    EXPECT_EQ(drawn, (std::set<Background> { { 0, 1 }, { 1, 1 } }));
}

TEST(EndlessBackgroundTest, WithoutACandidateTheStoredBackgroundStays)
{
    // The content holds an ocean sublevel 0-0 with one base enemy and a base-game sublevel, so the
    // draw finds nothing to pick.
    EndlessWorld world(
        EndlessContent({ EndlessSublevel("OceanGame", "waveair") + EndlessSublevel("BaseGame", "") }));
    world.Profile().SetInt("fakelevelnum", 0);
    world.Profile().SetInt("fakesublevelnum", 1);
    world.Profile().SetBool("picknewbg", true);
    world.game->PickBackground();
    EXPECT_EQ(Fields(*world.game), Background(0, 1));
    // The flag is cleared even though the draw kept the old background.
    EXPECT_FALSE(world.Profile().GetBool("picknewbg", true));
}

TEST_F(EndlessTest, ABackgroundOutOfRangeHasNoSublevelAndTheSetUpFails)
{
    // Level 3 lies past the content, sublevel 3 lies past the level, and -1 is negative; each must
    // give null.
    for (const Background& stored : { Background(3, 0), Background(0, 3), Background(-1, 0) }) {
        profile.SetInt("fakelevelnum", stored.first);
        profile.SetInt("fakesublevelnum", stored.second);
        EXPECT_EQ(game.GetSublevel(), nullptr) << stored.first << "-" << stored.second;
    }
    // The loop left the sublevel at 0, so the stored background is 7-0, and the log names exactly
    // that pair.
    profile.SetInt("fakelevelnum", 7);
    EXPECT_FALSE(world.game->InitLevel(0, 0));
    const std::vector<std::string>& messages = world.Messages();
    EXPECT_NE(std::find(messages.begin(), messages.end(), "Invalid sublevel 0 requested for level 7"),
        messages.end());
}

// ---------------------------------------------------------------------------
// The set-up

TEST_F(EndlessTest, TheSetUpPlaysTheBackgroundWhateverItIsAskedFor)
{
    profile.SetInt("fakelevelnum", 1);
    profile.SetInt("fakesublevelnum", 1);
    // The arguments 0, 0 are overridden by the stored 1-1.
    ASSERT_TRUE(game.InitLevel(0, 0));
    EXPECT_EQ(game.mLevelNum, 1);
    EXPECT_EQ(game.mSublevelNum, 1);
    EXPECT_EQ(game.GetGameState(), BaseGame::STATE_PLAYING);
    // The set-up keeps the endless range rather than one taken from the level.
    EXPECT_EQ(game.mLastWaveNum, INT_MAX);
}

TEST(EndlessCheckpointTest, ARunRestartsTenWavesBelowTheTensOfItsCheckpoint)
{
    struct Case {
        int checkpoint;
        int restart;
        int waveAfterSetUp;
    };
    // -1 stands for no checkpoint stored.
    const Case cases[]
        = { { -1, 0, 0 }, { 10, 0, 0 }, { 19, 0, 0 }, { 20, 10, 9 }, { 25, 10, 9 }, { 37, 20, 19 } };
    for (const Case& c : cases) {
        EndlessWorld world;
        if (c.checkpoint >= 0)
            world.Profile().SetInt("endlesscheckpoint", c.checkpoint);
        ASSERT_TRUE(world.game->InitLevel(0, 0));
        EXPECT_EQ(world.game->mCheckpointWave, c.restart) << c.checkpoint;
        EXPECT_EQ(world.Profile().GetWaveNum(), c.waveAfterSetUp) << c.checkpoint;
        // The static helper must agree with the set-up, including for -1, where no key is stored.
        EXPECT_EQ(EndlessGame::RestartWave(c.checkpoint), c.restart) << c.checkpoint;
    }
}

TEST(EndlessExtraLifeWaveTest, TheOddsDecideWhetherARunHidesAnExtraLifeFromWave5To39)
{
    struct Case {
        int odds;
        bool always;
    };
    // Odds of 0 or below never pick a wave, and odds of 100 or more always do. The eight seeds
    // vary the drawn wave without moving it out of 5 to 39.
    for (const Case c : { Case { 0, false }, Case { -20, false }, Case { 100, true }, Case { 250, true } }) {
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            EndlessWorld world;
            world.Profile().SetInt("extralifeodds", c.odds);
            SeedRandom(seed);
            ASSERT_TRUE(world.game->InitLevel(0, 0));
            const int wave = world.game->mExtraLifeWave;
            if (c.always) {
                EXPECT_GE(wave, 5) << c.odds;
                EXPECT_LE(wave, 39) << c.odds;
            } else {
                // -100 is the value the game holds when no extra-life wave was picked.
                EXPECT_EQ(wave, -100) << c.odds;
            }
        }
    }
}

} // namespace
