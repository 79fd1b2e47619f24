/*
 * Checks which screens `GameApp::ScreenDone` queues, and which profile values it changes, when a
 * given screen finishes. For each row a fresh world gets the row's profile values and app flags,
 * `ShowFinished` puts the finished screen up, and `ScreenDone` receives that widget. The row's
 * queue and profile values are then compared. Focused tests follow the end of a run on the board,
 * a death with continues left, a new lap and the shell shop closing. A last test covers the game
 * rules script.
 */
#include "flow_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace TEST_FILE_SCOPE {

using namespace AppLib;

using Values = std::map<std::string, std::string>;

// The screen that finishes.
enum class Finished {
    Title,
    Death,
    LabStore,
    Board,
    PauseMenu,
    EnemyChooser,
    LevelMap,
    ShellShop,
    Credits,
    Compendium,
    Award,
    Lives,
    Medals,
};

// Maps each `Finished` value to the app's matching screen and shows it through the world. The
// title and the board have their own world helpers. The returned widget is the one handed to
// `ScreenDone`.
Widget* ShowFinished(FlowWorld& world, Finished finished)
{
    GameApp& app = world.App();
    switch (finished) {
    case Finished::Title:
        return world.ShowTitle();
    case Finished::Death:
        return world.Show(app.mDeathScreen);
    case Finished::LabStore:
        return world.Show(app.mStore);
    case Finished::Board:
        return world.ShowBoard();
    case Finished::PauseMenu:
        return world.Show(app.mPauseMenu);
    case Finished::EnemyChooser:
        return world.Show(app.mEnemyChooserScreen);
    case Finished::LevelMap:
        return world.Show(app.mLevelMap);
    case Finished::ShellShop:
        return world.Show(app.mShellStore);
    case Finished::Credits:
        return world.Show(app.mCreditsScreen);
    case Finished::Compendium:
        return world.Show(app.mCompendium);
    case Finished::Award:
        return world.Show(app.mAwardScreen);
    case Finished::Lives:
        return world.Show(app.mLivesScreen);
    case Finished::Medals:
        return world.Show(app.mMedalsScreen);
    }
    // This is reached only for a value that is not one of the enumerators.
    return nullptr;
}

Values With(Values values, const Values& more)
{
    // Values in `more` override those in `values`: `With(kRun, {{"money","0"}})` keeps every kRun
    // key but sets money to "0".
    for (const auto& [key, value] : more)
        values[key] = value;
    return values;
}

// Level 1, sublevel 0 of a run that goes on: its cutscene is unseen, the
// lab store and the level maps are wanted and the player has money.
const Values kRun = { { "continuegame", "1" }, { "levelnum", "1" }, { "sublevelnum", "0" },
    { "showstore", "1" }, { "money", "10" }, { "showlevelmaps", "1" } };
// The same level, played last already.
const Values kSameLevel = With(kRun, { { "lastlevelplayed", "1" }, { "lastsublevelplayed", "0" } });

struct FlowCase {
    const char* name;
    Finished finished;
    Values profile;
    // The queue expected in `mScreenQueue` after `ScreenDone`.
    Queue expected;
    // Profile values expected afterwards.
    Values after = {};
    // Copied to `mGameInProgress`. The shell shop row with this set to false goes to the title.
    bool gameInProgress = true;
    // Passed to `SetupAward` only when the award screen finishes. "WIN" leads to the credits and
    // then the title.
    const char* award = "pearl";
    // The queue in place before the screen finishes. When it is not empty, the row expects it back
    // unchanged.
    Queue queued = {};
    // `cutscenes` and `levelMaps` set the app's show flags; rows with either set to false expect
    // that screen left out of the queue.
    bool cutscenes = true;
    bool levelMaps = true;
};

TEST(ScreenFlow, EachFinishedScreenQueuesWhatItsRowOfTheFlowGives)
{
    // Rows are initialized positionally. After `after` the order is gameInProgress, award, queued,
    // cutscenes and levelMaps, so `{}, true, "pearl", {}, false` only turns cutscenes off. The
    // killed rows count continues down, 2 to 1 and 1 to 0. With lifecounterviews at 8 the lives
    // screen is dropped. 60 shells of money put the lab store first in the shell shop and 49 do
    // not.
    const FlowCase cases[] = {
        { "A: title, a run with cutscene, store and map", Finished::Title, kRun,
            { SCREEN_CUTSCENE, SCREEN_STORE, SCREEN_LEVELMAP, SCREEN_GAME }, { { "rulesran", "yes" } } },
        { "A: death screen", Finished::Death, kRun,
            { SCREEN_CUTSCENE, SCREEN_STORE, SCREEN_LEVELMAP, SCREEN_GAME } },
        { "A: cutscenes switched off", Finished::Title, kRun, { SCREEN_STORE, SCREEN_LEVELMAP, SCREEN_GAME },
            {}, true, "pearl", {}, false },
        { "A: level maps switched off", Finished::Title, kRun, { SCREEN_CUTSCENE, SCREEN_STORE, SCREEN_GAME },
            {}, true, "pearl", {}, true, false },
        { "A: no run to continue knows no sublevel", Finished::Title, With(kRun, { { "continuegame", "0" } }),
            { SCREEN_STORE, SCREEN_GAME } },
        { "A: a new game without money wants no store", Finished::Title,
            With(kRun, { { "newgame", "1" }, { "money", "0" } }),
            { SCREEN_CUTSCENE, SCREEN_LEVELMAP, SCREEN_GAME }, { { "newgame", "0" } } },
        { "A: the first sublevel wants the store only with money", Finished::Title,
            With(kRun, { { "levelnum", "0" }, { "money", "0" } }), { SCREEN_LEVELMAP, SCREEN_GAME } },
        { "B: lab store, level changed", Finished::LabStore, kRun,
            { SCREEN_CUTSCENE, SCREEN_LEVELMAP, SCREEN_GAME } },
        { "B': lab store, level played already", Finished::LabStore, kSameLevel, { SCREEN_GAME } },
        { "C': level won", Finished::Board, kRun, { SCREEN_STORE, SCREEN_LEVELMAP, SCREEN_GAME } },
        { "C: killed with continues left", Finished::Board,
            With(kRun, { { "playerkilled", "1" }, { "continues", "2" } }),
            { SCREEN_LIVES, SCREEN_STORE, SCREEN_GAME }, { { "continues", "1" }, { "lostliferan", "yes" } } },
        { "C: killed, lives screen seen often enough", Finished::Board,
            With(kRun, { { "playerkilled", "1" }, { "continues", "1" }, { "lifecounterviews", "8" } }),
            { SCREEN_STORE, SCREEN_GAME }, { { "continues", "0" } } },
        { "C: killed without continues", Finished::Board,
            With(kRun, { { "playerkilled", "1" }, { "continues", "0" } }),
            { SCREEN_DEATH, SCREEN_SHELLSTORE, SCREEN_NEWGAME, SCREEN_LEVELMAP },
            { { "lostgameran", "yes" } } },
        { "C: killed without continues, maps off", Finished::Board,
            With(kRun, { { "playerkilled", "1" }, { "continues", "0" }, { "showlevelmaps", "0" } }),
            { SCREEN_DEATH, SCREEN_SHELLSTORE, SCREEN_NEWGAME } },
        { "D: pause menu", Finished::PauseMenu, kRun, { SCREEN_TITLE } },
        { "E: enemy chooser with maps", Finished::EnemyChooser, kRun, { SCREEN_LEVELMAP } },
        { "E falls to J': enemy chooser without maps", Finished::EnemyChooser,
            With(kRun, { { "showlevelmaps", "0" } }), { SCREEN_STORE, SCREEN_CUTSCENE, SCREEN_GAME },
            { { "showstore", "0" } } },
        { "F: level map", Finished::LevelMap, kRun, { SCREEN_GAME } },
        { "G: shell shop after a lost run", Finished::ShellShop, kRun, { SCREEN_TITLE }, {}, false },
        { "G falls to J': shell shop during a run", Finished::ShellShop, kRun,
            { SCREEN_STORE, SCREEN_CUTSCENE, SCREEN_LEVELMAP, SCREEN_GAME } },
        { "H: credits", Finished::Credits, kRun, { SCREEN_TITLE } },
        { "I: compendium", Finished::Compendium, kRun, {} },
        { "J: the final award", Finished::Award, kRun, { SCREEN_CREDITS, SCREEN_TITLE }, {}, true, "WIN" },
        { "J': award screen, store before cutscene", Finished::Award, kRun,
            { SCREEN_STORE, SCREEN_CUTSCENE, SCREEN_LEVELMAP, SCREEN_GAME }, { { "showstore", "0" } } },
        { "J': lives screen, same level", Finished::Lives, kSameLevel, { SCREEN_STORE, SCREEN_GAME } },
        { "J': medals screen, nothing wanted", Finished::Medals, { { "levelnum", "1" } }, { SCREEN_GAME } },
        { "caller's queue is kept", Finished::Title, kRun, { SCREEN_COMPENDIUM, SCREEN_TITLE }, {}, true,
            "pearl", { SCREEN_COMPENDIUM, SCREEN_TITLE } },
        { "a due lab visit is all that is queued", Finished::LevelMap, With(kRun, { { "visitstore", "1" } }),
            { SCREEN_STORE }, { { "visitstore", "0" } } },
        { "visiting the store every level wants it", Finished::Lives,
            With(kSameLevel, { { "showstore", "0" }, { "visitstoreeverylevel", "1" } }),
            { SCREEN_STORE, SCREEN_GAME }, { { "showstore", "0" } } },
        { "shell shop with 60 puts the lab store first", Finished::ShellShop,
            With(kRun, { { "money", "60" } }), { SCREEN_STORE }, {}, false },
        { "shell shop with 49 does not", Finished::ShellShop, With(kRun, { { "money", "49" } }),
            { SCREEN_TITLE }, {}, false },
    };
    // Each row builds its own world, so nothing carries over from one row to the next.
    for (const FlowCase& c : cases) {
        SCOPED_TRACE(c.name);
        FlowWorld world;
        GameApp& app = world.App();
        world.SetProfile(c.profile);
        app.mGameInProgress = c.gameInProgress;
        app.mShowCutscenes = c.cutscenes;
        app.mShowLevelMaps = c.levelMaps;
        app.mScreenQueue = c.queued;
        Widget* screen = ShowFinished(world, c.finished);
        // The award screen is given an award before it finishes, and that award decides between
        // the credits and the continued run.
        if (c.finished == Finished::Award)
            app.mAwardScreen->SetupAward(c.award, true);

        app.ScreenDone(screen);

        EXPECT_EQ(app.mScreenQueue, c.expected);
        // Besides the queue, the world is expected to report `Covering()` after every row.
        EXPECT_TRUE(world.Covering());
        for (const auto& [key, value] : c.after)
            EXPECT_EQ(world.Profile().GetString(key, ""), value) << key;
    }
}

TEST_F(FlowTest, ADeathWithoutContinuesEndsTheRunAndWritesTheSave)
{
    // With levelnum 1 and sublevelnum 2, the stat names below carry 2 and 3, as in
    // "stat_deaths_2_3".
    world.SetProfile(With(kRun,
        { { "playerkilled", "1" }, { "continues", "0" }, { "gametime", "300" }, { "levelnum", "1" },
            { "sublevelnum", "2" } }));
    app.mGameInProgress = true;
    Widget* board = world.ShowBoard();
    ASSERT_FALSE(world.SaveWritten());

    app.ScreenDone(board);

    EXPECT_EQ(app.mScreenQueue, Queue({ SCREEN_DEATH, SCREEN_SHELLSTORE, SCREEN_NEWGAME, SCREEN_LEVELMAP }));
    // Ending the run writes the save; the earlier `ASSERT_FALSE` shows nothing had written it
    // before `ScreenDone`.
    EXPECT_TRUE(world.SaveWritten());
    EXPECT_FALSE(app.mGameInProgress);
    PlayerProfile& profile = world.Profile();
    EXPECT_EQ(profile.GetFailedRuns(), 1);
    EXPECT_EQ(profile.GetInt("totaldeaths", 0), 1);
    EXPECT_EQ(profile.GetInt("lastlevelreached", -1), 1);
    EXPECT_EQ(profile.GetInt("lastsublevelreached", -1), 2);
    EXPECT_EQ(world.stats.stats["stat_deaths_2_3"], 1);
    EXPECT_EQ(world.stats.stats["stat_finaldeath_2_3"], 1);
    EXPECT_EQ(world.stats.stats["stat_total_gametime"], 300);
    // The board stays until it is covered.
    EXPECT_EQ(app.mBoard, board);
}

// The death screen's main-menu button leads to the title screen with the
// creature still marked killed and no continue left: the run ended on the
// board and is not ended a second time there.
TEST_F(FlowTest, ARunLostOnTheBoardIsNotLostAgainByTheTitleScreen)
{
    world.SetProfile(With(kRun,
        { { "playerkilled", "1" }, { "continues", "0" }, { "levelnum", "1" }, { "sublevelnum", "2" } }));
    // After the title screen these leg types are expected to show up as "oldlegs".
    world.Profile().SetList("legtypes", { "cobraleg", "snail", "coral" });
    app.mGameInProgress = true;
    app.ScreenDone(world.ShowBoard());
    PlayerProfile& profile = world.Profile();
    ASSERT_EQ(profile.GetFailedRuns(), 1);
    // The marker the loss script sets is cleared, so the check below would see "yes" again if the
    // script ran a second time.
    profile.SetString("lostgameran", "");

    world.ShowTitle();

    EXPECT_EQ(profile.GetFailedRuns(), 1);
    EXPECT_EQ(world.stats.stats["stat_finaldeath_2_3"], 1);
    EXPECT_EQ(profile.GetString("lostgameran", ""), "") << "the run's loss script ran once";
    EXPECT_EQ(profile.GetList("oldlegs"), PlayerProfile::StringList({ "cobraleg", "snail", "coral" }));
}

// A run that earned shells asks a shop built for the question whether the
// shells buy anything (the enemy radar costs 50 unless priced); the queue
// is the same whatever the answer.
class RunEndShellShopTest : public FlowTest {
protected:
    // The lines the question logged when a run with the shells ended.
    std::vector<std::string> AskedAtTheRunsEnd(const char* totalShells, const char* shells)
    {
        // A run's end asks the shell shop question only when totalshells is above zero; with "0"
        // no line is logged even with 500 shells.
        world.SetProfile(With(kRun,
            { { "playerkilled", "1" }, { "continues", "0" }, { "totalshells", totalShells }, { "shells", shells } }));
        app.ScreenDone(world.ShowBoard());
        EXPECT_EQ(app.mScreenQueue, Queue({ SCREEN_DEATH, SCREEN_SHELLSTORE, SCREEN_NEWGAME, SCREEN_LEVELMAP }));
        std::vector<std::string> asked;
        // Only the question's log lines are kept; everything else the system logged is skipped.
        for (const std::string& line : world.fakes.system.logged) {
            if (line.rfind("GameApp: the shell shop", 0) == 0)
                asked.push_back(line);
        }
        return asked;
    }
};

TEST_F(RunEndShellShopTest, ARunWithoutShellsAsksNothing)
{
    EXPECT_TRUE(AskedAtTheRunsEnd("0", "500").empty());
}

TEST_F(RunEndShellShopTest, ShellsBelowTheCheapestPriceHaveNothing)
{
    // 49 shells are one below the radar's price of 50, so the shop reports having nothing.
    EXPECT_EQ(AskedAtTheRunsEnd("30", "49"), std::vector<std::string> { "GameApp: the shell shop has nothing for 49 shells" });
}

TEST_F(RunEndShellShopTest, ShellsAtTheCheapestPriceHaveAnOffer)
{
    EXPECT_EQ(
        AskedAtTheRunsEnd("30", "50"), std::vector<std::string> { "GameApp: the shell shop has an offer for 50 shells" });
}

TEST_F(FlowTest, ADeathWithContinuesLeftRestoresTheHitPointsAndCountsTheDeath)
{
    // Five hit points are left at the death. With heartcount 3, the hit points are expected to be
    // 60 afterwards and the one continue is spent.
    world.SetProfile(With(kRun,
        { { "playerkilled", "1" }, { "continues", "1" }, { "heartcount", "3" }, { "hitpoints", "5" } }));
    app.ScreenDone(world.ShowBoard());
    PlayerProfile& profile = world.Profile();
    EXPECT_EQ(profile.GetHitPoints(), 60);
    EXPECT_EQ(profile.GetContinues(), 0);
    EXPECT_EQ(profile.GetInt("curleveldeaths", 0), 1);
    // A death with a continue left is not a failed run, but it still writes the save.
    EXPECT_EQ(profile.GetFailedRuns(), 0);
    EXPECT_TRUE(world.SaveWritten());
}

TEST_F(FlowTest, AWonLevelBeyondTheLastLevelStartsANewLap)
{
    // The playing field moved the profile past the last of the four levels.
    world.SetProfile(
        With(kRun, { { "levelnum", "4" }, { "sublevelnum", "0" }, { "maxlapscompleted", "0" } }));
    Widget* board = world.ShowBoard();
    // The calls are cleared so the list below holds only what `ScreenDone` caused.
    FlowTestGame::calls.clear();
    app.ScreenDone(board);
    PlayerProfile& profile = world.Profile();
    // Both the lap count and the best lap count go from 0 to 1, and the level and sublevel start
    // over at 0.
    EXPECT_EQ(profile.GetGameLapsCompleted(), 1);
    EXPECT_EQ(profile.GetMaxLapsCompleted(), 1);
    EXPECT_EQ(profile.GetLevelNum(), 0);
    EXPECT_EQ(profile.GetSublevelNum(), 0);
    // A board of the next level's mode chose its enemies.
    EXPECT_EQ(FlowTestGame::calls,
        std::vector<std::string>({ "made", "LoadParms", "ChooseLevelEnemies", "deleted" }));
}

TEST_F(FlowTest, TheShellShopsPurchasesTakeEffectWhenItCloses)
{
    // The starting values are applied when the shell store closes. Money becomes 30 in place of
    // 10, the leg type count becomes 4, and continues become the 3 of startlives.
    world.SetProfile({ { "startinglegcount", "4" }, { "startingcash", "30" }, { "money", "10" },
        { "startlives", "3" }, { "continues", "0" } });
    app.ScreenDone(world.Show(app.mShellStore));
    PlayerProfile& profile = world.Profile();
    EXPECT_EQ(profile.GetLegTypeCount(), 4);
    EXPECT_EQ(profile.GetMoney(), 30);
    EXPECT_EQ(profile.GetContinues(), 3);
}

TEST_F(FlowTest, TheGameRulesRunFromACopyOfTheGameTypesGroupAndNotWithoutAType)
{
    // The rules script marks the profile with rulesran. Once `mGameType` is cleared and the mark
    // is erased, a second call leaves it unset.
    app.ApplyGameRules();
    EXPECT_EQ(world.Profile().GetString("rulesran", ""), "yes");
    app.mGameType.clear();
    world.Profile().EraseValue("rulesran");
    app.ApplyGameRules();
    EXPECT_EQ(world.Profile().GetString("rulesran", ""), "");
}

} // namespace
