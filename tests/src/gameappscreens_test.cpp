/*
 * Tests of how GameApp moves between screens: the screen queue, what FadeFXDone does when a fade
 * that covered a screen ends, the Show and Hide calls for single screens, where the focus goes and
 * when the save is written. Most tests set mCurrentScreen and mScreenQueue, show the screen being
 * covered through the fixture's world, then call FadeFXDone with that screen's id from FadeId.
 * FadeFXDone disposes of the covered screen, takes the front id off the queue, builds that screen
 * and starts an uncovering fade. The FlowTest fixture gives each test one app and world; the table
 * tests build a fresh FlowWorld per case.
 */
#include "flow_fixture.h"

#include "appframework/animlib/anim.h"
#include "src/animbuttonwidget.h"
#include "src/games/endlessgame.h"
#include "src/parmsscreen.h"
#include "src/placeholderscreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using namespace AppLib;

// The id a covering fade reports is the covered screen's address as an integer, so FadeFXDone can
// tell which screen went dark; the tests pass 0 where no screen was covered.
std::uintptr_t FadeId(const Widget* screen)
{
    return reinterpret_cast<std::uintptr_t>(screen);
}

// Substring match, not whole-line equality: true as soon as any line holds text, false for an
// empty vector.
bool Contains(const std::vector<std::string>& lines, const std::string& text)
{
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos)
            return true;
    }
    return false;
}

// Queueing an id that is already queued is ignored, and the first-queued order stays, so STORE,
// GAME, STORE leaves just STORE then GAME.
TEST_F(FlowTest, QueueScreenAddsAnIdOnce)
{
    app.QueueScreen(SCREEN_STORE);
    app.QueueScreen(SCREEN_GAME);
    app.QueueScreen(SCREEN_STORE);
    EXPECT_EQ(app.mScreenQueue, Queue({ SCREEN_STORE, SCREEN_GAME }));
    EXPECT_TRUE(app.IsScreenQueued(SCREEN_GAME));
    EXPECT_FALSE(app.IsScreenQueued(SCREEN_TITLE));
}

// The whole path from a covered title screen to a playing field: title disposed of, board built,
// laid out at full width and focused, then uncovered.
TEST_F(FlowTest, WhenTheTitleIsCoveredItGoesAndTheGameIsBuiltAndUncovered)
{
    Widget* title = world.ShowTitle();
    app.mCurrentScreen = SCREEN_TITLE;
    app.mScreenQueue = { SCREEN_GAME };
    // Set before the switch so the console line "SetWaveNum 7" checked below shows the profile's
    // wave number reached the new game.
    world.Profile().SetWaveNum(7);

    app.FadeFXDone(FadeId(title));

    EXPECT_EQ(app.mTitleScreen, nullptr);
    EXPECT_FALSE(world.Widgets().HasWidget(title));
    ASSERT_NE(app.mBoard, nullptr);
    EXPECT_EQ(app.mBoard->GetGameType(), "flowtestgame");
    EXPECT_TRUE(world.Widgets().HasWidget(app.mBoard));
    EXPECT_EQ(world.Widgets().mFocusWidget, app.mBoard);
    EXPECT_EQ(app.mBoard->GetRect().width, GameWorld::kScreenWidth);
    // The game is made, loads its parameters, and only then sets up level 0, sublevel 0, in that
    // order.
    EXPECT_EQ(FlowTestGame::calls, std::vector<std::string>({ "made", "LoadParms", "InitLevel 0 0" }));
    EXPECT_EQ(app.mCurrentScreen, SCREEN_GAME);
    EXPECT_EQ(app.mPreviousScreen, SCREEN_TITLE);
    EXPECT_TRUE(app.mScreenQueue.empty());
    // A fade that is busy while the world is not covering means the fade has turned to uncovering
    // the new board.
    EXPECT_FALSE(app.mFadeFX->IsIdle());
    EXPECT_FALSE(world.Covering());
    EXPECT_EQ(world.Profile().GetLastLevelPlayed(), 0);
    EXPECT_EQ(world.Profile().GetLastSublevelPlayed(), 0);
    EXPECT_TRUE(world.Profile().GetBool("active", false));
    EXPECT_TRUE(Contains(world.ConsoleLines(), "SetWaveNum 7"));
    for (const char* line : { "GameApp::FadeFXDone", "GameApp::FadeFXDone: KillTitleScreen()",
             "GameApp::FadeFXDone: going to game", "GameApp::HideTitleScreen() begins",
             "GameApp::FadeIn begins" })
        EXPECT_TRUE(world.Logged(line)) << line;

    // The title screen is deleted after the update.
    app.DoDeferredDeletes();
}

// FadeFXDone acts only when a screen id is passed and the queue has something in it; either
// missing leaves the title, the queue and the current screen as they were.
TEST_F(FlowTest, TheEndOfUncoveringAndAnEmptyQueueChangeNothing)
{
    Widget* title = world.ShowTitle();
    app.mCurrentScreen = SCREEN_TITLE;
    app.mScreenQueue = { SCREEN_GAME };
    // Id 0 marks the end of an uncovering fade, so the queued SCREEN_GAME must stay queued.
    app.FadeFXDone(0);
    EXPECT_EQ(app.mScreenQueue, Queue({ SCREEN_GAME }));
    EXPECT_EQ(app.mTitleScreen, title);

    app.mScreenQueue.clear();
    app.FadeFXDone(FadeId(title));
    EXPECT_EQ(app.mTitleScreen, title);
    EXPECT_EQ(app.mCurrentScreen, SCREEN_TITLE);
    // Even the entry log line is missing, so the empty queue is checked before anything else runs.
    EXPECT_FALSE(world.Logged("GameApp::FadeFXDone"));
}

// SCREEN_NEWGAME is no screen of its own: it sets up the profile and FadeFXDone carries on with
// the next queued id in the same call.
TEST_F(FlowTest, TheNewGameSetUpRunsFirstAndTheScreenAfterItIsShown)
{
    Widget* death = world.Show(app.mDeathScreen);
    app.mCurrentScreen = SCREEN_DEATH;
    app.mScreenQueue = { SCREEN_NEWGAME, SCREEN_LEVELMAP };

    app.FadeFXDone(FadeId(death));

    EXPECT_EQ(app.mDeathScreen, nullptr);
    EXPECT_TRUE(world.Profile().GetPlayerKilled()) << "set up";
    EXPECT_EQ(world.Profile().GetString("tryagainran", ""), "yes");
    ASSERT_NE(app.mLevelMap, nullptr);
    EXPECT_EQ(app.mCurrentScreen, SCREEN_LEVELMAP);
    EXPECT_EQ(app.mPreviousScreen, SCREEN_DEATH);
    // Both queued ids are used up and SCREEN_GAME is what is left, so the flow queues the game
    // behind the level map.
    EXPECT_EQ(app.mScreenQueue, Queue({ SCREEN_GAME }));
}

// What FadeFXDone builds for each id at the front of the queue.
TEST(ScreenQueue, EachIdBuildsItsScreenAndUncovers)
{
    // One row per screen id: the member that should hold the built screen, and whether that screen
    // should end up with the focus.
    struct Case {
        int id;
        std::function<Widget*(GameApp&)> screen;
        bool focused;
    };
    // Death, award and medals screens are built without taking the focus; every other id here
    // should have it.
    const Case cases[] = {
        { SCREEN_TITLE, [](GameApp& app) { return app.mTitleScreen; }, true },
        { SCREEN_STORE, [](GameApp& app) { return app.mStore; }, true },
        { SCREEN_CUTSCENE, [](GameApp& app) { return app.mCutsceneScreen; }, true },
        { SCREEN_LEVELMAP, [](GameApp& app) { return app.mLevelMap; }, true },
        { SCREEN_SHELLSTORE, [](GameApp& app) { return app.mShellStore; }, true },
        { SCREEN_SHELLSTORE_PLAIN, [](GameApp& app) { return app.mShellStore; }, true },
        { SCREEN_DEATH, [](GameApp& app) { return app.mDeathScreen; }, false },
        { SCREEN_CREDITS, [](GameApp& app) { return app.mCreditsScreen; }, true },
        { SCREEN_AWARD, [](GameApp& app) { return app.mAwardScreen; }, false },
        { SCREEN_COMPENDIUM, [](GameApp& app) { return app.mCompendium; }, true },
        { SCREEN_MEDALS, [](GameApp& app) { return app.mMedalsScreen; }, false },
        { SCREEN_LIVES, [](GameApp& app) { return app.mLivesScreen; }, true },
        { SCREEN_ENEMYCHOOSER, [](GameApp& app) { return app.mEnemyChooserScreen; }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A fresh world per case, so no screen from one case is already present when the next is
        // built.
        FlowWorld world;
        GameApp& app = world.App();
        // The medals screen is the one covered, so the medals row also proves a new medals screen
        // is built rather than the covered one reused.
        Widget* medals = world.Show(app.mMedalsScreen);
        app.mCurrentScreen = SCREEN_MEDALS;
        // SCREEN_GAME is queued behind each id to check that only the front id is taken per call.
        app.mScreenQueue = { c.id, SCREEN_GAME };

        app.FadeFXDone(FadeId(medals));

        Widget* shown = c.screen(app);
        ASSERT_NE(shown, nullptr);
        EXPECT_NE(shown, medals);
        EXPECT_TRUE(world.Widgets().HasWidget(shown));
        // The compendium passes the focus on to its done button.
        Widget* focused = world.Widgets().mFocusWidget;
        if (c.id == SCREEN_COMPENDIUM && focused == app.mCompendium->mDoneButton)
            focused = shown;
        EXPECT_EQ(focused == shown, c.focused);
        // Every built screen is laid out at the full screen height.
        EXPECT_EQ(shown->GetRect().height, GameWorld::kScreenHeight);
        EXPECT_EQ(app.mCurrentScreen, c.id);
        EXPECT_EQ(app.mScreenQueue, Queue({ SCREEN_GAME }));
        EXPECT_TRUE(world.Logged("GameApp::FadeIn begins"));
        EXPECT_FALSE(app.mFadeFX->IsIdle());
    }
}

// The flag on the shell shop holds the argument ShowShellStore was called with, which is how the
// two shell shop ids stay apart.
TEST_F(FlowTest, TheShellShopsFlagTellsWhichIdBuiltIt)
{
    app.ShowShellStore(false);
    EXPECT_FALSE(app.mShellStore->mScreenFlag);
    app.ShowShellStore(true);
    EXPECT_TRUE(app.mShellStore->mScreenFlag);
}

// The cutscene is built from mCutsceneName set beforehand, takes the focus, and its own log line
// marks the branch.
TEST_F(FlowTest, TheCutsceneOfTheSublevelPlaysFromItsStart)
{
    Widget* store = world.Show(app.mStore);
    app.mCutsceneName = "cutscenes/one";
    app.mScreenQueue = { SCREEN_CUTSCENE };
    app.FadeFXDone(FadeId(store));
    ASSERT_NE(app.mCutsceneScreen, nullptr);
    EXPECT_EQ(world.Widgets().mFocusWidget, app.mCutsceneScreen);
    EXPECT_TRUE(world.Logged("GameApp::FadeFXDone: going to cutscene"));
}

// The award screen reads the award name and title the script left in the app; the title is a key
// into the strings table.
TEST_F(FlowTest, TheScriptsAwardIsShownInAPresentAndForgotten)
{
    Widget* board = world.ShowBoard();
    app.mAwardName = "pearl";
    app.mAwardTitle = "flow_award_title";
    // Registers the key the award title names, in "key=value" form, so the heading below is the
    // looked-up text rather than the key.
    GameWorld::AddStrings("flow_award_title=A Pearl\n");
    app.mScreenQueue = { SCREEN_AWARD };

    app.FadeFXDone(FadeId(board));

    ASSERT_NE(app.mAwardScreen, nullptr);
    EXPECT_EQ(app.mAwardScreen->mAwardName, "pearl");
    EXPECT_EQ(app.mAwardScreen->mHeading, u"A Pearl");
    EXPECT_TRUE(app.mAwardScreen->mPresentActive);
    EXPECT_NE(app.mAwardScreen->mPresent, nullptr);
    // The award is recorded in the profile as the last one unlocked.
    EXPECT_EQ(world.Profile().GetLastDnaUnlocked(), PlayerProfile::StringList({ "pearl" }));
    // Both fields are emptied once used, so the same award is not shown a second time.
    EXPECT_TRUE(app.mAwardName.empty());
    EXPECT_TRUE(app.mAwardTitle.empty());
    EXPECT_EQ(app.mCurrentScreen, SCREEN_AWARD);
}

// An id with no screen is still taken from the queue and becomes the current screen, but nothing
// is built and no uncovering starts, so the display stays covered.
TEST_F(FlowTest, AnIdThatIsNoScreenShowsNothingAndDoesNotUncover)
{
    Widget* store = world.Show(app.mStore);
    app.mScreenQueue = { 1, SCREEN_GAME };
    app.FadeFXDone(FadeId(store));
    EXPECT_EQ(app.mScreenQueue, Queue({ SCREEN_GAME }));
    EXPECT_EQ(app.mCurrentScreen, 1);
    EXPECT_FALSE(world.Logged("GameApp::FadeIn begins"));
}

// The screen that faded out is disposed of; the shops and the playing
// field write the save first; the pause menu and the credits stay.
TEST(ScreenQueue, TheCoveredScreenIsDisposedOf)
{
    // Each row shows one screen, reads its member back, and says whether covering it writes the
    // save and whether it stays alive afterwards.
    struct Case {
        const char* name;
        std::function<Widget*(FlowWorld&)> show;
        std::function<Widget*(GameApp&)> member;
        bool saves;
        bool stays;
    };
    const Case cases[] = {
        { "lab store", [](FlowWorld& w) -> Widget* { return w.Show(w.App().mStore); },
            [](GameApp& a) -> Widget* { return a.mStore; }, true, false },
        { "shell shop", [](FlowWorld& w) -> Widget* { return w.Show(w.App().mShellStore); },
            [](GameApp& a) -> Widget* { return a.mShellStore; }, true, false },
        { "playing field", [](FlowWorld& w) -> Widget* { return w.ShowBoard(); },
            [](GameApp& a) -> Widget* { return a.mBoard; }, true, false },
        { "award", [](FlowWorld& w) -> Widget* { return w.Show(w.App().mAwardScreen); },
            [](GameApp& a) -> Widget* { return a.mAwardScreen; }, false, false },
        { "level map", [](FlowWorld& w) -> Widget* { return w.Show(w.App().mLevelMap); },
            [](GameApp& a) -> Widget* { return a.mLevelMap; }, false, false },
        { "compendium", [](FlowWorld& w) -> Widget* { return w.Show(w.App().mCompendium); },
            [](GameApp& a) -> Widget* { return a.mCompendium; }, false, false },
        { "medals", [](FlowWorld& w) -> Widget* { return w.Show(w.App().mMedalsScreen); },
            [](GameApp& a) -> Widget* { return a.mMedalsScreen; }, false, false },
        { "title", [](FlowWorld& w) -> Widget* { return w.ShowTitle(); },
            [](GameApp& a) -> Widget* { return a.mTitleScreen; }, false, false },
        { "death", [](FlowWorld& w) -> Widget* { return w.Show(w.App().mDeathScreen); },
            [](GameApp& a) -> Widget* { return a.mDeathScreen; }, false, false },
        { "lives", [](FlowWorld& w) -> Widget* { return w.Show(w.App().mLivesScreen); },
            [](GameApp& a) -> Widget* { return a.mLivesScreen; }, false, false },
        { "enemy chooser", [](FlowWorld& w) -> Widget* { return w.Show(w.App().mEnemyChooserScreen); },
            [](GameApp& a) -> Widget* { return a.mEnemyChooserScreen; }, false, false },
        { "pause menu", [](FlowWorld& w) -> Widget* { return w.Show(w.App().mPauseMenu); },
            [](GameApp& a) -> Widget* { return a.mPauseMenu; }, false, true },
        { "credits", [](FlowWorld& w) -> Widget* { return w.Show(w.App().mCreditsScreen); },
            [](GameApp& a) -> Widget* { return a.mCreditsScreen; }, false, true },
    };
    // Fresh world per row so each save check starts with no save file written.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlowWorld world;
        GameApp& app = world.App();
        Widget* screen = c.show(world);
        // The next screen is one none of the cases is.
        app.mScreenQueue = { SCREEN_ENEMYCHOOSER };
        // The enemy chooser row would otherwise queue the very screen being covered, so a
        // different next screen is used for it.
        if (c.member(app) == app.mEnemyChooserScreen)
            app.mScreenQueue = { SCREEN_LIVES };

        app.FadeFXDone(FadeId(screen));

        // Only the lab store, the shell shop and the playing field write the save as they go.
        EXPECT_EQ(world.SaveWritten(), c.saves);
        // Pause menu and credits keep both their member and their place among the widgets; every
        // other screen is cleared and removed.
        if (c.stays) {
            EXPECT_EQ(c.member(app), screen);
            EXPECT_TRUE(world.Widgets().HasWidget(screen));
        } else {
            EXPECT_EQ(c.member(app), nullptr);
            EXPECT_FALSE(world.Widgets().HasWidget(screen));
        }
        // Deletions are deferred, so they are run before this case's world is destroyed.
        app.DoDeferredDeletes();
    }
}

// A new shell shop over an old one writes the save, replaces the member and removes the old shop
// from the widgets.
TEST_F(FlowTest, AShopShownOverAShopWritesTheSaveBeforeTheOldOneGoes)
{
    app.ShowShellStore(true);
    ShellStore* first = app.mShellStore;
    ASSERT_FALSE(world.SaveWritten());
    app.ShowShellStore(false);
    EXPECT_TRUE(world.SaveWritten());
    EXPECT_NE(app.mShellStore, first);
    EXPECT_FALSE(world.Widgets().HasWidget(first));

    // Removing the save file resets SaveWritten, so the next check sees only what ShowStore wrote.
    std::filesystem::remove(world.SaveFile());
    app.ShowStore();
    // Showing the lab while a shell shop is up neither writes the save nor removes the shell shop.
    EXPECT_FALSE(world.SaveWritten()) << "the shell shop stays";
    EXPECT_NE(app.mShellStore, nullptr);
    Store* lab = app.mStore;
    std::filesystem::remove(world.SaveFile());
    // A second lab over the first does write the save and replaces the member.
    app.ShowStore();
    EXPECT_TRUE(world.SaveWritten());
    EXPECT_NE(app.mStore, lab);
}

// The death screen removes the title screen without taking the focus; the credits then remove the
// death screen and take the focus themselves.
TEST_F(FlowTest, TheDeathScreenIsNotFocusedAndTheCreditsTakeItAway)
{
    Widget* title = world.ShowTitle();
    world.Widgets().SetFocus(title);
    app.ShowDeathScreen();
    ASSERT_NE(app.mDeathScreen, nullptr);
    EXPECT_NE(world.Widgets().mFocusWidget, app.mDeathScreen);
    EXPECT_EQ(app.mTitleScreen, nullptr);
    EXPECT_TRUE(world.Logged("GameApp::KillTitleScreen() begins"));

    DeathScreen* death = app.mDeathScreen;
    app.ShowCredits();
    EXPECT_EQ(app.mDeathScreen, nullptr);
    EXPECT_FALSE(world.Widgets().HasWidget(death));
    EXPECT_EQ(world.Widgets().mFocusWidget, app.mCreditsScreen);
}

// Showing the level map pauses the board but keeps it as mBoard, so play can resume where it
// stopped; any award screen is removed.
TEST_F(FlowTest, TheLevelMapPausesThePlayingFieldAndKeepsItsPlace)
{
    FlowTestGame* board = world.ShowBoard();
    Widget* award = world.Show(app.mAwardScreen);
    app.ShowLevelMap();
    LevelMap* first = app.mLevelMap;
    EXPECT_TRUE(board->IsPaused());
    EXPECT_EQ(app.mBoard, board);
    EXPECT_EQ(app.mAwardScreen, nullptr);
    EXPECT_FALSE(world.Widgets().HasWidget(award));
    EXPECT_EQ(world.Widgets().mFocusWidget, first);

    // A second ShowLevelMap builds a new map and removes the first.
    app.ShowLevelMap();
    EXPECT_NE(app.mLevelMap, first);
    EXPECT_FALSE(world.Widgets().HasWidget(first));
}

// The medals screen removes the compendium, and the focus lands on the medals screen's done button
// rather than on the screen.
TEST_F(FlowTest, TheMedalsScreenTakesTheCompendiumAway)
{
    Widget* compendium = world.Show(app.mCompendium);
    app.ShowMedals();
    EXPECT_EQ(app.mCompendium, nullptr);
    EXPECT_FALSE(world.Widgets().HasWidget(compendium));
    EXPECT_EQ(world.Widgets().mFocusWidget, app.mMedalsScreen->mDoneButton) << "the screen passes it on";
}

// The pause menu is built once and reused; closing it only removes it from the widgets and gives
// the focus back to the board.
TEST_F(FlowTest, ThePauseMenuIsMadeOnceAndGivesTheFocusBack)
{
    FlowTestGame* board = world.ShowBoard();
    Widget* compendium = world.Show(app.mCompendium);
    app.ShowPauseMenu();
    PauseMenu* menu = app.mPauseMenu;
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(world.Widgets().mFocusWidget, menu->mBackToGameButton);

    menu->ButtonClick(PauseMenu::kBackToGameButtonId);
    EXPECT_EQ(app.mPauseMenu, menu) << "kept";
    EXPECT_FALSE(world.Widgets().HasWidget(menu));
    EXPECT_EQ(world.Widgets().mFocusWidget, board);
    // After a pause and a return to the game, the compendium that was showing is gone for good.
    EXPECT_EQ(app.mCompendium, nullptr);
    EXPECT_FALSE(world.Widgets().HasWidget(compendium));

    // Shown again it is the same object, and the back button closes it on every opening, not just
    // the first.
    app.ShowPauseMenu();
    EXPECT_EQ(app.mPauseMenu, menu);
    EXPECT_TRUE(world.Widgets().HasWidget(menu));
    menu->ButtonClick(PauseMenu::kBackToGameButtonId);
    EXPECT_FALSE(world.Widgets().HasWidget(menu)) << "closes each time";
}

// The tuning screen exists from the start of the application; hiding it takes it out of the
// widgets and returns the focus to the board.
TEST_F(FlowTest, TheTuningScreenLeavesTheWidgetsAndTheFocusGoesBack)
{
    FlowTestGame* board = world.ShowBoard();
    ASSERT_NE(app.mParmsScreen, nullptr) << "made with the application";
    world.Widgets().AddWidget(app.mParmsScreen);
    world.Widgets().SetFocus(app.mParmsScreen);
    app.HideParmsScreen();
    EXPECT_FALSE(world.Widgets().HasWidget(app.mParmsScreen));
    EXPECT_EQ(world.Widgets().mFocusWidget, board);
}

// The title screen's options button opens the pause menu, whose tuning button opens the tuning
// screen on top.
TEST_F(FlowTest, ThePauseMenusTuningButtonShowsTheTuningScreen)
{
    world.ShowTitle();
    app.mTitleScreen->ButtonClick(TitleScreen::kOptionsButtonId);
    PauseMenu* menu = app.mPauseMenu;
    ASSERT_NE(menu, nullptr) << "the title screen's options are the pause menu";
    EXPECT_EQ(world.Widgets().mFocusWidget, menu->mBackToGameButton);

    ASSERT_NE(menu->GetWidgetById(PauseMenu::kTuningButtonId), nullptr);
    menu->ButtonClick(PauseMenu::kTuningButtonId);
    EXPECT_TRUE(world.Widgets().HasWidget(app.mParmsScreen));
    EXPECT_EQ(world.Widgets().mFocusWidget, app.mParmsScreen);
    // Key char 27 (ASCII escape) closes the tuning screen, and the focus returns to the pause
    // menu's back button, not to the title screen.
    app.mParmsScreen->KeyChar(27);
    EXPECT_FALSE(world.Widgets().HasWidget(app.mParmsScreen));
    EXPECT_EQ(world.Widgets().mFocusWidget, menu->mBackToGameButton) << "back to the pause menu";
}

// ShowTitleScreen clears the board (writing the save), the award and credits screens, and takes
// the pause menu off the widgets.
TEST_F(FlowTest, ShowingTheTitleScreenClearsWhatWasOnTheScreen)
{
    world.ShowBoard();
    Widget* award = world.Show(app.mAwardScreen);
    Widget* credits = world.Show(app.mCreditsScreen);
    app.ShowPauseMenu();

    app.ShowTitleScreen();

    EXPECT_EQ(app.mBoard, nullptr);
    EXPECT_TRUE(world.SaveWritten()) << "the playing field goes with a save";
    EXPECT_EQ(app.mAwardScreen, nullptr);
    EXPECT_FALSE(world.Widgets().HasWidget(award));
    EXPECT_EQ(app.mCreditsScreen, nullptr);
    EXPECT_FALSE(world.Widgets().HasWidget(credits));
    EXPECT_FALSE(world.Widgets().HasWidget(app.mPauseMenu));
    ASSERT_NE(app.mTitleScreen, nullptr);
    EXPECT_EQ(world.Widgets().mFocusWidget, app.mTitleScreen);
    // mLoading stays true because this world never loaded the game's resources.
    EXPECT_TRUE(app.mTitleScreen->mLoading) << "this game has not loaded";

    // A title screen that is there already is shown again, not made anew.
    TitleScreen* title = app.mTitleScreen;
    // Calling it again with a title screen present keeps the same object.
    app.ShowTitleScreen();
    EXPECT_EQ(app.mTitleScreen, title);
}

// When the game class a sublevel names cannot be made, the player is told and brought back to the
// title screen instead of the board.
TEST_F(FlowTest, AGameModeThatCannotBeMadeLeadsBackToTheTitleScreen)
{
    // Level 0, sublevel 2 names "NoSuchGame".
    world.Profile().SetLevel(0, 2);
    Widget* title = world.ShowTitle();
    app.mCurrentScreen = SCREEN_TITLE;
    app.mGameInProgress = true;
    // SCREEN_STORE queued behind the game shows the failure empties the whole queue, not just the
    // front.
    app.mScreenQueue = { SCREEN_GAME, SCREEN_STORE };

    app.FadeFXDone(FadeId(title));

    EXPECT_EQ(app.mBoard, nullptr);
    EXPECT_EQ(world.Messages(),
        std::vector<std::string>({ "unable to create class instance of game 'NoSuchGame'" }));
    EXPECT_TRUE(Contains(world.ConsoleLines(), "unable to create class instance of game 'NoSuchGame'"));
    ASSERT_NE(app.mTitleScreen, nullptr);
    EXPECT_TRUE(world.Widgets().HasWidget(app.mTitleScreen));
    EXPECT_EQ(world.Widgets().mFocusWidget, app.mTitleScreen);
    EXPECT_EQ(app.mCurrentScreen, SCREEN_TITLE);
    EXPECT_TRUE(app.mScreenQueue.empty());
    // The game is no longer counted as in progress after the failed start.
    EXPECT_FALSE(app.mGameInProgress);
    // Uncovering the title screen, which the player can leave again.
    EXPECT_FALSE(app.mFadeFX->IsIdle());
    EXPECT_FALSE(world.Covering());
}

// mGameType chooses the game class: "endless" gives an EndlessGame whatever the profile says, and
// "normal" makes the class of the profile's level and sublevel.
TEST_F(FlowTest, TheEndlessTypePlaysTheEndlessModeAndAPlaceWithoutSublevelTheBaseMode)
{
    app.mGameType = "endless";
    // Clears the last place played, so the level 0 read back below can only have been recorded by
    // the endless board.
    world.Profile().SetLastPlayed(-1, -1);
    app.HideTitleScreen();
    ASSERT_NE(dynamic_cast<AppLib::EndlessGame*>(app.mBoard), nullptr);
    EXPECT_EQ(app.mBoard->mGameType, "endlessgame");
    // The hand-over records no place for the endless game; the board plays
    // its background (the first sublevel here) and records that, as every
    // board records the sublevel it plays.
    EXPECT_EQ(world.Profile().GetLastLevelPlayed(), 0);

    // The base mode is made, finds no sublevel to set up, and the title
    // screen comes back.
    app.mGameType = "normal";
    // The fixture's script has no sublevel 0 in level 2, so the base game cannot set up and the
    // title screen comes back.
    world.Profile().SetLevel(2, 0);
    app.HideTitleScreen();
    EXPECT_TRUE(Contains(world.Messages(), "Invalid sublevel 0 requested for level 2"));
    EXPECT_EQ(app.mBoard, nullptr);
    EXPECT_TRUE(world.Widgets().HasWidget(app.mTitleScreen));
    // The level is recorded as played even though setting it up failed.
    EXPECT_EQ(world.Profile().GetLastLevelPlayed(), 2);
}

// KillBoard makes the app's own animation manager the global one again as the board goes, and
// writes the save.
TEST_F(FlowTest, ThePlayingFieldGoesWithASaveAndTheGamesAnimationCacheBecomesCurrent)
{
    AnimLib::AnimManager own(nullptr);
    AnimLib::AnimManager* before = AnimLib::gAnimManager;
    app.mAnimManager = &own;
    FlowTestGame* board = world.ShowBoard();
    app.KillBoard();
    EXPECT_EQ(AnimLib::gAnimManager, &own);
    EXPECT_EQ(app.mBoard, nullptr);
    EXPECT_FALSE(world.Widgets().HasWidget(board));
    EXPECT_TRUE(world.SaveWritten());
    EXPECT_TRUE(world.Logged("GameApp::KillBoard() begins"));
    // The global and the member are put back by hand, since own is destroyed at the end of this
    // test and later tests share the global.
    app.mAnimManager = nullptr;
    AnimLib::gAnimManager = before;
}

// Drives whole frames from a won first sublevel through the award and the screens that follow
// until the board of the second sublevel is up.
TEST(LevelFlowTest, AWonSublevelGoesOnThroughTheScreensToTheNextSublevelsPlayingField)
{
    // One level with two sublevels of the base game; only the first carries an award, named pearl.
    FlowWorld world("<script name=\"normal\" />\n"
                    "<level name=\"one\">\n"
                    "  <sublevel game=\"BaseGame\" folder=\"a\">\n"
                    "    <award name=\"pearl\" />\n"
                    "  </sublevel>\n"
                    "  <sublevel game=\"BaseGame\" folder=\"b\" />\n"
                    "</level>\n");
    AppLib::GameApp& app = world.App();
    // Hit points and a continued game so the board builds a player, checked below.
    world.Profile().SetHitPoints(40);
    world.Profile().SetContinueGame(true);
    app.mGameInProgress = true;
    app.HideTitleScreen();
    ASSERT_NE(app.mBoard, nullptr);
    EXPECT_EQ(app.mBoard->mSublevelNum, 0);
    EXPECT_NE(app.mBoard->mPlayer, nullptr);
    // On land, a sublevel without a level member is won as it is set up.
    EXPECT_TRUE(app.mBoard->IsLevelFinished());

    // The level's end, the award screen and whatever screens the flow
    // queues (the lab among them), each clicked once it shows uncovered.
    int awardsDone = 0;
    // The frame cap keeps a flow that never reaches the second sublevel from looping forever; the
    // asserts after the loop then fail.
    for (int frame = 0; frame < 3000; ++frame) {
        app.Update();
        app.Draw(world.fakes.system.GetGraphicsDevice());
        // Input is only given while no fade is running, as a screen that is still covered or
        // uncovering is not yet clickable.
        if (!app.mFadeFX->IsIdle())
            continue;
        // Stops as soon as the board of the second sublevel appears.
        if (app.mBoard && app.mBoard->mSublevelNum == 1)
            break;
        // The award screen takes Enter on its done button.
        if (app.mAwardScreen) {
            world.Widgets().KeyChar(u'\r');
            ++awardsDone;
            continue;
        }
        // The lab is left by its Done button.
        if (app.mStore && world.Widgets().HasWidget(app.mStore) && !app.mStore->mDone) {
            app.mStore->ButtonClick(AppLib::Store::kDoneButtonId);
            continue;
        }
        AppLib::Widget* shown = world.Widgets().mFocusWidget;
        // Any other focused placeholder screen is clicked once to move the flow on; finished ones
        // are left alone.
        if (auto* screen = dynamic_cast<AppLib::PlaceholderScreen*>(shown); screen && !screen->mFinished)
            screen->MouseDown(1, 1, 0, 1);
    }
    ASSERT_NE(app.mBoard, nullptr);
    EXPECT_EQ(app.mBoard->mSublevelNum, 1);
    EXPECT_NE(app.mBoard->mPlayer, nullptr);
    EXPECT_EQ(awardsDone, 1) << "the award screen, done once";
    // The profile records sublevel 0 as the last completed one.
    EXPECT_EQ(world.Profile().GetInt("lastcompletedsublevel", -1), 0);
    EXPECT_TRUE(world.Profile().IsItemUnlocked("pearl"));
}

} // namespace
