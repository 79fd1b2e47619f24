#pragma once

#include "src/gameobject.h"

#include <string>

class Image;

namespace AppLib {

// A balloon sign of the city levels, registered as "Blimp": a plain object
// (no enemy, colliding with nothing) that plays its anim once and goes at
// its end. Its banner, the anim's object whose name begins with "textback"
// in any case, shows an LED display: the blimp draws it into a render
// target of its own ("blimp rt", the banner picture's size) and hands that
// to the anim in place of the banner picture. The display is a dark board
// with a caption at the left that blinks, a message scrolling in from the
// right beside it (3 pixels every 0.05 s, never wrapping) and a grid of
// dark lines over both. The texts are the strings "blimpcaption" and
// "blimpmessage" (empty without them).
class Blimp : public GameObject {
public:
    // No type bits and no collision shape: nothing meets it.
    Blimp();
    // The banner's render target goes with the blimp.
    ~Blimp() override;

    // "images/vehicles/City_BalloonSign.m5k" from its first frame, played
    // once, its origin on its "center"; the texts from the strings.
    void Load() override;
    // The object's update; once the banner exists, a scroll step every
    // 0.05 s, each counting toward the caption's blink.
    void Update() override;
    // The end of the anim removes the blimp.
    void AnimDone(AnimLib::Anim* anim) override;
    // A banner child gets the render target, made on first use, made anew
    // when its pixels were lost, and redrawn when the text has moved. A
    // banner child without a picture is drawn as it is.
    void PreDrawChild(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;

    // The fixed text at the left, and the one that scrolls.
    std::string mCaption;
    std::string mMessage;
    // The message's x past the caption's area, pixels; the banner's width
    // when the render target is made.
    int mScrollX = 0;
    // Pixels the message moves each scroll step (negative: to the left).
    int mScrollStep;
    // Seconds to the next scroll step.
    float mScrollTimer = 0;
    // The render target must be drawn again.
    bool mRedraw = true;
    // The banner's picture; owned, made on the first draw of the banner.
    Image* mRenderTarget = nullptr;
    // Scroll steps so far; the caption shows while this modulo 10 is above
    // 2.
    int mBlinkCounter = 0;

private:
    // A new render target of the size, the message starting at its right
    // edge unless it is a remake of a lost one.
    void MakeRenderTarget(IGraphicsDevice* device, int width, int height);
    // The board, the caption, the message and the grid into the render
    // target; the device's target and drawing offset are restored.
    void DrawBanner(IGraphicsDevice* device);
    void DrawTexts(IGraphicsDevice* device, int width, int height);
    void DrawGrid(IGraphicsDevice* device, int width, int height);
};

} // namespace AppLib
