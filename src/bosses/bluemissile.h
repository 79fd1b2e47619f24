#pragma once

#include "src/vehicles/missile.h"

namespace AppLib {

// The walking building's blue missile, registered as "BlueMissile": the
// enemy missile in blue, marking its landing point with the blue bullseye
// ("BlueMissileTarget"). Its speed, damage and hit points come from its own
// parameter group.
class BlueMissile : public Missile {
public:
    // "images/bosses/whitehouse/mechforce_missile_blue.m5k" (the missile's
    // own anim is not set).
    void Load() override;
    // A "BlueMissileTarget" in place of the plain bullseye.
    void CreateTarget() override;
};

} // namespace AppLib
