#pragma once

#include "src/placeholderscreen.h"

namespace AppLib {

// The death screen, in its least form: finishing it goes on to what the
// end of the run queued.
class DeathScreen : public PlaceholderScreen {
public:
    explicit DeathScreen(GameApp* app);
};

// The lives screen, in its least form: finishing it replays the level.
class LivesScreen : public PlaceholderScreen {
public:
    explicit LivesScreen(GameApp* app);
};

} // namespace AppLib
