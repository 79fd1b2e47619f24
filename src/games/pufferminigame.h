#pragma once

#include "src/games/buddyminigamemode.h"
#include "src/games/oceangame.h"

#include <string>

namespace AppLib {

// The puffer's buddy minigame, registered as "PufferMiniGame". The first
// time the player reaches its level a tutorial runs: 2 s in, the intro text
// and a row of zapper sections across the board; 6.5 s later the tutorial
// text, and the board freezes (no game step; the message stays and pulses
// after mPulseDelay) until the attack input. Waves follow the mix-in's own
// lengths; the mix-in's update runs every step, also once the level is
// finished; releasing the direction keeps the puffed-up buddy's anim speed.
// Parameters: "PufferMiniGame" with "Puffer speed".
class PufferMiniGame : public BuddyMiniGameMode<OceanGame> {
public:
    // The tutorial's steps: the frozen one that waits for the attack, and
    // the one of a running game.
    static constexpr int TUTORIAL_FROZEN = 2;
    static constexpr int TUTORIAL_DONE = 3;

    explicit PufferMiniGame(GameApp* app = gGameApp);

    // The frame's parameters, then the pulse delay of 2 s.
    void LoadParms() override;
    // The frame's level start; a new level queues the tutorial with the
    // attack off, any other starts past it.
    bool InitLevel(int level, int sublevel) override;
    // The next tutorial step: the intro text and the zapper row, then the
    // tutorial text (and a hazard soon after); then the text shown.
    void ShowDelayedMessage() override;
    // The board's update, or in the frozen step only the message kept up
    // (pulsing after the delay), the input and the interface.
    void Update() override;
    // The frozen step ends on the attack, which is then enabled.
    void OnAttackInput() override;
    // The stop, but a puffed-up buddy keeps its anim speed.
    void OnNoDirectionInput() override;

    // 0 at construction; 3 past the tutorial; one more with each delayed
    // message.
    int mTutorialStep = 0;
    // Seconds before the frozen message pulses.
    float mPulseDelay = 0;

protected:
    // The mix-in's update in every step.
    void RunMiniGameStep() override;
    // The pause stays at 0 while a wave runs.
    void WhileWaveRuns() override;

private:
    // Whether the level has not been reached before.
    static bool IsNewLevel(int level, int sublevel);
    // The text of the key, its "joy" variant while the pad is the input.
    std::u16string TutorialText(const std::string& key);
    // The zapper sections across the top of the board.
    void LaunchZapperRow();
    // The frozen step's hold on the newest message.
    void HoldMessage();
};

} // namespace AppLib
