#pragma once

#include "src/enemy.h"

namespace AppLib {

// The walking building's bell arm: an enemy with its own hit points that
// the building places on its "outerarm_placement". For now it only idles
// there with its damage look. Not registered.
class WhiteHouseBellArm : public Enemy {
public:
    // 3000 hit points, an enemy that cannot be eaten, touching the player's
    // limbs and shots.
    WhiteHouseBellArm();

    // "images/bosses/whitehouse/bellarm.m5k" playing "idle" looped, with
    // its damage look.
    void Load() override;
    // 0 at full health, then one per third lost; 3 at 0 hit points.
    int GetDamageLevel() override;

    // The anim's "damage<level>" shown, the other two hidden.
    void ShowDamageLayer();
};

} // namespace AppLib
