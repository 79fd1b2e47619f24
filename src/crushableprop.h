#pragma once

#include "src/gameobject.h"

namespace AppLib {

// A street prop that one blow flattens (the hydrant, the billboard): one
// touch of the player's creature, or one hit the street props' rule
// (CityPropCanBeHitBy) accepts, crushes it while it stands. The kind's Die
// shows the crushed look. Main thread only.
class CrushableProp : public GameObject {
public:
    // A touch of the creature (head or limb) crushes a standing prop in
    // view; the hit is the head's, damage 10, at the contact point.
    void OnCollide(Contact& contact) override;
    // An accepted hit crushes a standing prop.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // Nothing: a crushable prop reads no parameters.
    void LoadParms() override;
    bool CanBeHitBy(GameObject* attacker) override;

private:
    // The base hit, no hit points left, Die.
    void Crush(GameObject* attacker, int damage, float x, float y);
};

} // namespace AppLib
