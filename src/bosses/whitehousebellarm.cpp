#include "src/bosses/whitehousebellarm.h"

#include "appframework/animlib/anim.h"
#include "appframework/tuning.h"
#include "src/bosses/whitehouse.h"
#include "src/vehicles/vehicle.h"

namespace AppLib {

WhiteHouseBellArm::WhiteHouseBellArm()
{
    mFlags = FLAG_ENEMY | FLAG_NOT_EDIBLE;
    SetCollideFlags(6, true);
    mHitPoints = GetTuningInt(0, TUNING_KEY, 3000);
    mMaxHitPoints = mHitPoints;
}

void WhiteHouseBellArm::Load()
{
    SetAnimByName("images/bosses/whitehouse/bellarm.m5k");
    if (mAnim)
        mAnim->PlayLabel(true, "idle");
    ShowDamageLayer();
}

int WhiteHouseBellArm::GetDamageLevel()
{
    return LostThirds(*this);
}

void WhiteHouseBellArm::ShowDamageLayer()
{
    ShowOnlyDamageLayer(mAnim, std::min(GetDamageLevel(), 2));
}

} // namespace AppLib
