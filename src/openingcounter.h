#pragma once

#include "src/gameobject.h"

// A counter of the heads-up display that pops open while pickups arrive
// and closes once its stay-open time has passed after the last one: the
// money chest and the shell bank.
//
// A free-standing game object: its owner makes it not collidable, places
// it, updates it once per game step and draws it; it is never on the
// board's object lists. It listens to its own anim, whose labels "open"
// and "close" end in AnimDone. Without the anim file (SetAnimByName shows
// its message) it plays nothing and its states follow the timer alone.
// Main thread only.
class OpeningCounter : public AppLib::GameObject {
public:
    // States of mState.
    enum : int {
        STATE_IDLE = 0,
        STATE_OPENING = 1,
        STATE_OPEN = 2,
        STATE_CLOSING = 3,
    };

    // "open" ended: "open idle" loops; "close" ended: idle, resting on the
    // last frame of "close".
    void AnimDone(AnimLib::Anim* anim) override;
    // The game object's step (the anim advances first), then the timer:
    // when it runs out the counter plays "close", whatever its state.
    void Update() override;

    // Plays "open" from idle or while closing, and keeps the counter open
    // for its stay-open time from now; safe to call on every update.
    void Open();

    int mState = STATE_IDLE;
    // Seconds before the counter closes; counts down only while positive.
    float mOpenTimer = 0;

protected:
    // Takes the anim of the file and listens to it.
    void TakeAnim(const char* path);
    // Seconds the counter stays open after the last Open.
    virtual float StayOpenTime() = 0;
};
