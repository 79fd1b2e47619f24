#pragma once

#include "src/gameobject.h"

namespace AppLib {

// A boss part that strikes the player's head with its blows (the crab's
// legs, the tank's mallet). Once it has hit the head it stays harmless to
// it, neither colliding nor hitting, until the head has moved clear; its
// update calls UpdatePlayerContact for that. Not registered.
class StrikingPart : public GameObject {
public:
    // Hitting the head makes the part harmless to it until it moves clear;
    // then the object's hit.
    void DoDamage(Contact& contact) override;
    // Not with the head while in contact with it.
    bool CanCollideWith(GameObject* other, int flags) override;

    // While in contact: still overlapping the head keeps it, otherwise the
    // part collides again. Answers whether the contact was held when
    // called.
    bool UpdatePlayerContact();
    // A hit on the head, through DoDamage, at the head's position; nothing
    // without a head.
    void StrikePlayer();

    bool mPlayerContact = false;

protected:
    // The object is the head of the part's board.
    bool IsPlayer(const GameObject* object) const;
};

} // namespace AppLib
