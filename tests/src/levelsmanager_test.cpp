/*
 * Tests the levels manager, which reads levels XML from disk through the LevelsFileTest fixture.
 * Most cases check how start waves are numbered. Within a level they run on from each sublevel's
 * count, which is the larger of waves and buildings. Start-wave differences accumulate across
 * levels, fixed and explicit start waves override them, and hard variants are numbered separately.
 * All of this is clamped to the range of an int. Other cases cover range-checked queries, counts
 * and start waves that depend on SetRunState's game-type and profile-start-wave callbacks, script
 * lookups that ignore case against tables that do not, death-script numbering, and reloading
 * driven by the recorded file times, both of the main file and of included files.
 */
#include "src/levelsmanager.h"

#include "levels_fixture.h"

#include "appframework/textutil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

// The first wave of every sublevel, level by level.
std::vector<std::vector<int>> StartWaves(const LevelsManager& levels)
{
    // Grouped by level so an expectation can show where the numbering starts over.
    std::vector<std::vector<int>> waves;
    for (const LevelsManager::Level& level : levels.mLevels) {
        waves.emplace_back();
        for (const LevelsManager::Sublevel& sublevel : level.mSublevels)
            waves.back().push_back(sublevel.mStartWave);
    }
    return waves;
}

// A later time stamp on disk, as saving the file again gives.
void Touch(const std::string& path)
{
    // Ten seconds ahead keeps the new time apart from the one recorded at load, even if the
    // rewrite lands within the file system's time resolution.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(10));
}

const char* const kStartWaveExample = "<level>\n"
                                      "  <sublevel waves=\"5\"/>\n"
                                      "  <sublevel waves=\"4\" startwavediff=\"2\"/>\n"
                                      "  <sublevel fixedstartwave=\"20\" waves=\"3\"/>\n"
                                      "  <sublevel waves=\"6\"/>\n"
                                      "</level>\n"
                                      "<level>\n"
                                      "  <sublevel waves=\"5\"/>\n"
                                      "</level>\n";

using LevelsManagerTest = LevelsFileTest;

TEST_F(LevelsManagerTest, StartWavesRunOnWithinALevelAndCarryTheDifferencesIntoLaterLevels)
{
    ASSERT_TRUE(LoadText(kStartWaveExample));
    // Level 0: 0, then 5 + 2 = 7, then the fixed 20, then 20 + 3 = 23 + 2 = 25. Level 1 starts
    // over at 0, and the accumulated difference makes it 2.
    EXPECT_EQ(StartWaves(levels), (std::vector<std::vector<int>> { { 0, 7, 20, 25 }, { 2 } }));
    // Only the sublevel given fixedstartwave carries the flag, not the ones numbered after it.
    EXPECT_TRUE(levels.mLevels[0].mSublevels[2].mFixedStartWave);
    EXPECT_FALSE(levels.mLevels[0].mSublevels[3].mFixedStartWave);
}

TEST_F(LevelsManagerTest, StartWaveRules)
{
    struct Case {
        const char* name;
        const char* level;
        std::vector<int> startWaves;
    };
    // Worked examples: buildings 6 beats waves 2, giving 6. A startwave of 10 shifted by 3 gives
    // 13, and 10 + 2 + 3 gives 15. With a difference of −9, both 0 and 2 − 9 are raised to 0. A
    // fixed 2 ignores the difference of 4.
    const Case cases[] = {
        { "buildings count when above the waves",
            "<sublevel waves=\"2\" buildings=\"6\"/><sublevel waves=\"1\"/>", { 0, 6 } },
        { "startwave restarts the count and is shifted",
            "<sublevel waves=\"5\" startwavediff=\"3\"/><sublevel startwave=\"10\" waves=\"2\"/><sublevel/>",
            { 3, 13, 15 } },
        { "a negative result is raised to 0", "<sublevel waves=\"2\" startwavediff=\"-9\"/><sublevel/>",
            { 0, 0 } },
        { "fixedstartwave is not shifted",
            "<sublevel startwavediff=\"4\" waves=\"1\"/><sublevel fixedstartwave=\"2\"/>", { 4, 2 } },
        { "startwave after fixedstartwave keeps the flag, either order written",
            "<sublevel waves=\"9\"/><sublevel fixedstartwave=\"20\" startwave=\"5\"/>"
            "<sublevel startwave=\"5\" fixedstartwave=\"20\"/>",
            { 0, 5, 5 } },
    };
    // Each case reloads into a fresh manager, because Write overwrites the same waves.xml.
    for (const Case& c : cases) {
        LevelsManager fresh;
        ASSERT_TRUE(fresh.Load(Write("waves.xml", std::string("<level>") + c.level + "</level>"))) << c.name;
        EXPECT_EQ(StartWaves(fresh), std::vector<std::vector<int>> { c.startWaves }) << c.name;
    }
}

TEST_F(LevelsManagerTest, HardStartWavesUseTheHardCountsAndDifferences)
{
    ASSERT_TRUE(LoadText("<level><sublevel waves=\"5\" waveshard=\"8\" startwavediffhard=\"1\"/>"
                         "<sublevel waves=\"3\" buildingshard=\"10\"/><sublevel/></level>"));
    std::vector<int> hard;
    for (const LevelsManager::Sublevel& sublevel : levels.mLevels[0].mSublevels)
        hard.push_back(sublevel.mStartWaveHard);
    // Only hard counts count: 0 + 1 = 1, then 8 + 1 = 9, then 8 + 10 (buildingshard beats waves 3)
    // + 1 = 19.
    EXPECT_EQ(hard, (std::vector<int> { 1, 9, 19 }));
}

// Every count may be as large as an int, and their sums larger: the start
// waves come from the whole sums, held to the range of an int.
TEST_F(LevelsManagerTest, StartWavesOfCountsNearTheLargestIntStayInTheRangeOfAnInt)
{
    constexpr int kLargest = std::numeric_limits<int>::max();
    struct Case {
        const char* name;
        const char* level;
        std::vector<int> startWaves;
        std::vector<int> hardStartWaves;
    };
    // The whole-sum rule shows in the last case before hard counts. The sum 2147483647 minus
    // 2147483647 gives 0, then 3, with no clamping along the way. Hard start waves stay 0 unless
    // hard attributes are given.
    const Case cases[] = {
        { "waves past the largest int", "<sublevel waves=\"2147483647\"/><sublevel waves=\"1\"/><sublevel/>",
            { 0, kLargest, kLargest }, { 0, 0, 0 } },
        { "buildings past the largest int",
            "<sublevel buildings=\"2147483647\"/><sublevel buildings=\"2147483647\"/><sublevel/>",
            { 0, kLargest, kLargest }, { 0, 0, 0 } },
        { "differences past the largest int",
            "<sublevel startwavediff=\"2147483647\"/><sublevel startwavediff=\"2147483647\"/>",
            { kLargest, kLargest }, { 0, 0 } },
        { "differences below the smallest int",
            "<sublevel startwavediff=\"-2147483648\" waves=\"5\"/><sublevel startwavediff=\"-2147483648\"/>",
            { 0, 0 }, { 0, 0 } },
        { "a startwave shifted past the largest int",
            "<sublevel startwavediff=\"1\"/><sublevel startwave=\"2147483647\"/>", { 1, kLargest },
            { 0, 0 } },
        { "sums past the largest int that come back into range",
            "<sublevel waves=\"2147483647\"/><sublevel startwavediff=\"-2147483647\" "
            "waves=\"3\"/><sublevel/>",
            { 0, 0, 3 }, { 0, 0, 0 } },
        { "hard counts and differences past the largest int",
            "<sublevel waveshard=\"2147483647\" startwavediffhard=\"2147483647\"/>"
            "<sublevel buildingshard=\"2147483647\"/><sublevel/>",
            { 0, 0, 0 }, { kLargest, kLargest, kLargest } },
    };
    for (const Case& c : cases) {
        LevelsManager fresh;
        ASSERT_TRUE(fresh.Load(Write("waves.xml", std::string("<level>") + c.level + "</level>"))) << c.name;
        EXPECT_EQ(StartWaves(fresh), std::vector<std::vector<int>> { c.startWaves }) << c.name;
        std::vector<int> hard;
        for (const LevelsManager::Sublevel& sublevel : fresh.mLevels[0].mSublevels)
            hard.push_back(sublevel.mStartWaveHard);
        EXPECT_EQ(hard, c.hardStartWaves) << c.name;
    }
}

TEST_F(LevelsManagerTest, StartWavePlusTheProfileStartWaveStaysInTheRangeOfAnInt)
{
    // The fixed −2147483648 is kept as written, not raised to 0, so the profile's offset below
    // shifts it.
    ASSERT_TRUE(LoadText("<level><sublevel fixedstartwave=\"2147483647\"/>"
                         "<sublevel fixedstartwave=\"-2147483648\"/></level>"));
    // The second callback supplies the profile start wave that GetStartWave adds. The game-type
    // callback is left null here.
    levels.SetRunState({ nullptr, [] { return 3; } });
    EXPECT_EQ(levels.GetStartWave(0, 0), std::numeric_limits<int>::max());
    EXPECT_EQ(levels.GetStartWave(0, 1), std::numeric_limits<int>::min() + 3);
    levels.SetRunState({ nullptr, [] { return -3; } });
    EXPECT_EQ(levels.GetStartWave(0, 0), std::numeric_limits<int>::max() - 3);
    EXPECT_EQ(levels.GetStartWave(0, 1), std::numeric_limits<int>::min());
}

// A missing include is recorded as an error, but the levels read are still
// numbered: the game goes on with them.
TEST_F(LevelsManagerTest, StartWavesAreNumberedEvenWhenTheLoadRecordedAnError)
{
    const std::string missing = folder.File("missing.xml");
    // Load reports failure, yet both levels are kept and numbered as usual: {0, 7} and {2}.
    EXPECT_FALSE(
        LoadText("<level>\n<sublevel waves=\"5\"/>\n<sublevel waves=\"4\" startwavediff=\"2\" include=\""
            + missing + "\"/>\n</level>\n<level><sublevel waves=\"1\"/></level>\n"));
    EXPECT_EQ(levels.GetErrorText(), u"Invalid include filename '" + StringToWString(missing) + u"'");
    EXPECT_EQ(StartWaves(levels), (std::vector<std::vector<int>> { { 0, 7 }, { 2 } }));
}

TEST_F(LevelsManagerTest, QueriesOutOfRangeGiveNullZeroOrEmpty)
{
    // Before any load, every level index is out of range.
    EXPECT_EQ(levels.GetSublevel(0, 0), nullptr);
    ASSERT_TRUE(LoadText("<level name=\"none\" mapanim=\"map/a\" mappathanim=\"map/path\">"
                         "<sublevel waves=\"3\"><boss name=\"crab\"/></sublevel></level>"));
    for (const auto& [level, sublevel] :
        std::vector<std::pair<int, int>> { { -1, 0 }, { 1, 0 }, { 0, -1 }, { 0, 1 } }) {
        EXPECT_EQ(levels.GetSublevel(level, sublevel), nullptr) << level << "," << sublevel;
        EXPECT_EQ(levels.GetSublevelBoss(level, sublevel, 0), nullptr);
        EXPECT_EQ(levels.GetStartWave(level, sublevel), 0);
        EXPECT_EQ(levels.GetWaveCount(level, sublevel), 0);
        EXPECT_EQ(levels.GetBuildingCount(level, sublevel), 0);
        EXPECT_EQ(levels.GetShortBuildingCount(level, sublevel), 0);
    }
    for (int level : { -1, 1 }) {
        EXPECT_EQ(levels.GetSublevelCount(level), 0);
        EXPECT_EQ(levels.GetLevelName(level), u"");
        EXPECT_EQ(levels.GetLevelMapAnim(level), "");
        EXPECT_EQ(levels.GetLevelMapPathAnim(level), "");
    }
    EXPECT_EQ(levels.GetSublevelCount(0), 1);
    EXPECT_EQ(levels.GetLevelMapAnim(0), "map/a");
    EXPECT_EQ(levels.GetLevelMapPathAnim(0), "map/path");
    ASSERT_NE(levels.GetSublevelBoss(0, 0, 0), nullptr);
    EXPECT_EQ(levels.GetSublevelBoss(0, 0, 0)->mName, "crab");
    EXPECT_EQ(levels.GetSublevelBoss(0, 0, -1), nullptr);
    EXPECT_EQ(levels.GetSublevelBoss(0, 0, 1), nullptr);
}

// Only a game type of exactly "hard" picks the hard counts. A hard count of 0 falls back to the
// normal one, as with waveshard 0 giving 4 and shortbuildingshard 0 giving 2.
TEST_F(LevelsManagerTest, CountsFollowTheGameTypeAndTheProfileStartWave)
{
    ASSERT_TRUE(LoadText("<level>"
                         "<sublevel waves=\"4\" waveshard=\"0\" buildings=\"7\" buildingshard=\"9\" "
                         "shortbuildings=\"2\" shortbuildingshard=\"0\"/>"
                         "<sublevel fixedstartwave=\"10\" waves=\"4\" waveshard=\"5\"/>"
                         "</level>"));
    struct Case {
        std::string gameType;
        int waves0;
        int waves1;
        int buildings0;
        int shortBuildings0;
    };
    const Case cases[] = {
        { "hard", 4, 5, 9, 2 },
        { "normal", 4, 4, 7, 2 },
        { "Hard", 4, 4, 7, 2 },
        { "", 4, 4, 7, 2 },
    };
    for (const Case& c : cases) {
        // The profile-start-wave callback is null, so it adds nothing to start waves in this loop.
        levels.SetRunState({ [&] { return c.gameType; }, nullptr });
        EXPECT_EQ(levels.GetWaveCount(0, 0), c.waves0) << c.gameType;
        EXPECT_EQ(levels.GetWaveCount(0, 1), c.waves1) << c.gameType;
        EXPECT_EQ(levels.GetBuildingCount(0, 0), c.buildings0) << c.gameType;
        EXPECT_EQ(levels.GetShortBuildingCount(0, 0), c.shortBuildings0) << c.gameType;
    }

    EXPECT_EQ(levels.GetStartWave(0, 1), 10);
    levels.SetRunState({ [] { return std::string("hard"); }, [] { return 3; } });
    // The fixed 10 plus the profile's 3.
    EXPECT_EQ(levels.GetStartWave(0, 1), 13);
}

TEST_F(LevelsManagerTest, ScriptNamesIgnoreLetterCaseAndTableNamesDoNot)
{
    ASSERT_TRUE(LoadText("<script name=\"Globals\" AppStart=\"set a 1\" death3=\"d3\" Death12=\"d12\"/>\n"
                         "<GigaEnemies normal=\"tank,jet\"/>\n"));
    // Group names and script keys match whatever their case.
    EXPECT_EQ(levels.GetScript("globals", "appstart"), "set a 1");
    EXPECT_EQ(levels.GetScript("GLOBALS", "APPSTART"), "set a 1");
    EXPECT_EQ(levels.GetScript("gLoBaLs", "aPpStArT"), "set a 1");
    EXPECT_EQ(levels.GetScriptGroup("globals").mName, "Globals");
    // "Death12" is found by number 12; there is no death4, so that lookup gives "".
    EXPECT_EQ(levels.GetDeathScript("Globals", 12), "d12");
    EXPECT_EQ(levels.GetDeathScript("globals", 4), "");

    ASSERT_NE(levels.GetTable(u"GigaEnemies"), nullptr);
    EXPECT_EQ(levels.GetTable(u"GigaEnemies")->at(u"normal"), u"tank,jet");
    // Table names must match exactly.
    EXPECT_EQ(levels.GetTable(u"gigaenemies"), nullptr);
}

TEST_F(LevelsManagerTest, AMissingGroupIsAddedEmptyByAScriptLookUp)
{
    ASSERT_TRUE(LoadText("<script name=\"normal\" init=\"x\"/><script name=\"hard\" init=\"y\"/>"));
    // The lookup adds group "endless", but its own name stays empty. Only the group list shows the
    // key.
    EXPECT_EQ(levels.GetScript("Endless", "init"), "");
    EXPECT_EQ(levels.GetScriptGroup("endless").mName, "");
    EXPECT_TRUE(levels.GetScriptGroup("endless").mScripts.empty());

    std::multiset<std::string> listed;
    for (int i = 0; i < 3; ++i)
        listed.insert(levels.GetScriptGroupName(i));
    // A multiset because the order of the listed names is not checked.
    EXPECT_EQ(listed, (std::multiset<std::string> { "endless", "hard", "normal" }));
    EXPECT_EQ(levels.GetScriptGroupName(3), "");
    EXPECT_EQ(levels.GetScriptGroupName(-1), "");
}

TEST_F(LevelsManagerTest, HighestDeathScriptNumber)
{
    ASSERT_TRUE(
        LoadText("<script name=\"normal\" death3=\"a\" death12=\"b\" death=\"c\" deathx=\"d\" other9=\"e\"/>"
                 "<script name=\"hex\" death0x20=\"a\" death-4=\"b\"/>"
                 "<script name=\"plain\" death=\"a\" lostlife=\"b\"/>"));
    // "death" with no number, "deathx" and "other9" do not count, so the highest is 12.
    EXPECT_EQ(levels.GetMaxDeathScriptNumber("Normal"), 12);
    // The number may be written in hex: 0x20 is 32.
    EXPECT_EQ(levels.GetMaxDeathScriptNumber("hex"), 32);
    EXPECT_EQ(levels.GetMaxDeathScriptNumber("plain"), 0);
    EXPECT_EQ(levels.GetMaxDeathScriptNumber("absent"), 0);
    // Unlike GetScript, this lookup adds no group.
    EXPECT_EQ(levels.mScriptGroups.count("absent"), 0u);
}

TEST_F(LevelsManagerTest, ReloadOnlyWhenAFileReadHasChanged)
{
    const std::string path = Write("levels.xml", "<level><sublevel waves=\"3\"/></level>");
    ASSERT_TRUE(levels.Load(path));
    EXPECT_FALSE(levels.ReloadIfChanged());
    EXPECT_EQ(levels.mLevels.size(), 1u);

    Write("levels.xml", "<level><sublevel waves=\"8\"/><sublevel/></level>");
    Touch(path);
    // The recorded time is now older than the file's, so the manager reads it again. The new
    // second sublevel starts at 8.
    EXPECT_TRUE(levels.ReloadIfChanged());
    ASSERT_EQ(levels.mLevels.size(), 1u);
    EXPECT_EQ(levels.GetSublevelCount(0), 2);
    EXPECT_EQ(levels.GetWaveCount(0, 0), 8);
    EXPECT_EQ(levels.GetStartWave(0, 1), 8);
    // The times are recorded again on reload, so nothing has changed since.
    EXPECT_FALSE(levels.ReloadIfChanged());
}

TEST_F(LevelsManagerTest, ATouchedIncludedFileReloads)
{
    const std::string included = Write("reef.xml", "<enemy name=\"Tug\"/>");
    ASSERT_TRUE(LoadText("<level><sublevel include=\"" + included + "\"/></level>"));
    // One time is kept for levels.xml and one for the included file.
    EXPECT_EQ(levels.mFileTimes.size(), 2u);
    Write("reef.xml", "<enemy name=\"Tug\"/><enemy name=\"Ferry\"/>");
    // Only the included file changes, and that alone makes the manager reload.
    Touch(included);
    EXPECT_TRUE(levels.ReloadIfChanged());
    ASSERT_NE(levels.GetSublevel(0, 0), nullptr);
    EXPECT_EQ(levels.GetSublevel(0, 0)->mEnemies.size(), 2u);
}

// While a game runs the application reloads the same manager: the levels are
// rebuilt from the new file, while groups and tables it no longer defines
// stay, and those it still defines are replaced.
TEST_F(LevelsManagerTest, AReloadKeepsGroupsAndTablesNoLongerInTheFile)
{
    // The callbacks are set before loading, as while a game runs, and they outlive the reload.
    levels.SetRunState({ [] { return std::string("normal"); }, [] { return 0; } });
    const std::string path = Write("levels.xml",
        "<script name=\"normal\" init=\"old\"/>\n"
        "<script name=\"bonus\" init=\"b\"/>\n"
        "<megaenemies normal=\"sub\"/>\n"
        "<level><sublevel waves=\"3\"/></level>\n"
        "<level><sublevel waves=\"4\"/></level>\n");
    ASSERT_TRUE(levels.Load(path));

    Write(
        "levels.xml", "<script name=\"normal\" lostlife=\"new\"/>\n<level><sublevel waves=\"9\"/></level>\n");
    Touch(path);
    ASSERT_TRUE(levels.ReloadIfChanged());
    // The levels are rebuilt from the new file alone.
    EXPECT_EQ(levels.mLevels.size(), 1u);
    EXPECT_EQ(levels.GetWaveCount(0, 0), 9);
    EXPECT_EQ(levels.GetScript("bonus", "init"), "b");
    EXPECT_NE(levels.GetTable(u"megaenemies"), nullptr);
    // Group "normal" is replaced as a whole, so its old init is gone.
    EXPECT_EQ(levels.GetScript("normal", "init"), "");
    EXPECT_EQ(levels.GetScript("normal", "lostlife"), "new");
}

TEST_F(LevelsManagerTest, AFileNotOnDiskNeverReloads)
{
    // Such a path (as one read from the data archive) has an all-zero time,
    // which never changes.
    EXPECT_FALSE(levels.Load(folder.File("absent.xml")));
    EXPECT_FALSE(levels.ReloadIfChanged());
}

} // namespace TEST_FILE_SCOPE
