#pragma once

namespace AppLib {

class GameObject;

// Who may hit a street prop of the city (a car, a truck, the hydrant, a
// billboard, a cone): nobody while the prop's world origin lies off screen
// by its board's test, or while the prop is on no board; otherwise the
// board's player head, an object whose parent is the head (a limb), a large
// object or a projectile, and nothing else. A null attacker may not.
bool CityPropCanBeHitBy(GameObject& prop, GameObject* attacker);

} // namespace AppLib
