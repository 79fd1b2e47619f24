#pragma once

#include "src/placeholderscreen.h"

namespace AppLib {

// The credits, in its least form.
class CreditsScreen : public PlaceholderScreen {
public:
    explicit CreditsScreen(GameApp* app);
};

} // namespace AppLib
