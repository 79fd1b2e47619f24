#pragma once

#include "appframework/color.h"
#include "appframework/widget.h"

#include <cstdint>

class IGraphicsDevice;
class SystemManager;

namespace AppLib {

// Told by a fade widget that its fade has ended.
class FadeFXListener {
public:
    virtual ~FadeFXListener() = default;
    // The id the fade was started with (0: no screen). Nothing here.
    virtual void FadeFXDone(std::uintptr_t id);
};

// The state of a full-screen fade, drawing nothing: the cover amount mT
// grows to 1 (fading out, the screen covered) or falls to 0 (fading in,
// clear) by a rate per update. Once the amount has reached its end, the
// fade waits until a draw has shown exactly that amount; the update after
// it makes the fade idle and tells the listener. So the listener only
// hears of a cover that was really drawn complete, and a fade whose widget
// is never drawn never ends. A fade started during another takes over at
// once from the current amount; the one interrupted never reports.
//
// The widget covers the game screen and is never hit by the mouse: clicks
// reach the widgets below. Main thread only.
class BaseFadeFX : public Widget {
public:
    // Sized to the system manager's game screen; the fade logs there.
    explicit BaseFadeFX(SystemManager& system);
    ~BaseFadeFX() override;

    // One step of the running fade.
    void Update() override;
    // Draws nothing; the amount counts as shown.
    void Draw(IGraphicsDevice* device) override;

    // Sets the amount, unclamped; the state stays.
    virtual void SetAmount(float amount);
    virtual float GetAmount();
    // Starts covering at the rate (callers pass a positive one).
    virtual void FadeOut(std::uintptr_t id, float rate);
    // Starts uncovering at the rate's size, whatever its sign.
    virtual void FadeIn(std::uintptr_t id, float rate);
    virtual bool IsIdle();

    enum State { kIdle = 0, kFadingIn = 1, kFadingOut = 2 };

    int mState = kIdle;
    // 0 clear to 1 covered.
    float mT = 0.0f;
    // Added to mT each update; 0 once the fade has reached its end.
    float mRate = 0.0f;
    // The amount the last draw showed.
    float mDrawnT = 0.0f;
    // Not owned; null tells nobody.
    FadeFXListener* mListener = nullptr;
    // Handed back by FadeFXDone.
    std::uintptr_t mFadeId = 0;

protected:
    SystemManager& mSystem;
};

// The fade of the screen flow: covers the whole screen in its colour at an
// alpha of the amount, in the widget manager's overlay pass above every
// widget and every other overlay. Only the colour's r, g and b are used.
class ColorFade : public BaseFadeFX {
public:
    // Above every other overlay.
    static constexpr int kOverlayPriority = 100000;

    explicit ColorFade(SystemManager& system);
    ~ColorFade() override;

    void Update() override;
    // Asks for the overlay pass; draws nothing now.
    void Draw(IGraphicsDevice* device) override;
    // The cover at the current amount; records it as shown. Logs every draw
    // of a running fade and the first one after a fade ended.
    void DrawOverlay(IGraphicsDevice* device, int priority) override;

    Color mColor { 0, 0, 0, 255 };

private:
    // The rate of the last logged overlay draw, shared by every ColorFade;
    // no real rate starts it.
    static float sLastLoggedRate;
};

} // namespace AppLib
