#pragma once

#include <vector>

namespace AppLib {

class GameObject;
class Krelleg;

// Limbs that hit each enemy at most once per attack keep the ids of the
// objects the current attack has hit (ids, not addresses: an object may be
// deleted and its memory reused within one attack).

// Whether the object (null: never) is in the list.
bool IsInHitList(const std::vector<int>& hitIds, const GameObject* object);

// The damage rule of such a limb: never an object of the list, otherwise
// the limb's own rule (no damage while shocked or grounded).
bool CanDamageOncePerAttack(Krelleg& limb, const std::vector<int>& hitIds, GameObject* other, int flags);

} // namespace AppLib
