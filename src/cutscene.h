#pragma once

#include "appframework/animlib/anim.h"
#include "appframework/buttonwidget.h"
#include "appframework/widget.h"

#include <string>

namespace AppLib {

class AnimButtonWidget;
class DCCutsceneListener;
class GameApp;

// A full-screen widget that plays one animation once, from its first frame
// to its end, with its origin at the screen's centre; the player can call
// up a "skip" button (any key, a mouse release or a pad release) and skip.
// At the end it reports to the screen flow, stops every sound and records
// the cutscene as seen under its lower-cased name.
//
// A base as well as a screen: the credits pass an empty name (no anim) and
// draw their own scene; the booth cutscene calls Update and Draw from its
// own and replaces the end. Owners set mDrawSideBars, mSkipOnClick,
// mScreenDoneOnEnd and mDone directly after construction (the start-up
// logo skips on a click and draws no bars; the cutscenes menu removes a
// replay itself). The skip button is a child; the cutscene holds one
// reference to its anim. Main thread only.
class Cutscene : public Widget, public AnimLib::AnimListener, public ButtonListener {
public:
    static constexpr int kSkipButtonId = 0;

    // Covers the screen. A non-empty name stops every sound and loads its
    // anim; rewind puts it on frame 0 without looping.
    Cutscene(GameApp* app, std::string name, bool rewind);
    // Deletes the skip button and releases the anim.
    ~Cutscene() override;

    // Advances the anim (not once done) and hides a skip button left alone
    // for 3 s, giving the focus back to the cutscene.
    void Update() override;
    // The anim, its origin at the screen's centre, and black bars beside a
    // stage narrower than the screen.
    void Draw(IGraphicsDevice* device) override;
    // The first key shows the skip button; Enter or Escape then skip.
    // Every key is taken.
    bool KeyChar(char16_t character) override;
    void MouseDown(int x, int y, int button, int clickCount) override;
    // After a press: skips with mSkipOnClick, else shows the skip button.
    void MouseUp(int x, int y, int button) override;
    // A pad release counts as a mouse click.
    void JoyButtonUp(int pad, int button) override;

    // The end: done, the screen flow told (when asked), sounds stopped,
    // seen.
    void AnimDone(AnimLib::Anim* anim) override;
    // The skip button stops the anim and ends the cutscene.
    void ButtonClick(int id) override;

    // Shows the skip button with the focus for 3 s (again from the start
    // when it shows already).
    void ShowSkipButton();
    // Counts the shown skip button's time down by the seconds; at its end
    // the button hides and the focus comes back to the cutscene, so that
    // keys reach it again.
    void UpdateSkipButton(float dt);

    GameApp* mApp;
    // Null when the name is empty. Owned: one reference.
    AnimLib::Anim* mAnim = nullptr;
    // Ended or skipped: the anim no longer advances. Owners poll it.
    bool mDone = false;
    bool mDrawSideBars = true;
    // A mouse button went down on the cutscene (or a pad button came up).
    bool mMousePressed = false;
    // The name it is recorded as seen under, lower-cased.
    std::string mName;
    // At the end, hand the cutscene to the screen flow.
    bool mScreenDoneOnEnd = true;
    // A child of the cutscene, hidden until called up.
    AnimButtonWidget* mSkipButton = nullptr;
    // Seconds before a shown skip button hides again.
    float mSkipButtonTime = 0.0f;
    // Told when the booth's cutscene ends (DCCutscene); not owned, null
    // for none. The base's own end never tells it.
    DCCutsceneListener* mListener = nullptr;
    // A click (or pad release) skips at once instead of showing the skip
    // button.
    bool mSkipOnClick = false;

private:
    void MakeSkipButton();
    void StopAllSounds();
};

} // namespace AppLib
