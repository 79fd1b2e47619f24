#pragma once

#include "src/placeholderscreen.h"

namespace AppLib {

// The compendium, in its least form.
class Compendium : public PlaceholderScreen {
public:
    explicit Compendium(GameApp* app);
};

} // namespace AppLib
