#pragma once

#include "src/placeholderscreen.h"

namespace AppLib {

// The medals screen, in its least form.
class MedalsScreen : public PlaceholderScreen {
public:
    explicit MedalsScreen(GameApp* app);
};

} // namespace AppLib
