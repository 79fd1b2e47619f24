#pragma once

#include "src/gameobject.h"

// The lives counter of the playing field's heads-up display, in its least
// form: a game object the board owns and updates every game step, hidden
// when the profile shows no lives. A flying extra life shows it, and its
// arrival starts the number's pulse. Its sliding in and out and its
// drawing come with the HUD counters.
class LivesUI : public AppLib::GameObject {
public:
    enum : int {
        STATE_HIDDEN = 0,
        STATE_SLIDING_IN = 1,
        STATE_SHOWN = 2,
        STATE_SLIDING_OUT = 3,
    };

    // A hidden or leaving counter starts sliding in; it stays three seconds
    // after the last call.
    void Show()
    {
        if (mState == STATE_HIDDEN || mState == STATE_SLIDING_OUT)
            mState = STATE_SLIDING_IN;
        mHoldTimer = 3.0f;
    }

    // STATE_*.
    int mState = STATE_HIDDEN;
    // Seconds left in the shown state.
    float mHoldTimer = 0;
    // The number's pulse: its phase in radians (up to pi) and whether it
    // runs. Phase 0 and the flag on make it pulse once.
    float mPulsePhase = 0;
    bool mPulsing = false;
};
