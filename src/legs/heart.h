#pragma once

#include "src/gameobject.h"

namespace AppLib {

// One heart of the health row (HeartUI): full, half or empty, shown by
// hiding one of the two pictures "full" and "half" of the heart anim and
// playing its labels ("idle", "empty", "pulse", "pulse_warning"). Registered
// as "Heart". A heart beyond the heart count blinks out: its visible phases
// shorten until they vanish, and the row then drops it.
//
// Hearts are owned by their row and never on the board. Without the heart
// anim a heart keeps its state and shows nothing.
class Heart : public GameObject {
public:
    // Values of mState.
    enum : int {
        HEART_EMPTY = 0,
        HEART_HALF = 1,
        HEART_FULL = 2,
    };

    ~Heart() override;

    // Binds "images/ui/heart.m5k", stamps the first frame of "idle", hides
    // the half picture and, unless already full, becomes full looping
    // "idle".
    void Load() override;

    // Full (looping "idle" with only the full picture) or empty (playing
    // "empty" once); nothing is replayed when the state stays.
    void SetFull(bool full);
    // Shows only the half picture; the running label goes on.
    void SetHalf();

    int mState = HEART_EMPTY;
    // An extra heart blinking out.
    bool mBlinking = false;
    // The blink phase: visible while on.
    bool mBlinkOn = true;
    // Seconds left in the current phase.
    float mBlinkTimer = 0;
    // Seconds of the next visible phase; 0 when the blinking is over.
    float mBlinkPeriod = 0;

private:
    // Shows the one picture and hides the other, with an anim.
    void ShowPicture(const char* shown, const char* hidden);
};

} // namespace AppLib
