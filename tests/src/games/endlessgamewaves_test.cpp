// The endless mode's waves: the announcement, the checkpoint, the medal
// statistic, the leaderboard and the records of every wave start; the
// class set renewed from the background's lists and the big-enemy tables;
// the spawn choices of each wave; the extra-life carrier.

#include "src/games/endlessgame.h"

#include "endless_fixture.h"
#include "wave_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::SpawnChoice;

// The background of the class-set tests is sublevel 0-0 of levels made
// with its base enemies and enemies.
std::map<std::string, std::string> ListsContent(const std::string& baseEnemies, const std::string& enemies)
{
    // The whole content is one ocean sublevel, 0-0, whose lists come from the case.
    return EndlessContent({ EndlessSublevel("OceanGame", baseEnemies, enemies) });
}

std::set<std::string> AsSet(const std::vector<std::string>& names)
{
    return { names.begin(), names.end() };
}

std::vector<std::string> ChoiceNames(const AppLib::EndlessGame& game)
{
    // Keeps the order of mSpawnChoices, so comparisons also check the order.
    std::vector<std::string> names;
    for (const SpawnChoice& choice : game.mSpawnChoices)
        names.push_back(choice.mClassName);
    return names;
}

// ---------------------------------------------------------------------------
// Every wave start

TEST_F(EndlessTest, AWaveIsAnnouncedFromWave1OnAndRecordedFromWave0On)
{
    // 0-1 gives the tests a background that draws successfully, unlike the 0-0 of the class-set
    // content.
    world.UseBackground(0, 1);
    world.StartWave(0);
    // Wave 0 gets no banner and no sound, yet its checkpoint, medal statistic and last wave are
    // all written as 0. It also uploads a score of 0.
    EXPECT_TRUE(game.mBanners.empty());
    EXPECT_EQ(world.PlayedCount(EndlessWorld::kWaveSoundId), 0);
    EXPECT_EQ(profile.GetInt("endlesscheckpoint", -1), 0);
    EXPECT_EQ(profile.GetInt("medal_endlessoceanmaster", -1), 0);
    EXPECT_EQ(profile.GetInt("endlessrunlastwave", -1), 0);

    world.StartWave(7);
    ASSERT_EQ(game.mBanners.size(), 1u);
    const AppLib::BannerMessage& banner = game.mBanners.front();
    EXPECT_EQ(banner.mFontId, "FONT_MEGA");
    EXPECT_EQ(banner.mText, u"WAVE 7");
    // In ARGB the banner shades from yellow at the top to green at the bottom. It stands a quarter
    // of the way down the 768 board, at 192.
    EXPECT_EQ(banner.mTopColor.ToInt(), 0xFFFFFF00u);
    EXPECT_EQ(banner.mBottomColor.ToInt(), 0xFF00FF00u);
    EXPECT_FLOAT_EQ(banner.mY, 0.25f * 768.0f);
    EXPECT_FLOAT_EQ(banner.mSpeed, 2.0f);
    EXPECT_EQ(world.PlayedCount(EndlessWorld::kWaveSoundId), 1);
    EXPECT_EQ(profile.GetInt("endlesscheckpoint", -1), 7);
    EXPECT_EQ(profile.GetInt("medal_endlessoceanmaster", -1), 7);
    // Every wave start uploads its number, so after waves 0 and 7 the list holds both, in order.
    EXPECT_EQ(world.achievements.uploads,
        (std::vector<std::pair<std::string, int32_t>> {
            { "Best Endless Wave", 0 }, { "Best Endless Wave", 7 } }));
}

TEST_F(EndlessTest, TheBestWavesNeverFallAndTheLastWaveIsAlwaysTheOneStarted)
{
    world.UseBackground(0, 1);
    profile.SetInt("endlesshighestwaveever", 50);
    // The run's high wave follows the maximum (12, then 30, and it stays 30 after 8). The all-time
    // best of 50 moves only when wave 51 passes it.
    for (const int wave : { 12, 30, 8 }) {
        world.StartWave(wave);
        EXPECT_EQ(profile.GetInt("endlessrunlastwave", -1), wave);
    }
    EXPECT_EQ(profile.GetInt("endlessrunhighwave", -1), 30);
    EXPECT_EQ(profile.GetInt("endlesshighestwaveever", -1), 50);
    world.StartWave(51);
    EXPECT_EQ(profile.GetInt("endlesshighestwaveever", -1), 51);
}

// ---------------------------------------------------------------------------
// The class set and the spawn choices

struct SetCase {
    // Label printed with each failure, so a failing case can be named.
    const char* what;
    int wave;
    const char* baseEnemies;
    const char* enemies;
    // Classes the set must hold, and how many it holds.
    std::vector<std::string> holds;
    // Expected size of the whole set: the base enemy, the filled slots and any guest.
    size_t size;
    // Classes the set never holds.
    std::vector<std::string> never;
};

// Enemy types: "early" from wave 1, "third" from 3, "fifth" from 5,
// "sixth" from 6, "fill1" to "fill6" from 1, "giga" (in the giga table)
// and "mega" (in the mega table) from 1; "ghost" has no type record. The
// giga wave is 30, the mega wave 20.
TEST(EndlessClassSetTest, TheSetHoldsADueBaseEnemyAGuestAndTheClassesDueSoonUpToTheSlots)
{
    const std::string fills = "fill1,fill2,fill3,fill4,fill5,fill6";
    const SetCase cases[] = {
        { "a base enemy not yet due is passed over; classes due by wave 5 fill two slots", 1, "third,early",
            "sixth,fifth,third", { "early", "fifth", "third" }, 3, { "sixth" } },
        { "two slots before wave 5", 1, "early", fills.c_str(), { "early" }, 3, { "giga", "mega" } },
        { "three from wave 5", 5, "early", fills.c_str(), { "early" }, 4, {} },
        { "four from wave 10", 10, "early", fills.c_str(), { "early" }, 5, {} },
        { "five from wave 15", 15, "early", fills.c_str(), { "early" }, 6, { "giga", "mega" } },
        { "a mega guest at the mega wave", 20, "early", fills.c_str(), { "early", "mega" }, 6, { "giga" } },
        { "and after it", 25, "early", fills.c_str(), { "early", "mega" }, 6, { "giga" } },
        { "a giga guest from the giga wave, never a mega one", 30, "early", fills.c_str(),
            { "early", "giga" }, 6, { "mega" } },
        { "a giga base enemy blocks the giga guest", 35, "giga", fills.c_str(), { "giga" }, 6, { "mega" } },
        { "names without a type record are skipped", 1, "ghost,early", "ghost2,fill1", { "early", "fill1" },
            2, { "ghost", "ghost2" } },
    };
    for (const SetCase& c : cases) {
        EndlessWorld world(ListsContent(c.baseEnemies, c.enemies));
        for (const char* name : { "early", "fill1", "fill2", "fill3", "fill4", "fill5", "fill6" })
            world.AddEndlessEnemy(name, 1);
        world.AddEndlessEnemy("third", 3);
        world.AddEndlessEnemy("fifth", 5);
        world.AddEndlessEnemy("sixth", 6);
        world.AddEndlessEnemy("giga", 1).mGiga = true;
        world.AddEndlessEnemy("mega", 1).mMega = true;
        // The tables list capitalised names, which is why the set is lowercased before any
        // comparison.
        world.app->GetGigaEnemyList("oceangame") = { "Giga" };
        world.app->GetMegaEnemyList("oceangame") = { "Mega" };
        world.Profile().SetInt("endlessgigawave", 30);
        world.Profile().SetInt("endlessmegawave", 20);
        world.UseBackground(0, 0);
        world.StartWave(c.wave);

        std::vector<std::string> set = world.game->mLevelEnemies;
        for (std::string& name : set)
            name = StringToLower(name);
        EXPECT_EQ(set.size(), c.size) << c.what;
        // A vector and its set having the same size proves no class appears twice.
        EXPECT_EQ(AsSet(set).size(), set.size()) << c.what << ": no class twice";
        for (const std::string& name : c.holds)
            EXPECT_TRUE(AsSet(set).count(name)) << c.what << ": " << name;
        for (const std::string& name : c.never)
            EXPECT_FALSE(AsSet(set).count(name)) << c.what << ": " << name;
        // Each case lists its base enemy first among the classes it holds.
        EXPECT_EQ(set.front(), c.holds.front()) << c.what << ": the base enemy comes first";
    }
}

TEST(EndlessClassSetTest, AGuestWithoutATypeRecordJoinsTheSetButNeverTheChoices)
{
    EndlessWorld world(ListsContent("early", ""));
    world.AddEndlessEnemy("early", 1);
    world.app->GetGigaEnemyList("oceangame") = { "ghostgiga" };
    world.Profile().SetInt("endlessgigawave", 1);
    world.UseBackground(0, 0);
    world.StartWave(1);
    // The giga table puts ghostgiga in the set from wave 1, but with no type record it is never
    // offered as a spawn choice.
    EXPECT_EQ(world.game->mLevelEnemies, (std::vector<std::string> { "early", "ghostgiga" }));
    EXPECT_EQ(ChoiceNames(*world.game), (std::vector<std::string> { "early" }));
}

TEST(EndlessClassSetTest, ClassesJoinTheChoicesAtTheirFirstWaveAndTheSetLastsFiveWaves)
{
    EndlessWorld world(ListsContent("third,early", "sixth,fifth,third,fill1"));
    // The third argument is the weight: early's 4 weighs 3 x 4 = 12 as the base enemy.
    world.AddEndlessEnemy("early", 1, 4);
    world.AddEndlessEnemy("third", 3, 5);
    world.AddEndlessEnemy("fifth", 5);
    world.AddEndlessEnemy("sixth", 6);
    world.AddEndlessEnemy("fill1", 1);
    world.UseBackground(0, 0);
    world.game->mBaseEnemy = "Early";
    world.StartWave(1);
    const std::vector<std::string> set = world.game->mLevelEnemies;
    ASSERT_EQ(set.size(), 3u);
    ASSERT_EQ(set.front(), "early");

    // Only the classes due by the wave are offered; the base enemy weighs
    // three times its weight.
    const auto dueBy = [&](int wave) {
        std::vector<std::string> due;
        for (const std::string& name : set) {
            if (world.app->GetEnemyTypeInfo(name)->mMinFirstWave <= wave)
                due.push_back(name);
        }
        return due;
    };
    EXPECT_EQ(ChoiceNames(*world.game), dueBy(1));
    EXPECT_EQ(world.game->mSpawnChoices.front().mWeight, 12);
    int total = 0;
    for (const SpawnChoice& choice : world.game->mSpawnChoices)
        total += choice.mWeight;
    EXPECT_EQ(world.game->mTotalSpawnWeight, total);
    for (const int wave : { 2, 3, 4 }) {
        // Each wave start must empty the queue, so a spawn queued in one wave never carries into
        // the next.
        world.game->mQueuedSpawns = { "fill1" };
        world.StartWave(wave);
        EXPECT_EQ(world.game->mLevelEnemies, set) << wave;
        EXPECT_EQ(ChoiceNames(*world.game), dueBy(wave)) << wave;
        EXPECT_TRUE(world.game->mQueuedSpawns.empty()) << wave;
    }

    // Wave 5 renews the set, wave 7 keeps it and offers what is due by 7.
    world.StartWave(5);
    const std::vector<std::string> renewed = world.game->mLevelEnemies;
    EXPECT_EQ(renewed.size(), 4u);
    world.StartWave(7);
    EXPECT_EQ(world.game->mLevelEnemies, renewed);
    std::vector<std::string> dueBy7;
    for (const std::string& name : renewed) {
        if (world.app->GetEnemyTypeInfo(name)->mMinFirstWave <= 7)
            dueBy7.push_back(name);
    }
    EXPECT_EQ(ChoiceNames(*world.game), dueBy7);
}

TEST(EndlessClassSetTest, TheBonusPlanCoversTheFiveWavesOfTheSetAndTheWaveRangeIsKept)
{
    EndlessWorld world(ListsContent("early", ""));
    world.AddEndlessEnemy("early", 1);
    world.UseBackground(0, 0);
    // Even the asked-for range 0 to 0 is overridden on every wave start.
    world.game->SetupWaveRange(0, 0);
    bool planned = false;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        SeedRandom(seed);
        // Clearing makes each seed's plan its own.
        world.game->mWavePlan.clear();
        world.StartWave(10);
        EXPECT_EQ(world.game->mFirstWaveNum, 1);
        EXPECT_EQ(world.game->mLastWaveNum, INT_MAX);
        if (!world.game->mWavePlan.count(10))
            continue;
        planned = true;
        // A plan made at wave 10 reaches wave 14 but neither wave 15 nor wave 9, so it spans
        // exactly the set's waves 10 to 14.
        EXPECT_EQ(world.game->mWavePlan.count(14), 1u);
        EXPECT_EQ(world.game->mWavePlan.count(15), 0u);
        EXPECT_EQ(world.game->mWavePlan.count(9), 0u);
    }
    EXPECT_TRUE(planned) << "half of the renewals plan bonus enemies";
}

// ---------------------------------------------------------------------------
// The extra life

class EndlessExtraLifeTest : public EndlessTest {
protected:
    EndlessExtraLifeTest()
    {
        world.AddEnemyType("WaveAir", 10, AppLib::GameObject::FLAG_ENEMY);
        world.UseBackground(0, 1);
        // Nine subs a wave with no growth per wave keeps every wave at the nine spawns SpawnWave
        // makes.
        game.mSubsToSpawnBase = 9;
        game.mSpawnMultPerWave = 0;
        game.mExtraLifeWave = 12;
        profile.SetInt("extralifeodds", 25);
    }

    // Spawns of the wave until the countdown has run out: the position of
    // the carrier among them, 0 for none.
    int SpawnWave()
    {
        int carrier = 0;
        for (int spawn = 1; spawn <= 9; ++spawn) {
            AppLib::GameObject* enemy = game.SpawnEnemy("WaveAir", true);
            // A spawn whose loot list is exactly {11} counts as the carrier.
            if (enemy && enemy->mLootKinds == std::vector<int> { 11 }) {
                EXPECT_EQ(carrier, 0) << "one carrier a wave";
                carrier = spawn;
            }
        }
        return carrier;
    }
};

TEST_F(EndlessExtraLifeTest, TheCarrierIsOneOfTheFirstSpawnsOfItsWaveAndHalvesTheOdds)
{
    world.StartWave(12);
    const int countdown = game.mExtraLifeSpawnCountdown;
    EXPECT_GE(countdown, 1);
    EXPECT_LE(countdown, 3);
    // The carrier is the spawn the countdown named, one of the first three.
    EXPECT_EQ(SpawnWave(), countdown);
    // Integer halving: 25 becomes 12, and the second carrier turns 12 into 6.
    EXPECT_EQ(profile.GetInt("extralifeodds", -1), 12);
    EXPECT_EQ(game.mExtraLifeSpawnCountdown, 0);

    world.StartWave(12);
    EXPECT_GT(SpawnWave(), 0);
    EXPECT_EQ(profile.GetInt("extralifeodds", -1), 6);
}

TEST_F(EndlessExtraLifeTest, OtherWavesCarryNone)
{
    for (const int wave : { 11, 13 }) {
        world.StartWave(wave);
        EXPECT_EQ(game.mExtraLifeSpawnCountdown, -1) << wave;
        EXPECT_EQ(SpawnWave(), 0) << wave;
    }
    // Waves 11 and 13 leave the odds at 25.
    EXPECT_EQ(profile.GetInt("extralifeodds", -1), 25);
}

TEST_F(EndlessExtraLifeTest, ASpawnThatMakesNothingLeavesTheOddsAlone)
{
    world.StartWave(12);
    game.mExtraLifeSpawnCountdown = 1;
    // The failed spawn still uses up the countdown (from 1 to 0), so the rest of the wave carries
    // nothing and the odds stay 25.
    EXPECT_EQ(game.SpawnEnemy("NoSuchClass", true), nullptr);
    EXPECT_EQ(game.mExtraLifeSpawnCountdown, 0);
    EXPECT_EQ(SpawnWave(), 0);
    EXPECT_EQ(profile.GetInt("extralifeodds", -1), 25);
}

} // namespace
