/*
 * A bullseye marker that plays one anim and, when that run finishes, switches it to the looping
 * "pulse" label. Update only advances the anim and keeps the marker counted as on screen.
 */
#include "src/vehicles/missiletarget.h"

#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(MissileTarget);

MissileTarget::MissileTarget()
{
    mSpeed = 0;
    SetScaleXY(GetTuningFloat(0, TUNING_KEY, 1.0f), GetTuningFloat(0, TUNING_KEY, 1.0f));
    mFlags = 0;
    mCollideFlags = 0;
    mDamageFlags = 0;
    SetCollidable(false);
    SetDepth(10);
}

void MissileTarget::Load()
{
    LoadBullseye("images/bosses/tankboss/tankboss_bullseye.m5k");
}

void MissileTarget::LoadBullseye(const std::string& path)
{
    SetAnimByName(path);
    if (!mAnim)
        return;
    // The anim reports the end of its run to AnimDone on this object. Without this listener the
    // switch to "pulse" never happens.
    mAnim->mListener = this;
    mAnim->GotoFrame(0, false);
}

void MissileTarget::Update()
{
    if (mAnim)
        mAnim->Update(StepSeconds(), false);
    mOnScreen = true;
}

void MissileTarget::AnimDone(AnimLib::Anim* /*anim*/)
{
    if (mAnim)
        mAnim->PlayLabel(true, "pulse");
}

} // namespace AppLib
