#pragma once

#include "src/games/buddyminigamemode.h"
#include "src/games/tokyooceangame.h"

namespace AppLib {

// The eel's buddy minigame, registered as "EelMiniGame", in the Tokyo look.
// The eel's attack shocks what it hits: while any other object is shocked
// the hazards, the wave time and the check for the buddy's death wait. A
// buddy without hit points is held still. Parameters: "EelMiniGame" with
// "Eel speed".
class EelMiniGame : public BuddyMiniGameMode<TokyoOceanGame> {
public:
    explicit EelMiniGame(GameApp* app = gGameApp);

    // Shocked objects found in the current step.
    int mShockedCount = 0;

protected:
    // The mix-in's update unless another object is shocked.
    void RunMiniGameStep() override;
};

} // namespace AppLib
