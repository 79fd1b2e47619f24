/*
 * Crushes a street prop in one blow. A collision with the board's player, or a hit that the
 * street-prop rule accepts, runs the base hit, empties the hit points and calls Die, but only
 * while hit points remain.
 */
#include "src/crushableprop.h"

#include "src/cityprop.h"
#include "src/contact.h"
#include "src/games/basegame.h"

namespace AppLib {

namespace {

// What a touch of the creature deals.
constexpr int kTouchDamage = 10;

} // namespace

void CrushableProp::LoadParms() { }

bool CrushableProp::CanBeHitBy(GameObject* attacker)
{
    return CityPropCanBeHitBy(*this, attacker);
}

void CrushableProp::OnCollide(Contact& contact)
{
    GameObject* head = mBoard ? mBoard->mPlayer : nullptr;
    if (mHitPoints > 0 && CanBeHitBy(head))
        Crush(head, kTouchDamage, contact.x, contact.y);
}

void CrushableProp::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    if (mHitPoints > 0 && CanBeHitBy(attacker))
        Crush(attacker, damage, x, y);
}

void CrushableProp::Crush(GameObject* attacker, int damage, float x, float y)
{
    GameObject::TakeHit(attacker, damage, x, y);
    // Zeroed after the base hit, whatever damage it dealt, so later contacts and hits fail the
    // mHitPoints > 0 checks and do nothing.
    mHitPoints = 0;
    Die(attacker);
}

} // namespace AppLib
