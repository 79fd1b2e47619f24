/*
 * Registers StarfishMiniGame on the buddy minigame mix-in with its parameter set. Its step counts
 * the wave timer down once more before running the mix-in's step.
 */
#include "src/games/starfishminigame.h"

#include "src/gameapp.h"
#include "src/objectfactory.h"

namespace AppLib {

REGISTER_GAME_MODE(StarfishMiniGame);

StarfishMiniGame::StarfishMiniGame(GameApp* app)
    : BuddyMiniGameMode(app, { "StarfishMiniGame", nullptr, true, false, true })
{
}

void StarfishMiniGame::RunMiniGameStep()
{
    if (mWaveTimer > 0)
        mWaveTimer -= AppLib::StepSeconds();
    BuddyMiniGameMode::RunMiniGameStep();
}

} // namespace AppLib
