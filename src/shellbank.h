#pragma once

#include "src/gameobject.h"

// The shell counter of the heads-up display ("images/ui/shellbank.m5k"):
// it opens while shells arrive, stays open a few seconds after the last
// one, and prints mShellCount beside the anim's "shell" object.
//
// A free-standing game object: its owner makes it not collidable, places
// it, updates it once per game step and draws it; it is never on the
// board's object lists. It listens to its own anim, whose labels "open"
// and "close" end in AnimDone. Without the anim file (SetAnimByName shows
// its message) it plays nothing, anchors the count at its position and
// its states follow the timer alone. Main thread only.
class ShellBank : public AppLib::GameObject {
public:
    // States of mState.
    enum : int {
        STATE_IDLE = 0,
        STATE_OPENING = 1,
        STATE_OPEN = 2,
        STATE_CLOSING = 3,
    };

    // Takes the anim, which plays "idle" looping.
    ShellBank();
    ~ShellBank() override;

    // "open" ended: "open idle" loops; "close" ended: idle, resting on the
    // last frame of "close".
    void AnimDone(AnimLib::Anim* anim) override;
    // Takes the anim again, plays "idle" looping and listens to it.
    void Load() override;
    // The game object's step (the anim advances first), then the timer:
    // when it runs out the bank plays "close", whatever its state.
    void Update() override;
    // The anim in white at the world position, then the count with commas
    // in the score font, spaced out, beside the "shell" object. Without
    // the score font only the anim is drawn.
    void Draw(IGraphicsDevice* device) override;

    // Plays "open" from idle or while closing, and keeps the bank open for
    // its stay-open time from now; safe to call on every update.
    void Open();

    int mState = STATE_IDLE;
    // Seconds before the bank closes; counts down only while positive.
    float mOpenTimer = 0;
    // The number shown; written by the owner or the arriving shells, never
    // changed by the bank.
    int mShellCount = 0;

private:
    void DrawCount(IGraphicsDevice* device);
};
