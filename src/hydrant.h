#pragma once

#include "src/crushableprop.h"

namespace AppLib {

// A fire hydrant on the city pavement, registered as "Hydrant": one touch
// of the player's creature, or one accepted hit (the street props' rule,
// CityPropCanBeHitBy), crushes it; it then shows its crushed frame, stays
// on the street and collides with nothing. It loads its own animation
// ("images/city/common/hydrantsmash.m5k"), facing left or right at random.
// Main thread only.
class Hydrant : public CrushableProp {
public:
    // Clearable and sorted by y, colliding with the player's creature,
    // damaging nothing, one hit point.
    Hydrant();
    ~Hydrant() override;

    // The animation, a random side, and its standing label played once.
    void Load() override;
    // The crushed label of its side, the crunch, not collidable any more.
    void Die(GameObject* killer) override;

    // The left-hand art ("hydrantleft", crushed "crush2") rather than the
    // right-hand one ("hydrantright", crushed "crush").
    bool mFlipped = false;
};

} // namespace AppLib
