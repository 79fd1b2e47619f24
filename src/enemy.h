#pragma once

#include "src/gameobject.h"

namespace AppLib {

// The base of every enemy of the creature.
//
// This is the part the item tables need: the type by which they tell an
// enemy's difficulty from another object's. The enemy's own members and
// operations arrive with the enemy classes.
class Enemy : public GameObject { };

} // namespace AppLib
