#pragma once

#include <string>

class IGraphicsDevice;

namespace AppLib {
class Font;
} // namespace AppLib

// One line of big text in the middle of the screen, shown for a while; its
// owner updates it once per game step, draws it every frame and deletes it
// once mDone is set.
//
// The least form: the text is drawn plainly, centred on x with its top at
// y, and the message is done once its seconds have run out. The jelly-like
// entrance and the fading come with the full status message.
class StatusMessage {
public:
    // The font is not owned and may be null (nothing is drawn then).
    StatusMessage(const std::u16string& text, AppLib::Font* font, int x, int y, float seconds);

    // One game step: counts the seconds down by the update interval and
    // sets mDone when they are used up.
    void Update();
    // Draws the text; the flag changes nothing.
    void Draw(IGraphicsDevice* device, bool flag);

    AppLib::Font* mFont;
    std::u16string mText;
    float mHoldTime;
    bool mDone = false;
    float mX;
    float mY;
};
