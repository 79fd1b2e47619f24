/*
 * Registers the sub and its plane form, which differ only in the anim file that LoadAnim binds and
 * restarts; the plane reads its parameters from the "Sub" group. The sub's base speed is drawn
 * once, at construction, between 0.54 and 0.66.
 */
#include "src/vehicles/sub.h"

#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(Sub);
REGISTER_OBJECT_CLASS(Plane);

Sub::Sub()
{
    mDamage = 1;
    mBaseSpeed = RandomFloatRange(0.54f, 0.66f);
    mTargetSpeed = mBaseSpeed;
    mSpeedVariation = GetTuningFloat(0, TUNING_KEY, 0.05f);
    SetHitPoints(20);
    mShotTimer = 0;
    mDifficulty = 15;
}

void Sub::Load()
{
    LoadAnim("images/vehicles/sub.m5k");
}

void Sub::LoadAnim(const std::string& file)
{
    SetAnimByName(file);
    RestartAnim();
}

void Plane::Load()
{
    LoadAnim("images/vehicles/city_plane.m5k");
}

std::string Plane::GetParmsGroup()
{
    return "Sub";
}

} // namespace AppLib
