#pragma once

#include "appframework/color.h"

#include <string>

class IGraphicsDevice;

namespace AppLib {

// A banner: big text that announces an event on the playing field (a huge
// wave, a boss, a completed level). It slams in large, shrinks to its
// normal size with a white flash, holds, shrinks slowly and fades out; its
// letters are shaded from the top colour to the bottom colour. The board
// keeps its banners in a list in the order added, updates them once per
// game step and drops the done ones; the credits keep a list of their own.
//
// A plain record, copied by value. A banner made with its defaults has
// alpha 0: it changes no more and is never drawn until its owner gives it
// alpha (BaseGame::AddBanner does).
struct BannerMessage {
    // A banner that slams in from four times its size and fades as it
    // ends, anchored at the point: the playing field's and the credits'.
    static BannerMessage Announcement(std::string fontId, std::u16string text, Color topColor,
        Color bottomColor, float x, float y);

    // One game step. The stage follows from the fields: slamming in (scale
    // above 1), flashing, holding, drifting smaller, fading once the scale
    // is down to 0.8, done (alpha and scale 0).
    void Update();
    // The text in its font, grown about the point (mX, mY), in the current
    // transform; the device is left with the colour white and the font with
    // the spacings it had. Nothing without the font.
    void Draw(IGraphicsDevice* device);

    // The colours at the top and at the bottom of each letter.
    Color mTopColor = Color(255, 255, 255, 255);
    Color mBottomColor = Color(255, 255, 255, 255);
    float mScale = 1.0f;
    // 0 to 1; a banner at 0 or less changes no more and is not drawn.
    float mAlpha = 0.0f;
    // The white flash, 0 to 1.
    float mFlash = 0.0f;
    // Seconds of hold left.
    float mHoldTime = 0.0f;
    // The factor on every timed change.
    float mSpeed = 1.0f;
    // The screen point the text is anchored at.
    float mX = 0.0f;
    float mY = 0.0f;
    // A font resource id, such as "FONT_MEGA".
    std::string mFontId;
    std::u16string mText;
    // Set once the banner has finished.
    bool mDone = false;

private:
    // The text laid out centred in the box of twice its measured size, in
    // the device's current colour or corner colours.
    void DrawText(IGraphicsDevice* device, int width, int height);
};

} // namespace AppLib
