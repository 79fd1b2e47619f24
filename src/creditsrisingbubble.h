#pragma once

#include "src/creditsbubble.h"

namespace AppLib {

// A bubble of the credits' curtains: opaque, jittering, rising ever
// faster from where the screen places it; it dies only above the top
// (y < -100).
class CreditsRisingBubble : public CreditsBubble {
public:
    CreditsRisingBubble();
    ~CreditsRisingBubble() override;

    // Neither the object's nor the bubble's update runs.
    void Update() override;

    // Seconds to the next jitter.
    float mWobbleTimer = 0.0f;
};

} // namespace AppLib
