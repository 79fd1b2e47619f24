/*
 * An eye that hands every hit to its parent head and then plays a one-shot "hit". mEyeState marks
 * that reaction, so that AnimDone returns the eye to its idle loop only after "hit" ends.
 */
#include "src/bosses/lasereye.h"

#include "appframework/tuning.h"
#include "src/bosses/whitehousehead.h"

namespace AppLib {

LaserEye::LaserEye()
{
    SetCollideFlags(FLAG_LIMB | FLAG_PLAYER_SHOT, false);
    SetDamageFlags(FLAG_LIMB | FLAG_PLAYER_SHOT);
    mFlags = FLAG_ENEMY | FLAG_NOT_EDIBLE;
    mDamage = GetTuningInt(0, TUNING_KEY, 1000);
    mTypeName = "whitehouse";
}

void LaserEye::Load()
{
    SetAnimByName("images/bosses/whitehouse/mechforce1_eye.m5k");
}

void LaserEye::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    // The cast gives null when the parent is no WhiteHouseHead; the hit then reaches nobody, but
    // the eye still reacts.
    if (auto* head = dynamic_cast<WhiteHouseHead*>(mParent))
        head->EyeHit(attacker, damage, x, y);
    mEyeState = EYE_HIT;
    PlayAnim("hit", false);
}

void LaserEye::AnimDone(AnimLib::Anim* /*anim*/)
{
    // Ends of any other anim while idle leave the state and the loop alone.
    if (mEyeState != EYE_HIT)
        return;
    mEyeState = EYE_IDLE;
    PlayAnim("idle", true);
}

void LaserEye::Shake(float /*minMagnitude*/, float /*maxMagnitude*/, float /*interval*/, float /*duration*/) { }

} // namespace AppLib
