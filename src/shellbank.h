#pragma once

#include "src/gameobject.h"

// The shell counter of the playing field's heads-up display, in its least
// form: a game object the board owns and updates every game step, with the
// number it shows, which the board sets when a level starts and arriving
// shells raise; flying shells open it. The counter's looks, its closing
// and its animation come with the HUD counters.
class ShellBank : public AppLib::GameObject {
public:
    enum : int {
        STATE_IDLE = 0,
        STATE_OPENING = 1,
        STATE_OPEN = 2,
        STATE_CLOSING = 3,
    };

    // An idle or closing counter starts opening; it stays open three
    // seconds after the last call.
    void Open()
    {
        if (mState == STATE_IDLE || mState == STATE_CLOSING)
            mState = STATE_OPENING;
        mOpenTimer = 3.0f;
    }

    // STATE_*.
    int mState = STATE_IDLE;
    // Seconds before the counter closes.
    float mOpenTimer = 0;
    // The number shown.
    int mShellCount = 0;
};
