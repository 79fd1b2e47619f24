#pragma once

#include "src/gameobject.h"

#include <cstdint>

namespace AppLib {

// A blot of ink a squid sub squirts, made by the squid itself (not in the
// factory): it splats where it was squirted, lingers while mTimeLeft
// lasts, fades and is removed. It has no type bits at all, so it neither
// touches nor harms anything; it is only seen.
class SquidInk : public GameObject {
public:
    // Splatting, no time left, flags 0.
    SquidInk();

    // "images/vehicles/mech_squid_ink.m5k", playing "SPLAT" once.
    void Load() override;
    // The object's update, then the time left runs down.
    void Update() override;
    // The end of a label played once: the splat gives way to "IDLE", which
    // plays again while time is left and then gives way to "FADE"; the
    // fade's end removes the ink.
    void AnimDone(AnimLib::Anim* anim) override;

    enum State : int32_t {
        STATE_SPLAT = 0,
        STATE_LINGER = 1,
        STATE_FADE = 2,
    };

    // Seconds left before the ink starts to fade.
    float mTimeLeft = 0;
    int32_t mState = STATE_SPLAT;

private:
    // Plays the label once; an ink whose anim lacks it would never end, so
    // it leaves the board instead.
    void PlayOrLeave(const char* label);
};

} // namespace AppLib
