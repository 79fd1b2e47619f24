#pragma once

#include "src/games/oceangame.h"

namespace AppLib {

class GameApp;

// The ocean game mode of the very first level, registered as
// "FirstTutorialGame". The first time a player starts it, a short scripted
// introduction runs before the waves: the HUD slides away and black bars
// slide in, the controls are taken away, one submarine comes in from above
// the top edge heading for the creature, the creature is rolled round to
// face it once it comes close, and once the wave is empty a message
// explains the controls, the controls come back, and bars and HUD return;
// the first wave starts 4 s later. The profile's tutorial record "intro"
// remembers it; later starts play as an ordinary ocean level.
//
// The introduction is driven from UpdateDelayedMessage, which the board's
// step runs once per worked step (not during a hit freeze). Main thread
// only.
class FirstTutorialGame : public OceanGame {
public:
    // Values of mStep, visited in the order 0, 1, 3, 2, 5.
    enum : int {
        STEP_TAKE_CONTROLS = 0,
        STEP_SEND_SUB = 1,
        STEP_WAIT_FOR_EMPTY_WAVE = 2,
        STEP_TURN_TO_SUB = 3,
        STEP_HAND_OVER = 5,
    };

    explicit FirstTutorialGame(GameApp* app = gGameApp);
    ~FirstTutorialGame() override;

    // The board's draw, then the black bars while they show.
    void Draw(IGraphicsDevice* device) override;
    // The introduction's step while it runs; otherwise the bars and the HUD
    // come back and the board's delayed message counts down. Nothing while
    // the game is not playing.
    void UpdateDelayedMessage() override;
    // The ocean set-up; when it succeeds and the profile has not shown
    // "intro", the introduction starts.
    bool InitLevel(int level, int sublevel) override;
    // False: this level never introduces new enemies.
    bool ShouldIntroduceNewEnemies() override;
    // The board's spawning, only while the introduction is not running.
    void UpdateSpawning() override;

    // The demonstration submarine's object id while it is tracked, -1 for
    // none. Followed by id, not by address: once the sub is gone a new
    // object may take its place in memory.
    int mDemoSubId = -1;
    bool mRunning = false;
    // Seconds left in the current step.
    float mTimer = 0;
    int mStep = STEP_TAKE_CONTROLS;
    // How far the black bars are in, 0 to 1.
    float mFade = 0;

private:
    void RunIntroductionStep();
    void SendDemoSub();
    void TurnToDemoSub();
    void HandOver();
    // The bars and HUD return; the board's delayed message.
    void RunAfterIntroduction();
};

} // namespace AppLib
