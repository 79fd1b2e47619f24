/*
 * Registers ShooterTutorialGame as a game mode; its constructor only passes the app to
 * TokyoOceanGame.
 */
#include "src/games/shootertutorialgame.h"

#include "src/objectfactory.h"

namespace AppLib {

REGISTER_GAME_MODE(ShooterTutorialGame);

ShooterTutorialGame::ShooterTutorialGame(GameApp* app)
    : TokyoOceanGame(app)
{
}

} // namespace AppLib
