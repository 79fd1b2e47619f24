#pragma once

#include "src/placeholderscreen.h"

namespace AppLib {

// The lab store, in its least form: finishing it goes on with the run.
class Store : public PlaceholderScreen {
public:
    explicit Store(GameApp* app);
};

} // namespace AppLib
