#pragma once

#include "src/enemy.h"

namespace AppLib {

// The walking building's gun arm: an enemy with its own hit points that
// the building places on its "innerarm_placement". For now it only idles
// there. Not registered.
class WhiteHouseArm : public Enemy {
public:
    // 7500 hit points (10000 in a hard game), an enemy that cannot be
    // eaten, touching the player's shots only.
    WhiteHouseArm();

    // "images/bosses/whitehouse/arm.m5k" playing "idle" looped.
    void Load() override;
};

} // namespace AppLib
