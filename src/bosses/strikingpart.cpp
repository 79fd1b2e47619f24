/*
 * Tracks contact with the board's player in mPlayerContact. DoDamage sets it and turns collision
 * off, and CanCollideWith then refuses the player. UpdatePlayerContact, called each update, clears
 * the contact and restores collision once OverlapsPlayer reports no overlap.
 */
#include "src/bosses/strikingpart.h"

#include "src/contact.h"
#include "src/games/basegame.h"

namespace AppLib {

bool StrikingPart::IsPlayer(const GameObject* object) const
{
    return object && mBoard && object == mBoard->mPlayer;
}

void StrikingPart::DoDamage(Contact& contact)
{
    if (IsPlayer(contact.other)) {
        mPlayerContact = true;
        // Collision goes off before the hit is passed on, so a lasting overlap cannot hit again on
        // later ticks.
        SetCollidable(false);
    }
    GameObject::DoDamage(contact);
}

bool StrikingPart::CanCollideWith(GameObject* other, int flags)
{
    if (IsPlayer(other) && mPlayerContact)
        return false;
    return GameObject::CanCollideWith(other, flags);
}

bool StrikingPart::UpdatePlayerContact()
{
    if (!mPlayerContact)
        return false;
    mPlayerContact = OverlapsPlayer();
    if (!mPlayerContact)
        SetCollidable(true);
    // Also true on the step that ends the contact, because the contact was held when the method
    // was called.
    return true;
}

void StrikingPart::StrikePlayer()
{
    GameObject* player = mBoard ? mBoard->mPlayer : nullptr;
    if (!player)
        return;
    Contact contact;
    const Vec2 at = player->GetPos();
    contact.x = at.x;
    contact.y = at.y;
    contact.other = player;
    contact.canDamage = true;
    contact.collides = true;
    // Goes through this class's DoDamage, so a forced strike also starts the contact.
    DoDamage(contact);
}

} // namespace AppLib
