/*
 * Tests the game application built on the recording system fixture: what construction loads from
 * the packed archive, how the window size keeps the screen's shape, how the command line gives the
 * start level, the case-insensitive application parameters, profile choice per game type, and the
 * script runner. Most tests call Start first and then inspect fields of the application. The
 * script test resets game data, profile, screen queue, award and parameters before each case, so
 * each case's outcome is measured from the same state. ScriptOutcome turns each case's compact
 * outcome lines into the values the test checks.
 */
#include "src/gameapp.h"

#include "appframework/pakinterface.h"
#include "appframework/pathutil.h"
#include "appframework/stringtable.h"
#include "gameapp_fixture.h"
#include "src/gameobjectmanager.h"
#include "src/levelsmanager.h"
#include "src/parmstore.h"
#include "src/playerprofile.h"
#include "src/scriptreader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameApp;

// ---------------------------------------------------------------------------
// Construction

TEST_F(GameAppTest, ConstructionLoadsTheGameDataAndMakesOneProfilePerScriptGroup)
{
    Start();

    EXPECT_EQ(AppLib::gGameApp, app.get());
    // Construction makes the data archive the only source for reads, and the data folder comes
    // back with a trailing backslash.
    EXPECT_EQ(Pak::GetPakInterface()->GetDefaultSource(), Pak::SOURCE_ARCHIVE_ONLY);
    EXPECT_EQ(GetAppDataDir(), fakes.system.dataFolder + "\\");
    ASSERT_NE(AppLib::GameObjectManager::Get(), nullptr);

    bool cutscenes = true;
    EXPECT_TRUE(app->mParmStore->GetBoolParm("Game", "Cutscenes", &cutscenes));
    EXPECT_FALSE(cutscenes);
    EXPECT_EQ(GetLocalizedString("gameapp_test_title"), u"Krelstorm Test");
    ASSERT_EQ(app->mLevelsManager->mLevels.size(), 1u);
    EXPECT_EQ(app->mLevelsManager->GetWaveCount(0, 0), 5);

    // The start-up script ran, its "set" on a profile of its own, which the
    // reset of the game data then replaced.
    EXPECT_EQ(app->GetAppParm("started"), "yes");
    for (const auto& [name, profile] : app->mProfiles)
        EXPECT_EQ(profile->GetString("appstartran", "none"), "none") << name;

    std::set<std::string> names;
    for (const auto& [name, profile] : app->mProfiles) {
        names.insert(name);
        EXPECT_EQ(profile->GetProfileName(), name);
    }
    EXPECT_EQ(names, (std::set<std::string> { "globals", "normal", "hard" }));
    EXPECT_EQ(app->mProfiles.at("normal")->GetInt("lives", 0), 3);
    EXPECT_EQ(app->mProfiles.at("hard")->GetInt("lives", 0), 1);
    EXPECT_EQ(app->mProfiles.at("hard")->GetInt("speed", 0), 2);
    // Without a save the last group's profile is current.
    EXPECT_EQ(app->mProfile, app->mProfiles.at(app->mLevelsManager->GetScriptGroupName(2)).get());
    EXPECT_TRUE(fakes.system.shown.empty());
}

TEST_F(GameAppTest, ConstructionNamesTheProductAndItsBuild)
{
    Start();

    EXPECT_EQ(fakes.system.GetRegistryKey(), "Krelstorm");
    // The date and the time apart, as a reader expects them.
    const std::string build = fakes.system.GetBuildString();
    EXPECT_TRUE(std::regex_match(
        build, std::regex("build [A-Z][a-z]{2} [ 123][0-9] [0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}")))
        << build;
}

TEST_F(GameAppTest, TheWindowKeepsTheScreensShapeWhateverTheSettingsSay)
{
    const std::string archive = PackArchive();
    // Each case gives settings text and the window size and mode expected from it, on a 1366 x 768
    // screen.
    const struct {
        const char* settings; // null: no settings file
        int width;
        int height;
        bool windowed;
    } cases[] = {
        { nullptr, 1366, 768, true },
        { "WIDTH=1000\r\n", 1000, 562, true },
        { "WIDTH=1000\r\nHEIGHT=1000\r\n", 1000, 562, true },
        { "WINDOWED=0\r\n", 1366, 768, false },
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings ? c.settings : "no settings");
        // A system manager of its own keeps no settings of an earlier run.
        RecordingSystemOnFakes own;
        own.system.dataFolder = folder.File("data" + std::to_string(++run));
        if (c.settings)
            folder.Write("data" + std::to_string(run) + "/settings.txt", c.settings);
        // WIDTH=1000 gives a height of 1000 * 768 / 1366 = 562.2, kept as 562. A HEIGHT of 1000 is
        // overridden so the window keeps the screen's shape.
        GameApp constructed(own.system, archive);

        EXPECT_EQ(own.system.GetScreenWidth(), 1366);
        EXPECT_EQ(own.system.GetScreenHeight(), 768);
        int x = 0, y = 0, width = 0, height = 0;
        own.system.GetWindowRect(x, y, width, height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(own.system.IsWindowed(), c.windowed);
    }
}

TEST_F(GameAppTest, TheCommandLineGivesOnlyTheStartLevel)
{
    Start();
    const struct {
        const char* line;
        int level;
        int sublevel;
    } cases[] = {
        { "level=3b", 3, 1 },
        { "level=3A", 3, 0 },
        { "level=12c", 12, 2 },
        { "level=3-", 3, '-' - 'a' },
        { "level=", -1, -1 },
        { "-crash", -1, -1 },
        { "-changedir=/nowhere level", -1, -1 },
    };
    // The sublevel letter counts from 'a' whatever its case ("3b" gives 1, "3A" gives 0). Any
    // other character is used as is: '-' - 'a' = 45 - 97 = -52. Without a level value, the start
    // fields stay -1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        app->mStartLevel = -1;
        app->mStartSublevel = -1;
        app->ParseCmdLineString(c.line);
        EXPECT_EQ(app->mStartLevel, c.level);
        EXPECT_EQ(app->mStartSublevel, c.sublevel);
    }
}

TEST_F(GameAppTest, TheApplicationsParametersIgnoreLetterCase)
{
    Start();
    app->SetAppParm("Volume", "7");
    EXPECT_EQ(app->GetAppParm("VOLUME"), "7");
    EXPECT_EQ(app->GetAppParmInt("volume"), 7);
    // Reading a missing name answers 0, and the next check shows that the read leaves an entry for
    // that name in mAppParms.
    EXPECT_EQ(app->GetAppParmInt("never"), 0);
    EXPECT_EQ(app->mAppParms.count("never"), 1u);
}

TEST_F(GameAppTest, EveryGameTypePlaysOnTheNormalProfile)
{
    Start();
    const struct {
        const char* type;
        const char* gameType;
    } cases[] = { { "HARD", "hard" }, { "endless", "endless" }, { "", "" } };
    // The type is stored in lower case, and whatever it is, the normal profile becomes current.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        app->mProfile = app->mProfiles.at("hard").get();
        app->SetGameProfile(c.type);
        EXPECT_EQ(app->mGameType, c.gameType);
        EXPECT_EQ(app->mProfile, app->mProfiles.at("normal").get());
    }
    EXPECT_EQ(GameApp::GetGameTypeName(0), "adventure");
    EXPECT_EQ(GameApp::GetGameTypeName(3), "endless");
    EXPECT_EQ(GameApp::GetGameTypeName(4), "");
    EXPECT_EQ(GameApp::GetGameTypeName(-1), "");

    // Without a normal profile, the failure is shown as a message and the current profile stays as
    // it was.
    app->mProfiles.erase("normal");
    app->mProfile = app->mProfiles.at("hard").get();
    app->SetGameProfile("normal");
    EXPECT_EQ(
        fakes.system.shown, (std::vector<std::string> { "Unable to set game profile to type 'normal'" }));
    EXPECT_EQ(app->mProfile, app->mProfiles.at("hard").get());
}

// ---------------------------------------------------------------------------
// The script runner

// What a script left behind, each line "what=value":
//   ".key=v" the current profile ("normal") holds v under key (empty: none),
//   "hard.key=v" the same in the profile named hard,
//   "message=text" a message shown (all of them, in order),
//   "queue=n" a screen id queued (all of them, in order),
//   "award=name", "title=text" the award request (empty unless given),
//   "appparm=name:v" the application parameter name holds v.
struct ScriptOutcome {
    std::vector<std::pair<std::string, std::string>> values; // "profile.key", value
    std::vector<std::string> messages;
    std::vector<int> queue;
    std::string awardName;
    std::string awardTitle;
    std::vector<std::pair<std::string, std::string>> appParms;

    explicit ScriptOutcome(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines) {
            // Each line splits at its first '=', so a value may itself hold '=' or a newline.
            const size_t equals = line.find('=');
            const std::string what = line.substr(0, equals);
            const std::string value = line.substr(equals + 1);
            if (what == "message")
                messages.push_back(value);
            else if (what == "queue")
                queue.push_back(std::stoi(value));
            else if (what == "award")
                awardName = value;
            else if (what == "title")
                awardTitle = value;
            else if (what == "appparm")
                appParms.emplace_back(value.substr(0, value.find(':')), value.substr(value.find(':') + 1));
            else
                values.emplace_back(what, value);
        }
    }
};

TEST_F(GameAppTest, ScriptStatementsAndCommands)
{
    Start();
    // The cases show that only ';' separates statements, while spaces and '=' separate words. A
    // dotted word names a profile and key. A bare word on the right of set is read from the
    // current profile. A "min a b" value takes the smaller. "SET", unknown commands and calls
    // without a group do nothing, and an award queues screen 11.
    const struct {
        const char* script;
        std::vector<std::string> outcome;
    } cases[] = {
        { "set a 1;;  ; set b 2 ;", { ".a=1", ".b=2" } },
        { " ; \t\n ; ", { ".lives=3" } },
        { "set a 1\nset b 2", { ".a=1\nset", ".b=" } },
        { "set name=Krel", { ".name=Krel" } },
        { "set tab\tkey 1", { ".tab\tkey=1" } },
        { "set speed 1.5", { ".speed=5", "message=Invalid profile name '1' in script 'set speed 1.5" } },
        { "set nosuch.k v", { ".k=v", "message=Invalid profile name 'nosuch' in script 'set nosuch.k v" } },
        { "set x min 4 lives", { ".x=3" } },
        { "set lives 9; set x min 4 lives", { ".x=4" } },
        { "set x min -2 abc", { ".x=-2" } },
        { "set x min 4", { ".x=min" } },
        { "set lives", { ".lives=3" } },
        { "SET lives 9", { ".lives=3" } },
        { "set hard.lives normal.lives", { "hard.lives=3", ".lives=3" } },
        { "set hard.copy lives", { "hard.copy=3" } },
        { "set copy hard.lives", { ".copy=1" } },
        { "setappparm Volume 5", { "appparm=volume:5" } },
        { "setappparm volume", { "appparm=volume:" } },
        { "setappparm x lives", { "appparm=x:lives" } },
        { "award pearl", { "award=pearl", "queue=11" } },
        { "award", {} },
        { "award pearl title Big; award shell", { "award=shell", "title=Big", "queue=11", "queue=11" } },
        { "award pearl title", { "award=pearl", "queue=11" } },
        { "call globals.setter", { ".fromcall=yes" } },
        { "call normal.chain", { ".fromcall=yes" } },
        { "call setter", { ".fromcall=" } },
        { "call nosuch.setter; call globals.nosuch", { ".fromcall=" } },
        { "unknown a b; set after 1", { ".after=1" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const ScriptOutcome expected(c.outcome);
        // State any case may change is reset first, so each case starts from the normal profile
        // with its lives of 3, an empty queue and no award or parameters.
        app->ResetGameData();
        app->SetGameProfile("normal");
        app->mScreenQueue.clear();
        app->mAwardName.clear();
        app->mAwardTitle.clear();
        app->mAppParms.clear();
        fakes.system.shown.clear();

        app->RunScript(c.script, nullptr);

        for (const auto& [where, value] : expected.values) {
            const std::string profileName = where.substr(0, where.find('.'));
            // An empty profile part, as in ".a", means the current profile.
            const PlayerProfile* profile
                = profileName.empty() ? app->mProfile : app->mProfiles.at(profileName).get();
            EXPECT_EQ(profile->GetString(where.substr(where.find('.') + 1), ""), value) << where;
        }
        EXPECT_EQ(fakes.system.shown, expected.messages);
        EXPECT_EQ(app->mScreenQueue, expected.queue);
        EXPECT_EQ(app->mAwardName, expected.awardName);
        EXPECT_EQ(app->mAwardTitle, expected.awardTitle);
        for (const auto& [name, value] : expected.appParms)
            EXPECT_EQ(app->GetAppParm(name), value) << name;
    }
}

TEST_F(GameAppTest, AScriptThatCallsItselfStopsAtTheDepthLimit)
{
    Start();
    fakes.system.logged.clear();

    // globals.self calls itself. The runner logs one message when the nesting reaches 33 and then
    // goes on with the rest of the outer script.
    app->RunScript("call globals.self; set after 1", nullptr);

    ASSERT_EQ(fakes.system.logged.size(), 1u);
    EXPECT_NE(fakes.system.logged[0].find("'call globals.self' is nested 33 scripts deep"), std::string::npos)
        << fakes.system.logged[0];
    EXPECT_EQ(app->mProfile->GetString("after", ""), "1");
}

// Takes "set" and notes every statement it sees.
class NotingListener final : public AppLib::ScriptEngine::Listener {
public:
    bool HandleScriptCommand(std::vector<std::string>& words) override
    {
        std::string statement;
        for (const std::string& word : words)
            statement += (statement.empty() ? "" : " ") + word;
        seen.push_back(statement);
        // Returning true for lowercase "set" tells the runner the statement is handled, so the
        // runner does not run it itself.
        return words[0] == "set";
    }
    std::vector<std::string> seen;
};

TEST_F(GameAppTest, TheListenerSeesTheScriptsOwnStatementsFirst)
{
    Start();
    app->SetGameProfile("normal");
    NotingListener listener;

    app->RunScript("set a 1; SET b 2; call normal.chain", &listener);

    EXPECT_EQ(listener.seen, (std::vector<std::string> { "set a 1", "SET b 2", "call normal.chain" }));
    // The listener took "set a 1", so nothing was stored. "SET b 2" is not a command to the runner
    // either.
    EXPECT_EQ(app->mProfile->GetString("a", ""), "");
    // The called scripts run without the listener.
    EXPECT_EQ(app->mProfile->GetString("fromcall", ""), "yes");
}

} // namespace
