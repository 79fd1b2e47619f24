#pragma once

#include "src/gameobject.h"

namespace AppLib {

// The crab boss's eye beam: a board object of its own, owned (SetOwner) by
// its CrabBoss. On a countdown of 20 to 30 s (times mIntervalScale) it
// becomes visible and charges ("charge", looping) 500/60 s before the end,
// fires 200/60 s before it ("fire", then "fire idle", "shrink"), and once
// shrunk draws its next countdown. It hurts the player's limbs while
// collidable (from "charge" to the end of "shrink"). Its countdown pauses
// while its boss is off screen or the beam is hidden; a shock cancels the
// beam; Disable stops it for good.
class CrabLaser : public GameObject {
public:
    // Values of mState.
    enum State {
        STATE_IDLE = 0,
        STATE_CHARGING = 1,
        STATE_FIRING = 2,
        STATE_HOLDING = 3,
        STATE_SHRINKING = 4,
    };

    // Not collidable; hurts the limbs (20); enemy, shockable, never eaten.
    CrabLaser();

    // The end of "fire" holds, the end of "fire idle" shrinks, the end of
    // "shrink" draws a new countdown.
    void AnimDone(AnimLib::Anim* anim) override;
    // "images/bosses/crabboss/crabbeam.m5k", "idle" once, its centre at the
    // anim's (0, 0).
    void Load() override;
    // The countdown and its two marks; see the class comment.
    void Update() override;
    // Additive, never shown frozen.
    void DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform) override;
    // Any shock above 0 s cancels the beam (no shock time is kept).
    void Shock(float seconds, GameObject* source) override;
    void Shake(float minMagnitude, float maxMagnitude, float interval, float duration) override;

    // Stops the beam, its anim and its sounds for good.
    void Disable(bool unused);
    // A new countdown of 20 to 30 s times mIntervalScale; not collidable.
    void ResetTimer();

    int mState = STATE_IDLE;
    float mTimer;
    float mIntervalScale = 1.0f;
    bool mDisabled = false;

private:
    // The anim stopped with the sounds it started.
    void StopAnim();
};

} // namespace AppLib
