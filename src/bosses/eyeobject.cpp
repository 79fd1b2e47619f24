/*
 * Makes the tank boss's eye a pass-through to its boss: hits are filtered, applied to the eye as
 * an object, then reported to TankBoss::TakePartHit, and hit-point queries read the boss's total.
 */
#include "src/bosses/eyeobject.h"

#include "appframework/animlib/anim.h"
#include "src/bosses/tankboss.h"
#include "src/games/basegame.h"

namespace AppLib {

EyeObject::EyeObject()
{
    mFlags = FLAG_ENEMY | FLAG_NOT_EDIBLE;
    mCollideFlags = FLAG_LIMB | FLAG_PLAYER_SHOT;
    // The damage flags start cleared so that only limbs and shots remain, whatever the base
    // constructor set.
    SetDamageFlags(0);
    AddDamageFlags(FLAG_LIMB);
    AddDamageFlags(FLAG_PLAYER_SHOT);
    mClassName = "eye";
}

void EyeObject::AnimDone(AnimLib::Anim* /*anim*/)
{
    PlayAnim("idle", true);
}

void EyeObject::Load()
{
    SetAnimByName("images/bosses/tankboss/Tankboss_eye.m5k");
    PlayAnimIndex(0, true);
    if (mAnim)
        mAnim->mListener = this;
}

void EyeObject::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    // Before the boss reveals itself the eye is on no board: the boss's
    // tells the head.
    const BaseGame* board = mBoss && mBoss->mBoard ? mBoss->mBoard : mBoard;
    // This check runs before any damage, so the player's own contact neither hurts the eye nor
    // reaches the boss.
    if (attacker && board && attacker == board->mPlayer)
        return;
    GameObject::TakeHit(attacker, damage, x, y);
    if (mBoss)
        mBoss->TakePartHit(this, damage, x, y);
    if (mAnim)
        mAnim->PlayLabel(false, "hit");
}

int EyeObject::GetHitPoints()
{
    return mBoss ? mBoss->GetHitPoints() : GameObject::GetHitPoints();
}

void EyeObject::Freeze(float seconds)
{
    // With no boss, or a boss at 0 hit points or below, the freeze is ignored.
    if (mBoss && mBoss->GetHitPoints() > 0)
        GameObject::Freeze(seconds);
}

void EyeObject::Shake(float /*minMagnitude*/, float /*maxMagnitude*/, float /*interval*/, float /*duration*/) { }

} // namespace AppLib
