// The playing field's construction, parameters, widget hooks, object list
// and view.

#include "src/games/basegame.h"

#include "appframework/image.h"
#include "appframework/nullgraphicsdevice.h"
#include "appframework/widgetmanager.h"
#include "src/animbuttonwidget.h"
#include "src/gameobjectmanager.h"
#include "src/livesui.h"
#include "src/moneybag.h"
#include "src/objectfactory.h"
#include "src/parmsscreen.h"
#include "src/parmstore.h"
#include "src/pausemenu.h"
#include "src/playerprofile.h"
#include "src/shellbank.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"
#include "support/game_world.h"
#include "support/test_objects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::BaseGame;
using AppLib::GameObject;

// Fixture for the object list tests. Members are built in the order declared and destroyed in
// reverse, so the board is torn down first, then the world, and the listener last.
class BoardObjectsTest : public ::testing::Test {
protected:
    std::vector<int> deleted;
    // Outlives the board.
    RemovalListener listener;
    GameWorld world;
    // The board is built from the world's app, so the world has to be declared above it.
    BaseGame board { world.app.get() };
};

TEST_F(BoardObjectsTest, TheBoardIsAsLargeAsTheScreen)
{
    // The board takes its size from the screen size that the world gives the app.
    EXPECT_EQ(board.mWidth, GameWorld::kScreenWidth);
    EXPECT_EQ(board.mHeight, GameWorld::kScreenHeight);
}

TEST_F(BoardObjectsTest, AnObjectAddedNowJoinsAtOnceOtherwiseItWaits)
{
    // Neither probe is deleted here: the board deletes the objects it still holds when it goes,
    // both the joined one and the waiting one.
    auto* now = new ProbeObject();
    auto* later = new ProbeObject();
    // With true the object goes straight into mObjects and its mBoard is set. With false it goes
    // into mPendingObjects and its mBoard stays null.
    board.AddObject(now, true);
    board.AddObject(later, false);
    // A null pointer is dropped. Both lists keep exactly one entry, as the checks below show.
    board.AddObject(nullptr, true);
    EXPECT_EQ(board.mObjects, std::vector<GameObject*> { now });
    EXPECT_EQ(now->mBoard, &board);
    EXPECT_EQ(board.mPendingObjects, std::vector<GameObject*> { later });
    EXPECT_EQ(later->mBoard, nullptr) << "not told before it joins";
}

TEST_F(BoardObjectsTest, RemovingTellsTheObjectAndReturnsThePositionAfterIt)
{
    auto* first = new ProbeObject();
    auto* second = new ProbeObject();
    board.AddObject(first, true);
    board.AddObject(second, true);
    // The listener starts counting removal notices for the first object only after it has joined.
    listener.ListenTo(*first);

    // With the list [first, second], removing first returns an iterator to second, which is now
    // the only entry.
    const auto next = board.RemoveObject(first);
    ASSERT_NE(next, board.mObjects.end());
    EXPECT_EQ(*next, second);
    EXPECT_EQ(listener.CountOf(first), 1);
    EXPECT_EQ(first->mBoard, nullptr);
    EXPECT_EQ(board.mObjects, std::vector<GameObject*> { second });

    // Not on the list: still told, and the end comes back.
    EXPECT_EQ(board.RemoveObject(first), board.mObjects.end());
    // The count goes up to 2. The removal notice is sent even though first was no longer on the
    // list.
    EXPECT_EQ(listener.CountOf(first), 2);
    EXPECT_EQ(board.RemoveObject(nullptr), board.mObjects.end());
    // The board no longer holds first, so the test hands it to the object manager's delete queue.
    AppLib::GameObjectManager::Get()->QueueDelete(first);
}

TEST_F(BoardObjectsTest, TheViewFollowsTheCameraButNeverLeftOfZero)
{
    const struct {
        float cameraX;
        int viewX;
    } cases[] = { { 100, 0 }, { 512, 0 }, { 2000, 1488 }, { 2000.9f, 1488 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cameraX);
        // The camera's y of 300 never moves the view vertically, and y stays 0 in every case.
        board.mCameraPos = { c.cameraX, 300 };
        const Rect view = board.GetViewRect();
        EXPECT_EQ(view.x, c.viewX);
        EXPECT_EQ(view.y, 0);
        EXPECT_EQ(view.width, 1024);
        EXPECT_EQ(view.height, 768);
        EXPECT_EQ(board.GetViewOrigin().y, 0.0f);
    }
}

// The objects are created inside an inner block, so the board's destructor runs before the count
// is checked.
TEST(BoardLifeTest, ABoardDeletesTheObjectsItStillHoldsWhenItGoes)
{
    std::vector<int> deleted;
    GameWorld world;
    {
        BaseGame board(world.app.get());
        auto* parent = new ProbeObject(&deleted);
        parent->AddChild(new ProbeObject(&deleted));
        board.AddObject(parent, true);
        board.AddObject(new ProbeObject(&deleted), false);
    }
    // The three deletions are the parent, its child and the waiting object. The child is deleted
    // through its parent.
    EXPECT_EQ(deleted.size(), 3u);
    // An empty queue shows the board deleted them directly rather than queueing them.
    EXPECT_TRUE(AppLib::GameObjectManager::Get()->GetQueue().empty());
}

// Returns true only when the fake system log holds a line exactly equal to the one given.
bool Logged(const GameWorld& world, const std::string& line)
{
    const auto& lines = world.fakes.system.logged;
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(BoardMakingTest, TheRegistryMakesTheBaseBoardUnderItsName)
{
    GameWorld world;
    // The registry hands back a new board, and the unique_ptr takes ownership of it.
    const std::unique_ptr<BaseGame> board(AppLib::CreateGameByName("BaseGame", world.app.get()));
    ASSERT_NE(board, nullptr);
    // The registry name is "BaseGame", while the type the board reports is the lower-case
    // "basegame".
    EXPECT_EQ(board->GetGameType(), "basegame");
    EXPECT_EQ(board->GetGameState(), BaseGame::STATE_NOT_STARTED);
    EXPECT_FALSE(board->IsPlaying());
    EXPECT_TRUE(Logged(world, "BaseGame created"));
}

// While it lives, the board appears exactly once in the diagnostics list and once among the tuning
// screen's listeners. Its destructor takes it out of both.
TEST(BoardMakingTest, ABoardIsADiagnosticsPageAndAListenerOfTheTuningScreenWhileItLives)
{
    GameWorld world;
    AppLib::GameApp& app = *world.app;
    ASSERT_NE(app.mParmsScreen, nullptr);
    const auto listed = [&](AppLib::ParmsListener* listener) {
        const auto& listeners = app.mParmsScreen->mListeners;
        return std::count(listeners.begin(), listeners.end(), listener);
    };
    {
        BaseGame board(&app);
        EXPECT_EQ(std::count(app.mDiagnosticsScreens.begin(), app.mDiagnosticsScreens.end(), &board), 1);
        EXPECT_EQ(listed(&board), 1);
        // Selects the board's page, which is the last in the list. The destructor must then move
        // the selection back to -1 once the list is empty.
        app.mSelectedDiagnostics = static_cast<int>(app.mDiagnosticsScreens.size()) - 1;
    }
    EXPECT_TRUE(app.mDiagnosticsScreens.empty());
    EXPECT_EQ(app.mSelectedDiagnostics, -1) << "the selection follows the list";
    // Once the board is gone, the app is the only listener left on the tuning screen.
    EXPECT_EQ(app.mParmsScreen->mListeners, std::vector<AppLib::ParmsListener*> { &app });
    EXPECT_TRUE(Logged(world, "BaseGame deleted"));
}

TEST(BoardMakingTest, TheHudCountersAreNotCollidableAndTheLivesHiddenWhenTheProfileSaysSo)
{
    GameWorld world;
    for (const bool showLives : { true, false }) {
        // The profile flag is set before each board is built, because the lives counter's
        // visibility is read at construction.
        world.Profile().SetBool("showlivesui", showLives);
        BaseGame board(world.app.get());
        for (GameObject* counter :
            std::vector<GameObject*> { board.mMoneyBag, board.mShellBank, board.mLivesUI })
            EXPECT_FALSE(counter->CanCollide(true));
        EXPECT_EQ(board.mLivesUI->mVisible, showLives);
    }
}

TEST(BoardMakingTest, TheFormationSizeIsAtLeastOneAndParametersSwitchEnemiesOnAgain)
{
    GameWorld world;
    BaseGame board(world.app.get());
    ParmEntry* size = world.Parms().FindParm("Game", "Formation size");
    ASSERT_NE(size, nullptr);
    // Constructing the board registers "Formation size" in the "Game" group with the value 10.
    EXPECT_EQ(size->mIntValue, 10) << "added with the tuning value";
    const struct {
        const char* value;
        int size;
    } cases[] = { { "0", 10 }, { "-3", 10 }, { "1", 1 }, { "7", 7 } };
    for (const auto& c : cases) {
        size->SetValueFromText(c.value, false);
        // The flag is cleared before each load, so the check below shows that LoadParms itself
        // turns enemy creation back on.
        board.mCreateEnemies = false;
        board.LoadParms();
        EXPECT_EQ(board.mFormationSize, c.size) << c.value;
        EXPECT_TRUE(board.mCreateEnemies);
    }
    for (const char* name : { "Subs to spawn base", "spawn mult per wave", "Parallax speed",
             "Allow left scroll", "Time for instant buddy attack", "Time for charged buddy attack",
             "Coin chance mult", "Boss planes with loot", "Building planes with loot", "Game speed" })
        EXPECT_NE(world.Parms().FindParm("Game", name), nullptr) << name;
    // These are the values the other parameters have straight after construction.
    EXPECT_EQ(board.mGameSpeed, 1);
    EXPECT_EQ(board.mBossPlanesWithLoot, 20);
    EXPECT_FLOAT_EQ(board.mParallaxSpeed, 3.0f);
}

TEST(BoardMakingTest, TheSublevelsStartScriptRunsWhenTheBoardIsMade)
{
    // The one level has two sublevels, and only the first has a start script. The script sets the
    // profile string "started".
    GameWorld world(std::map<std::string, std::string> { { "properties/levels.xml",
        "<script name=\"normal\" />\n"
        "<level><sublevel startscript=\"set started yes\" /><sublevel /></level>\n" } });
    // Selects the second sublevel, which has no script, so "started" keeps its "" default.
    world.Profile().SetLevel(0, 1);
    {
        BaseGame board(world.app.get());
    }
    EXPECT_EQ(world.Profile().GetString("started", ""), "");
    // Selects the first sublevel. Building the board runs its script, which writes "yes".
    world.Profile().SetLevel(0, 0);
    {
        BaseGame board(world.app.get());
    }
    EXPECT_EQ(world.Profile().GetString("started", ""), "yes");
    // A sublevel that does not exist runs nothing.
    world.Profile().SetLevel(4, 0);
    {
        // There is only one level in the content, so level 4 does not exist. Building the board
        // must still succeed without running a script.
        BaseGame board(world.app.get());
    }
}

TEST_F(BoardTest, ThePauseButtonSitsTopRightWhileTheBoardIsInTheWidgets)
{
    AppLib::AnimButtonWidget* button = board.mPauseButton;
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->mId, 0);
    EXPECT_TRUE(board.HasWidget(button));
    // The pause button is placed right-aligned at 98% of the width and 2% down: int(1003.52) =
    // 1003 minus the button's width, and int(15.36) = 15.
    EXPECT_EQ(button->mX, static_cast<int>(1024 * 0.98f) - button->mWidth);
    EXPECT_EQ(button->mY, static_cast<int>(768 * 0.02f));
    // BoardTest leaves the board in the widget manager holding the focus.
    EXPECT_EQ(world.app->mWidgetManager->mFocusWidget, &board);

    // Removing the board from the widget manager takes its button out as well. Adding the board
    // back puts the button back.
    world.app->mWidgetManager->RemoveWidget(&board);
    EXPECT_FALSE(board.HasWidget(button));
    world.app->mWidgetManager->AddWidget(&board);
    EXPECT_TRUE(board.HasWidget(button));
}

TEST_F(BoardTest, ThePauseButtonOpensThePauseMenuWhichPausesTheBoard)
{
    // Only id 0, the pause button's id, reacts. Id 5 opens nothing.
    board.ButtonClick(5);
    EXPECT_EQ(world.app->mPauseMenu, nullptr);
    board.ButtonClick(0);
    ASSERT_NE(world.app->mPauseMenu, nullptr);
    EXPECT_EQ(world.app->mWidgetManager->mFocusWidget, world.app->mPauseMenu->mBackToGameButton);
    // The pause only shows after an update. From then on, three further updates leave ticks
    // unchanged.
    world.Update();
    EXPECT_TRUE(board.IsPaused());
    const int ticks = board.ticks;
    world.Update(3);
    EXPECT_EQ(board.ticks, ticks);

    // Closing the menu gives the board the focus back, and play goes on.
    world.app->KillPauseMenu();
    // KillPauseMenu unpauses the board at once. The next update then advances ticks by exactly
    // one.
    EXPECT_FALSE(board.IsPaused());
    world.Update();
    EXPECT_EQ(board.ticks, ticks + 1);
}

TEST(BoardPauseButton, TheButtonShowsThePauseAnimAndAClickOnItOpensThePauseMenu)
{
    // The anim's picture outlives the world, on a device of its own.
    NullGraphicsDevice pictures;
    Image picture(&pictures);
    // A 64 x 64 all-white picture makes the button 64 pixels wide.
    const std::vector<uint32_t> pixels(64 * 64, 0xFFFFFFFF);
    picture.SetBits(pixels.data(), 64, 64, false);
    BoardWorld world(GameWorld::DefaultContent(), [&](GameWorld& gameWorld) {
        // The anim has two frames, one labelled "regular" and one "highlight", registered under
        // the name the button loads.
        gameWorld.AddAnim("images/ui/button_pause.m5k",
            MakeBakedTemplate({ { ImageRecord(&picture, 0, 0) }, { ImageRecord(&picture, 0, 0) } },
                { { "regular", { 0, 1 } }, { "highlight", { 1, 1 } } }));
    });
    AppLib::AnimButtonWidget* button = world.board->mPauseButton;
    EXPECT_EQ(button->mAnimName, "images/ui/button_pause.m5k");
    ASSERT_EQ(button->mWidth, 64);
    // int(1024 * 0.98) is 1003, so the button's x is 1003 - 64 = 939.
    EXPECT_EQ(button->mX, static_cast<int>(1024 * 0.98f) - 64);

    AppLib::WidgetManager& widgets = *world.app->mWidgetManager;
    // This point is the middle of the 64-pixel button.
    const int x = button->mX + 32;
    const int y = button->mY + 32;
    widgets.MouseMove(x, y);
    // The update after the mouse moves over the button switches its anim to the "highlight" label.
    world.Update();
    EXPECT_EQ(button->mAnim->GetCurrentLabel(), "highlight");
    // A full press and release over the button goes through the widget manager and opens the pause
    // menu, just like ButtonClick(0).
    widgets.MouseDown(x, y, kMouseLeft, 0);
    widgets.MouseUp(x, y, kMouseLeft);
    ASSERT_NE(world.app->mPauseMenu, nullptr);
    EXPECT_EQ(widgets.mFocusWidget, world.app->mPauseMenu->mBackToGameButton);
    world.Update();
    EXPECT_TRUE(world.board->IsPaused());
}

TEST_F(BoardTest, ASetUpLevelHasAPlayerHeadWithTheProfilesHitPointsAndPlays)
{
    world.Profile().SetHitPoints(60);
    // The last-played record is reset to -1, so the check at the end shows that InitLevel records
    // level 0.
    world.Profile().SetLastPlayed(-1, -1);
    // The board is paused first, to show that InitLevel clears the pause.
    board.SetPaused(true);
    ASSERT_TRUE(board.InitLevel(0, 0));
    ASSERT_NE(board.mPlayer, nullptr);
    EXPECT_EQ(board.mPlayer->mClassName, "krelhead");
    EXPECT_EQ(board.mPlayer->GetHitPoints(), 60);
    // FindObject returning the player itself shows the player is on the board's object list.
    EXPECT_EQ(board.FindObject(board.mPlayer), board.mPlayer);
    EXPECT_NE(board.mHeartUI, nullptr);
    EXPECT_TRUE(board.IsPlaying());
    EXPECT_FALSE(board.IsPaused());
    EXPECT_EQ(world.Profile().GetLastLevelPlayed(), 0);
}

} // namespace
