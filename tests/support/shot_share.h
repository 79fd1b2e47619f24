#pragma once

// The share of a saved picture's pixels that look a certain way, for the
// checks of the programs that drive the running game.

#include "appframework/bitmap.h"

#include <cstdint>
#include <functional>

// The share of the pixels of the rows from top to bottom (screen rows of a
// 768-pixel-high screen, scaled to the picture) that pass the test of
// their red, green and blue.
inline double ShareOf(
    const ImageLib::Bitmap& shot, int top, int bottom, const std::function<bool(int, int, int)>& test)
{
    const double scale = shot.GetHeight() / 768.0;
    const int first = static_cast<int>(top * scale);
    const int last = static_cast<int>(bottom * scale);
    int passed = 0;
    int total = 0;
    for (int y = first; y <= last && y < shot.GetHeight(); ++y) {
        for (int x = 0; x < shot.GetWidth(); ++x) {
            const uint32_t pixel = shot.GetBits()[y * shot.GetWidth() + x];
            passed += test((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF) ? 1 : 0;
            ++total;
        }
    }
    return total > 0 ? static_cast<double>(passed) / total : 0.0;
}
