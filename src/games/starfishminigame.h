#pragma once

#include "src/games/buddyminigamemode.h"
#include "src/games/oceangame.h"

namespace AppLib {

// The starfish's buddy minigame, registered as "StarfishMiniGame": its
// step counts the wave time down once more, so a wave runs out twice as
// fast while spawning is on (and at the single rate during the pauses);
// shocked objects pause nothing. It has no speed parameter: the buddy
// swims at the level start's 3.0. Parameters: "StarfishMiniGame" with
// "Attack cooldown".
class StarfishMiniGame : public BuddyMiniGameMode<OceanGame> {
public:
    explicit StarfishMiniGame(GameApp* app = gGameApp);

protected:
    // The extra countdown of the wave time, then the mix-in's update while
    // the level is not finished.
    void RunMiniGameStep() override;
};

} // namespace AppLib
