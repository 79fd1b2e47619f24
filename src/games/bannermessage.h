#pragma once

#include "appframework/color.h"

#include <string>

namespace AppLib {

// A banner: big text that announces an event on the playing field (a huge
// wave, a boss, a completed level). The board keeps them in a list in the
// order added; the credits keep a list of their own.
//
// The least form: the record with the values it starts from. Its stages
// (slamming in, flashing, holding, drifting and fading) and its drawing
// come with the banners.
struct BannerMessage {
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
};

} // namespace AppLib
