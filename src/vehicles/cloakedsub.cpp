/*
 * Two cloaked variants: CloakedSub also decloaks when hit, while CloakedPlane only shares the
 * cloaked sub's parameter group.
 */
#include "src/vehicles/cloakedsub.h"

#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(CloakedSub);

CloakedSub::CloakedSub()
{
    mFlags |= FLAG_CLOAKED;
}

void CloakedSub::TakeHit(GameObject* attacker, int damage, float x, float y)
{
    Sub::TakeHit(attacker, damage, x, y);
    // Runs after the base hit; a decloak already running is not restarted.
    if ((mFlags & FLAG_CLOAKED) && !IsDecloaking())
        Decloak(GetHitPoints() > 0, false, false);
}

std::string CloakedSub::GetParmsGroup()
{
    return "CloakedSub";
}

} // namespace AppLib

REGISTER_OBJECT_CLASS(CloakedPlane);

CloakedPlane::CloakedPlane()
{
    mFlags |= FLAG_CLOAKED;
}

std::string CloakedPlane::GetParmsGroup()
{
    return "CloakedSub";
}
