#pragma once

#include "src/gameobject.h"

namespace AppLib {

// One of the tank boss's two treads: a plain object on the treads anim
// ("IDLE", "DRIVE", "reverse drive") that the boss sets up, places and
// drives; its parameters are those of the group "treads".
class TreadsObject : public GameObject {
public:
    // Never eaten.
    TreadsObject();
};

} // namespace AppLib
