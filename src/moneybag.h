#pragma once

#include "src/gameobject.h"

// The money chest of the playing field's heads-up display, in its least
// form: a game object the board owns and updates every game step, which
// flying coins open. The chest's looks, its closing and its animation come
// with the HUD counters.
class MoneyBag : public AppLib::GameObject {
public:
    enum : int {
        STATE_IDLE = 0,
        STATE_OPENING = 1,
        STATE_OPEN = 2,
        STATE_CLOSING = 3,
    };

    // An idle or closing chest starts opening; it stays open a moment
    // longer with every call.
    void Open()
    {
        if (mState == STATE_IDLE || mState == STATE_CLOSING)
            mState = STATE_OPENING;
        mOpenTimer = 0.1f;
    }

    // STATE_*.
    int mState = STATE_IDLE;
    // Seconds before the chest closes.
    float mOpenTimer = 0;
};
