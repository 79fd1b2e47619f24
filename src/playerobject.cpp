#include "src/playerobject.h"

namespace AppLib {

PlayerObject* PlayerObject::AsPlayerObject()
{
    return this;
}

void PlayerObject::SetProfile(PlayerProfile* profile)
{
    mProfile = profile;
}

void PlayerObject::RollLeft() { }

void PlayerObject::RollRight() { }

void PlayerObject::StopRolling() { }

void PlayerObject::Attack() { }

void PlayerObject::SetAttached(bool attached)
{
    mAttached = attached;
}

void PlayerObject::SetAttackEnabled(bool enable, bool /*flash*/)
{
    mAttackEnabled = enable;
}

void PlayerObject::AddBuddyByName(std::string /*className*/) { }

bool PlayerObject::AllowsSpawning()
{
    return true;
}

} // namespace AppLib
