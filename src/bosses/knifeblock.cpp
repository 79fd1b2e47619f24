/*
 * Registers the tank boss's knife block, a prop that can't be eaten. Load starts its looping anim
 * and makes the block that anim's listener, and the block ignores shakes.
 */
#include "src/bosses/knifeblock.h"

#include "appframework/animlib/anim.h"
#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(KnifeBlock);

KnifeBlock::KnifeBlock()
{
    mFlags |= FLAG_NOT_EDIBLE;
    mClassName = "knifeblock";
}

void KnifeBlock::Load()
{
    SetAnimByName("images/bosses/tankboss/Tankboss_knifeblock.m5k");
    PlayAnimIndex(0, true);
    // SetAnimByName may leave no anim, so the listener is set only when there is one.
    if (mAnim)
        mAnim->mListener = this;
}

void KnifeBlock::Shake(float /*minMagnitude*/, float /*maxMagnitude*/, float /*interval*/, float /*duration*/) { }

} // namespace AppLib
