#pragma once

#include "appframework/imageref.h"
#include "appframework/vec2.h"
#include "src/gameobject.h"

// The lives counter of the heads-up display: the head icon, a "x" and the
// number of lives left (the profile's "continues", read at every draw).
// It waits at its hidden position, slides in to its shown position when
// Show is called, stays for a few seconds after the last call and slides
// back out; when a life is won its number swells and shrinks once.
//
// A free-standing game object: its owner makes it not collidable, writes
// its two positions, updates it once per game step and draws it; it is
// never on the board's object lists. It has no anim of its own. Main
// thread only.
class LivesUI : public AppLib::GameObject {
public:
    // States of mState.
    enum : int {
        STATE_HIDDEN = 0,
        STATE_SLIDING_IN = 1,
        STATE_SHOWN = 2,
        STATE_SLIDING_OUT = 3,
    };

    LivesUI();
    ~LivesUI() override;

    // Takes the head icon; a missing picture leaves the icon empty, and
    // then none is drawn.
    void Load() override;
    // One game step: the slide by state, the position between the two
    // places, then the pulse (which runs whatever the state).
    void Update() override;
    // The icon at the position, the "x" and the number, pulsing, in the
    // device's current colour. Draws whatever the visible flag says;
    // owners that hide the counter do not call it. Without the score font
    // only the icon is drawn.
    void Draw(IGraphicsDevice* device) override;

    // Slides in (or turns round while sliding out) and holds for the full
    // time again; safe to call on every update.
    void Show();

    int mState = STATE_HIDDEN;
    // Seconds left in the shown state; counts only while shown.
    float mHoldTimer = 0;
    ImageRef mIcon;
    // Written by the owner.
    Vec2 mShownPos;
    Vec2 mHiddenPos;
    // 0 at the hidden position, 1 at the shown one.
    float mSlide = 0;
    // Radians, 0 to pi while the number pulses; setting it to 0 and
    // mPulsing to true starts a pulse.
    float mPulsePhase = 0;
    bool mPulsing = false;

private:
    void UpdateSlide(float step);
    void UpdatePulse(float step);
    void DrawNumber(IGraphicsDevice* device, const Vec2& pos, float k);
};
