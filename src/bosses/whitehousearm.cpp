#include "src/bosses/whitehousearm.h"

#include "appframework/animlib/anim.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"

namespace AppLib {

WhiteHouseArm::WhiteHouseArm()
{
    mFlags = FLAG_ENEMY | FLAG_NOT_EDIBLE;
    SetCollideFlags(4, true);
    const bool hard = gGameApp && gGameApp->GetGameType() == "hard";
    mHitPoints = hard ? GetTuningInt(0, TUNING_KEY, 10000) : GetTuningInt(0, TUNING_KEY, 7500);
    mMaxHitPoints = mHitPoints;
}

void WhiteHouseArm::Load()
{
    SetAnimByName("images/bosses/whitehouse/arm.m5k");
    if (mAnim)
        mAnim->PlayLabel(true, "idle");
}

} // namespace AppLib
