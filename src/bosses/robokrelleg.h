#pragma once

#include "src/legs/krelleg.h"

namespace AppLib {

// The base of the robot creature boss's legs: a limb turned into an
// enemy's. It carries the enemy type bit (so the player's limbs meet it)
// and cannot be eaten, touches and hurts the player's limbs (mask 0x2),
// idles and attacks with "idle", and keeps whatever horizontal scale the
// boss gives it during a leg change. Like every limb, nothing can hit it.
// Not registered: the four leg kinds are.
class RoboKrelleg : public Krelleg {
public:
    RoboKrelleg();

    // Nothing: the head's limb placement leaves a robot leg's scale alone.
    void ResetScale() override;
};

} // namespace AppLib
