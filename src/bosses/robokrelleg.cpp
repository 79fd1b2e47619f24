#include "src/bosses/robokrelleg.h"

namespace AppLib {

namespace {

// The type bit of the player's limbs.
constexpr uint32_t kPlayerLimbs = GameObject::FLAG_LIMB;

} // namespace

RoboKrelleg::RoboKrelleg()
{
    mFlags = FLAG_ENEMY | FLAG_NOT_EDIBLE;
    mCollideFlags = kPlayerLimbs;
    SetDamageFlags(kPlayerLimbs);
    mIdleLabel = "idle";
    mAttackLabel = "idle";
}

void RoboKrelleg::ResetScale() { }

} // namespace AppLib
