#pragma once

// The share of a saved picture's pixels that look a certain way, for the
// checks of the programs that drive the running game.

#include "appframework/bitmap.h"
#include "appframework/pngfile.h"
#include "support/file_layer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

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

// The share of the pixels of the saved picture in the box (picture pixels,
// right and bottom excluded) whose red, green and blue pass the test; -1
// for a picture that does not load.
template <typename Test>
double ShareOf(const std::string& path, int left, int top, int right, int bottom, Test passes)
{
    ScopedFileLayer files;
    const std::unique_ptr<ImageLib::Bitmap> shot = ImageLib::LoadPNG(path);
    if (!shot)
        return -1;
    const uint32_t* pixels = shot->GetBits();
    int passed = 0;
    int all = 0;
    for (int y = top; y < bottom && y < shot->GetHeight(); ++y) {
        for (int x = left; x < right && x < shot->GetWidth(); ++x) {
            const uint32_t pixel = pixels[y * shot->GetWidth() + x];
            passed += passes((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF) ? 1 : 0;
            ++all;
        }
    }
    return all > 0 ? static_cast<double>(passed) / all : -1;
}
