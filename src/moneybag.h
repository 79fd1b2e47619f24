#pragma once

#include "src/gameobject.h"

// The money chest of the heads-up display ("images/ui/moneychest.m5k"): it
// pops open while coins fly into it and closes a moment after the last
// one. It shows no number; its owner prints the money beside it.
//
// A free-standing game object: its owner makes it not collidable, places
// it, updates it once per game step and draws it (the anim at its
// position); it is never on the board's object lists. It listens to its
// own anim, whose labels "open" and "close" end in AnimDone. Without the
// anim file (SetAnimByName shows its message) it plays nothing and its
// states follow the timer alone. Main thread only.
class MoneyBag : public AppLib::GameObject {
public:
    // States of mState.
    enum : int {
        STATE_IDLE = 0,
        STATE_OPENING = 1,
        STATE_OPEN = 2,
        STATE_CLOSING = 3,
    };

    // Takes the anim and plays "idle" looping.
    MoneyBag();
    ~MoneyBag() override;

    // "open" ended: "open idle" loops; "close" ended: idle, resting on the
    // last frame of "close".
    void AnimDone(AnimLib::Anim* anim) override;
    // Takes the anim again and listens to it.
    void Load() override;
    // The game object's step (the anim advances first), then the timer:
    // when it runs out the chest plays "close", whatever its state.
    void Update() override;

    // Plays "open" from idle or while closing, and keeps the chest open
    // for its stay-open time from now; safe to call on every update.
    void Open();

    int mState = STATE_IDLE;
    // Seconds before the chest closes; counts down only while positive.
    float mOpenTimer = 0;
};
