#pragma once

#include "src/legs/playerbuddy.h"

namespace AppLib {

// The puffer buddy in its least form, registered as "Puffer", the name the
// Tokyo waters award: it puts the puffer in the item tables as a buddy, so
// that winning it shows the buddy's award screen. It has no behaviour of its
// own yet; the full puffer buddy replaces it.
class PufferBuddy : public PlayerBuddy {
public:
    PufferBuddy();
};

} // namespace AppLib
