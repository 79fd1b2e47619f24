#include "src/hydrant.h"

#include "appframework/mtrandom.h"
#include "src/cityprop.h"
#include "src/contact.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(Hydrant);

namespace {

// What a touch of the creature deals.
constexpr int kTouchDamage = 10;

} // namespace

Hydrant::Hydrant()
{
    mFlags |= FLAG_CLEARABLE | FLAG_SORT_BY_Y;
    mCollideFlags = FLAG_LIMB;
    mHitPoints = 1;
    mMaxHitPoints = 1;
    mDamage = 0;
}

Hydrant::~Hydrant() = default;

void Hydrant::Load()
{
    SetAnimByName("images/city/common/hydrantsmash.m5k");
    mFlipped = RandomBool();
    PlayAnim(mFlipped ? "hydrantleft" : "hydrantright", false);
}

void Hydrant::LoadParms() { }

bool Hydrant::CanBeHitBy(GameObject* attacker)
{
    return CityPropCanBeHitBy(*this, attacker);
}

void Hydrant::OnCollide(Contact& contact)
{
    GameObject* head = mBoard ? mBoard->mPlayer : nullptr;
    if (mHitPoints > 0 && CanBeHitBy(head))
        Crush(head, kTouchDamage, contact.x, contact.y);
}

void Hydrant::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    if (mHitPoints > 0 && CanBeHitBy(attacker))
        Crush(attacker, damage, x, y);
}

void Hydrant::Crush(GameObject* attacker, int damage, float x, float y)
{
    GameObject::TakeHit(attacker, damage, x, y);
    mHitPoints = 0;
    Die(attacker);
}

void Hydrant::Die(GameObject* /*killer*/)
{
    PlayAnim(mFlipped ? "crush2" : "crush", false);
    PlaySound("SOUND_CAR_CRUSH", 0.0f, false, true);
    SetCollidable(false);
}

} // namespace AppLib
