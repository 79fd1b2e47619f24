#pragma once

#include "src/placeholderscreen.h"

namespace AppLib {

// The level map, in its least form: finishing it goes on to the level.
class LevelMap : public PlaceholderScreen {
public:
    explicit LevelMap(GameApp* app);
};

} // namespace AppLib
