#pragma once

#include "appframework/widget.h"

#include <string>

namespace AppLib {

// The playing field: the widget a level is played on.
//
// What the application needs of it so far: its type (the application
// frees unused animations and images after one is deleted), pausing while
// the window is inactive, a status message after the levels data was
// reloaded, and what the screen flow calls: its parameters read when it is
// made, a level set up on a new board, and the enemies of the coming level
// chosen by a board that is never shown. The playing field proper
// completes it.
class BaseGame : public Widget {
public:
    // Stops or resumes the game tick.
    virtual void SetPaused(bool paused) { mPaused = paused; }
    bool IsPaused() const { return mPaused; }
    // A short message shown on the playing field.
    virtual void ShowStatusMessage(const std::u16string& /*text*/) { }
    // Reads the board's tuning values.
    virtual void LoadParms() { }
    // Sets the level and sublevel up on a new board.
    virtual void InitLevel(int /*level*/, int /*sublevel*/) { }
    // Chooses the enemy classes of the coming level and stores the choice
    // in the profile; safe on a board that was never added to the widgets.
    virtual void ChooseLevelEnemies() { }

    // The name the game was made under, lower case.
    std::string mGameTypeName;

private:
    bool mPaused = false;
};

} // namespace AppLib
