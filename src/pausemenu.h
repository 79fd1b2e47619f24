#pragma once

#include "appframework/buttonwidget.h"
#include "src/mydialog.h"
#include "src/placeholderscreen.h"

// The pause menu, in its least form: a veil over the playing field or the
// title screen with the developer's entries, the tuning screen and the
// debug drawing switch; finishing it (a click beside the buttons, Enter or
// Space) closes it and play goes on. The application keeps it for reuse,
// so it can be finished again each time it is shown.
//
// Quitting to the title screen (offered while a playing field exists) and
// erasing all progress are asked for through a confirmation dialog, a
// top-level widget the menu owns while it is open and removes on the
// update after it has closed.
class PauseMenu : public AppLib::PlaceholderScreen,
                  public AppLib::ButtonListener,
                  public AppLib::MyDialog::Listener {
public:
    static constexpr int kTuningButtonId = 1;
    static constexpr int kMainMenuButtonId = 2;
    static constexpr int kDebugDrawButtonId = 3;
    static constexpr int kResetProgressButtonId = 10;
    static constexpr int kEraseDialogId = 0;
    static constexpr int kQuitDialogId = 1;

    explicit PauseMenu(AppLib::GameApp* app);
    // Hands an open dialog to the deferred deletion.
    ~PauseMenu() override;

    // The main-menu button shows only while a playing field exists.
    void AddedToManager(AppLib::WidgetManager* manager) override;
    // An open dialog goes with the menu.
    void RemovedFromManager(AppLib::WidgetManager* manager) override;
    // Removes a dialog that has closed.
    void Update() override;

    // The tuning button adds the application's tuning screen to the
    // widgets and gives it the focus; the debug switch turns the debug
    // drawing on or off; the main-menu and reset buttons ask for
    // confirmation.
    void ButtonClick(int id) override;
    // "yes" quits to the title screen or erases the save game; "no" goes
    // back to the button that asked.
    void MyDialogDone(int dialogId, int buttonId) override;

    // Children; owned.
    AppLib::ButtonWidget* mTuningButton = nullptr;
    AppLib::ButtonWidget* mDebugDrawButton = nullptr;
    AppLib::ButtonWidget* mMainMenuButton = nullptr;
    AppLib::ButtonWidget* mResetProgressButton = nullptr;
    // The confirmation dialog while it is in the widget tree; owned.
    AppLib::MyDialog* mDialog = nullptr;

protected:
    void Finish() override;

private:
    AppLib::ButtonWidget* AddButton(int id, int top);
    // The switch's label tells whether the debug drawing is on.
    void RefreshLabels();
    // Opens the confirmation dialog of the id with the localised question.
    void Confirm(int dialogId, const std::string& questionKey);
    // Takes an open dialog out of the widgets and hands it to the deferred
    // deletion.
    void DropDialog();
};
