#pragma once

#include "src/gameobject.h"

#include <string>

namespace AppLib {

// The base of every limb of the creature: the head holds a ring of them,
// each a child of the head.
//
// The least form: the type that makes a class a limb for the item tables,
// its store price and shot damage, its attack switch and the small answers
// every limb kind shares. The ring placement, the attacks, the ground
// contact and the drawing come with the full limb.
//
// Subclasses keep the order of the virtual operations below and append
// their own.
class Krelleg : public GameObject {
public:
    Krelleg() = default;

    // ---------------------------------------------------------------------
    // Overrides of GameObject.

    // The base parameters, then "Price" and "Shot damage" of the info group.
    void LoadParms() override;
    // The same as the game object's; limb and boss code call it by name.
    void SetAnimByName(std::string name) override;
    // The parameter "Shot damage".
    int GetShotDamage() override;

    // ---------------------------------------------------------------------
    // Own virtual operations, in their fixed order.

    // True on a board, with attacks enabled, while not shocked.
    virtual bool CanAttack();
    // Stores whether the limb may attack; true from construction.
    virtual void SetAttackEnabled(bool enable);
    // The shots one attack fires: 1.
    virtual int GetShotsPerAttack();
    // mGroundOffset.
    virtual float GetGroundOffset();

    // ---------------------------------------------------------------------
    // Members.

    // Parameter "Shot damage".
    int mShotDamage = 0;
    bool mAttackEnabled = true;
    // The height above the ground at which a grounded limb lifts off; each
    // limb kind sets its own.
    float mGroundOffset = 0;
};

} // namespace AppLib
