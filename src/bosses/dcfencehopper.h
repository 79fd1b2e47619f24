#pragma once

#include "src/dcguard.h"

namespace AppLib {

// The person who waits beside the walking building's arena fence,
// registered as "DCFenceHopper": drawn and voiced as the checkpoint guard,
// he never runs by himself however near the creature comes. Once his
// fence breaks (the fence calls Run) he runs, and walks down to the street
// line (655 x screen scale) while he is above it. He never drifts down by
// the person's own rule.
class DCFenceHopper : public DCGuard {
public:
    DCFenceHopper();

    // "images/city/dc/dc_fence_hopper.m5k" through SetAnimByName; not the
    // object's own loading.
    void Load() override;
    // The person's update with the flight delay held full; running above
    // the street line, he steps down 0.0015 board heights.
    void Update() override;
};

} // namespace AppLib
