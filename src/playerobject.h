#pragma once

#include "src/gameobject.h"

#include <string>

class PlayerProfile;

namespace AppLib {

// The base of the objects on the player's side: the head, which is the
// board's player object, and the buddies. The board's input calls its roll
// and attack operations once per game step.
//
// The least form: the profile, the attached and attack-enabled flags, and
// the operations the board calls, empty where the head and the buddies
// give them their behaviour. The buddy list, the hit rule by hearts and
// the object messages come with the full player object.
//
// Subclasses keep the order of the virtual operations below and append
// their own.
class PlayerObject : public GameObject {
public:
    PlayerObject() = default;

    // ---------------------------------------------------------------------
    // Overrides of GameObject.

    PlayerObject* AsPlayerObject() override;

    // ---------------------------------------------------------------------
    // Own virtual operations, in their fixed order.

    // Stores the profile, which is not owned; null for none.
    virtual void SetProfile(PlayerProfile* profile);
    // Called once per game step: while the left input is held, while the
    // right input is held, and while no direction is held. Empty here.
    virtual void RollLeft();
    virtual void RollRight();
    virtual void StopRolling();
    // The attack input. Empty here.
    virtual void Attack();
    // Stores whether this object hangs on an owner as its buddy.
    virtual void SetAttached(bool attached);
    // Stores whether attacks are enabled; flash asks the head's limbs to
    // show the change.
    virtual void SetAttackEnabled(bool enable, bool flash);
    // Attaches a buddy of the class unless one of that kind is attached.
    // Nothing here: buddies arrive with the full player object.
    virtual void AddBuddyByName(std::string className);
    // Whether the board may spawn enemies now: true here; a buddy may hold
    // the spawning while it attacks.
    virtual bool AllowsSpawning();

    // ---------------------------------------------------------------------
    // Members.

    // Not owned; null until SetProfile.
    PlayerProfile* mProfile = nullptr;
    bool mAttached = false;
    bool mAttackEnabled = true;
};

} // namespace AppLib
