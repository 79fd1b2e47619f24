#pragma once

#include "appframework/buttonwidget.h"
#include "src/placeholderscreen.h"

// The pause menu, in its least form: a veil over the playing field or the
// title screen with the developer's entries, the tuning screen and the
// debug drawing switch; finishing it (a click beside the buttons, Enter or
// Space) closes it and play goes on. The application keeps it for reuse,
// so it can be finished again each time it is shown.
class PauseMenu : public AppLib::PlaceholderScreen, public AppLib::ButtonListener {
public:
    static constexpr int kTuningButtonId = 1;
    static constexpr int kDebugDrawButtonId = 3;

    explicit PauseMenu(AppLib::GameApp* app);
    ~PauseMenu() override;

    // The tuning button adds the application's tuning screen to the
    // widgets and gives it the focus; the debug switch turns the debug
    // drawing on or off.
    void ButtonClick(int id) override;

    // Children; owned.
    AppLib::ButtonWidget* mTuningButton = nullptr;
    AppLib::ButtonWidget* mDebugDrawButton = nullptr;

protected:
    void Finish() override;

private:
    AppLib::ButtonWidget* AddButton(int id, int top);
    // The switch's label tells whether the debug drawing is on.
    void RefreshLabels();
};
