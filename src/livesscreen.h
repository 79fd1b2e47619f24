#pragma once

#include "appframework/widget.h"

#include <vector>

namespace AppLib {

class GameApp;
class GameObject;

// The short interlude after a death with lives left: on black, the
// creature's head, "x" and the number of lives held before the death;
// after a moment the number counts down by one with a pop, a burst of
// bubbles rises from it and an underwater sound plays; then the screen
// hands itself to the screen flow. A mouse press hurries it; it takes no
// keys and cannot end before its count-down.
//
// Life: made by GameApp::ShowLivesScreen, which sizes, adds and focuses
// it; AddedToManager starts it (and counts the showing in the profile's
// "lifecounterviews"). It owns its bubbles. Main thread only.
class LivesScreen : public Widget {
public:
    enum State {
        kWaiting = 0,
        kAboutToCount = 1,
        kCounting = 2,
        kHolding = 3,
        kDone = 4,
    };

    // Nothing is loaded: the set-up waits for AddedToManager.
    explicit LivesScreen(GameApp* app);
    // Deletes the bubbles still in the list.
    ~LivesScreen() override;

    // Covers the screen and starts waiting on the lives held before the
    // death ("continues" + 1).
    void AddedToManager(WidgetManager* manager) override;
    void RemovedFromManager(WidgetManager* manager) override;
    // The bubbles (the dead ones leave the list), then the state machine.
    void Update() override;
    // Black, the head, "x", the number swollen by the pop, the bubbles.
    void Draw(IGraphicsDevice* device) override;
    // Any button: states 2 and 3 run five times faster, and a press while
    // waiting counts down on the next update.
    void MouseDown(int x, int y, int button, int clickCount) override;

    GameApp* mApp;
    // Seconds left in the current state.
    float mTimer = 0.0f;
    int mState = kWaiting;
    // 0 to pi: the number swells to three times its size at pi / 2.
    float mPopAngle = 0.0f;
    // Factor of the waits of states 1 to 3: 1, or 0.5 once the screen has
    // been seen more than twice.
    float mPace = 1.0f;
    // The number shown.
    int mLives = 0;
    // Time factor of states 2 and 3; 5 after a mouse press.
    float mSpeed = 1.0f;
    // Owned; a bubble that dies leaves the list and is deleted.
    std::vector<GameObject*> mBubbles;

private:
    void UpdateBubbles();
    // The count-down: one life less, the sound and the burst.
    void CountDown();
    void ReleaseBubbles();
    void DrawNumber(IGraphicsDevice* device);
};

} // namespace AppLib
