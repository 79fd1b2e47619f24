/*
 * Checks the compendium screen through a shared fixture: each test shows it via the app, acts on
 * it with button clicks, key presses, pad buttons and updates, then checks widget places, focus
 * links, music calls, profile flags and logged lines. The helpers show the screen, count how often
 * the screen ended, award medals by index and count voice sounds. Order matters in several tests.
 * A folder must finish its kAnimUpdates-long animation before Escape acts on it. The screen must
 * be killed and its deferred deletes run before it is shown again.
 */
#include "src/compendium.h"

#include "appframework/joystickmanager.h"
#include "appframework/platform/keys.h"
#include "compendium_fixture.h"
#include "src/animbuttonwidget.h"
#include "src/cutscenesmenu.h"
#include "src/medals.h"
#include "src/titlescreen.h"
#include "support/key_presses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::Compendium;
using AppLib::Widget;
using FolderButton = Compendium::FolderButton;

// Pad button indices given to JoyButtonDown: 0 acts as A, 1 as back, 18 as right.
constexpr int kPadA = 0;
constexpr int kPadBack = 1;
constexpr int kPadRight = 18;
// Enough updates for a folder's open or close animation to run to its end.
constexpr int kAnimUpdates = 25;

class CompendiumTest : public CompendiumFixture {
protected:
    // Shows the screen through the app and returns the app's pointer to it, so tests act on the
    // same object the app holds.
    Compendium* Show()
    {
        app.ShowCompendium();
        return app.mCompendium;
    }
    // How often the screen flow started covering the screen.
    int ScreensDone() const
    {
        // Counts exact matches over every logged line, so a screen that ended twice gives 2 and a
        // test can demand exactly one.
        int count = 0;
        for (const std::string& line : world.fakes.system.logged)
            count += line == "GameApp::FadeOut begins";
        return count;
    }
    // Awards medals 0 to count-1 from the medal table; it only adds, so a caller wanting an exact
    // total clears the list first.
    void AchieveMedals(int count)
    {
        for (int i = 0; i < count; ++i)
            world.Profile().AddAchievedMedal(AppLib::GetMedalInfo(i)->mName);
    }
    // Sums plays over every id in kVoiceSounds, so a line played from any of them counts once.
    int VoiceLines()
    {
        int count = 0;
        for (int id : kVoiceSounds)
            count += SoundsOf(id);
        return count;
    }
};

TEST_F(CompendiumTest, TheDeskHasItsButtonsFoldersAndFocusLinks)
{
    Compendium* screen = Show();
    ASSERT_NE(screen->mDoneButton, nullptr);
    EXPECT_EQ(screen->mWidgets.front(), screen->mMoviesButton);
    // The done button sits 20 from the right edge and is 150 wide, so its x is kWidth - 170.
    EXPECT_EQ(screen->mDoneButton->mX, kWidth - 150 - 20);
    EXPECT_EQ(screen->mDoneButton->mY, 20);
    EXPECT_EQ(screen->mMoviesButton->mY, 350);
    EXPECT_EQ(screen->mKrelFolderButton->mWidth, kFolderWidth);
    // The two folders flank the centre 20 pixels apart on each side and sit 40 above the bottom
    // edge.
    EXPECT_EQ(screen->mKrelFolderButton->mX, kWidth / 2 - kFolderWidth - 20);
    EXPECT_EQ(screen->mKrelFolderButton->mY, kHeight - kFolderHeight - 40);
    EXPECT_EQ(screen->mEnemiesFolderButton->mX, kWidth / 2 + 20);
    EXPECT_FALSE(screen->mKrelPanel->mVisible);
    EXPECT_FALSE(screen->mEnemiesPanel->mVisible);
    // With no medals the mode switch is hidden, and the focus starts on done.
    EXPECT_EQ(Focus(), screen->mDoneButton);

    Widget* done = screen->mDoneButton;
    Widget* movies = screen->mMoviesButton;
    Widget* krel = screen->mKrelFolderButton;
    Widget* enemies = screen->mEnemiesFolderButton;
    const struct {
        Widget* widget;
        Widget* up;
        Widget* down;
        Widget* left;
        Widget* right;
    } links[] = {
        { done, nullptr, movies, enemies, nullptr },
        { movies, done, nullptr, enemies, nullptr },
        { krel, nullptr, nullptr, screen->mZpModeButton, enemies },
        { enemies, done, nullptr, krel, movies },
    };
    // A nullptr in the table means the widget has no link that way, and this is checked as
    // strictly as a real link.
    for (const auto& link : links) {
        EXPECT_EQ(link.widget->mFocusUp, link.up);
        EXPECT_EQ(link.widget->mFocusDown, link.down);
        EXPECT_EQ(link.widget->mFocusLeft, link.left);
        EXPECT_EQ(link.widget->mFocusRight, link.right);
    }
    EXPECT_EQ(TabRound(world.Widgets()), std::vector<Widget*>({ krel, enemies, movies })) << "the hidden switch passed over";
}

TEST_F(CompendiumTest, ItsSongPlaysWhileItShowsAndTheMusicBeforeResumesAfter)
{
    Compendium* screen = Show();
    const int song = screen->mMusicId;
    int loads = 0;
    // rfind with a start of 0 only matches at position 0, so this is a prefix test; exactly one
    // load of this song's id must start with the lab music path.
    for (const MusicCall& call : music.calls)
        loads += call.op.rfind("LoadMusic music/lab", 0) == 0 && call.id == song;
    EXPECT_EQ(loads, 1);
    ASSERT_EQ(music.CallsOf("PauseAllMusic").size(), 1u);
    ASSERT_FALSE(music.CallsOf("PlayMusic loop").empty());
    EXPECT_EQ(music.CallsOf("PlayMusic loop").back().id, song);
    app.KillCompendium();
    EXPECT_EQ(music.CallsOf("ResumeAllMusic").size(), 1u);
    EXPECT_FALSE(music.CallsOf("UnloadMusic").empty());
}

// Eight achieved medals is the threshold: 7 hides the switch, 8 and 9 show it, and its place is
// the same either way.
TEST_F(CompendiumTest, TheToggleShowsForEightMedalsAndFlipsTheFlagWithAVoiceLineWhenOn)
{
    const struct {
        int medals;
        bool shown;
    } cases[] = { { 7, false }, { 8, true }, { 9, true } };
    for (const auto& c : cases) {
        // Clearing the list keeps each case's medals from adding to the last case's.
        world.Profile().SetList("achieved_medals", {});
        AchieveMedals(c.medals);
        Compendium* screen = Show();
        EXPECT_EQ(screen->mZpModeButton->mVisible, c.shown) << c.medals;
        EXPECT_EQ(screen->mZpModeButton->mX, 10);
        EXPECT_EQ(screen->mZpModeButton->mY, kHeight - 40);
        // The screen is killed and deferred deletes run so the next Show builds a fresh one that
        // reads the new medal count.
        app.KillCompendium();
        app.DoDeferredDeletes();
    }

    // Shown, the switch lies left of the creature's folder; Enter flips it.
    Compendium* screen = Show();
    world.Widgets().SetFocus(screen->mKrelFolderButton);
    PressKey(world.Widgets(), Platform::KeyLeft);
    ASSERT_EQ(world.Widgets().mFocusWidget, screen->mZpModeButton);
    // Enter is sent with character 13 as well as the key, as a real press gives both.
    PressKey(world.Widgets(), Platform::KeyReturn, 13);
    EXPECT_TRUE(world.Profile().GetBool("ZPMODE", false));
    EXPECT_TRUE(screen->mZpModeButton->mChecked);
    // Turning the flag on plays one voice line; the click that turns it off adds none, so the
    // count stays at 1.
    EXPECT_EQ(VoiceLines(), 1);
    screen->ButtonClick(Compendium::BUTTON_ZPMODE);
    EXPECT_FALSE(world.Profile().GetBool("ZPMODE", false));
    EXPECT_FALSE(screen->mZpModeButton->mChecked);
    EXPECT_EQ(VoiceLines(), 1);
}

TEST_F(CompendiumTest, EscapeClosesAnOpenFolderFirstThenEndsTheScreenOnce)
{
    Compendium* screen = Show();
    screen->ButtonClick(Compendium::BUTTON_KREL_FOLDER);
    Update(kAnimUpdates);
    // Once opened and animated, the folder's own done button has the focus.
    EXPECT_EQ(Focus(), screen->mKrelPanel->mDoneButton);
    // Escape goes to the open folder first and starts its close, so the screen does not end yet.
    world.Widgets().KeyChar(27);
    EXPECT_EQ(ScreensDone(), 0);
    Update(kAnimUpdates);
    EXPECT_FALSE(screen->mKrelPanel->mVisible);
    EXPECT_EQ(Focus(), screen->mKrelFolderButton);
    // With no folder open, the second Escape ends the screen exactly once.
    world.Widgets().KeyChar(27);
    EXPECT_EQ(ScreensDone(), 1);
}

TEST_F(CompendiumTest, EmbeddedDoneOnlyRequestsTheClose)
{
    // Built by hand rather than through the app, so the test adds, removes and deletes it itself.
    auto* screen = new Compendium(&app);
    screen->mIsScreen = false;
    world.Widgets().AddWidget(screen);
    // When not a screen, done only raises mCloseRequested and starts no fade, leaving the close to
    // the owner.
    screen->ButtonClick(Compendium::BUTTON_DONE);
    EXPECT_TRUE(screen->mCloseRequested);
    EXPECT_EQ(ScreensDone(), 0);
    world.Widgets().RemoveWidget(screen);
    delete screen;
}

TEST_F(CompendiumTest, TheMoviesButtonOpensOneListOverTheScreenAndPadBackLeavesItFirstThenTheScreen)
{
    Compendium* screen = Show();
    screen->ButtonClick(Compendium::BUTTON_MOVIES);
    AppLib::CutscenesMenu* list = screen->mMoviesMenu;
    ASSERT_NE(list, nullptr);
    // A second click reuses the existing list rather than building another.
    screen->ButtonClick(Compendium::BUTTON_MOVIES);
    EXPECT_EQ(screen->mMoviesMenu, list);
    EXPECT_EQ(list->mParent, screen);
    EXPECT_EQ(list->mZOrder, 20);
    EXPECT_EQ(list->mWidth, screen->mWidth);
    EXPECT_EQ(list->mHeight, screen->mHeight);
    // The focus may be on the list itself or on one of its children.
    EXPECT_TRUE(Focus() == list || Focus()->mParent == list);

    // Pad back closes the list first: it is hidden at once while the screen goes on.
    screen->JoyButtonDown(0, kPadBack);
    EXPECT_FALSE(list->mVisible);
    EXPECT_EQ(ScreensDone(), 0);
    // One update clears the screen's list pointer and returns the focus to the movies button.
    Update();
    EXPECT_EQ(screen->mMoviesMenu, nullptr);
    EXPECT_EQ(Focus(), screen->mMoviesButton);
    // Deferred deletes run before the next back so the list is gone and the press reaches the
    // screen.
    app.DoDeferredDeletes();
    screen->JoyButtonDown(0, kPadBack);
    EXPECT_EQ(ScreensDone(), 1);
}

// Hover and focus each give 50, a press alone 20, and hover with a press 70.
TEST_F(CompendiumTest, AFolderButtonBrightensWhenHoveredFocusedOrPressed)
{
    Compendium* screen = Show();
    FolderButton* button = screen->mKrelFolderButton;
    const struct {
        bool over;
        bool focus;
        bool down;
        int amount;
    } cases[] = {
        { false, false, false, 0 },
        { true, false, false, 50 },
        { false, true, false, 50 },
        { true, false, true, 70 },
        { false, false, true, 20 },
    };
    for (const auto& c : cases) {
        button->mIsOver = c.over;
        button->mHasFocus = c.focus;
        button->mIsDown = c.down;
        EXPECT_EQ(button->HighlightAmount(), c.amount) << c.over << c.focus << c.down;
    }
}

// The focus frame is drawn only while pad polling is on; with it off, not one boxed image is
// drawn.
TEST_F(CompendiumTest, AFolderButtonsFrameShowsOnlyWithPadPolling)
{
    Compendium* screen = Show();
    FolderButton* button = screen->mKrelFolderButton;
    world.Widgets().SetFocus(button);
    for (const bool polling : { false, true }) {
        world.fakes.system.GetJoystickManager()->mPollingEnabled = polling;
        world.device->calls.clear();
        button->Draw(world.device);
        std::vector<Rect> frames;
        for (const DeviceCall& call : world.device->calls) {
            if (call.op == "DrawImageBoxRect")
                frames.push_back(call.destination);
        }
        if (!polling) {
            EXPECT_TRUE(frames.empty());
            continue;
        }
        ASSERT_EQ(frames.size(), 1u);
        // The frame starts 10 left and above the button and is kFolderWidth + 10 wide and
        // kFolderHeight + 18 high.
        EXPECT_EQ(frames[0].x, -10);
        EXPECT_EQ(frames[0].y, -10);
        EXPECT_EQ(frames[0].width, kFolderWidth + 10);
        EXPECT_EQ(frames[0].height, kFolderHeight + 18);
    }
}

// A pad move to the other folder plays one click; pad A on that folder adds none.
TEST_F(CompendiumTest, APadMoveAwayFromAFolderButtonClicksOnce)
{
    Compendium* screen = Show();
    world.Widgets().SetFocus(screen->mKrelFolderButton);
    const int before = SoundsOf(kClickSound);
    screen->mKrelFolderButton->JoyButtonDown(0, kPadRight);
    EXPECT_EQ(Focus(), screen->mEnemiesFolderButton);
    EXPECT_EQ(SoundsOf(kClickSound), before + 1);
    screen->mEnemiesFolderButton->JoyButtonDown(0, kPadA);
    EXPECT_EQ(SoundsOf(kClickSound), before + 1);
}

} // namespace
