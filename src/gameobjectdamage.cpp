// The contact and damage protocol of game objects: whether two objects
// collide, whether one may damage the other, which of a step's contacts an
// object reacts to, and the base acceptance of a hit.
//
// Collision and damage are decided apart: a contact may damage without
// colliding or collide without damaging. Two limits hold at once: an
// attacker that dealt damage is blocked by its own damage timer for its
// damage interval, and a victim ignores the same attacker for its hit
// cooldown after accepting its hit. Both timers age in the object update,
// which the board runs before the collision pass.

#include "src/gameobject.h"

#include "src/contact.h"

namespace AppLib {

namespace {

bool IsCloakedObject(const GameObject& object)
{
    return (object.mFlags & GameObject::FLAG_CLOAKED) != 0;
}

} // namespace

// ---------------------------------------------------------------------------
// Predicates

bool GameObject::CanCollideWith(GameObject* other, int /*flags*/)
{
    // The types first: most pairs on a board never meet, and they are the
    // cheapest to tell.
    if (!CollisionTypesMeet(other))
        return false;
    if (!other->CanCollide(false) || !CanCollide(false))
        return false;
    if (other == mParent || other == mOwner)
        return false;
    return !IsCloakedObject(*this) || (other->mCollideFlags & FLAG_CLOAKED) || other->CanSeeCloaked();
}

bool GameObject::CanDamage(GameObject* other, int flags)
{
    if (!other || other == mParent)
        return false;
    if (mDamageTimer > 0 && !(flags & 0x1))
        return false;
    if (IsCloakedObject(*this) && !other->CanSeeCloaked())
        return false;
    return TypesMeet(other->mFlags, mDamageFlags);
}

bool GameObject::CanBeHitBy(GameObject* attacker)
{
    // The types first, as in CanCollideWith.
    if (!DamageTypesMeet(attacker))
        return false;
    if (IsInvulnerable() || !mCollidable)
        return false;
    if (GetCollisionType() == COLLISION_NONE || attacker->GetCollisionType() == COLLISION_NONE)
        return false;
    if (attacker == mParent || attacker == mOwner || attacker->mParent == this || attacker->mOwner == this)
        return false;
    if (IsCloakedObject(*attacker) && !CanSeeCloaked())
        return false;
    return !mHitCooldowns.count(HitCooldownKey(attacker));
}

// ---------------------------------------------------------------------------
// Contacts

void GameObject::HandleContacts(std::vector<Contact>& contacts)
{
    if (mFlags & FLAG_ALL_CONTACTS) {
        for (size_t i = 0; i < contacts.size(); ++i) {
            HandleContact(contacts[i]);
            // A limb goes on with its remaining contacts after it was killed.
            if (!(mFlags & FLAG_LIMB) && IsKilled())
                return;
        }
        return;
    }

    // One contact at most: an enemy's contact with the player at once;
    // otherwise the one whose object moves fastest, an enemy preferred
    // while none has been chosen.
    const bool isEnemy = AsEnemy() != nullptr;
    Contact* chosen = nullptr;
    float chosenStep = 0;
    GameObject* chosenEnemy = nullptr;
    for (Contact& contact : contacts) {
        GameObject* other = contact.other;
        if (!other)
            continue;
        if (isEnemy && other->AsPlayerObject()) {
            HandleContact(contact);
            return;
        }
        const bool otherIsEnemy = other->AsEnemy() != nullptr;
        if (!chosen || other->mStepLength > chosenStep || (otherIsEnemy && !chosenEnemy)) {
            chosen = &contact;
            chosenStep = other->mStepLength;
            if (otherIsEnemy)
                chosenEnemy = other;
        }
    }
    if (chosen)
        HandleContact(*chosen);
}

void GameObject::HandleContact(Contact& contact)
{
    GameObject* other = contact.other;
    if (!other)
        return;
    // Decided before anything happens: the damage may change either side.
    const bool collide = CanCollideWith(other, 0) && other->CanCollideWith(this, 0);
    if (CanDamage(other, 0) && other->CanBeHitBy(this))
        DoDamage(contact);
    if (collide)
        OnCollide(contact);
}

void GameObject::OnCollide(Contact& /*contact*/) { }

void GameObject::DoDamage(Contact& contact)
{
    if (!contact.other)
        return;
    contact.other->TakeHit(this, GetDamage(), contact.x, contact.y);
    mDamageRequested = true;
}

void GameObject::TakeHit(GameObject* attacker, int damage, float /*x*/, float /*y*/)
{
    const int key = HitCooldownKey(attacker);
    if (mHitCooldowns.count(key))
        return;
    mHitCooldowns[key] = GetHitCooldown();
    // By index, the length read again each time: a listener may take itself
    // (or another) off the list when told. The walk moves on only while the
    // entry it told is still in place, so none is skipped.
    for (size_t i = 0; i < mListeners.size();) {
        GameObjectListener* listener = mListeners[i];
        listener->ObjectHit(this, damage, attacker);
        if (i < mListeners.size() && mListeners[i] == listener)
            ++i;
    }
    if (mParent)
        mParent->ChildHit(this);
    UpdateDamageAnim(false);
}

} // namespace AppLib
