#pragma once

#include "src/awardscreen.h"

namespace AppLib {

// The award screen of shells. For now it shows the shells as the plain
// award screen does; the bag that pops the won shells into the bank
// extends it.
class ShellAwardScreen : public AwardScreen {
public:
    using AwardScreen::AwardScreen;
};

} // namespace AppLib
