#pragma once

#include "src/games/tokyooceangame.h"

namespace AppLib {

// The ocean level that introduces shooting enemies, registered as
// "ShooterTutorialGame". It adds nothing of its own: its level names
// shooting enemies among its spawn choices, and the ocean mode's shot
// prompt does the teaching. Set-up and spawning are the ocean mode's and
// the board's.
class ShooterTutorialGame : public TokyoOceanGame {
public:
    explicit ShooterTutorialGame(GameApp* app = gGameApp);
};

} // namespace AppLib
