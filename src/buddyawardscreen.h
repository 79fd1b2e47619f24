#pragma once

#include "src/awardscreen.h"

namespace AppLib {

// The award screen of a buddy. For now it shows the buddy as the plain
// award screen does; the buddy's own scene replaces its set-up, update and
// drawing.
class BuddyAwardScreen : public AwardScreen {
public:
    using AwardScreen::AwardScreen;
};

} // namespace AppLib
