#pragma once

#include "src/placeholderscreen.h"

namespace AppLib {

// The enemy chooser, in its least form: it chooses nothing.
class EnemyChooserScreen : public PlaceholderScreen {
public:
    explicit EnemyChooserScreen(GameApp* app);
};

} // namespace AppLib
