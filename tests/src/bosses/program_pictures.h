#pragma once

// What the bosses' program checks measure on the probes' pictures.

#include "appframework/bitmap.h"

#include <functional>

// The share of the pixels in the box (left and right as shares of the
// width, top and bottom as rows of a 768-pixel-high screen) whose colour
// passes the test (red, green, blue).
inline double ShareIn(const ImageLib::Bitmap& shot, double left, double right, int top, int bottom,
    const std::function<bool(int, int, int)>& test)
{
    const double scale = shot.GetHeight() / 768.0;
    int passed = 0;
    int total = 0;
    for (int y = static_cast<int>(top * scale); y < static_cast<int>(bottom * scale) && y < shot.GetHeight(); ++y) {
        for (int x = static_cast<int>(left * shot.GetWidth()); x < static_cast<int>(right * shot.GetWidth()); ++x) {
            const uint32_t pixel = shot.GetBits()[y * shot.GetWidth() + x];
            passed += test((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF) ? 1 : 0;
            ++total;
        }
    }
    return total > 0 ? static_cast<double>(passed) / total : 0.0;
}

// The sky's blue.
inline bool SkyBlue(int red, int /*green*/, int blue)
{
    return blue > 200 && red < 200 && blue > red + 30;
}
