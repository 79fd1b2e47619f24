#pragma once

#include "src/bosses/robokrelleg.h"

namespace AppLib {

// The robot boss's tentacle, registered as "RoboTentacle": it hurts the
// player's limbs by touch.
class RoboTentacle : public RoboKrelleg {
public:
    // "images/bosses/krelboss/robotentacle.m5k", "idle" looping.
    void Load() override;
};

} // namespace AppLib
