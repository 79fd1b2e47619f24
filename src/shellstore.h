#pragma once

#include "src/placeholderscreen.h"

namespace AppLib {

// The shell shop, in its least form: it offers nothing; finishing it goes
// on with the run.
class ShellStore : public PlaceholderScreen {
public:
    explicit ShellStore(GameApp* app);

    // True for the shop of a run's end, false for the plain shop; the
    // application sets it after building the shop.
    bool mScreenFlag = true;
};

} // namespace AppLib
