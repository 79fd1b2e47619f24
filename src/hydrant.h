#pragma once

#include "src/gameobject.h"

namespace AppLib {

// A fire hydrant on the city pavement, registered as "Hydrant": one touch
// of the player's creature, or one accepted hit (the street props' rule,
// CityPropCanBeHitBy), crushes it; it then shows its crushed frame, stays
// on the street and collides with nothing. It loads its own animation
// ("images/city/common/hydrantsmash.m5k"), facing left or right at random.
// Main thread only.
class Hydrant : public GameObject {
public:
    // Clearable and sorted by y, colliding with the player's creature,
    // damaging nothing, one hit point.
    Hydrant();
    ~Hydrant() override;

    // The animation, a random side, and its standing label played once.
    void Load() override;
    // A touch of the creature (head or limb) crushes an intact hydrant in
    // view; the hit is the head's, damage 10, at the contact point.
    void OnCollide(Contact& contact) override;
    // An accepted hit crushes an intact hydrant.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // Nothing: a hydrant reads no parameters.
    void LoadParms() override;
    bool CanBeHitBy(GameObject* attacker) override;
    // The crushed label of its side, the crunch, not collidable any more.
    void Die(GameObject* killer) override;

    // The left-hand art ("hydrantleft", crushed "crush2") rather than the
    // right-hand one ("hydrantright", crushed "crush").
    bool mFlipped = false;

private:
    // The base hit, no hit points left, Die.
    void Crush(GameObject* attacker, int damage, float x, float y);
};

} // namespace AppLib
