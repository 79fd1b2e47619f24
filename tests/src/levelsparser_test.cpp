/*
 * Tests how LevelsManager loads levels XML. Each test hands text to the fixture's helpers
 * (LoadText, Write, LoadSublevel), loads it and checks the parsed levels, sublevels, script groups
 * and tables, plus the first error text recorded. Localized strings are added before a load, so
 * level names and mission titles resolve through them. The table-driven tests build a fresh
 * LevelsManager for every case, so nothing parsed in one case is seen by the next.
 */
#include "src/levelsparser.h"

#include "levels_fixture.h"

#include "appframework/buffer.h"
#include "appframework/stringtable.h"
#include "appframework/textutil.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace TEST_FILE_SCOPE {

using Sublevel = LevelsManager::Sublevel;

// Wraps the text in a Buffer and hands it to LoadLocalizedStringsFromBuffer; the tests write one
// key=value pair per line.
void AddLocalizedStrings(const std::string& lines)
{
    AppLib::Buffer buffer;
    // SetData takes an int32_t length, hence the cast of the string's size.
    buffer.SetData(lines.data(), static_cast<int32_t>(lines.size()));
    LoadLocalizedStringsFromBuffer(buffer);
}

using LevelsParserTest = LevelsFileTest;

// The name "Levels_Test_Harbour" still finds the lower-case key "levels_test_harbour", so the name
// lookup ignores case. A sublevel with only waves set shows every default the parser gives.
TEST_F(LevelsParserTest, APlainSublevelTakesTheDefaults)
{
    AddLocalizedStrings("levels_test_harbour=Harbour Run\n");
    ASSERT_TRUE(LoadText("<level name=\"Levels_Test_Harbour\">\n  <sublevel waves=\"3\"/>\n</level>\n"));
    ASSERT_EQ(levels.mLevels.size(), 1u);
    EXPECT_EQ(levels.GetLevelName(0), u"Harbour Run");
    const Sublevel* sublevel = levels.GetSublevel(0, 0);
    ASSERT_NE(sublevel, nullptr);
    EXPECT_EQ(sublevel->mWaves, 3);
    EXPECT_EQ(sublevel->mStartWave, 0);
    EXPECT_EQ(sublevel->mGame, "basegame");
    EXPECT_EQ(sublevel->mSpeedScale, 1.0f);
    EXPECT_TRUE(sublevel->mShowLevelMap);
    EXPECT_TRUE(sublevel->mShowStore);
    EXPECT_TRUE(sublevel->mDrawProgress);
    EXPECT_FALSE(sublevel->mCheckpoint);
    EXPECT_FALSE(sublevel->mFixedStartWave);
    EXPECT_TRUE(sublevel->mAttributes.empty());
    // An empty error text means the load recorded no error.
    EXPECT_EQ(levels.GetErrorText(), u"");
}

TEST_F(LevelsParserTest, LevelAttributes)
{
    AddLocalizedStrings("levels_test_title=Into the Deep\nlevels_test_sub=Part one\n");
    // Element names match in any case ("Level", "LEVEL", "SubLevel"). The first level closes
    // itself with "/>", so it has no sublevels, while the second holds two.
    ASSERT_TRUE(
        LoadText("<Level name=\"levels_test_no_such_key\" missiontitle=\"levels_test_title\" "
                 "missionsubtitle=\"LEVELS_TEST_SUB\" mapanim=\"map/reef\" mappathanim=\"map/reefpath\" "
                 "music=\"song3\" Name=\"other\"/>\n"
                 "<LEVEL><SubLevel/><sublevel/></LEVEL>\n"));
    ASSERT_EQ(levels.mLevels.size(), 2u);
    const LevelsManager::Level& level = levels.mLevels[0];
    // A name whose key has no localized string gives an empty name, not the key itself.
    EXPECT_EQ(level.mName, u"");
    EXPECT_EQ(level.mMissionTitle, u"Into the Deep");
    EXPECT_EQ(level.mMissionSubtitle, u"Part one");
    EXPECT_EQ(level.mMapAnim, "map/reef");
    EXPECT_EQ(level.mMapPathAnim, "map/reefpath");
    // Only attributes the parser does not recognise are kept, with their keys as written; "Name"
    // differs from "name", so it counts as unknown and sets no name.
    EXPECT_EQ(level.mAttributes,
        (std::map<std::string, std::string> { { "Name", "other" }, { "music", "song3" } }));
    // Looked up exactly as given, and never added.
    EXPECT_EQ(level.GetParam("music"), "song3");
    EXPECT_EQ(level.GetParam("Music"), "");
    EXPECT_EQ(level.GetParam("shellawards"), "");
    EXPECT_EQ(level.mAttributes.size(), 2u);
    EXPECT_TRUE(level.mSublevels.empty());
    EXPECT_EQ(levels.GetSublevelCount(1), 2);
}

TEST_F(LevelsParserTest, SublevelAttributes)
{
    // Each case pairs the attribute text written into one sublevel element with a reader that
    // turns the field under test into a string, and the text expected from it.
    struct Case {
        const char* attributes;
        std::function<std::string(const Sublevel&)> field;
        std::string expected;
    };
    // number, text and flag build readers from a pointer to a member, so one table checks int,
    // string and bool fields; speed goes through std::to_string, hence "1.500000".
    const auto number = [](int Sublevel::*field) {
        return [field](const Sublevel& s) { return std::to_string(s.*field); };
    };
    const auto text
        = [](std::string Sublevel::*field) { return [field](const Sublevel& s) { return s.*field; }; };
    const auto flag = [](bool Sublevel::*field) {
        return [field](const Sublevel& s) { return std::string(s.*field ? "true" : "false"); };
    };
    const auto speed = [](const Sublevel& s) { return std::to_string(s.mSpeedScale); };
    const auto param = [](const char* key) { return [key](const Sublevel& s) { return s.GetParam(key); }; };
    // Numbers accept leading spaces and a sign, ignore trailing junk, give 0 with no digits and
    // clamp "99999999999" to 2147483647; attribute names match case-sensitively, so "Waves" and
    // "Game" set nothing and are kept as params. drawprogress clears on "FALSE" but not on "no";
    // showlevelmap clears on "No" or "false" but not on "off"; checkpoint sets on "YES" or "True"
    // but not on "1".
    const Case cases[] = {
        { "waves=\"12abc\"", number(&Sublevel::mWaves), "12" },
        { "waves=\" -3\"", number(&Sublevel::mWaves), "-3" },
        { "waves=\"+4\"", number(&Sublevel::mWaves), "4" },
        { "waves=\"\"", number(&Sublevel::mWaves), "0" },
        { "waves=\"x1\"", number(&Sublevel::mWaves), "0" },
        { "waves=\"99999999999\"", number(&Sublevel::mWaves), "2147483647" },
        { "Waves=\"5\"", number(&Sublevel::mWaves), "0" },
        { "waveshard=\"6\"", number(&Sublevel::mWavesHard), "6" },
        { "minblocks=\"2\"", number(&Sublevel::mMinBlocks), "2" },
        { "startwavediff=\"-2\"", number(&Sublevel::mStartWaveDiff), "-2" },
        { "startwavediffhard=\"3\"", number(&Sublevel::mStartWaveDiffHard), "3" },
        { "buildings=\"10\"", number(&Sublevel::mBuildings), "10" },
        { "shortbuildings=\"4\"", number(&Sublevel::mShortBuildings), "4" },
        { "buildingshard=\"11\"", number(&Sublevel::mBuildingsHard), "11" },
        { "shortbuildingshard=\"5\"", number(&Sublevel::mShortBuildingsHard), "5" },
        { "speedscale=\"1.5x\"", speed, "1.500000" },
        { "speedscale=\"-.25\"", speed, "-0.250000" },
        { "speedscale=\"2e1\"", speed, "20.000000" },
        { "speedscale=\"fast\"", speed, "0.000000" },
        { "drawprogress=\"no\"", flag(&Sublevel::mDrawProgress), "true" },
        { "drawprogress=\"FALSE\"", flag(&Sublevel::mDrawProgress), "false" },
        { "showlevelmap=\"No\"", flag(&Sublevel::mShowLevelMap), "false" },
        { "showlevelmap=\"false\"", flag(&Sublevel::mShowLevelMap), "false" },
        { "showlevelmap=\"off\"", flag(&Sublevel::mShowLevelMap), "true" },
        { "showstore=\"FALSE\"", flag(&Sublevel::mShowStore), "false" },
        { "showstore=\"0\"", flag(&Sublevel::mShowStore), "true" },
        { "checkpoint=\"YES\"", flag(&Sublevel::mCheckpoint), "true" },
        { "checkpoint=\"True\"", flag(&Sublevel::mCheckpoint), "true" },
        { "checkpoint=\"1\"", flag(&Sublevel::mCheckpoint), "false" },
        { "fixedstartwave=\"20\"", flag(&Sublevel::mFixedStartWave), "true" },
        { "folder=\"Ocean/Reef\"", text(&Sublevel::mFolder), "Ocean/Reef" },
        { "game=\"OceanGame\"", text(&Sublevel::mGame), "OceanGame" },
        { "cutscene=\"cut/intro\"", text(&Sublevel::mCutscene), "cut/intro" },
        { "progressbartext=\"Reef\"", text(&Sublevel::mProgressBarText), "Reef" },
        { "buddy=\"Crab\"", text(&Sublevel::mBuddy), "Crab" },
        { "startscript=\"set a 1\"", text(&Sublevel::mStartScript), "set a 1" },
        { "endscript=\"set b 2\"", text(&Sublevel::mEndScript), "set b 2" },
        { "music=\"song2\"", param("music"), "song2" },
        { "music=\"song2\"", param("Music"), "" },
        { "Game=\"citygame\"", param("Game"), "citygame" },
        { "Game=\"citygame\"", text(&Sublevel::mGame), "basegame" },
        { "normalscript=\"set x 1\"", param("normalscript"), "set x 1" },
    };
    // Each case loads into a fresh manager so an earlier case's fields cannot carry over; the
    // attribute text is printed with any failure to name the case.
    for (const Case& c : cases) {
        LevelsManager fresh;
        ASSERT_TRUE(
            fresh.Load(Write("one.xml", std::string("<level><sublevel ") + c.attributes + " /></level>")))
            << c.attributes;
        const Sublevel* sublevel = fresh.GetSublevel(0, 0);
        ASSERT_NE(sublevel, nullptr) << c.attributes;
        EXPECT_EQ(c.field(*sublevel), c.expected) << c.attributes;
    }
}

TEST_F(LevelsParserTest, TheSublevelNameIsKeptAsWrittenAndNotLocalised)
{
    AddLocalizedStrings("levels_test_reef=Localised\n");
    // Unlike a level's name, the sublevel's name stays the raw key even though a localized string
    // exists for it.
    const Sublevel* sublevel = LoadSublevel("name=\"levels_test_reef\"/>");
    ASSERT_NE(sublevel, nullptr);
    EXPECT_EQ(sublevel->mName, u"levels_test_reef");
}

TEST_F(LevelsParserTest, AScriptGroupReplacesAnEarlierOneOfTheSameName)
{
    // Group names match case-insensitively and are stored under the lower-cased "normal". The
    // second element replaces the whole group, so init and lostlife are gone; the name keeps the
    // later spelling, and the script key "NewGame" is lower-cased to "newgame".
    ASSERT_TRUE(LoadText("<script name=\"Normal\" init=\"a\" lostlife=\"b\"/>\n"
                         "<script name=\"NORMAL\" NewGame=\"c\"/>\n"));
    ASSERT_EQ(levels.mScriptGroups.size(), 1u);
    const LevelsManager::ScriptGroup& group = levels.mScriptGroups.at("normal");
    EXPECT_EQ(group.mName, "NORMAL");
    EXPECT_EQ(group.mScripts, (std::map<std::string, std::string> { { "newgame", "c" } }));
}

TEST_F(LevelsParserTest, WhatAScriptElementHoldsIsReadAsTopLevel)
{
    // The script's own attributes form the group, while the level and the table inside it are
    // registered as if written at the top level.
    ASSERT_TRUE(LoadText("<script name=\"globals\" appstart=\"x\">\n"
                         "  <level><sublevel waves=\"2\"/></level>\n"
                         "  <shellstore price=\"4\"/>\n"
                         "</script>\n"));
    EXPECT_EQ(levels.GetWaveCount(0, 0), 2);
    EXPECT_NE(levels.GetTable(u"shellstore"), nullptr);
    EXPECT_EQ(levels.GetScript("globals", "appstart"), "x");
}

TEST_F(LevelsParserTest, TablesKeepTheirNameAndAttributesAsWritten)
{
    // Names, keys and values are kept as written, spaces and empty values included. A second
    // shellstore replaces the first whole, so "a" is gone and only "b" remains.
    ASSERT_TRUE(LoadText("<MegaEnemies Normal=\" Tank, Jet \" hard=\"\" />\n"
                         "<shellstore a=\"1\"/>\n<shellstore b=\"2\"></shellstore>\n"));
    ASSERT_NE(levels.GetTable(u"MegaEnemies"), nullptr);
    EXPECT_EQ(*levels.GetTable(u"MegaEnemies"),
        (std::map<std::u16string, std::u16string> { { u"Normal", u" Tank, Jet " }, { u"hard", u"" } }));
    ASSERT_NE(levels.GetTable(u"shellstore"), nullptr);
    EXPECT_EQ(*levels.GetTable(u"shellstore"), (std::map<std::u16string, std::u16string> { { u"b", u"2" } }));
}

// An empty last value written right before "/>" closes its element, inside a
// sublevel and at the top level alike, so nothing after it is lost.
TEST_F(LevelsParserTest, EmptyLastValuesBeforeTheClosingSlashLoseNoLevel)
{
    ASSERT_TRUE(LoadText("<level><sublevel waves=\"2\"><layer frequency=\"\"/><enemychoices enemies=\"\"/>"
                         "</sublevel><sublevel waves=\"3\"/></level>\n"
                         "<gigaenemies a=\"\"/>\n"
                         "<level><sublevel/></level>\n<level><sublevel/></level>\n"));
    EXPECT_EQ(levels.GetErrorText(), u"");
    ASSERT_EQ(levels.mLevels.size(), 3u);
    // Wave count 3 for the second sublevel shows that the empty values before "/>" swallowed
    // nothing after them.
    EXPECT_EQ(levels.GetWaveCount(0, 1), 3);
    ASSERT_NE(levels.GetTable(u"gigaenemies"), nullptr);
    EXPECT_EQ(*levels.GetTable(u"gigaenemies"), (std::map<std::u16string, std::u16string> { { u"a", u"" } }));
}

// Each load's result, first error and levels kept, for the ways a file can
// be wrong. "%s" in an expected text stands for the levels file's path.
TEST_F(LevelsParserTest, Errors)
{
    // levelsKept is the size of mLevels after the load, so it counts whole levels that survived
    // the error.
    struct Case {
        const char* name;
        std::string file;
        bool result;
        std::string error;
        size_t levelsKept;
    };
    // The path lies in the fixture's folder but is never written, so opening it fails.
    const std::string missing = folder.File("missing.xml");
    // Outcomes to note: an include error has no line or file; a table holding content or text
    // fails with an empty error text; text directly inside a level drops that level; input that
    // ends inside a level still loads true and drops only that unfinished level.
    const Case cases[] = {
        { "a missing include names the file, without line or file",
            "<level>\n<sublevel waves=\"2\" include=\"" + missing
                + "\"><enemy name=\"a\"/></sublevel>\n<sublevel/>\n</level>\n<level><sublevel/></level>\n",
            false, "Invalid include filename '" + missing + "'", 2 },
        { "text inside a sublevel",
            "<level>\n<sublevel><enemy name=\"a\"/>  bad  words</sublevel>\n</level>\n", false,
            "Element Not Expected 'bad words' on Line 2 in File '%s'", 1 },
        { "a table element with content fails without an error text",
            "<level><sublevel/></level>\n<gigaenemies "
            "normal=\"a\"><x/></gigaenemies>\n<level><sublevel/></level>\n",
            false, "", 1 },
        { "a table element with text fails without an error text", "<shellstore a=\"1\">text</shellstore>\n",
            false, "", 0 },
        { "text at the top level", "<level><sublevel/></level>\n\nstray\n<level><sublevel/></level>\n", false,
            "Element Not Expected 'stray' on Line 4 in File '%s'", 1 },
        { "text directly inside a level drops the level", "<level><sublevel/>\nloose\n</level>\n", false,
            "Element Not Expected 'loose' on Line 3 in File '%s'", 0 },
        { "an element other than a sublevel inside a level",
            "<level><sublevel/>\n<Boss name=\"x\"/>\n</level>\n", false,
            "Invalid Section 'Boss' on Line 2 in File '%s'", 0 },
        { "an XML error keeps the levels read before it",
            "<level><sublevel/></level>\n<level>\n<sublevel>\n</level>\n", false,
            "End 'level' Doesn't Match Start 'sublevel' on Line 4 in File '%s'", 1 },
        { "the end of input inside a level drops it without an error",
            "<level><sublevel/></level><level><sublevel/>", true, "", 1 },
        { "only the first error is recorded",
            "<level><sublevel include=\"" + missing + "\"/>\n<boss/>\n</level>\n", false,
            "Invalid include filename '" + missing + "'", 0 },
    };
    for (const Case& c : cases) {
        LevelsManager fresh;
        const std::string path = Write("bad.xml", c.file);
        EXPECT_EQ(fresh.Load(path), c.result) << c.name;
        std::string error = c.error;
        // Only the first "%s" is replaced, by the path of the file written for this case.
        const size_t mark = error.find("%s");
        if (mark != std::string::npos)
            error.replace(mark, 2, path);
        // The error text is wide, so the expected text goes through StringToWString before
        // comparing.
        EXPECT_EQ(fresh.GetErrorText(), StringToWString(error)) << c.name;
        EXPECT_EQ(fresh.mLevels.size(), c.levelsKept) << c.name;
    }
}

TEST_F(LevelsParserTest, AMissingLevelsFileGivesTheReadersErrorWithoutContext)
{
    const std::string path = folder.File("absent.xml");
    // The error is the reader's own message with the path, without the line and file context of
    // parse errors; mFileName is still recorded.
    EXPECT_FALSE(levels.Load(path));
    EXPECT_EQ(levels.GetErrorText(), u"Unable to open file " + StringToWString(path));
    EXPECT_TRUE(levels.mLevels.empty());
    EXPECT_EQ(levels.mFileName, path);
}

TEST_F(LevelsParserTest, AMissingIncludeStillAppendsTheSublevelWithWhatElseItHolds)
{
    const std::string missing = folder.File("missing.xml");
    const std::string present = Write("present.xml", "<enemy name=\"b\"/>");
    // The include list is comma-separated; the missing first file fails the load, yet the present
    // second file is still read and the sublevel is appended.
    EXPECT_FALSE(LoadText("<level><sublevel include=\"" + missing + "," + present
        + "\"><enemy name=\"a\"/></sublevel></level>"));
    const Sublevel* sublevel = levels.GetSublevel(0, 0);
    ASSERT_NE(sublevel, nullptr);
    ASSERT_EQ(sublevel->mEnemies.size(), 2u);
    // The enemy written inline comes first, then the one from the included file.
    EXPECT_EQ(sublevel->mEnemies[0].mName, "a");
    EXPECT_EQ(sublevel->mEnemies[1].mName, "b");
}

// The sublevel is kept with what came before the text; the level's reading
// goes on after it, so the sublevel's end tag ends the level and what follows
// stands at the top level.
TEST_F(LevelsParserTest, TextInsideASublevelEndsItsContent)
{
    EXPECT_FALSE(LoadText("<level>\n<sublevel waves=\"2\"><enemy name=\"a\"/>oops</sublevel>"
                          "<sublevel waves=\"4\"/>\n</level>\n"));
    ASSERT_EQ(levels.GetSublevelCount(0), 1);
    const Sublevel* sublevel = levels.GetSublevel(0, 0);
    ASSERT_EQ(sublevel->mEnemies.size(), 1u);
    EXPECT_EQ(sublevel->mEnemies[0].mName, "a");
    // After the text, the sublevel's end tag closed the level, so the next "<sublevel waves=4/>"
    // was read at the top level as a table named "sublevel".
    EXPECT_NE(levels.GetTable(u"sublevel"), nullptr);

    LevelsManager fresh;
    // When the text is followed by another element inside the only sublevel, no level is kept at
    // all.
    EXPECT_FALSE(fresh.Load(Write("more.xml",
        "<level><sublevel><enemy name=\"a\"/>oops<enemy name=\"b\"/>"
        "</sublevel></level>")));
    // Only the first 24 characters are compared: the message's start and the opening of the
    // offending text.
    EXPECT_EQ(fresh.GetErrorText().substr(0, 24), u"Element Not Expected 'oo");
    EXPECT_TRUE(fresh.mLevels.empty());
}

TEST_F(LevelsParserTest, IncludedFilesAddTheirElementsToTheSublevel)
{
    const std::string first = Write("first.xml", "<enemy name=\"B\"/>\n<layer name=\"sky\"/>\n");
    const std::string second = Write("second.xml", "<decorations images=\"rock\"/><enemy name=\"C\"/>");
    // Empty entries from leading, doubled and trailing commas are skipped; the inline enemy comes
    // first, then each file's elements in list order.
    ASSERT_TRUE(LoadText("<level><sublevel include=\"," + first + ",," + second
        + ",\"><enemy name=\"A\"/></sublevel><sublevel waves=\"1\"/></level>"));
    const Sublevel* sublevel = levels.GetSublevel(0, 0);
    ASSERT_NE(sublevel, nullptr);
    ASSERT_EQ(sublevel->mEnemies.size(), 3u);
    // Enemy names are lower-cased: "A", "B" and "C" are stored as "a", "b" and "c".
    EXPECT_EQ(sublevel->mEnemies[0].mName, "a");
    EXPECT_EQ(sublevel->mEnemies[1].mName, "b");
    EXPECT_EQ(sublevel->mEnemies[2].mName, "c");
    ASSERT_EQ(sublevel->mLayers.size(), 1u);
    EXPECT_EQ(sublevel->mDecorations.size(), 1u);
    // The include attribute is consumed and not kept among the sublevel's other attributes.
    EXPECT_EQ(sublevel->mAttributes.count("include"), 0u);
    EXPECT_EQ(levels.GetWaveCount(0, 1), 1);
    // The whole list is one entry among the files watched for changes.
    EXPECT_EQ(levels.mFileTimes.count("," + first + ",," + second + ","), 1u);
}

// Text in an included file is reported with that file's line and name; an
// XML error there is not reported.
TEST_F(LevelsParserTest, ErrorsInsideAnIncludedFile)
{
    const std::string texty = Write("texty.xml", "<enemy name=\"a\"/>\n\nhello\n<enemy name=\"b\"/>");
    EXPECT_FALSE(LoadText("<level><sublevel include=\"" + texty + "\"/></level>"));
    EXPECT_EQ(levels.GetErrorText(),
        u"Element Not Expected 'hello' on Line 4 in File '" + StringToWString(texty) + u"'");

    // The mismatched end tag in the included file goes unreported, the load still succeeds, and
    // both the enemy and the opened layer are kept.
    const std::string broken = Write("broken.xml", "<enemy name=\"a\"/><layer></enemy>");
    LevelsManager fresh;
    EXPECT_TRUE(fresh.Load(Write("levels2.xml", "<level><sublevel include=\"" + broken + "\"/></level>")));
    ASSERT_NE(fresh.GetSublevel(0, 0), nullptr);
    EXPECT_EQ(fresh.GetSublevel(0, 0)->mEnemies.size(), 1u);
    EXPECT_EQ(fresh.GetSublevel(0, 0)->mLayers.size(), 1u);
}

} // namespace
