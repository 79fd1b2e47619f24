#pragma once

#include "appframework/color.h"
#include "appframework/widget.h"

#include <cstdint>

class IGraphicsDevice;

namespace AppLib {

// Told by a fade widget that its fade has ended.
class FadeFXListener {
public:
    // The id the fade was started with.
    virtual void FadeFXDone(std::uintptr_t id) = 0;

protected:
    ~FadeFXListener() = default;
};

// A full-screen fade: its amount grows to 1 (covered) or falls to 0
// (clear) by a rate per update. Once the end of a fade has been drawn, the
// next update makes it idle and tells the listener, so the screen is known
// to be covered (or clear) when the listener hears of it. A fade that is
// never drawn (the widget hidden) never ends.
//
// The least the start-up and the title screen need: the full fade widget
// replaces it.
class BaseFadeFX : public Widget {
public:
    explicit BaseFadeFX(FadeFXListener* listener);

    // Starts covering (amount towards 1) or uncovering (towards 0) from the
    // current amount; the rate is taken as a size.
    void FadeOut(std::uintptr_t id, float rate);
    void FadeIn(std::uintptr_t id, float rate);
    bool IsFading() const { return mDirection != 0; }

    void Update() override;
    void Draw(IGraphicsDevice* device) override;
    // Draws the cover at the amount (above 0).
    virtual void DrawFade(IGraphicsDevice* device, float amount) = 0;

    // Not owned; may be null.
    FadeFXListener* mListener;
    // The colour covered with.
    Color mColor;
    // 0 clear to 1 covered.
    float mAmount = 0.0f;

private:
    void Start(std::uintptr_t id, float rate, int direction);
    float Target() const { return mDirection > 0 ? 1.0f : 0.0f; }

    std::uintptr_t mId = 0;
    float mRate = 0.0f;
    // 1 covering, -1 uncovering, 0 idle.
    int mDirection = 0;
    bool mEndDrawn = false;
};

// Covers the whole screen in its colour, at the colour's alpha times the
// amount.
class ColorFade : public BaseFadeFX {
public:
    ColorFade(IGraphicsDevice* device, FadeFXListener* listener);
    void DrawFade(IGraphicsDevice* device, float amount) override;
};

} // namespace AppLib
