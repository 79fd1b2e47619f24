/*
 * Registers TokyoOceanGame as a game mode; its construction only passes the app to OceanGame.
 */
#include "src/games/tokyooceangame.h"

#include "src/objectfactory.h"

namespace AppLib {

REGISTER_GAME_MODE(TokyoOceanGame);

TokyoOceanGame::TokyoOceanGame(GameApp* app)
    : OceanGame(app)
{
}

} // namespace AppLib
