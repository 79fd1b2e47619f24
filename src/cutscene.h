#pragma once

#include "appframework/animlib/anim.h"
#include "appframework/buttonwidget.h"
#include "appframework/widget.h"

#include <string>

namespace AppLib {

class GameApp;

// A full-screen widget that plays an animation over black, with a skip
// button; it finishes when the animation ends (or the player skips it) by
// handing itself to the application's screen flow. Without an animation it
// finishes at once.
//
// The least the start-up logo needs; the cutscene screen proper replaces
// it.
class Cutscene : public Widget, public AnimLib::AnimListener, public ButtonListener {
public:
    static constexpr int kSkipButtonId = 1;

    // Plays the animation of the path from its first frame: at once when
    // startNow is set, else on the first update.
    Cutscene(GameApp* app, const std::string& animPath, bool startNow);
    // Gives the animation back and frees the animations nothing uses any
    // more.
    ~Cutscene() override;

    void Update() override;
    void Draw(IGraphicsDevice* device) override;
    void MouseDown(int x, int y, int button, int clickCount) override;

    void AnimDone(AnimLib::Anim* anim) override;
    void ButtonClick(int id) override;

    // A click anywhere counts as the skip button.
    bool mClickAnywhereSkips = false;
    // Black bars over the top and bottom of the screen.
    bool mLetterbox = true;
    // Null when the path loaded nothing.
    AnimLib::Anim* mAnim = nullptr;
    // A child of the cutscene; owned.
    ButtonWidget* mSkipButton = nullptr;

private:
    void Start();
    // Hands the cutscene to the screen flow, once.
    void Finish();

    GameApp* mApp;
    bool mStarted = false;
    bool mFinished = false;
};

} // namespace AppLib
