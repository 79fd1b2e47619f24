#pragma once

#include "appframework/widget.h"

#include <string>

namespace AppLib {

// The playing field: the widget a level is played on.
//
// What the application needs of it so far: its type (the application
// frees unused animations and images after one is deleted), pausing while
// the window is inactive and a status message after the levels data was
// reloaded. The playing field proper completes it.
class BaseGame : public Widget {
public:
    // Stops or resumes the game tick.
    virtual void SetPaused(bool paused) { mPaused = paused; }
    bool IsPaused() const { return mPaused; }
    // A short message shown on the playing field.
    virtual void ShowStatusMessage(const std::u16string& /*text*/) { }

private:
    bool mPaused = false;
};

} // namespace AppLib
