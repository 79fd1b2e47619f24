/*
 * Tests the pause menu of a flow world: which buttons it shows with and without a playing field,
 * their places and focus links in its column, its quit and erase questions, its advanced page with
 * the statistics and tuning views, the volume sliders under keys and pad, the checkmarks, the
 * compendium and what it draws over a board. The fixture registers the button anims, strings and
 * click sound the menu loads. Tests then open the menu through the app, click its buttons by id or
 * press keys through the widget manager, and advance frames with Update. A dialog needs
 * kDialogUpdates frames to open and as many again to close. The destructor kills and deletes the
 * menu so no test leaves one behind.
 */
#include "src/pausemenu.h"

#include "flow_fixture.h"
#include "src/mydialog.h"
#include "appframework/image.h"
#include "appframework/platform/keys.h"
#include "src/animbuttonwidget.h"
#include "src/buttonwithslider.h"
#include "src/compendium.h"
#include "src/games/basegame.h"
#include "src/livesui.h"
#include "src/shellbank.h"
#include "src/statsscreen.h"
#include "support/anim_fixtures.h"
#include "support/fixed_font.h"
#include "support/key_presses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::MyDialog;

// Updates of the dialog's pop-in and of its shrinking away.
constexpr int kDialogUpdates = 34;

// The pause menu of a flow world, its confirmation dialog with its button
// anim and texts.
class PauseMenuTest : public FlowTest {
protected:
    // Registers everything the menu and its dialogs load: a done-button anim, the strings for
    // texts and labels, the button anims at the sizes the layout test checks, and the click sound
    // under kClickSound.
    PauseMenuTest()
    {
        std::map<std::string, AnimLib::AnimLabelRange> labels;
        std::vector<AnimLib::AnimFrame> frames;
        for (const char* label : { "regular", "highlight", "pressed" }) {
            // Each label starts at the index its frame is about to get and is one frame long, so
            // regular is frame 0, highlight 1 and pressed 2.
            labels[label] = { static_cast<uint16_t>(frames.size()), 1 };
            frames.push_back({ MarkerRecord("center", 0, 0) });
        }
        world.AddAnim("images/lab/button_done.m5k", MakeBakedTemplate(std::move(frames), std::move(labels)));
        // Lines of key=value; the dialog texts and button labels the tests expect (Quit?, Erase?,
        // MAIN MENU, BACK TO GAME, OK) come from here.
        GameWorld::AddStrings("confirmquit=Quit?\nconfirmerase=Erase?\nmainmenu=MAIN MENU\nbacktogame=BACK TO "
                              "GAME\nok=OK\n");
        // The last argument names an object inside the anim; Shows looks for checkmark and no on
        // the fullscreen, swap and volume buttons.
        AddButtonAnim("images/ui/button_option.m5k", kOptionWidth, kOptionHeight, "");
        AddButtonAnim("images/ui/button_backtogame.m5k", 300, 70, "");
        AddButtonAnim("images/lab/button_selector.m5k", 200, 60, "");
        AddButtonAnim("images/ui/button_check_small.m5k", 160, 40, "checkmark");
        AddButtonAnim("images/ui/button_sound.m5k", kVolumeWidth, kVolumeHeight, "no");
        AddButtonAnim("images/ui/button_music.m5k", kVolumeWidth, kVolumeHeight, "no");
        world.resources->AddLoadedSound("SOUND_CLICK", kClickSound);
    }
    // The menu is killed before it is deleted, and the app's pointer is cleared so it does not
    // point at freed memory; deferred deletes run last so widgets queued during the test, such as
    // closed dialogs, are freed too.
    ~PauseMenuTest() override
    {
        app.KillPauseMenu();
        delete app.mPauseMenu;
        app.mPauseMenu = nullptr;
        app.DoDeferredDeletes();
    }

    static constexpr int kOptionWidth = 240;
    static constexpr int kOptionHeight = 50;
    static constexpr int kVolumeWidth = 80;
    static constexpr int kVolumeHeight = 60;
    // SoundsOf counts plays of this id to see when the menu clicks.
    static constexpr int kClickSound = 91;

    void AddButtonAnim(const std::string& path, int width, int height, const std::string& object)
    {
        world.AddAnim(path, mPictures.ButtonAnim(width, height, object));
    }
    // True unless the name is in the anim's hidden list, so a name the anim never had also counts
    // as shown.
    static bool Shows(AppLib::AnimButtonWidget* button, const std::string& object)
    {
        const auto& hidden = button->mAnim->mHiddenNames;
        return std::find(hidden.begin(), hidden.end(), object) == hidden.end();
    }
    // Reopening returns the same object, which the reopening test relies on.
    PauseMenu* Open()
    {
        app.ShowPauseMenu();
        return app.mPauseMenu;
    }
    // Every recorded call with the id counts, repeats included.
    int SoundsOf(int id)
    {
        int count = 0;
        for (const SoundCall& call : world.Sounds())
            count += call.id == id;
        return count;
    }

    // Built from the world's device; the constructor's button anims come from it.
    PictureStore mPictures { world.device };

    // One widget-manager frame per count; a count of zero does nothing.
    void Update(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            world.Widgets().UpdateFrame();
    }
    // Opens the dialog through the menu's button, waits until it is open,
    // answers it and waits until it has closed.
    MyDialog* Answer(int buttonId, int answer)
    {
        PauseMenu* menu = app.mPauseMenu;
        menu->ButtonClick(buttonId);
        MyDialog* dialog = menu->mDialog;
        // Null when the click opened no question, so callers can assert that one was asked.
        if (!dialog)
            return nullptr;
        // The first batch lets the dialog finish popping in before it is answered, the second lets
        // it shrink away, which takes exactly kDialogUpdates updates.
        Update(kDialogUpdates);
        dialog->ButtonClick(answer);
        Update(kDialogUpdates);
        return dialog;
    }
};

// Without a board the main-menu button is hidden; after ShowBoard a fresh opening shows it.
TEST_F(PauseMenuTest, TheMainMenuButtonShowsOnlyOverAPlayingField)
{
    app.ShowPauseMenu();
    EXPECT_FALSE(app.mPauseMenu->mMainMenuButton->mVisible);
    EXPECT_EQ(app.mPauseMenu->mMainMenuButton->mLabel, u"MAIN MENU");
    // The menu's state is set when it is shown, so it is killed and shown again to pick up the
    // board.
    app.KillPauseMenu();
    world.ShowBoard();
    app.ShowPauseMenu();
    EXPECT_TRUE(app.mPauseMenu->mMainMenuButton->mVisible);
}

// For each question: the click opens a modal top-level dialog with the case's id and text, and a
// second click while it is open keeps the same dialog. After No it is done on exactly the
// kDialogUpdates-th update and removed one update later.
TEST_F(PauseMenuTest, EachQuestionIsAModalDialogRemovedTheUpdateAfterItClosed)
{
    const struct {
        int button;
        int dialogId;
        const char16_t* text;
    } cases[] = {
        { PauseMenu::kMainMenuButtonId, PauseMenu::kQuitDialogId, u"Quit?" },
        { PauseMenu::kResetProgressButtonId, PauseMenu::kEraseDialogId, u"Erase?" },
    };
    world.ShowBoard();
    app.ShowPauseMenu();
    PauseMenu* menu = app.mPauseMenu;
    for (const auto& c : cases) {
        menu->ButtonClick(c.button);
        MyDialog* dialog = menu->mDialog;
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->mId, c.dialogId);
        EXPECT_EQ(dialog->mText, c.text);
        EXPECT_TRUE(world.Widgets().HasWidget(dialog)) << "a top-level widget";
        EXPECT_EQ(world.Widgets().GetModalWidget(), dialog);
        menu->ButtonClick(c.button);
        EXPECT_EQ(menu->mDialog, dialog) << "one question at a time";

        Update(kDialogUpdates);
        dialog->ButtonClick(MyDialog::kNoButtonId);
        // One update short of kDialogUpdates the dialog is still closing; the next update finishes
        // it.
        Update(kDialogUpdates - 1);
        ASSERT_FALSE(dialog->mDone);
        Update();
        EXPECT_TRUE(dialog->mDone);
        EXPECT_TRUE(world.Widgets().HasWidget(dialog)) << "until the menu's next update";
        // The menu drops its dialog on its own next update, not at the moment the dialog is done.
        Update();
        EXPECT_EQ(menu->mDialog, nullptr);
        EXPECT_FALSE(world.Widgets().HasWidget(dialog));
        EXPECT_EQ(world.Widgets().GetModalWidget(), nullptr);
        // Frees the dialog queued for deletion before the next case opens another.
        app.DoDeferredDeletes();
    }
    // Expected even though both questions were answered No.
    EXPECT_TRUE(world.Logged("Quitting game from pause menu"));
}

// After No the focus returns to the button that asked, the menu stays, and no screen is queued.
TEST_F(PauseMenuTest, NoGoesBackToTheButtonThatAsked)
{
    world.ShowBoard();
    app.ShowPauseMenu();
    PauseMenu* menu = app.mPauseMenu;
    const struct {
        int button;
        AppLib::Widget* focus;
    } cases[] = {
        { PauseMenu::kMainMenuButtonId, menu->mMainMenuButton },
        { PauseMenu::kResetProgressButtonId, menu->mResetProgressButton },
    };
    for (const auto& c : cases) {
        ASSERT_NE(Answer(c.button, MyDialog::kNoButtonId), nullptr);
        EXPECT_EQ(world.Widgets().mFocusWidget, c.focus);
        EXPECT_TRUE(world.Widgets().HasWidget(menu));
        // The extra update lets the menu drop the closed dialog before the next case.
        Update();
        app.DoDeferredDeletes();
    }
    EXPECT_TRUE(app.mScreenQueue.empty());
}

// Yes to quitting clears the game-in-progress flag, queues only the title screen and starts
// covering the game.
TEST_F(PauseMenuTest, YesToQuittingEndsTheRunAndCoversTheGameForTheTitleScreen)
{
    world.ShowBoard();
    app.mGameInProgress = true;
    app.ShowPauseMenu();
    ASSERT_NE(Answer(PauseMenu::kMainMenuButtonId, MyDialog::kYesButtonId), nullptr);
    EXPECT_FALSE(app.mGameInProgress);
    EXPECT_EQ(app.mScreenQueue, Queue({ AppLib::SCREEN_TITLE }));
    EXPECT_TRUE(world.Covering());
    // Both fades must end before the title screen exists and the board is gone.
    ASSERT_TRUE(world.RunUntilFadeEnds());
    ASSERT_TRUE(world.RunUntilFadeEnds());
    EXPECT_NE(app.mTitleScreen, nullptr);
    EXPECT_EQ(app.mBoard, nullptr);
    EXPECT_FALSE(world.Widgets().HasWidget(app.mPauseMenu));
}

// Runs once over a board and once over the title screen. Each time, Yes to erasing clears the
// continue flag, takes away the menu and its dialog, and leaves the title screen with no board.
TEST_F(PauseMenuTest, YesToErasingResetsTheGameAndLeavesForTheTitleScreen)
{
    for (const bool withBoard : { true, false }) {
        // On the second pass the title screen may remain from the first, so it is only shown when
        // missing.
        if (withBoard)
            world.ShowBoard();
        else if (!app.mTitleScreen)
            world.ShowTitle();
        world.Profile().SetContinueGame(true);
        app.ShowPauseMenu();
        ASSERT_NE(Answer(PauseMenu::kResetProgressButtonId, MyDialog::kYesButtonId), nullptr);
        EXPECT_FALSE(world.Profile().GetContinueGame()) << withBoard;
        EXPECT_FALSE(world.Widgets().HasWidget(app.mPauseMenu)) << withBoard;
        // The app still holds the removed menu, so its dialog field can be checked.
        EXPECT_EQ(app.mPauseMenu->mDialog, nullptr) << "went with the menu";
        EXPECT_EQ(app.mBoard, nullptr);
        ASSERT_NE(app.mTitleScreen, nullptr);
        EXPECT_TRUE(world.Widgets().HasWidget(app.mTitleScreen));
        app.DoDeferredDeletes();
    }
}

// Worked layout: volumeHeight is int(0.9 × 60) = 54, so the rows fall at 76, 155, 259, 309, 359
// and 409. Back-to-game sits 25 pixels lower, at 484. The column's x is the middle less 120, and
// back-to-game, 300 wide, is centred at the middle less 150.
TEST_F(PauseMenuTest, TheMainPageIsOneColumnWithTheSlidersBesideTheirButtons)
{
    world.ShowBoard();
    PauseMenu* menu = Open();
    const int middle = menu->mWidth / 2;
    const int columnX = middle - kOptionWidth / 2;
    // The volume rows are spaced by 0.9 of the volume anim's height, truncated to an int.
    const int volumeHeight = static_cast<int>(0.9f * kVolumeHeight);
    const struct {
        AppLib::Widget* button;
        int y;
    } column[] = {
        { menu->mSoundButton, 76 },
        { menu->mMusicButton, 76 + volumeHeight + 25 },
        { menu->mFullscreenButton, 76 + 2 * volumeHeight + 75 },
        { menu->mCompendiumButton, 76 + 2 * volumeHeight + 75 + kOptionHeight },
        { menu->mAdvancedButton, 76 + 2 * volumeHeight + 75 + 2 * kOptionHeight },
        { menu->mMainMenuButton, 76 + 2 * volumeHeight + 75 + 3 * kOptionHeight },
        { menu->mBackToGameButton, 76 + 2 * volumeHeight + 100 + 4 * kOptionHeight },
    };
    // Each row's focus-up is the row above and the first row has none; the focus-down links mirror
    // them.
    AppLib::Widget* previous = nullptr;
    for (const auto& entry : column) {
        EXPECT_TRUE(entry.button->mVisible);
        EXPECT_EQ(entry.button->mY, entry.y) << entry.button->mId;
        EXPECT_EQ(entry.button->mFocusUp, previous) << entry.button->mId;
        if (previous) {
            EXPECT_EQ(previous->mFocusDown, entry.button);
        }
        previous = entry.button;
    }
    EXPECT_EQ(menu->mSoundButton->mX, columnX);
    EXPECT_EQ(menu->mFullscreenButton->mWidth, kOptionWidth);
    EXPECT_EQ(menu->mBackToGameButton->mX, middle - 150);
    // 240 − 80 − 20 = 140, right-aligned to the column, so each slider starts at columnX + 100, 5
    // pixels below its button's top.
    const int sliderWidth = kOptionWidth - kVolumeWidth - 20;
    for (const auto& [slider, button] : { std::pair { menu->mSoundSlider, menu->mSoundButton },
             std::pair { menu->mMusicSlider, menu->mMusicButton } }) {
        EXPECT_EQ(slider->mX, columnX + kOptionWidth - sliderWidth);
        EXPECT_EQ(slider->mWidth, sliderWidth);
        EXPECT_EQ(slider->mY, button->mY + 5);
        EXPECT_TRUE(slider->mVisible);
    }
    // Reset-progress belongs to the advanced page, so it is hidden on the main one, and the focus
    // starts on back-to-game.
    EXPECT_FALSE(menu->mResetProgressButton->mVisible);
    EXPECT_EQ(world.Widgets().mFocusWidget, menu->mBackToGameButton);
}

// With no board the main-menu button is hidden, so back-to-game's focus-up skips to the advanced
// button. The advanced page hides the main page's widgets and focuses back, and back returns to
// page 0 with the focus on back-to-game.
TEST_F(PauseMenuTest, TheAdvancedPageListsItsButtonsAndBackReturns)
{
    PauseMenu* menu = Open();
    EXPECT_FALSE(menu->mMainMenuButton->mVisible) << "no playing field";
    EXPECT_EQ(menu->mBackToGameButton->mFocusUp, menu->mAdvancedButton);
    menu->ButtonClick(PauseMenu::kAdvancedButtonId);
    EXPECT_EQ(menu->mPage, 1);
    for (AppLib::Widget* button : { static_cast<AppLib::Widget*>(menu->mResetProgressButton),
             static_cast<AppLib::Widget*>(menu->mSwapButtonsButton), static_cast<AppLib::Widget*>(menu->mViewStatsButton),
             static_cast<AppLib::Widget*>(menu->mTuningButton), static_cast<AppLib::Widget*>(menu->mBackButton) })
        EXPECT_TRUE(button->mVisible) << button->mId;
    EXPECT_EQ(menu->mViewStatsButton->mFocusUp, menu->mSwapButtonsButton);
    EXPECT_EQ(menu->mTuningButton->mFocusUp, menu->mViewStatsButton);
    EXPECT_FALSE(menu->mSoundButton->mVisible);
    EXPECT_FALSE(menu->mSoundSlider->mVisible);
    EXPECT_EQ(world.Widgets().mFocusWidget, menu->mBackButton);

    menu->ButtonClick(PauseMenu::kViewStatsButtonId);
    EXPECT_TRUE(menu->mStatsScreen->mVisible);
    EXPECT_EQ(world.Widgets().mFocusWidget, menu->mStatsScreen);
    // Character 27 is Escape; it hides the statistics view before back is clicked.
    menu->mStatsScreen->KeyChar(27);
    menu->ButtonClick(PauseMenu::kBackButtonId);
    EXPECT_EQ(menu->mPage, 0);
    EXPECT_FALSE(menu->mBackButton->mVisible);
    EXPECT_EQ(world.Widgets().mFocusWidget, menu->mBackToGameButton);
}

// Escape hides the statistics view; the keys then work on the menu again:
// the focus is back on the button that showed the view.
TEST_F(PauseMenuTest, AfterTheStatisticsViewTheKeysWorkOnTheMenuAgain)
{
    PauseMenu* menu = Open();
    menu->ButtonClick(PauseMenu::kAdvancedButtonId);
    world.Widgets().SetFocus(menu->mViewStatsButton);
    // Return, with its character 13, presses the focused view-stats button.
    PressKey(world.Widgets(), Platform::KeyReturn, 13);
    ASSERT_TRUE(menu->mStatsScreen->mVisible);
    PressKey(world.Widgets(), Platform::KeyEscape, 27);
    EXPECT_FALSE(menu->mStatsScreen->mVisible);
    // The focus is back on view-stats only after an update.
    Update();
    EXPECT_EQ(world.Widgets().mFocusWidget, menu->mViewStatsButton);
    PressKey(world.Widgets(), Platform::KeyDown);
    EXPECT_EQ(world.Widgets().mFocusWidget, menu->mTuningButton);
    // Escape on the menu itself closes it.
    PressKey(world.Widgets(), Platform::KeyEscape, 27);
    EXPECT_FALSE(world.Widgets().HasWidget(menu));
}

// The tuning page, opened by keys from the advanced page and closed by
// Escape, gives the keys back to the menu: the focus is on the tuning button
// again, and the arrows, Tab and Enter work. The same holds for the options
// menu of the title screen, which is this menu without a playing field.
TEST_F(PauseMenuTest, AfterTheTuningPageTheKeysWorkOnTheMenuAgain)
{
    PauseMenu* menu = Open();
    // Up from back-to-game reaches advanced, because with no board the main-menu button is hidden.
    PressKey(world.Widgets(), Platform::KeyUp);
    ASSERT_EQ(world.Widgets().mFocusWidget, menu->mAdvancedButton);
    PressKey(world.Widgets(), Platform::KeyReturn, 13);
    ASSERT_EQ(menu->mPage, 1);
    // On the advanced page the focus starts on back, so Up reaches tuning.
    PressKey(world.Widgets(), Platform::KeyUp);
    ASSERT_EQ(world.Widgets().mFocusWidget, menu->mTuningButton);
    PressKey(world.Widgets(), Platform::KeyReturn, 13);
    ASSERT_TRUE(world.Widgets().HasWidget(app.mParmsScreen));
    PressKey(world.Widgets(), Platform::KeyEscape, 27);
    EXPECT_FALSE(world.Widgets().HasWidget(app.mParmsScreen));
    // The focus is handed back only after an update, as with the statistics view.
    Update();

    EXPECT_EQ(world.Widgets().mFocusWidget, menu->mTuningButton);
    PressKey(world.Widgets(), Platform::KeyUp);
    EXPECT_EQ(world.Widgets().mFocusWidget, menu->mViewStatsButton);
    // Tab moves down the column, from view-stats to tuning.
    PressKey(world.Widgets(), Platform::KeyTab, 9);
    EXPECT_EQ(world.Widgets().mFocusWidget, menu->mTuningButton);
    PressKey(world.Widgets(), Platform::KeyDown);
    ASSERT_EQ(world.Widgets().mFocusWidget, menu->mBackButton);
    PressKey(world.Widgets(), Platform::KeyReturn, 13);
    EXPECT_EQ(menu->mPage, 0);
}

// From back-to-game the arrows climb the column to the sound button, where
// Left and Right move its slider while the focus stays on the button; Tab
// goes on to the slider, where they move it too. B on a slider closes the
// menu as on any button.
TEST_F(PauseMenuTest, TheVolumeSlidersAreSetByKeysAlone)
{
    PauseMenu* menu = Open();
    // Climbs by Up until the sound button, or until a widget has no focus-up, so the loop ends
    // even if the chain breaks.
    while (world.Widgets().mFocusWidget != menu->mSoundButton && world.Widgets().mFocusWidget->mFocusUp)
        PressKey(world.Widgets(), Platform::KeyUp);
    ASSERT_EQ(world.Widgets().mFocusWidget, menu->mSoundButton);
    // From 0.5, each Right or Left steps the volume by 0.05: Right gives 0.55, two Lefts 0.45, and
    // Left on the slider 0.4.
    menu->mSoundSlider->SetValue(0.5, false);
    PressKey(world.Widgets(), Platform::KeyRight);
    EXPECT_NEAR(app.GetSfxVolume(), 0.55, 1e-6);
    PressKey(world.Widgets(), Platform::KeyLeft);
    PressKey(world.Widgets(), Platform::KeyLeft);
    EXPECT_NEAR(app.GetSfxVolume(), 0.45, 1e-6);
    EXPECT_EQ(world.Widgets().mFocusWidget, menu->mSoundButton);
    PressKey(world.Widgets(), Platform::KeyTab, 9);
    EXPECT_EQ(world.Widgets().mFocusWidget, menu->mSoundSlider);
    PressKey(world.Widgets(), Platform::KeyLeft);
    EXPECT_NEAR(app.GetSfxVolume(), 0.4, 1e-6);

    // Down from the sound slider goes to the next row's button, the music button.
    PressKey(world.Widgets(), Platform::KeyDown);
    EXPECT_EQ(world.Widgets().mFocusWidget, menu->mMusicButton);
    menu->mMusicSlider->SetValue(0.5, false);
    PressKey(world.Widgets(), Platform::KeyRight);
    EXPECT_NEAR(app.GetMusicVolume(), 0.55, 1e-6);
    EXPECT_EQ(world.Widgets().mFocusWidget, menu->mMusicButton);
    PressKey(world.Widgets(), Platform::KeyTab, 9);
    ASSERT_EQ(world.Widgets().mFocusWidget, menu->mMusicSlider);

    // Pad button 1 closes the menu even with the focus on a slider.
    world.Widgets().JoyButtonDown(0, 1);
    world.Widgets().JoyButtonUp(0, 1);
    EXPECT_FALSE(world.Widgets().HasWidget(menu));
}

// The pad's right on the sound button steps its slider, as Right does, and
// leaves the focus on the button.
TEST_F(PauseMenuTest, ThePadsRightOnAVolumeButtonStepsItsSlider)
{
    PauseMenu* menu = Open();
    world.Widgets().SetFocus(menu->mSoundButton);
    menu->mSoundSlider->SetValue(0.5, false);
    // Pad button 18 steps the slider up by 0.05, from 0.5 to 0.55.
    world.Widgets().JoyButtonDown(0, 18);
    world.Widgets().JoyButtonUp(0, 18);
    EXPECT_EQ(world.Widgets().mFocusWidget, menu->mSoundButton);
    EXPECT_NEAR(menu->mSoundSlider->GetValue(), 0.55, 1e-9);
}

// Tab goes down each page's column, each slider after its button, and
// round.
TEST_F(PauseMenuTest, TabGoesDownThePagesColumnAndRound)
{
    // Over a board, so the main-menu button is part of the main page's round.
    world.ShowBoard();
    PauseMenu* menu = Open();
    const std::vector<AppLib::Widget*> main = { menu->mSoundButton, menu->mSoundSlider, menu->mMusicButton,
        menu->mMusicSlider, menu->mFullscreenButton, menu->mCompendiumButton, menu->mAdvancedButton,
        menu->mMainMenuButton };
    // The round starts from the widget in focus (back-to-game here, back on the advanced page),
    // which is not in the lists.
    EXPECT_EQ(TabRound(world.Widgets()), main) << "from back-to-game, the last";
    menu->ButtonClick(PauseMenu::kAdvancedButtonId);
    const std::vector<AppLib::Widget*> advanced
        = { menu->mResetProgressButton, menu->mSwapButtonsButton, menu->mViewStatsButton, menu->mTuningButton };
    EXPECT_EQ(TabRound(world.Widgets()), advanced) << "from back, the last";
}

// The marks follow the profile and the mute state when the menu opens, and each click both toggles
// the setting and updates its mark.
TEST_F(PauseMenuTest, RefreshShowsTheMarksAndTheBackToGameLabel)
{
    app.mGameInProgress = true;
    world.Profile().SetSwapMouseButtons(true);
    app.MuteMusic();
    PauseMenu* menu = Open();
    EXPECT_EQ(menu->mBackToGameButton->mLabel, u"BACK TO GAME");
    // The test system starts windowed, so the fullscreen box is unchecked.
    EXPECT_FALSE(Shows(menu->mFullscreenButton, "checkmark")) << "windowed";
    EXPECT_TRUE(Shows(menu->mSwapButtonsButton, "checkmark"));
    EXPECT_TRUE(Shows(menu->mMusicButton, "no"));
    EXPECT_FALSE(Shows(menu->mSoundButton, "no"));

    menu->ButtonClick(PauseMenu::kSwapButtonsButtonId);
    EXPECT_FALSE(world.Profile().GetSwapMouseButtons());
    EXPECT_FALSE(Shows(menu->mSwapButtonsButton, "checkmark"));
    menu->ButtonClick(PauseMenu::kMusicButtonId);
    EXPECT_FALSE(app.IsMusicMuted());
    EXPECT_FALSE(Shows(menu->mMusicButton, "no"));
    menu->ButtonClick(PauseMenu::kSoundButtonId);
    EXPECT_TRUE(app.IsSoundsMuted());
    EXPECT_TRUE(Shows(menu->mSoundButton, "no"));

    // With no game in progress, back-to-game reads OK on the next opening.
    app.mGameInProgress = false;
    app.KillPauseMenu();
    // Open returns the same menu, so the old pointer is still valid.
    Open();
    EXPECT_EQ(menu->mBackToGameButton->mLabel, u"OK");
}

TEST_F(PauseMenuTest, TheFullscreenBoxShowsTheModeAndSwitchesOnlyTheMode)
{
    RecordingSystem& system = world.fakes.system;
    system.SetFullscreen(false);
    // A colour depth other than the usual one stays through the switches.
    system.SetScreenMode(true, false, true);
    PauseMenu* menu = Open();
    // Each click flips the mode: the first goes fullscreen and the second back to windowed. The
    // colour flag set above stays off both times, and the checkmark tracks the mode.
    for (const bool fullscreen : { true, false }) {
        menu->ButtonClick(PauseMenu::kFullscreenButtonId);
        EXPECT_EQ(system.IsWindowed(), !fullscreen);
        EXPECT_FALSE(system.Is32BitColor());
        EXPECT_EQ(Shows(menu->mFullscreenButton, "checkmark"), fullscreen);
    }
    // A switch made elsewhere (Alt+Enter) shows on the next update.
    system.SetScreenMode(false, false, false);
    // An update alone, with no click, reads the mode and shows the checkmark.
    menu->Update();
    EXPECT_TRUE(Shows(menu->mFullscreenButton, "checkmark"));
}

// Closing and reopening gives back the same menu on the main page, with the focus on back-to-game.
// The slider's value is kept, and the focus flags the children had are cleared.
TEST_F(PauseMenuTest, ReopeningKeepsTheMenuAndItsVolumesOnTheMainPage)
{
    PauseMenu* menu = Open();
    menu->mMusicSlider->SetValue(0.25, false);
    menu->ButtonClick(PauseMenu::kAdvancedButtonId);
    menu->ButtonClick(PauseMenu::kBackToGameButtonId);
    EXPECT_FALSE(world.Widgets().HasWidget(menu));
    EXPECT_FALSE(menu->mBackButton->mHasFocus) << "the children's flags are cleared";
    EXPECT_EQ(Open(), menu);
    EXPECT_EQ(menu->mPage, 0);
    EXPECT_DOUBLE_EQ(menu->mMusicSlider->GetValue(), 0.25);
    EXPECT_EQ(world.Widgets().mFocusWidget, menu->mBackToGameButton);
}

// SliderValueChanged sets the volume straight from the value, and the sound slider clicks once.
TEST_F(PauseMenuTest, VolumesFollowTheSlidersAndThePadStepsThem)
{
    PauseMenu* menu = Open();
    const int clicks = SoundsOf(kClickSound);
    menu->SliderValueChanged(PauseMenu::kSoundSliderId, 0.3);
    EXPECT_NEAR(app.GetSfxVolume(), 0.3, 1e-6);
    EXPECT_EQ(SoundsOf(kClickSound), clicks + 1);
    menu->SliderValueChanged(PauseMenu::kMusicSliderId, 0.4);
    EXPECT_NEAR(app.GetMusicVolume(), 0.4, 1e-6);

    menu->mSoundSlider->SetValue(1.0, false);
    // At 1.0, pad button 18 leaves the value clamped but still clicks; button 27 then steps it
    // down to 0.95.
    menu->mSoundButton->JoyButtonUp(0, 18);
    EXPECT_DOUBLE_EQ(menu->mSoundSlider->GetValue(), 1.0);
    EXPECT_EQ(SoundsOf(kClickSound), clicks + 2) << "told even at the end";
    menu->mSoundButton->JoyButtonUp(0, 27);
    EXPECT_NEAR(menu->mSoundSlider->GetValue(), 0.95, 1e-9);
}

// A second click keeps the one compendium, which opens as an overlay at z-order 10 with the focus
// on its done button.
TEST_F(PauseMenuTest, EscapeClosesTheCompendiumAloneWhenItHasTheFocusElseBoth)
{
    PauseMenu* menu = Open();
    menu->ButtonClick(PauseMenu::kCompendiumButtonId);
    AppLib::Compendium* compendium = menu->mCompendium;
    ASSERT_NE(compendium, nullptr);
    menu->ButtonClick(PauseMenu::kCompendiumButtonId);
    EXPECT_EQ(menu->mCompendium, compendium) << "one compendium";
    EXPECT_FALSE(compendium->mIsScreen);
    EXPECT_EQ(compendium->mZOrder, 10);
    EXPECT_EQ(world.Widgets().mFocusWidget, compendium->mDoneButton);
    // With the compendium in focus, Escape through the manager closes only the compendium, on the
    // next update, and hands the focus back to back-to-game.
    world.Widgets().KeyChar(27);
    EXPECT_TRUE(world.Widgets().HasWidget(menu));
    Update();
    EXPECT_EQ(menu->mCompendium, nullptr);
    EXPECT_EQ(world.Widgets().mFocusWidget, menu->mBackToGameButton);
    app.DoDeferredDeletes();

    menu->ButtonClick(PauseMenu::kCompendiumButtonId);
    // Escape sent to the menu itself takes the compendium and the menu away at once.
    menu->KeyChar(27);
    EXPECT_EQ(menu->mCompendium, nullptr);
    EXPECT_FALSE(world.Widgets().HasWidget(menu));
}

TEST_F(PauseMenuTest, BAndStartCloseTheMenuAndAOnTheMenuClicksTheFocusedButton)
{
    // Pad buttons 1 and 7 arriving on any button, here advanced, close the menu instead of
    // clicking it.
    for (const int button : { 1, 7 }) {
        PauseMenu* menu = Open();
        menu->ButtonJoyUp(PauseMenu::kAdvancedButtonId, 0, button);
        EXPECT_FALSE(world.Widgets().HasWidget(menu)) << button;
    }
    PauseMenu* menu = Open();
    world.Widgets().SetFocus(menu->mAdvancedButton);
    // Pad button 0 on the menu clicks the focused button, so advanced opens page 1.
    menu->JoyButtonUp(0, 0);
    EXPECT_EQ(menu->mPage, 1);
}

// Opening over a board sends sliding-out lives back in and wakes the shell bank. The first draw
// call is a fill of the colour checked, and the advanced page draws one string more than the main
// page.
TEST_F(PauseMenuTest, OverAPlayingFieldTheCountersStayInViewAndDraw)
{
    FlowTestGame* board = world.ShowBoard();
    ASSERT_NE(board->mLivesUI, nullptr);
    board->mLivesUI->mState = LivesUI::STATE_SLIDING_OUT;
    PauseMenu* menu = Open();
    Update();
    EXPECT_EQ(board->mLivesUI->mState, LivesUI::STATE_SLIDING_IN);
    EXPECT_NE(board->mShellBank->mState, ShellBank::STATE_IDLE);

    world.device->calls.clear();
    menu->Draw(world.device);
    ASSERT_FALSE(world.device->calls.empty());
    const DeviceCall& veil = world.device->calls.front();
    EXPECT_EQ(veil.op, "FillRect");
    EXPECT_EQ(veil.color, 0xC8000000u);
    int texts = 0;
    for (const DeviceCall& call : world.device->calls)
        texts += call.op == "DrawString";
    menu->ButtonClick(PauseMenu::kAdvancedButtonId);
    world.device->calls.clear();
    // The font is registered before the advanced page is drawn, for its extra string.
    world.resources->AddLoadedFont("FONT_BUTTON_LAB_SMALL", std::make_unique<FixedFont>());
    menu->Draw(world.device);
    int advancedTexts = 0;
    for (const DeviceCall& call : world.device->calls)
        advancedTexts += call.op == "DrawString";
    EXPECT_EQ(advancedTexts, texts + 1) << "the build date";
}

} // namespace
