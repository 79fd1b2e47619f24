/*
 * Registers the eel's buddy minigame and runs its step only while no other object is shocked.
 */
#include "src/games/eelminigame.h"

#include "src/objectfactory.h"

namespace AppLib {

REGISTER_GAME_MODE(EelMiniGame);

EelMiniGame::EelMiniGame(GameApp* app)
    : BuddyMiniGameMode(app, { "EelMiniGame", "Eel speed", false, true, true })
{
}

void EelMiniGame::RunMiniGameStep()
{
    RunUnlessAnotherShocked(mShockedCount);
}

} // namespace AppLib
