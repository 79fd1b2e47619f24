#pragma once

#include "appframework/color.h"
#include "appframework/font.h"
#include "appframework/rect.h"

#include <algorithm>
#include <string>
#include <vector>

// A font whose characters are all the same width (ten pixels unless given)
// plus its character spacing, with the given ascent and height (line
// spacing = height).
class FixedFont : public AppLib::Font {
public:
    explicit FixedFont(int ascent = 8, int height = 12, int advance = 10)
        : mAdvance(advance)
    {
        mAscent = ascent;
        mHeight = height;
    }
    int StringWidth(const std::u16string& text) override
    {
        return static_cast<int>(text.size()) * (mAdvance + mCharSpacing);
    }
    Font* Duplicate() override { return new FixedFont(*this); }

protected:
    int mAdvance;
};

// One text a TextLogFont drew: where (the line's top-left), in which colour,
// clipped to what, and by which font.
struct FontText {
    std::u16string text;
    int x = 0;
    int y = 0;
    Color color;
    Rect clip;
    const AppLib::Font* font = nullptr;
};

// A fixed font that lays text out in rectangles as the game's fonts do,
// without wrapping (a line feed alone starts a new line): lines one line
// spacing apart from the rectangle's top, each centred in its width when
// asked, the block centred in its height when drawn and asked. The texts it
// draws go to the log it is given, which its copies share.
class TextLogFont : public FixedFont {
public:
    TextLogFont(std::vector<FontText>* log, int ascent = 8, int height = 12, int advance = 10)
        : FixedFont(ascent, height, advance)
        , mLog(log)
    {
    }
    Font* Duplicate() override { return new TextLogFont(*this); }

    void DrawString(IGraphicsDevice* /*device*/, float x, float y, const std::u16string& text,
        const Color& color, const Rect& clip) override
    {
        if (mLog)
            mLog->push_back({ text, static_cast<int>(x), static_cast<int>(y), color, clip, this });
    }
    void DrawStringInRect(Rect& result, IGraphicsDevice* device, const std::u16string& text, const Rect& rect,
        const Color& color, const Rect& clip, bool centreHorizontally, bool centreVertically,
        bool draw) override
    {
        std::vector<std::u16string> lines;
        size_t start = 0;
        for (size_t end; (end = text.find(u'\n', start)) != std::u16string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        lines.push_back(text.substr(start));
        const int blockHeight = static_cast<int>(lines.size()) * GetLineSpacing();
        int top = rect.y;
        if (draw && centreVertically)
            top += rect.height / 2 - blockHeight / 2;
        result = Rect(rect.x + rect.width, top, 0, blockHeight);
        int lineY = top;
        for (const std::u16string& line : lines) {
            const int width = StringWidth(line);
            const int x = centreHorizontally ? rect.x + rect.width / 2 - width / 2 : rect.x;
            if (draw)
                DrawString(device, static_cast<float>(x), static_cast<float>(lineY), line, color, clip);
            result.x = std::min(result.x, x);
            result.width = std::max(result.width, width);
            lineY += GetLineSpacing();
        }
    }

private:
    std::vector<FontText>* mLog;
};
