/*
 * Tests the new-game flow of the app in the FlowTest fixture. SetGameType stores the type in lower
 * case and runs its rules. SetUpNewGame rearranges the screen queue, walks the level back to the
 * nearest checkpoint and resets the profile's per-run fields. NewGame starts a run on the normal
 * profile and queues the shell store for returning players. ShouldShowEnemyChooser decides when
 * the chooser is due, and StartNewGame covers the current screen with a fade.
 */
#include "flow_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using namespace AppLib;

// Unlocks distinct names enemy0 to enemy(count-1), so the profile holds exactly count unlocked
// enemies when its list was empty.
void UnlockEnemies(PlayerProfile& profile, int count)
{
    for (int i = 0; i < count; ++i)
        profile.UnlockEnemy("enemy" + std::to_string(i));
}

TEST_F(FlowTest, SettingTheGameTypeLowerCasesItAndRunsItsRules)
{
    // The profile keys checked below show that the rules of the matching game type ran.
    app.SetGameType("HARD");
    EXPECT_EQ(app.GetGameType(), "hard");
    EXPECT_TRUE(app.IsHardGame());
    EXPECT_EQ(world.Profile().GetString("hardrulesran", ""), "yes");
    app.SetGameType("Normal");
    EXPECT_FALSE(app.IsHardGame());
    EXPECT_EQ(world.Profile().GetString("rulesran", ""), "yes");
}

TEST_F(FlowTest, TheNewGameSetUpQueuesTheEnemyChooserBeforeTheLevelMapWhenDue)
{
    // With two enemies, {NEWGAME, LEVELMAP, NEWGAME, STORE} becomes {NEWGAME, ENEMYCHOOSER,
    // LEVELMAP, STORE, GAME}: the second NEWGAME is dropped, the chooser goes before the level map
    // and GAME is appended. With one enemy there is no chooser.
    const struct {
        int unlockedEnemies;
        Queue expected;
    } cases[] = {
        { 2, { SCREEN_NEWGAME, SCREEN_ENEMYCHOOSER, SCREEN_LEVELMAP, SCREEN_STORE, SCREEN_GAME } },
        { 1, { SCREEN_NEWGAME, SCREEN_LEVELMAP, SCREEN_STORE, SCREEN_GAME } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unlockedEnemies);
        // Cleared first so the unlocks of the previous case do not add up.
        world.Profile().EraseList("unlockedenemies");
        UnlockEnemies(world.Profile(), c.unlockedEnemies);
        app.mScreenQueue = { SCREEN_NEWGAME, SCREEN_LEVELMAP, SCREEN_NEWGAME, SCREEN_STORE };
        app.SetUpNewGame();
        EXPECT_EQ(app.mScreenQueue, c.expected);
    }
}

TEST_F(FlowTest, WithoutALevelMapQueuedTheEnemyChooserAndTheGameAreAppended)
{
    UnlockEnemies(world.Profile(), 3);
    // The trailing NEWGAME is dropped and the chooser is appended, while the GAME already queued
    // is not added a second time.
    app.mScreenQueue = { SCREEN_NEWGAME, SCREEN_GAME, SCREEN_NEWGAME };
    app.SetUpNewGame();
    EXPECT_EQ(app.mScreenQueue, Queue({ SCREEN_NEWGAME, SCREEN_GAME, SCREEN_ENEMYCHOOSER }));
}

// The walk back to the nearest checkpoint: level 0 sublevel 0 and level 1
// sublevel 1 are checkpoints, level 2 has no sublevels.
TEST_F(FlowTest, TheNewGameSetUpStartsFromTheLastCheckpointInsideTheLevels)
{
    // Examples: (1,3) walks back to the checkpoint (1,1); (1,0) is before it, so it walks into
    // level 0 to (0,0); (3,0) skips level 2, which has no sublevels, and lands on (1,1).
    // Out-of-range values are first pulled to the nearest sublevel inside, so (9,9) gives (1,1)
    // and (-3,-1) gives (0,0).
    const struct {
        int level;
        int sublevel;
        int checkpointLevel;
        int checkpointSublevel;
    } cases[] = {
        { 1, 3, 1, 1 },
        { 1, 1, 1, 1 },
        { 1, 0, 0, 0 },
        { 0, 2, 0, 0 },
        { 3, 1, 1, 1 },
        { 3, 0, 1, 1 },
        // Outside the levels data: from the nearest sublevel inside.
        { 9, 9, 1, 1 },
        { 1, 9, 1, 1 },
        { 4, 0, 1, 1 },
        { 2, 0, 1, 1 },
        { -3, -1, 0, 0 },
        { 0, 7, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "," + std::to_string(c.sublevel));
        world.Profile().SetLevel(c.level, c.sublevel);
        // Emptied so that each set-up starts from the same queue.
        app.mScreenQueue.clear();
        app.SetUpNewGame();
        EXPECT_EQ(world.Profile().GetLevelNum(), c.checkpointLevel);
        EXPECT_EQ(world.Profile().GetSublevelNum(), c.checkpointSublevel);
    }
}

// A bare GameWorld outside the fixture has no levels data, so any saved position resets to (0,0)
// and only GAME is queued.
TEST(NewGameSetUp, WithoutLevelsTheRunStartsAtTheFirstPlace)
{
    GameWorld world;
    world.Profile().SetLevel(3, 2);
    world.app->SetUpNewGame();
    EXPECT_EQ(world.Profile().GetLevelNum(), 0);
    EXPECT_EQ(world.Profile().GetSublevelNum(), 0);
    EXPECT_EQ(world.app->mScreenQueue, Queue({ SCREEN_GAME }));
}

TEST_F(FlowTest, TheNewGameSetUpPreparesTheProfileForTheRun)
{
    PlayerProfile& profile = world.Profile();
    // Each key here is a per-run value that SetUpNewGame must reset.
    world.SetProfile({ { "startinglegcount", "5" }, { "lastgametype", "hard" }, { "lastlevelsetup", "2" },
        { "lastsublevelsetup", "1" }, { "continuespurchased", "4" }, { "heartcount", "3" } });
    profile.SetLegTypeCount(2);
    profile.AddToList("enemies", false, "tug");
    profile.SetUserName(u"");

    app.SetUpNewGame();

    // The leg-type count is raised to startinglegcount, 2 becoming 5, but never lowered, as the 7
    // below shows.
    EXPECT_EQ(profile.GetLegTypeCount(), 5);
    EXPECT_TRUE(profile.GetList("enemies").empty());
    EXPECT_TRUE(profile.GetPlayerKilled());
    // The key is removed, so the lookup falls back to its default.
    EXPECT_EQ(profile.GetString("lastgametype", "none"), "none");
    EXPECT_EQ(profile.GetInt("lastlevelsetup", 0), -1);
    EXPECT_EQ(profile.GetInt("lastsublevelsetup", 0), -1);
    EXPECT_EQ(profile.GetInt("continuespurchased", -1), 0);
    EXPECT_TRUE(profile.GetNewGame());
    EXPECT_TRUE(profile.GetBool("newbaseenemy", false));
    EXPECT_EQ(profile.GetString("tryagainran", ""), "yes");
    EXPECT_EQ(profile.GetHitPoints(), 60);
    // An empty user name is replaced with "player".
    EXPECT_EQ(profile.GetUserName(), u"player");
    EXPECT_TRUE(app.mGameInProgress);

    // More limbs than the start has are kept.
    profile.SetLegTypeCount(7);
    app.SetUpNewGame();
    EXPECT_EQ(profile.GetLegTypeCount(), 7);
}

TEST_F(FlowTest, ANewGameStartsAFreshRunOnTheNormalProfile)
{
    // The hard game type is kept, but the run is played on the "normal" profile, which takes the
    // game type as its profile name.
    app.mGameType = "hard";
    PlayerProfile& profile = *app.mProfiles.at("normal");
    profile.SetLevel(2, 1);
    profile.SetUserName(u"");
    profile.SetStartHearts(2);
    profile.SetInt("maxhearts", 4);
    profile.SetHeartCount(4);

    app.NewGame();

    EXPECT_EQ(app.mProfile, &profile);
    EXPECT_EQ(app.GetGameType(), "hard");
    EXPECT_EQ(profile.GetProfileName(), "hard");
    EXPECT_EQ(profile.GetUserName(), u"player");
    EXPECT_TRUE(app.mGameInProgress);
    EXPECT_EQ(profile.GetLevelNum(), 0);
    EXPECT_EQ(profile.GetSublevelNum(), 0);
    EXPECT_TRUE(profile.GetNewGame());
    // The heart count returns to the start hearts (2), not to maxhearts or the previous count of
    // 4.
    EXPECT_EQ(profile.GetHeartCount(), 2);
    EXPECT_TRUE(app.mScreenQueue.empty()) << "a first run";

    // A user name that is not empty is kept, and the normal game type runs its own new-game rules.
    profile.SetUserName(u"Krel");
    app.mGameType = "normal";
    app.NewGame();
    EXPECT_EQ(profile.GetUserName(), u"Krel");
    EXPECT_EQ(profile.GetString("newgameran", ""), "yes");
}

TEST_F(FlowTest, ALaterRunVisitsTheShellShopFirstOnce)
{
    // Either a failed run or a win streak is enough to send a player to the shell store first.
    for (const char* key : { "failedruns", "highestwinstreak" }) {
        SCOPED_TRACE(key);
        world.SetProfile({ { "failedruns", "0" }, { "highestwinstreak", "0" } });
        world.Profile().SetInt(key, 1);
        app.mScreenQueue.clear();
        app.NewGame();
        // Called twice, yet the queue holds the shell store once.
        app.NewGame();
        EXPECT_EQ(app.mScreenQueue, Queue({ SCREEN_SHELLSTORE }));
    }
    UnlockEnemies(world.Profile(), 2);
    app.mScreenQueue.clear();
    app.NewGame();
    // With enough enemies unlocked, the chooser is queued after the shell store.
    EXPECT_EQ(app.mScreenQueue, Queue({ SCREEN_SHELLSTORE, SCREEN_ENEMYCHOOSER }));
}

TEST_F(FlowTest, TheEnemyChooserIsDueOnlyWithEnemiesToChooseFrom)
{
    const struct {
        const char* name;
        int enemies;
        const char* gameType;
        int seen;
        Queue queued;
        bool due;
    } cases[] = {
        { "two enemies", 2, "normal", 0, {}, true },
        { "one enemy", 1, "normal", 0, {}, false },
        { "seen seven times", 2, "hard", 7, {}, true },
        { "seen eight times", 2, "normal", 8, {}, false },
        { "endless", 5, "endless", 0, {}, false },
        { "queued already", 2, "normal", 0, { SCREEN_ENEMYCHOOSER }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world.Profile().EraseList("unlockedenemies");
        UnlockEnemies(world.Profile(), c.enemies);
        world.Profile().SetInt("enemychooserseen", c.seen);
        app.mGameType = c.gameType;
        app.mScreenQueue = c.queued;
        EXPECT_EQ(app.ShouldShowEnemyChooser(), c.due);
    }
}

TEST_F(FlowTest, StartingANewGameCoversTheTitleScreenOrTheDeathScreen)
{
    // From the title, StartNewGame queues GAME and starts a covering fade; the title widget is
    // removed only when the fade ends.
    Widget* title = world.ShowTitle();
    app.mCurrentScreen = SCREEN_TITLE;
    app.StartNewGame();
    EXPECT_EQ(app.mScreenQueue, Queue({ SCREEN_GAME }));
    EXPECT_TRUE(world.Covering());
    ASSERT_TRUE(world.RunUntilFadeEnds());
    EXPECT_FALSE(world.Widgets().HasWidget(title)) << "the title screen was covered";

    // A separate world, so the death-screen case does not inherit the first world's screens or
    // fade.
    FlowWorld other;
    Widget* death = other.Show(other.App().mDeathScreen);
    other.App().mCurrentScreen = SCREEN_DEATH;
    other.App().StartNewGame();
    ASSERT_TRUE(other.RunUntilFadeEnds());
    EXPECT_FALSE(other.Widgets().HasWidget(death)) << "the death screen was covered";
}

} // namespace
