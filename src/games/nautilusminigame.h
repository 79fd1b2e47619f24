#pragma once

#include "src/games/buddyminigamemode.h"
#include "src/games/oceangame.h"

namespace AppLib {

// The nautilus's buddy minigame, registered as "NautilusMiniGame": the
// eel's rules in the plain ocean look (the hazards, the wave time and the
// death check wait while any other object is shocked; a buddy without hit
// points is held still). Parameters: "NautilusMiniGame" with "Buddy
// speed".
class NautilusMiniGame : public BuddyMiniGameMode<OceanGame> {
public:
    explicit NautilusMiniGame(GameApp* app = gGameApp);

    // Shocked objects found in the current step.
    int mShockedCount = 0;

protected:
    // The mix-in's update unless another object is shocked.
    void RunMiniGameStep() override;
};

} // namespace AppLib
