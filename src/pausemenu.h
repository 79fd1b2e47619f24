#pragma once

#include "appframework/buttonwidget.h"
#include "appframework/slider.h"
#include "appframework/widget.h"
#include "src/mydialog.h"

class ButtonWithSlider;

namespace AppLib {
class AnimButtonWidget;
class Compendium;
class GameApp;
class StatsScreen;
} // namespace AppLib

// The options and pause overlay, over the playing field (its pause button,
// Escape or the pad's Start) or the title screen (its options button). It
// darkens the screen, keeps the field's shell bank and lives counter in
// view, and shows one column of buttons on one of two pages:
//
//   main      sound and music (with their volume sliders), fullscreen,
//             compendium, advanced, main menu (only over a playing field),
//             back to game ("ok" when no run is in progress)
//   advanced  reset all progress, swap mouse buttons, statistics, tuning,
//             back
//
// Quitting to the title screen and erasing all progress are confirmed in
// a dialog, a top-level widget the menu owns until the update after it
// closed. The compendium opens inside the menu; the statistics view is a
// hidden child for the menu's whole life. The application makes the menu
// once and keeps it: every opening starts on the main page with the focus
// on back-to-game. Escape, B and Start close it. Lengths are scaled by
// s = screen height / 768. Main thread only.
class PauseMenu : public AppLib::Widget,
                  public AppLib::ButtonListener,
                  public AppLib::SliderListener,
                  public AppLib::MyDialog::Listener {
public:
    static constexpr int kBackToGameButtonId = 0;
    static constexpr int kTuningButtonId = 1;
    static constexpr int kMainMenuButtonId = 2;
    static constexpr int kBackButtonId = 5;
    static constexpr int kFullscreenButtonId = 6;
    static constexpr int kSwapButtonsButtonId = 7;
    static constexpr int kCompendiumButtonId = 8;
    static constexpr int kAdvancedButtonId = 9;
    static constexpr int kResetProgressButtonId = 10;
    static constexpr int kSoundButtonId = 11;
    static constexpr int kMusicButtonId = 12;
    static constexpr int kSoundSliderId = 13;
    static constexpr int kMusicSliderId = 14;
    static constexpr int kViewStatsButtonId = 15;
    static constexpr int kEraseDialogId = 0;
    static constexpr int kQuitDialogId = 1;

    // The buttons, sliders and statistics view, laid out on the main page.
    explicit PauseMenu(AppLib::GameApp* app);
    // Hands an open dialog to the deferred deletion and deletes the
    // children.
    ~PauseMenu() override;

    // The main page, refreshed, the focus on back-to-game.
    void AddedToManager(AppLib::WidgetManager* manager) override;
    // An open dialog goes with the menu.
    void RemovedFromManager(AppLib::WidgetManager* manager) override;
    // Follows an outside change of the screen mode, removes a closed
    // dialog or a closed compendium, keeps the field's counters in view and
    // the focus on a button that shows.
    void Update() override;
    // The veil, the field's counters and, on the advanced page, the build
    // date.
    void Draw(IGraphicsDevice* device) override;
    // Unless a child holds the focus, it goes to the button that opened the
    // view or page just closed, while that shows, else to the page's last
    // button (back-to-game or back).
    void GotFocus() override;
    // Escape closes an open compendium and the menu; every character is
    // handled.
    bool KeyChar(char16_t character) override;
    // With the menu itself focused: A clicks the focused widget's id, B and
    // Start close the menu.
    void JoyButtonUp(int pad, int button) override;

    void ButtonClick(int id) override;
    // B and Start on any button close the menu.
    void ButtonJoyUp(int id, int pad, int button) override;
    // The sound volume (with a click to hear it) or the music volume.
    void SliderValueChanged(int id, double value) override;
    // "yes" quits to the title screen or erases the save game; "no" goes
    // back to the button that asked.
    void MyDialogDone(int dialogId, int buttonId) override;

    // Shows the page's buttons top-down, hides the other page's and
    // focuses the page's last button.
    void SetPage(bool advanced);
    // The check marks, the mute marks and the back-to-game label.
    void Refresh();

    // Children; owned.
    AppLib::AnimButtonWidget* mBackToGameButton = nullptr;
    AppLib::AnimButtonWidget* mMainMenuButton = nullptr;
    AppLib::AnimButtonWidget* mBackButton = nullptr;
    AppLib::AnimButtonWidget* mFullscreenButton = nullptr;
    AppLib::AnimButtonWidget* mSwapButtonsButton = nullptr;
    AppLib::AnimButtonWidget* mCompendiumButton = nullptr;
    AppLib::AnimButtonWidget* mAdvancedButton = nullptr;
    AppLib::AnimButtonWidget* mResetProgressButton = nullptr;
    AppLib::AnimButtonWidget* mViewStatsButton = nullptr;
    AppLib::AnimButtonWidget* mTuningButton = nullptr;
    ButtonWithSlider* mSoundButton = nullptr;
    ButtonWithSlider* mMusicButton = nullptr;
    AppLib::Slider* mSoundSlider = nullptr;
    AppLib::Slider* mMusicSlider = nullptr;
    AppLib::StatsScreen* mStatsScreen = nullptr;
    // The compendium while it is open, else null.
    AppLib::Compendium* mCompendium = nullptr;
    // The confirmation dialog while it is in the widget tree; owned.
    AppLib::MyDialog* mDialog = nullptr;
    // 0 main, 1 advanced.
    int mPage = 0;
    bool mWasFullscreen = false;

private:
    AppLib::AnimButtonWidget* NewOptionButton(int id);
    AppLib::AnimButtonWidget* AddOptionButton(int id, const char* labelKey, float labelInset);
    void MakeButtons();
    void MakeVolumeControls();
    AppLib::Slider* MakeSlider(int id, const ButtonWithSlider& button, double value);
    // Lays one page's list out from the top; null entries are gaps.
    void LayOutPage(const std::vector<AppLib::Widget*>& entries);
    void Confirm(int dialogId, const std::string& questionKey);
    // Takes an open dialog out of the widgets and hands it to the deferred
    // deletion.
    void DropDialog();
    void CloseCompendium();
    void OpenCompendium();
    void ShowStats();
    void OpenTuningScreen();
    void KeepCountersInView();
    void DrawBuildDate(IGraphicsDevice* device);
    // A child that holds the focus but no longer shows (the statistics
    // view hid itself) hands it to FocusHome.
    void KeepFocusOnAShownButton();
    AppLib::Widget* FocusHome() const;
    void Close();
    static void ShowObject(AppLib::AnimButtonWidget* button, const char* object, bool shown);

    AppLib::GameApp* mApp;
    // The button that opened the statistics view or the tuning page; the
    // focus comes back to it. Each page change forgets it.
    AppLib::Widget* mReturnFocus = nullptr;
    // The option buttons' size and the column's left edge.
    int mOptionWidth = 0;
    int mOptionHeight = 0;
    int mColumnX = 0;
};
