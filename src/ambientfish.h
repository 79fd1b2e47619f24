#pragma once

#include "src/gameobject.h"

#include <cstdint>
#include <string>

namespace AppLib {

// A harmless fish of the ocean levels: it swims on the spot until its turn
// test holds, plays its turn once, then darts off to the right, wobbling up
// and down, and is removed once it is well past the right edge of the view.
// It neither collides, takes damage nor does damage, and reads no
// parameters. The sea bass and the mini shark derive from it and differ only
// in their picture, where and how they start, and when they turn.
//
// Horizontal motion is the base object's (speed eased towards the target
// speed, movement along mAngle); the fish sets only the heading and the
// speeds, pixels per game step, and adds its vertical drift itself. Timers
// are seconds. Main thread only.
class AmbientFish : public GameObject {
public:
    // Values of mState; a fish never goes back to an earlier one.
    enum : int32_t {
        STATE_WAITING = 0,
        STATE_TURNING = 1,
        STATE_SWIMMING_AWAY = 2,
    };

    ~AmbientFish() override;

    // The end of the "turn" label starts the escape; any other end changes
    // nothing.
    void AnimDone(AnimLib::Anim* anim) override;
    // The fish's animation, "swim" looping from a random frame of it at a
    // random pace, so that fish placed together do not swim in step.
    void Load() override;
    // The base joining, then the fish's own start (TakeStartPlace).
    void AddedToBoard(BaseGame* board) override;
    // The base update, then waiting for the turn or swimming away.
    void Update() override;
    // Always 0: the fish is drawn unrotated; mAngle alone steers it.
    float GetAngle() override;
    // Nothing: a fish reads no parameters.
    void LoadParms() override;

    int32_t mState = STATE_WAITING;
    // Seconds until a new vertical drift is chosen while swimming away.
    float mDriftTimer = 0;
    // Seconds until a new target speed is chosen while swimming away.
    float mSpeedTimer = 0;
    // The fish's own cruising speed, pixels per step; set when it joins.
    float mSwimSpeed = 0;
    // Vertical movement per step while swimming away, pixels (down is
    // positive).
    float mDrift = 0;

protected:
    // Clearable, on draw layer 34, not collidable; showing the animation of
    // the name once loaded.
    explicit AmbientFish(std::string animName);

    // Places, scales and starts the fish once it is on a board.
    virtual void TakeStartPlace() = 0;
    // Whether the waiting fish turns this update; it may set its heading.
    virtual bool ReadyToTurn() = 0;

    // The fish scaled uniformly by a random size in [smallest, largest],
    // and its cruising speed drawn for that size and the level's speed
    // scale: larger fish swim faster.
    void TakeSize(float smallest, float largest);
    // The board's width in pixels.
    float BoardWidth() const;

private:
    // "turn" played once at double pace. An animation without that label
    // would never end it, so such a fish starts its escape at once.
    void Turn();
    // "swim away" looping at double pace; the dart and the first drift.
    void StartEscape();
    // The drift, the removal past the view and the new speeds and drifts.
    void SwimAway();

    std::string mAnimName;
};

} // namespace AppLib
