#pragma once

#include "appframework/color.h"
#include "appframework/imageref.h"
#include "appframework/rect.h"

#include <string>

class IGraphicsDevice;

namespace AppLib {

// The interface through which everything measures and draws text. The base
// holds the metrics (in pixels) and gives the simple measurements in terms
// of StringWidth; a concrete font fills the metrics and measures and draws.
class Font {
public:
    // Every metric 0.
    Font() = default;
    Font(const Font& other) = default;
    Font& operator=(const Font&) = delete;
    virtual ~Font() = default;

    // From the top of a line to the baseline.
    virtual int GetAscent() const { return mAscent; }
    // Extra space above the ascent.
    virtual int GetAscentPadding() const { return mAscentPadding; }
    // From the baseline to the bottom of a line.
    virtual int GetDescent() const { return mHeight - mAscent; }
    virtual int GetHeight() const { return mHeight; }
    // Added to the height to give the distance between lines.
    virtual void SetLineSpacingOffset(int offset) { mLineSpacingOffset = offset; }
    virtual int GetLineSpacingOffset() const { return mLineSpacingOffset; }
    // The distance between the baselines of two lines.
    virtual int GetLineSpacing() const { return mHeight + mLineSpacingOffset; }
    // The width of the text drawn in one line; 0 in the base.
    virtual int StringWidth(const std::u16string& text);
    // StringWidth of the one-character text.
    virtual int CharWidth(char16_t character);
    // CharWidth of the character; the base ignores the previous character.
    virtual int CharWidthKern(char16_t character, char16_t previous);
    // Draws the text with its baseline at y; the base draws nothing.
    virtual void DrawString(IGraphicsDevice* device, float x, float y, const std::u16string& text,
        const Color& color, const Rect& clip);
    // Lays the text out in the rectangle, drawing it when asked, and sets
    // result to the area it covers; the base draws nothing and gives the
    // empty rectangle.
    virtual void DrawStringInRect(Rect& result, IGraphicsDevice* device, const std::u16string& text,
        const Rect& rect, const Color& color, const Rect& clip, bool centreHorizontally,
        bool centreVertically, bool draw);
    // A new font like this one, owned by the caller.
    virtual Font* Duplicate() = 0;
    // Extra pixels after every character, 0 unless set.
    int GetCharSpacing() const { return mCharSpacing; }
    void SetCharSpacing(int spacing) { mCharSpacing = spacing; }

protected:
    int mAscent = 0;
    int mAscentPadding = 0;
    int mHeight = 0;
    int mLineSpacingOffset = 0;
    // Extra space after every character, added by the concrete font's
    // string measuring and drawing.
    int mCharSpacing = 0;
};

// The process-wide tables that text drawing consults for images placed
// inline in text (by name) and their vertical shifts (by the same name).
// Names are compared exactly. No lock: the main thread fills them, and the
// images' owner must outlive the table's handles (ClearNamedImages first).

// A copy of the handle stored under the name. A name never set is added
// with a null handle, which is returned.
ImageRef GetNamedImage(const std::string& name);
// Stores a copy of the handle, releasing the one stored before.
void SetNamedImage(const std::string& name, const ImageRef& image);
// Empties the image table, releasing every handle.
void ClearNamedImages();
// The integer stored under the name. A name never set is added with 0,
// which is returned.
int GetNamedInt(const std::string& name);
void SetNamedInt(const std::string& name, int value);

} // namespace AppLib
