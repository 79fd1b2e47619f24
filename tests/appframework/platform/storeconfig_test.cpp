/*
 * Tests StoreConfig::Load, which reads a tab-separated table of appid, stat and achievement lines
 * into a StoreConfig, along with the FindStat and FindAchievement lookups on the result. Each test
 * writes its table into a TempDir folder and loads it from there. Good tables are checked field by
 * field. Bad tables must make Load return false with an error that names the file's path and line,
 * and must leave the caller's config as it was.
 */
#include "appframework/platform/storeconfig.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace TEST_FILE_SCOPE {

using Platform::StoreConfig;

TEST(StoreConfig, ReadsTheTable)
{
    TempDir dir;
    // The table mixes CRLF and LF line ends, blank lines, an indented comment and a UTF-8
    // description, and all of them must parse. 16777215 is the largest appid accepted; the next
    // value up is refused in the bad-table cases.
    const std::string path = dir.Write("store.txt",
                                       "# the game's store side\r\n"
                                       "\n"
                                       "appid\t16777215\r\n"
                                       "stat\tstat_total_gametime\tint\n"
                                       "   # indented comment\n"
                                       "stat\tstat_gametime_min\tfloat\n"
                                       "achievement\tACH_B\tSecond\tDo \xC3\xBC twice\n"
                                       "achievement\tACH_A\tFirst\t\n");
    StoreConfig config;
    std::string error;
    ASSERT_TRUE(StoreConfig::Load(path, config, error)) << error;
    EXPECT_EQ(config.appId, 16777215u);
    ASSERT_EQ(config.stats.size(), 2u);
    EXPECT_EQ(config.stats[0].name, "stat_total_gametime");
    EXPECT_FALSE(config.stats[0].isFloat);
    EXPECT_TRUE(config.stats[1].isFloat);
    ASSERT_EQ(config.achievements.size(), 2u);
    // Achievements stay in file order, so ACH_B comes before ACH_A and they are not sorted by
    // name.
    EXPECT_EQ(config.achievements[0].apiName, "ACH_B");
    EXPECT_EQ(config.achievements[0].displayName, "Second");
    EXPECT_EQ(config.achievements[0].description, "Do \xC3\xBC twice");
    // A trailing tab followed by nothing gives an empty description, which is accepted.
    EXPECT_EQ(config.achievements[1].description, "");
    EXPECT_NE(config.FindStat("stat_gametime_min"), nullptr);
    EXPECT_EQ(config.FindStat("stat_unknown"), nullptr);
    // FindAchievement returns a pointer into the achievements vector itself, not a copy.
    EXPECT_EQ(config.FindAchievement("ACH_A"), &config.achievements[1]);
}

TEST(StoreConfig, RefusesBadTablesNamingTheLine)
{
    // Each case pairs a table with the text its error must contain. A value starting with ':' is a
    // line number put after the path. Blank lines still count, so a duplicate stat on the fourth
    // line of the file reports ":4:".
    const struct {
        const char* table;
        const char* where;
    } cases[] = {
        {"stat\tx\tint\n", "no \"appid\""},
        {"appid\t0\n", ":1:"},
        {"appid\t16777216\n", ":1:"},
        {"appid\t12x\n", ":1:"},
        {"appid\t1\nappid\t2\n", ":2:"},
        {"appid\t1\nstat\tx\tdouble\n", ":2:"},
        {"appid\t1\nstat\tx\n", ":2:"},
        {"appid\t1\nstat\tx y\tint\n", ":2:"},
        {"appid\t1\nstat\t\tint\n", ":2:"},
        {"appid\t1\n\nstat\tx\tint\nstat\tx\tfloat\n", ":4:"},
        {"appid\t1\nachievement\tA\tname\n", ":2:"},
        {"appid\t1\nachievement\tA\tn\td\nachievement\tA\tn\td\n", ":3:"},
        {"appid\t1\nachievement\tA/B\tn\td\n", ":2:"},
        {"appid\t1\nleaderboard\tBest\n", ":2:"},
        {"appid 1\n", ":1:"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.Write("store.txt", c.table);
        StoreConfig config;
        // A nonzero appId set beforehand shows whether a refused table wrote into the config
        // before it failed.
        config.appId = 99;
        std::string error;
        EXPECT_FALSE(StoreConfig::Load(path, config, error)) << c.table;
        // A line number follows the file's path.
        const std::string expected = c.where[0] == ':' ? path + c.where : c.where;
        EXPECT_NE(error.find(expected), std::string::npos) << c.table << " gave " << error;
        EXPECT_EQ(config.appId, 99u) << "a refused table leaves the config unchanged";
    }
}

TEST(StoreConfig, MissingFileIsAnError)
{
    TempDir dir;
    StoreConfig config;
    std::string error;
    EXPECT_FALSE(StoreConfig::Load(dir.File("none.txt"), config, error));
    EXPECT_NE(error.find("none.txt"), std::string::npos);
}

TEST(StoreConfig, LongestApiNameIsAcceptedOneMoreIsNot)
{
    // 128 characters is the longest stat name accepted, and 129 is refused.
    for (const size_t length : {128u, 129u}) {
        TempDir dir;
        const std::string path = dir.Write("store.txt", "appid\t1\nstat\t" + std::string(length, 'a') + "\tint\n");
        StoreConfig config;
        std::string error;
        EXPECT_EQ(StoreConfig::Load(path, config, error), length == 128) << length;
    }
}

} // namespace
