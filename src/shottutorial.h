#pragma once

#include "appframework/buttonwidget.h"
#include "appframework/widget.h"

class IGraphicsDevice;

namespace AppLib {

class BaseGame;
class WidgetManager;

// The prompt that teaches about enemy shots: a full-screen widget that an
// under-water game puts up at the start of a level in which shooting
// enemies appear. The first time, black bars slide in at the top and the
// bottom, the player's controls are taken away, an enemy shot is fired at
// the creature and the creature is turned towards it, and the text prompt
// stays until the bars have slid out again. Later times (once the profile
// counter "shottutorial" is above 0) it only shows the text for a few
// seconds, lets the mouse through and leaves the controls alone. Spawning
// stays stopped while it is up. At its end it counts itself in the profile
// and asks the game to dismiss it.
//
// It lives in the application's widget manager, beside the board; the game
// that made it removes it and hands it to the deferred deletion. Main
// thread only.
class ShotTutorial : public Widget, public ButtonListener {
public:
    // The prompt's states.
    enum : int {
        STATE_BARS_IN = 0,
        STATE_SHOT_FLYING = 1,
        STATE_TURN = 2,
        STATE_BARS_OUT = 3,
        STATE_DONE = 4,
        STATE_REMINDER = 5,
    };

    // The game must outlive the prompt.
    explicit ShotTutorial(BaseGame* game);
    ~ShotTutorial() override;

    // The reminder when the player has seen the prompt before; otherwise
    // the controls go off.
    void AddedToManager(WidgetManager* manager) override;
    // Every child widget goes to the deferred deletion, and the current
    // game gets the input focus back.
    void RemovedFromManager(WidgetManager* manager) override;
    // Stops the game's spawning, then one step of the state.
    void Update() override;
    // The prompt's text, then the bars as far as they are in.
    void Draw(IGraphicsDevice* device) override;

    BaseGame* mGame;
    // How far the bars have slid in, 0 to 1.
    float mFade = 0;
    int mState = STATE_BARS_IN;
    // Seconds left in the current state.
    float mTimer = 0;

private:
    // Steps of Update.
    void SlideBarsIn(float step);
    void TurnPlayer();
    void SlideBarsOut(float step);
    // The demonstration shot, fired at the creature from the top right.
    void FireDemoShot();
    // Counts the prompt in the profile, dismisses it and gives the
    // controls back.
    void Finish();
};

} // namespace AppLib
