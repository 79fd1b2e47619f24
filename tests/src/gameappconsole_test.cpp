/*
 * Tests the game application's console commands on a world built from generated level data holding
 * twelve sublevels. The fixture gives the app three legs and two buddies. `Run` passes a split
 * command line to `HandleCommand` and returns only the console lines added after the call began.
 * The main test runs a table of steps in order on one world, so each step's expectations depend on
 * the steps before it. Other tests cover the help text, routing through the console's listener,
 * the leak dumps and profile erasing.
 */
#include "flow_fixture.h"

#include "appframework/animlib/anim.h"
#include "appframework/textutil.h"
#include "src/iteminfo.h"
#include "support/anim_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

// Three levels of four sublevels each, played by the test mode; each
// sublevel awards an item named after it ("award1a" ...).
std::string ConsoleLevels()
{
    // The script line comes first, then the levels. For level '1' and sublevel 'a' the loop emits
    // a sublevel named "1a" that plays FlowTestGame and awards "award1a".
    std::string levels = "<script name=\"normal\" />\n";
    for (const char level : { '1', '2', '3' }) {
        levels += "<level name=\"level" + std::string(1, level) + "\">\n";
        for (const char sublevel : { 'a', 'b', 'c', 'd' }) {
            // The level digit followed by the sublevel letter, for example "2b".
            const std::string name = std::string(1, level) + sublevel;
            levels += "  <sublevel name=\"" + name + "\" game=\"FlowTestGame\">\n" + "    <award name=\"award"
                + name + "\" />\n  </sublevel>\n";
        }
        levels += "</level>\n";
    }
    return levels;
}

// Only the type and name are set; every other field keeps the `ItemInfo` default.
AppLib::ItemInfo Item(int type, const std::string& name)
{
    AppLib::ItemInfo item;
    item.mType = type;
    item.mName = name;
    return item;
}

// The words of a command line, split at single blanks.
std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    SplitString(line, words, " ");
    return words;
}

// The console commands over a world of the console levels, with the legs
// ClawLeg, TestHelmet and FinLeg and the buddies BuddyBird and BuddyFish.
class ConsoleTest : public ::testing::Test {
protected:
    ConsoleTest()
        : world(ConsoleLevels())
        , app(world.App())
    {
        // The order ClawLeg, TestHelmet, FinLeg is the order the bare "unlock" command lists
        // unlocked legs in the steps below.
        app.mLegs = { Item(AppLib::ItemInfo::TYPE_LIMB, "ClawLeg"),
            Item(AppLib::ItemInfo::TYPE_HELMET, "TestHelmet"), Item(AppLib::ItemInfo::TYPE_LIMB, "FinLeg") };
        // The buddies are in `mItems`, not `mLegs`; "unlock buddies" is expected to make both of
        // them owned.
        app.mItems = { Item(AppLib::ItemInfo::TYPE_BUDDY, "BuddyBird"),
            Item(AppLib::ItemInfo::TYPE_BUDDY, "BuddyFish") };
    }

    PlayerProfile& Profile() { return *app.mProfile; }
    // Runs the command; the lines it printed.
    std::vector<std::string> Run(const std::string& line, bool& handled)
    {
        // The output count taken before the command is where that command's lines begin in
        // `ConsoleLines()`, so earlier output is skipped.
        const size_t before = world.console->mOutputLines.size();
        handled = app.HandleCommand(Words(line));
        const std::vector<std::string> lines = world.ConsoleLines();
        std::vector<std::string> printed;
        // The playing field reports its focus and pausing there too; only
        // the command's own lines count.
        std::copy_if(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end(),
            std::back_inserter(printed), [](const std::string& printedLine) {
                // `rfind(prefix, 0) != 0` is true when the line does not start with the prefix.
                return printedLine.rfind("Board:: ", 0) != 0 && printedLine.rfind("Pause = ", 0) != 0;
            });
        return printed;
    }
    bool LevelIs(int level, int sublevel)
    {
        // Both numbers are zero-based: the level code "2B" is `LevelIs(1, 1)`.
        return Profile().GetLevelNum() == level && Profile().GetSublevelNum() == sublevel;
    }

    // `world` is declared before `app`, so it is built first; `app` is bound to the world's app in
    // the initializer list and must not outlive it.
    FlowWorld world;
    AppLib::GameApp& app;
};

// One command, what it prints and what holds afterwards. The steps run in
// order on one world: each sees what the ones before did.
struct ConsoleStep {
    // The command line exactly as typed. It is split by `Words` before it reaches `HandleCommand`.
    const char* line;
    // The expected return of `HandleCommand`: false means the command was not the app's.
    bool handled;
    // The exact lines expected to be printed, after the board and pause lines are filtered out.
    std::vector<std::string> printed;
    // An optional check run after the command; a null value means there is nothing more to check.
    std::function<bool()> holds;
};

TEST_F(ConsoleTest, TheCommandsActOnTheCurrentProfile)
{
    // FinLeg is a starting store item. The steps show it is still locked at first and becomes
    // unlocked after "unlock none".
    Profile().SetList("startingstoreitems", { "FinLeg" });
    const std::vector<std::string> medals
        = { "medal_bees", "medal_chickens", "medal_sawsharks", "medal_limbs", "medal_reveals",
              "medal_pufferhits", "medal_turtleblocks", "medal_hard", "medal_endlessoceanmaster" };
    std::vector<std::string> medalLines;
    for (const std::string& medal : medals)
        medalLines.push_back(medal + ":  " + (medal == "medal_bees" ? "UNLOCKED   " : ""));
    // One step's check records this count and the next step compares against it, which shows a
    // second "unlock buddies" unlocks nothing new.
    size_t unlockedItems = 0;
    // Starting the game prints the wave it starts on.
    const std::vector<std::string> kGameStarted = { "SetWaveNum 0" };

    // The lambdas capture by reference, so each check sees the profile and app as they stand after
    // its own command.
    const ConsoleStep steps[] = {
        // Cheat keys: the command is compared exactly, the argument ignoring
        // case.
        { "CHEATKEYS on", false, {}, [&] { return !app.mDebugKeys; } },
        { "cheatkeys", true, { "cheatkeys are OFF" }, nullptr },
        { "cheatkeys ON", true, {}, [&] { return app.mDebugKeys; } },
        { "cheatkeys", true, { "cheatkeys are ON" }, nullptr },
        { "cheatkeys maybe", true, { "usage: cheatkeys [on|off]" }, [&] { return app.mDebugKeys; } },
        { "cheatkeys off", true, {}, [&] { return !app.mDebugKeys; } },

        // The debug views: set as the pause menu's switch sets them, and
        // kept in the profile.
        { "drawdebug", true, { "drawdebug is OFF" }, nullptr },
        { "drawdebug On", true, {},
            [&] { return app.mDrawDebug && Profile().GetBool("Draw debug", false); } },
        { "drawdebug", true, { "drawdebug is ON" }, nullptr },
        { "drawdebug 1", true, { "usage: drawdebug [on|off]" }, [&] { return app.mDrawDebug; } },
        { "drawdebug off", true, {},
            [&] { return !app.mDrawDebug && !Profile().GetBool("Draw debug", true); } },

        // Unlocking legs, buddies and medals.
        { "unlock", true, { "unlocked:" }, nullptr },
        { "unlock none", true, {}, [&] { return Profile().IsItemUnlocked("FinLeg"); } },
        { "unlock clawleg", true, {}, [&] { return Profile().IsItemUnlocked("ClawLeg"); } },
        { "unlock", true, { "unlocked:", "  ClawLeg", "  FinLeg" }, nullptr },
        { "unlock nosuchleg", true, { "unknown item name 'nosuchleg' to unlock" }, nullptr },
        { "unlock all", true, {}, [&] { return Profile().IsItemUnlocked("TestHelmet"); } },
        { "unlock", true, { "unlocked:", "  ClawLeg", "  TestHelmet", "  FinLeg" }, nullptr },
        { "unlock buddies", true, {},
            [&] {
                // This records the count for the following duplicate "unlock buddies" step.
                unlockedItems = Profile().GetUnlockedItems().size();
                return Profile().IsBuddyOwned("BuddyBird") && Profile().IsBuddyOwned("BuddyFish")
                    && Profile().IsItemUnlocked("BuddyFish");
            } },
        { "unlock buddies", true, {}, [&] { return Profile().GetUnlockedItems().size() == unlockedItems; } },
        { "unlock medal_nosuch", true, {}, nullptr },
        { "unlock medal_Bees", true, {}, [&] { return !Profile().IsMedalAchieved("medal_bees"); } },
        { "unlock medal_bees", true, { "Medal unlocked" },
            [&] { return Profile().IsMedalAchieved("medal_bees"); } },
        { "unlock medal_bees", true, { "Medal is already unlocked" }, nullptr },
        { "medals", true, medalLines, nullptr },

        // Profile values, taken literally.
        { "set lives", true, {}, [&] { return Profile().GetString("lives", "none") == "none"; } },
        { "set lives 7 more", true, {}, [&] { return Profile().GetString("lives", "") == "7"; } },
        { "set profile.lives 8", true, {}, [&] { return Profile().GetString("profile.lives", "") == "8"; } },

        // Levels: shown as a code, set inside the levels data, the game
        // started there and paused.
        { "level", true, { " 1A\n" }, nullptr },
        { "level 2-b", true, kGameStarted,
            [&] {
                // Setting "2-b" moves the profile to (1, 1) and unlocks the awards of every
                // earlier sublevel, up to award2a, but not award2b itself. The later steps expect
                // "9z" to land on (2, 3), "1" on (0, 0), "3C" on (2, 2) and "x" on (2, 0).
                return LevelIs(1, 1) && app.mBoard && app.mBoard->IsPaused()
                    && Profile().IsItemUnlocked("award1d") && Profile().IsItemUnlocked("award2a")
                    && !Profile().IsItemUnlocked("award2b");
            } },
        { "level", true, { " 2B\n" }, nullptr },
        { "level 9z", true, kGameStarted, [&] { return LevelIs(2, 3); } },
        { "level 1", true, kGameStarted,
            [&] { return LevelIs(0, 0) && app.mBoard && app.mBoard->IsPaused(); } },
        { "level 3C", true, kGameStarted, [&] { return LevelIs(2, 2); } },
        { "level x", true, kGameStarted, [&] { return LevelIs(2, 0); } },

        { "nosuchcommand", false, {}, nullptr },
    };
    for (const ConsoleStep& step : steps) {
        // A failure message names the command line, so a failing step can be told apart.
        SCOPED_TRACE(step.line);
        bool handled = false;
        EXPECT_EQ(Run(step.line, handled), step.printed);
        EXPECT_EQ(handled, step.handled);
        // Steps with no `holds` check only the printed lines and the handled flag.
        if (step.holds) {
            EXPECT_TRUE(step.holds());
        }
    }
}

TEST_F(ConsoleTest, TheHelpListsTheCommandsInOrder)
{
    // No command runs here, so every console line comes from `PrintHelp`: thirteen lines in a
    // fixed order.
    app.PrintHelp();
    EXPECT_EQ(world.ConsoleLines(),
        std::vector<std::string>({ "cheatkeys <on|off> - returns cheatkey status or turns them on/off",
            "drawdebug [on|off] - returns debug drawing status or turns it on/off",
            "unlock [itemname] - unlocks item in the store or medal",
            "level [levelnum-sublevelletter] - returns levelnum or sets new level e.g. 1-a",
            "set <parmname> <value> - sets profile parm value", "medals - dumps medals status",
            "dumpleaks - dumps unfreed leaked mem info", "dumpgpuleaks - dumps unfreed GPU mem info",
            "dumpresleaks - dumps unfreed resource manager mem info",
            "dumpanimleaks- dumps unfreed anim info", "cleanres - cleans out unused resource manager mem",
            "eraseprofile - erases local profile", "erasecloudprofile - erases Steam profile file" }));
}

TEST_F(ConsoleTest, TheConsoleHandsTheGameItsCommands)
{
    // Registered as a listener, the app receives the commands the console executes. It is removed
    // at the end of the test.
    world.console->AddListener(&app, 0);
    const auto execute = [this](const std::u16string& line) {
        // The console takes its input as UTF-16 text in `mInputLine` before `ExecuteCommand` runs
        // it.
        world.console->mInputLine = line;
        world.console->ExecuteCommand();
    };
    // The command name is matched case-sensitively, so this line is reported as unknown and only
    // the next one turns the debug keys on.
    execute(u"CHEATKEYS on");
    execute(u"cheatkeys on");
    EXPECT_TRUE(app.mDebugKeys);
    execute(u"help");
    const std::vector<std::string> lines = world.ConsoleLines();
    // The expected lines are the unknown-command line, one further line and the thirteen help
    // lines, which start at index 2.
    ASSERT_EQ(lines.size(), 1u + 1u + 13u);
    EXPECT_EQ(lines[0], "Unknown command 'CHEATKEYS'");
    EXPECT_EQ(lines[2], "cheatkeys <on|off> - returns cheatkey status or turns them on/off");
    world.console->RemoveListener(&app);
}

TEST_F(ConsoleTest, TheDumpsReportWhatTheyHave)
{
    // The leak dump writes mem_leaks.txt into the working directory, so the test switches to a
    // temporary folder and restores the old directory straight after the command.
    const TempDir folder;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    bool handled = false;
    EXPECT_TRUE(Run("dumpleaks", handled).empty());
    std::filesystem::current_path(previous);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(std::filesystem::exists(folder.File("mem_leaks.txt")));

    // Each of these commands is expected to print nothing through the console and to report itself
    // handled.
    for (const char* command : { "dumpgpuleaks", "dumpresleaks", "cleanres", "dumpanimleaks" }) {
        EXPECT_TRUE(Run(command, handled).empty()) << command;
        EXPECT_TRUE(handled) << command;
    }

    // The application's animation cache lists its templates (here only
    // the test's: the world's heads-up counter and title anims leave it).
    for (const char* counter : { HudCounterAnims::kChest, HudCounterAnims::kBank, FlowWorld::kTitleAnim })
        HudCounterAnims::RemoveFrom(world, counter);
    // The anim is added with one frame and nothing referencing it, hence "0 refs" below.
    world.AddAnim("images/fish", MakeBakedTemplate(NumberedFrames(1)));
    // The app's anim manager is pointed at the world's manager only for this dump and cleared
    // afterwards.
    app.mAnimManager = world.anims.get();
    // An entry is two blanks, the template name, three blanks, the reference count and " refs"
    // with a newline.
    EXPECT_EQ(Run("dumpanimleaks", handled), std::vector<std::string>({ "  images/fish   0 refs\n" }));
    app.mAnimManager = nullptr;
}

TEST_F(ConsoleTest, ErasingTheProfileDeletesTheSaveFilesOnly)
{
    Profile().SetString("lives", "4");
    // Saving writes both the save file and a second file named after it with an "x" appended.
    ASSERT_TRUE(app.SaveGame());
    const std::string save = world.SaveFile();
    const std::string extended = save + "x";
    ASSERT_TRUE(std::filesystem::exists(save));
    ASSERT_TRUE(std::filesystem::exists(extended));

    bool handled = false;
    // Erasing the cloud profile prints nothing and leaves the local save in place.
    EXPECT_TRUE(Run("erasecloudprofile", handled).empty());

    EXPECT_TRUE(handled);
    EXPECT_TRUE(std::filesystem::exists(save)) << "the cloud copies only";

    EXPECT_TRUE(Run("eraseprofile", handled).empty());
    EXPECT_TRUE(handled);
    EXPECT_FALSE(std::filesystem::exists(save));
    EXPECT_FALSE(std::filesystem::exists(extended));
    // Erasing deletes both files on disk while the loaded profile keeps its values.
    EXPECT_EQ(Profile().GetString("lives", ""), "4") << "the profile in memory stays";
}

} // namespace
