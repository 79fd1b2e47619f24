#pragma once

#include "appframework/font.h"

#include <string>

// A font whose characters are all ten pixels wide, with the given ascent
// and height (line spacing = height).
class FixedFont : public AppLib::Font {
public:
    explicit FixedFont(int ascent = 8, int height = 12)
    {
        mAscent = ascent;
        mHeight = height;
    }
    int StringWidth(const std::u16string& text) override { return static_cast<int>(text.size()) * 10; }
    Font* Duplicate() override { return new FixedFont(*this); }
};
