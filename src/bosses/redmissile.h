#pragma once

#include "src/vehicles/missile.h"

namespace AppLib {

// The walking building's red missile, registered as "RedMissile": the
// enemy missile in red, marking its landing point with the plain bullseye.
// Its speed, damage and hit points come from its own parameter group.
class RedMissile : public Missile {
public:
    // "images/bosses/whitehouse/mechforce_missile_red.m5k" (the missile's
    // own anim is not set).
    void Load() override;
};

} // namespace AppLib
