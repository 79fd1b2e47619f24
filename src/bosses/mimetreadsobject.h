#pragma once

#include "src/gameobject.h"

namespace AppLib {

// One of the mime boss's two caterpillar treads ("IDLE", "DRIVE",
// "reverse drive"), placed and drawn by its MimeBoss on the body's
// placement of the same name. The boss owns it until it reveals itself and
// hands it to the board; the outer tread is then a solid part of the boss
// that takes and deals no damage.
class MimeTreadsObject : public GameObject {
};

} // namespace AppLib
