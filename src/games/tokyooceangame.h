#pragma once

#include "src/games/oceangame.h"

namespace AppLib {

// The ocean game mode of the Tokyo levels, registered as "TokyoOceanGame"
// so that the levels data can name it; the base of the eel minigame. It
// plays exactly as the ocean mode: its background layer objects are made
// as the board makes them.
class TokyoOceanGame : public OceanGame {
public:
    explicit TokyoOceanGame(GameApp* app = gGameApp);
};

} // namespace AppLib
