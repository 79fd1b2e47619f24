/*
 * Filters damage to once per attack: CanDamageOncePerAttack rejects any object whose id is already
 * listed and otherwise calls Krelleg::CanDamage directly, bypassing any subclass override.
 */
#include "src/legs/hitlist.h"

#include "src/legs/krelleg.h"

#include <algorithm>

namespace AppLib {

bool IsInHitList(const std::vector<int>& hitIds, const GameObject* object)
{
    return object && std::find(hitIds.begin(), hitIds.end(), object->mId) != hitIds.end();
}

bool CanDamageOncePerAttack(Krelleg& limb, const std::vector<int>& hitIds, GameObject* other, int flags)
{
    if (IsInHitList(hitIds, other))
        return false;
    return limb.Krelleg::CanDamage(other, flags);
}

} // namespace AppLib
