/*
 * A leg acts as part of its parent: hits and anim lookups go straight through to it.
 */
#include "src/bosses/whitehouseleg.h"

namespace AppLib {

void WhiteHouseLeg::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    if (mParent)
        mParent->TakeHit(attacker, damage, x, y);
}

AnimLib::Anim* WhiteHouseLeg::GetAnim()
{
    return mParent ? mParent->GetAnim() : nullptr;
}

} // namespace AppLib
