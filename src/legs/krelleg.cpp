#include "src/legs/krelleg.h"

#include "src/gameapp.h"
#include "src/parmstore.h"

#include <utility>

namespace AppLib {

void Krelleg::LoadParms()
{
    GameObject::LoadParms();
    ParmStore& parms = *gGameApp->mParmStore;
    const std::string group = GetInfoGroup();
    parms.GetIntParm(group, "Price", &mPrice);
    parms.GetIntParm(group, "Shot damage", &mShotDamage);
}

void Krelleg::SetAnimByName(std::string name)
{
    GameObject::SetAnimByName(std::move(name));
}

int Krelleg::GetShotDamage()
{
    return mShotDamage;
}

bool Krelleg::CanAttack()
{
    return mBoard != nullptr && mAttackEnabled && !IsShocked();
}

void Krelleg::SetAttackEnabled(bool enable)
{
    mAttackEnabled = enable;
}

int Krelleg::GetShotsPerAttack()
{
    return 1;
}

float Krelleg::GetGroundOffset()
{
    return mGroundOffset;
}

} // namespace AppLib
