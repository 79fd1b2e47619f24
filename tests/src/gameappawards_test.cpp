/*
 * Tests the award and game-flow parts of the game application on the flow fixture. They cover
 * which award screen ShowAwardScreen builds and what it does to the profile and the playing field,
 * the awards GiveAwardsUpTo grants when a game jumps to a level, what LoseGame resets and keeps,
 * and how RecordGameStats folds a finished life into the statistics. Each test sets profile values
 * through the fixture's world, calls one application method and checks the profile, the widgets,
 * the statistics or the fixture's recorded calls and messages.
 */
#include "appframework/stringtable.h"
#include "flow_fixture.h"
#include "src/shellawardscreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using namespace AppLib;
using List = PlayerProfile::StringList;

TEST_F(FlowTest, ANewAwardIsUnlockedAndShownInPlaceOfThePlayingField)
{
    FlowTestGame* board = world.ShowBoard();
    GameWorld::AddStrings("flow_award_heading=Well Done\n");

    // The award both unlocks the item and marks it new before the screen replaces the board.
    app.ShowAwardScreen(false, "pearl", "flow_award_heading");

    PlayerProfile& profile = world.Profile();
    EXPECT_TRUE(profile.IsItemUnlocked("pearl"));
    EXPECT_TRUE(profile.IsNewItem("pearl"));
    AwardScreen* screen = app.mAwardScreen;
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(typeid(*screen), typeid(AwardScreen));
    EXPECT_EQ(screen->mAwardName, "pearl");
    EXPECT_EQ(screen->mHeading, u"Well Done");
    EXPECT_EQ(screen->mFlash, 1.0f);
    EXPECT_EQ(screen->GetRect().width, GameWorld::kScreenWidth);
    EXPECT_EQ(screen->GetRect().height, GameWorld::kScreenHeight);
    // With the first argument false, the screen has no present, neither active nor made.
    EXPECT_FALSE(screen->mPresentActive);
    EXPECT_EQ(screen->mPresent, nullptr);
    EXPECT_TRUE(world.Widgets().HasWidget(screen));
    EXPECT_NE(world.Widgets().mFocusWidget, screen);
    EXPECT_EQ(app.mBoard, nullptr);
    EXPECT_FALSE(world.Widgets().HasWidget(board));
    // Taking the playing field away both removes its widget and writes a save, as the message on
    // this check says.
    EXPECT_TRUE(world.SaveWritten()) << "the playing field went with a save";
}

TEST_F(FlowTest, AnAwardAlreadyUnlockedChangesNoListAndReplacesTheLastScreen)
{
    PlayerProfile& profile = world.Profile();
    profile.AddUnlockedItem("pearl");
    const List unlocked = profile.GetList("unlockeditems");
    const List fresh = profile.GetList("newitems");
    // An award already owned leaves both lists as they were. With no heading given, the screen
    // shows the owneddna string.
    app.ShowAwardScreen(true, "pearl", "");
    AwardScreen* first = app.mAwardScreen;
    EXPECT_EQ(profile.GetList("unlockeditems"), unlocked);
    EXPECT_EQ(profile.GetList("newitems"), fresh);
    EXPECT_TRUE(first->mPresentActive);
    EXPECT_NE(first->mPresent, nullptr);
    EXPECT_EQ(first->mHeading, GetLocalizedString("owneddna"));

    // A second award screen replaces the first, which leaves the widget manager.
    app.ShowAwardScreen(true, "pearl", "");
    EXPECT_NE(app.mAwardScreen, first);
    EXPECT_FALSE(world.Widgets().HasWidget(first));
}

TEST_F(FlowTest, ShellsHaveTheirOwnAwardScreenAndNoNameMeansTheSublevelsAward)
{
    app.ShowAwardScreen(false, "shells", "");
    EXPECT_NE(dynamic_cast<ShellAwardScreen*>(app.mAwardScreen), nullptr);
    // Only the exact lowercase "shells" picks the shell screen.
    app.ShowAwardScreen(false, "Shells", "");
    EXPECT_EQ(typeid(*app.mAwardScreen), typeid(AwardScreen)) << "the name is compared exactly";

    // An empty name takes the award of the current sublevel: level 0 sublevel 1 gives shells,
    // sublevel 0 gives pearl.
    world.Profile().SetLevel(0, 1);
    app.ShowAwardScreen(false, "", "");
    EXPECT_EQ(app.mAwardScreen->mAwardName, "shells");
    world.Profile().SetLevel(0, 0);
    app.ShowAwardScreen(false, "", "");
    EXPECT_EQ(app.mAwardScreen->mAwardName, "pearl");
}

TEST_F(FlowTest, TheWinningAwardEndsTheGame)
{
    // Only the name "WIN" marks the screen as ending the game, and a later ordinary award clears
    // that mark.
    app.ShowAwardScreen(false, "WIN", "");
    EXPECT_TRUE(app.mAwardScreen->mEndOfGame);
    app.ShowAwardScreen(false, "pearl", "");
    EXPECT_FALSE(app.mAwardScreen->mEndOfGame);
}

TEST_F(FlowTest, JumpingToALevelGrantsTheAwardsOfEverySublevelBeforeIt)
{
    PlayerProfile& profile = world.Profile();
    profile.SetBool("visitshellshop", true);
    // Jumping to level 1 sublevel 0 runs the start and award steps of every earlier sublevel,
    // setting start1a, award1a and start1b and unlocking their items and enemies.
    app.GiveAwardsUpTo(1, 0);

    EXPECT_EQ(profile.GetString("start1a", ""), "yes");
    EXPECT_EQ(profile.GetString("award1a", ""), "yes");
    EXPECT_EQ(profile.GetString("start1b", ""), "yes");
    EXPECT_TRUE(profile.IsItemUnlocked("pearl"));
    EXPECT_TRUE(profile.IsItemUnlocked("shells"));
    EXPECT_TRUE(profile.IsEnemyUnlocked("tug"));
    // In the default game type, enemies meant for the hard game stay locked.
    EXPECT_FALSE(profile.IsEnemyUnlocked("gunboat")) << "meant for the hard game";
    EXPECT_TRUE(profile.IsEnemyUnlocked("carrier"));
    EXPECT_FALSE(profile.GetBool("visitshellshop", true));
}

TEST_F(FlowTest, JumpingToTheFirstPlaceGrantsNothingButTheShellShopVisit)
{
    PlayerProfile& profile = world.Profile();
    // Level 0 and -1 both have nothing before them, yet each clears the shell shop visit flag.
    for (const int level : { 0, -1 }) {
        SCOPED_TRACE(level);
        profile.SetBool("visitshellshop", true);
        app.GiveAwardsUpTo(level, 0);
        EXPECT_FALSE(profile.IsItemUnlocked("pearl"));
        EXPECT_EQ(profile.GetString("start1a", ""), "");
        EXPECT_FALSE(profile.GetBool("visitshellshop", true));
    }
}

TEST_F(FlowTest, EnemiesOfTheHardGameAreGrantedInTheHardGameAndSublevelsPastALevelAreSkipped)
{
    app.mGameType = "hard";
    // A sublevel of 9 lies past the level's sublevels, so those are skipped, while the hard game
    // type also grants gunboat.
    app.GiveAwardsUpTo(0, 9);
    EXPECT_TRUE(world.Profile().IsEnemyUnlocked("gunboat"));
    EXPECT_TRUE(world.Profile().IsEnemyUnlocked("tug"));
    EXPECT_TRUE(world.Profile().IsItemUnlocked("shells"));
}

TEST_F(FlowTest, LosingTheGameGoesBackToTheStartOfARunAndKeepsWhereItEnded)
{
    PlayerProfile& profile = world.Profile();
    world.SetProfile({ { "levelnum", "2" }, { "sublevelnum", "1" }, { "failedruns", "2" },
        { "continuegame", "1" }, { "winstreak", "4" }, { "gamelapscompleted", "3" }, { "money", "90" },
        { "escrowmoney", "12" }, { "startingcash", "25" }, { "lastgametype", "normal" },
        { "lastlevelplayed", "2" }, { "lastsublevelplayed", "1" }, { "startinglegcount", "2" } });
    // The current legs (three, the last a sawshark) differ from the starting count of 2, so the
    // check after LoseGame can tell the reset from the kept copy.
    profile.SetLegTypeCount(3);
    profile.SetLegType(2, "sawshark");
    const List limbs = profile.GetList("legtypes");
    app.mGameInProgress = true;

    app.LoseGame();

    EXPECT_FALSE(app.mGameInProgress);
    EXPECT_EQ(profile.GetFailedRuns(), 3);
    EXPECT_FALSE(profile.GetContinueGame());
    EXPECT_EQ(profile.GetWinStreak(), 0);
    EXPECT_EQ(profile.GetGameLapsCompleted(), 0);
    EXPECT_EQ(profile.GetString("lostgameran", ""), "yes");
    EXPECT_EQ(profile.GetInt("lastlevelreached", -1), 2);
    EXPECT_EQ(profile.GetInt("lastsublevelreached", -1), 1);
    EXPECT_EQ(world.stats.stats, (std::map<std::string, int32_t>({ { "stat_finaldeath_3_2", 1 } })));
    // The legs at the loss are kept under "oldlegs" while the count falls back to
    // startinglegcount.
    EXPECT_EQ(profile.GetList("oldlegs"), limbs);
    EXPECT_EQ(profile.GetLegTypeCount(), 2);
    // Money returns to startingcash (90 to 25), and escrow money is dropped.
    EXPECT_EQ(profile.GetMoney(), 25);
    EXPECT_EQ(profile.GetEscrowMoney(), 0);
    EXPECT_EQ(profile.GetLevelNum(), 0);
    EXPECT_EQ(profile.GetSublevelNum(), 0);
    EXPECT_EQ(profile.GetString("lastgametype", "none"), "");
    EXPECT_EQ(profile.GetLastLevelPlayed(), -1);
    EXPECT_EQ(profile.GetLastSublevelPlayed(), -1);
    EXPECT_TRUE(profile.GetBool("shellloot", false));
}

TEST(GameStatistics, AFinishedLifeAddsItsTimeAndLimbsToTheStatistics)
{
    // Each case gives the life's game time, the stored minimum and maximum (-1 when not stored)
    // and the expected results.
    const struct {
        const char* name;
        int gameTime;
        // -1: not stored.
        int storedMin;
        int storedMax;
        int min;
        int max;
    } cases[] = {
        { "first game", 500, -1, -1, 500, 500 },
        { "a stored minimum of 0 is none", 500, 0, 300, 500, 500 },
        { "shorter and not longer", 200, 300, 400, 200, 400 },
        { "longer and not shorter", 450, 300, 400, 300, 450 },
        { "no time at all", 0, 300, 400, 0, 400 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FlowWorld world;
        std::map<std::string, int32_t>& stats = world.stats.stats;
        // A stored minimum of 0 counts as none, so a 500 life becomes the minimum. Yet a life of 0
        // still becomes the new minimum under a stored 300.
        if (c.storedMin >= 0)
            stats["stat_gametime_min"] = c.storedMin;
        if (c.storedMax >= 0)
            stats["stat_gametime_max"] = c.storedMax;
        stats["stat_total_gametime"] = 1000;
        world.Profile().SetInt("gametime", c.gameTime);
        world.Profile().SetLegTypeCount(3);

        world.App().RecordGameStats();

        EXPECT_EQ(stats["stat_gametime_min"], c.min);
        EXPECT_EQ(stats["stat_gametime_max"], c.max);
        EXPECT_EQ(stats["stat_total_gametime"], 1000 + c.gameTime);
        EXPECT_EQ(stats["stat_total_gamesplayed"], 1);
        EXPECT_EQ(stats["stat_final_legcount"], 3);
        // Recording the statistics uses up the profile's game time, setting it back to 0.
        EXPECT_EQ(world.Profile().GetInt("gametime", -1), 0);
    }
}

TEST_F(FlowTest, TheNextLevelsModeChoosesItsEnemiesOnABoardNeverShown)
{
    const size_t widgets = world.Widgets().mWidgets.size();
    app.PrepareNextLevel();
    // The board exists only to choose the next level's enemies. It is made, loaded, asked to
    // choose and deleted without joining the widgets.
    EXPECT_EQ(FlowTestGame::calls,
        std::vector<std::string>({ "made", "LoadParms", "ChooseLevelEnemies", "deleted" }));
    EXPECT_EQ(world.Widgets().mWidgets.size(), widgets);
    EXPECT_EQ(app.mBoard, nullptr);

    // A mode that is not registered is reported; a place without a
    // sublevel makes nothing.
    FlowTestGame::calls.clear();
    // Sublevel 2 of level 0 names the unregistered mode NoSuchGame, which is reported. Level 7 has
    // no sublevel, so nothing is made.
    world.Profile().SetLevel(0, 2);
    app.PrepareNextLevel();
    world.Profile().SetLevel(7, 0);
    app.PrepareNextLevel();
    EXPECT_TRUE(FlowTestGame::calls.empty());
    EXPECT_EQ(world.Messages(),
        std::vector<std::string>({ "unable to create class instance of game 'NoSuchGame'" }));
}

} // namespace
