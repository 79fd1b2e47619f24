/*
 * Exercises the GameApp hooks for debug keys, diagnostics overlays, the console's Escape handling,
 * window activation and styled dialogs, through the GameAppTest fixture. Each test sets public
 * members such as mDiagnosticsScreens or mBoard directly, calls one hook, and reads the resulting
 * state or the calls recorded by the fake device, platform or music. Overlays and some widgets are
 * locals or are deleted by the test, so tests detach them from the application before they go out
 * of scope. ActivationTest adds a recording music interface that counts pause and resume calls.
 */
#include "src/gameapp.h"

#include "appframework/dialog.h"
#include "appframework/font.h"
#include "appframework/pakinterface.h"
#include "appframework/widgetmanager.h"
#include "gameapp_fixture.h"
#include "src/diagnosticsscreen.h"
#include "src/games/basegame.h"
#include "src/levelsmanager.h"
#include "src/statusmessage.h"
#include "support/recording_music.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameApp;

// Counts its draws.
class CountingOverlay : public AppLib::DiagnosticsScreen {
public:
    // The counter is the only evidence the test has that DrawOverlay reached this screen.
    void DrawDiagnostics(IGraphicsDevice*) override { ++draws; }
    int draws = 0;
};

TEST_F(GameAppTest, TabStepsThroughTheOverlaysAndThenNone)
{
    Start();
    CountingOverlay first;
    CountingOverlay second;
    // Each case gives the overlay list and the selection expected after each successive Tab press.
    // With two overlays it goes -1 to 0, 1, back to -1 and round again; with none it stays at -1.
    const struct {
        std::vector<AppLib::DiagnosticsScreen*> overlays;
        std::vector<int> selections;
    } cases[] = {
        { { &first, &second }, { 0, 1, -1, 0, 1 } },
        { { &first }, { 0, -1, 0 } },
        { {}, { -1, -1 } },
    };
    for (const auto& c : cases) {
        app->mDiagnosticsScreens = c.overlays;
        // Reset per case, because the previous case can leave an index, such as 1, that the next,
        // shorter list does not have.
        app->mSelectedDiagnostics = -1;
        std::vector<int> selections;
        for (size_t i = 0; i < c.selections.size(); ++i) {
            // Character 9 is Tab; the hook returns true when it has used the key, and it does so
            // even with no overlays.
            EXPECT_TRUE(app->HandleDebugKey(9));
            selections.push_back(app->mSelectedDiagnostics);
        }
        EXPECT_EQ(selections, c.selections) << c.overlays.size() << " overlays";
    }
    // A key with no debug meaning is reported as unused and leaves the selection unchanged.
    EXPECT_FALSE(app->HandleDebugKey('A'));
    EXPECT_EQ(app->mSelectedDiagnostics, -1);
    // The overlays are locals, so the application must not keep pointers to them after the test.
    app->mDiagnosticsScreens.clear();
}

TEST_F(GameAppTest, OnlyTheSelectedOverlayIsDrawn)
{
    Start();
    CountingOverlay first;
    CountingOverlay second;
    app->mDiagnosticsScreens = { &first, &second };
    app->mSelectedDiagnostics = -1;
    // At -1 nothing is drawn; after selecting index 1, only the second overlay draws, once.
    app->DrawOverlay(device);
    app->mSelectedDiagnostics = 1;
    app->DrawOverlay(device);
    EXPECT_EQ(first.draws, 0);
    EXPECT_EQ(second.draws, 1);
    app->mDiagnosticsScreens.clear();
}

TEST_F(GameAppTest, EscapeActsOnTheOpenConsoleAsItsKeyDoes)
{
    AddStartupContent();
    StartAndInit();
    // With the console open, Escape (27) makes the headless platform record a single press of the
    // console's own key. With it closed, or for any other character, no key is recorded.
    const struct {
        bool consoleOpen;
        int character;
        std::vector<int> keys;
    } cases[] = {
        { true, 27, { 0x70 } },
        { false, 27, {} },
        { true, 'a', {} },
    };
    for (const auto& c : cases) {
        AppLib::gConsole->SetVisible(c.consoleOpen);
        // Cleared per case so each expectation sees only the keys that this KeyChar call produced.
        Headless().keysDown.clear();
        app->KeyChar(c.character);
        EXPECT_EQ(Headless().keysDown, c.keys) << c.consoleOpen << " " << c.character;
    }
}

class ActivationTest : public GameAppTest {
protected:
    // Installs the recording music before any test starts the application, so every pause and
    // resume call is counted.
    ActivationTest() { fakes.system.SetMusicInterface(&music); }
    ~ActivationTest() override
    {
        // The application is destroyed while the recording music is still installed, and the
        // interface is unhooked before the music member itself is destroyed.
        app.reset();
        fakes.system.SetMusicInterface(nullptr);
    }

    // A playing field in the tree, which the application deletes.
    AppLib::BaseGame* AddBoard()
    {
        // The board is both the application's mBoard and a widget in the tree. A test that deletes
        // it itself must remove it from the manager and clear mBoard first.
        auto* board = new AppLib::BaseGame;
        app->mBoard = board;
        app->mWidgetManager->AddWidget(board);
        return board;
    }

    RecordingMusic music;
};

TEST_F(ActivationTest, LeavingTheWindowPausesTheGameAndTheMusic)
{
    Start();
    AppLib::BaseGame* board = AddBoard();
    // Only the calls made by the deactivation are counted, not those made at start-up.
    music.calls.clear();
    app->AppDeactivated();
    EXPECT_TRUE(board->IsPaused());
    // The application's own, and the board's as it pauses.
    EXPECT_EQ(music.CallsOf("PauseAllMusic").size(), 2u);
}

TEST_F(ActivationTest, ReturningResumesTheGameOnlyWhenItHasTheFocus)
{
    Start();
    AppLib::BaseGame* board = AddBoard();
    auto* menu = new AppLib::Widget;
    app->mWidgetManager->AddWidget(menu);
    // A board that resumes resumes the music too, besides the application.
    const struct {
        AppLib::Widget* focus;
        bool paused;
        size_t resumes;
    } cases[] = {
        { board, false, 2 },
        { menu, true, 1 },
    };
    for (const auto& c : cases) {
        app->mWidgetManager->SetFocus(c.focus);
        // Deactivating first pauses the board; the calls are cleared afterwards, so only those
        // made by the activation are counted.
        app->AppDeactivated();
        music.calls.clear();
        app->AppActivated();
        EXPECT_EQ(board->IsPaused(), c.paused);
        EXPECT_EQ(music.CallsOf("ResumeAllMusic").size(), c.resumes);
    }
    // The menu belongs to the test, so it leaves the tree before it is deleted.
    app->mWidgetManager->RemoveWidget(menu);
    delete menu;
}

TEST_F(ActivationTest, ReturningAfterTheLevelsFileChangedReloadsIt)
{
    Start();
    // Levels read from the disk, so that they can change there.
    Pak::GetPakInterface()->SetDefaultSource(Pak::SOURCE_ARCHIVE_FIRST);
    const std::string path = folder.Write("loose/levels.xml", "<level><sublevel waves=\"3\"/></level>\n");
    // File times count whole seconds: each touch moves the file further.
    int touches = 0;
    const auto touch = [&] {
        std::filesystem::last_write_time(
            path, std::filesystem::last_write_time(path) + std::chrono::seconds(10 * ++touches));
    };
    // A fresh levels manager loads the loose file, so that later activations compare against this
    // file's time.
    app->mLevelsManager = std::make_unique<LevelsManager>();
    ASSERT_TRUE(app->mLevelsManager->Load(path));

    // Case 1 has a board and an unchanged file: no reload and no message. Case 2 rewrites and
    // touches the file: reload plus one status message. Case 3 reloads without a board, so there
    // is nowhere to show a message.
    const struct {
        bool board;
        bool touched;
        int messages;
    } cases[] = {
        { true, false, 0 },
        { true, true, 1 },
        { false, true, 0 },
    };
    // The expected wave count follows each rewrite: 3 at load, 4 after case 2, 5 after case 3.
    // Case 1 must still read 3.
    int waves = 3;
    for (const auto& c : cases) {
        AppLib::BaseGame* board = c.board ? AddBoard() : nullptr;
        if (c.touched) {
            folder.Write(
                "loose/levels.xml", "<level><sublevel waves=\"" + std::to_string(++waves) + "\"/></level>\n");
            // The rewrite alone may land in the same second as the previous time; the touch moves
            // it forward by 10, then 20 seconds.
            touch();
        }
        app->AppActivated();
        EXPECT_EQ(app->mLevelsManager->GetWaveCount(0, 0), waves);
        if (board) {
            EXPECT_EQ(static_cast<int>(board->mStatusMessages.size()), c.messages);
            if (c.messages) {
                EXPECT_EQ(board->mStatusMessages[0]->mText, u"LEVELS UPDATED");
            }
            // Each case's board is removed and deleted, so the next case starts with no board, or
            // with a new one.
            app->mWidgetManager->RemoveWidget(board);
            delete board;
            app->mBoard = nullptr;
        }
    }
}

TEST_F(GameAppTest, StyledDialogsUseTheGamesFontsColoursAndSpacing)
{
    AddStartupContent();
    StartAndInit();
    // NewStyledDialog hands back a dialog that the test owns, held here so that it is deleted at
    // the end.
    std::unique_ptr<AppLib::Dialog> dialog(
        app->NewStyledDialog(4, "HEADER", "lines", "OK", AppLib::Dialog::kOkCancel));

    EXPECT_EQ(dialog->mId, 4);
    EXPECT_EQ(dialog->mHeader, u"HEADER");
    EXPECT_EQ(dialog->mLines, u"lines");
    EXPECT_EQ(dialog->mFooter, u"OK");
    EXPECT_FALSE(dialog->IsModal());
    ASSERT_NE(dialog->mHeaderFont, nullptr);
    ASSERT_NE(dialog->mLinesFont, nullptr);
    EXPECT_EQ(dialog->mHeaderFont->StringWidth(u"abc"), 30);
    EXPECT_EQ(dialog->mHeaderSpacing, 30);
    // The default colour (9,9,9,9) is a sentinel: both indices must give the game's colour and not
    // fall back to it.
    for (int index : { 0, 1 }) {
        const Color color = dialog->GetColor(index, Color(9, 9, 9, 9));
        EXPECT_EQ(color.ToInt(), 0xFF000000u) << index;
    }
    const Rect rect = dialog->GetRect();
    EXPECT_EQ(rect.x, 100);
    EXPECT_EQ(rect.y, 100);
    EXPECT_EQ(rect.width, 300);
    EXPECT_EQ(rect.height, 250);
}

} // namespace
