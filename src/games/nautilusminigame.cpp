/*
 * Registers the nautilus buddy minigame mode on the ocean game, and runs each minigame step
 * through the shock check.
 */
#include "src/games/nautilusminigame.h"

#include "src/objectfactory.h"

namespace AppLib {

REGISTER_GAME_MODE(NautilusMiniGame);

NautilusMiniGame::NautilusMiniGame(GameApp* app)
    : BuddyMiniGameMode(app, { "NautilusMiniGame", "Buddy speed", true, true, true })
{
}

void NautilusMiniGame::RunMiniGameStep()
{
    RunUnlessAnotherShocked(mShockedCount);
}

} // namespace AppLib
