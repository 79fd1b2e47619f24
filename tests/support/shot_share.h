#pragma once

// Measures of the pictures that the programs driving the running game save:
// how many of a box's pixels, or what share of them, look a certain way.
// A test names the look by a test of a pixel's red, green and blue.

#include "appframework/bitmap.h"
#include "appframework/pngfile.h"
#include "support/file_layer.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A box of a picture, in its pixels, right and bottom excluded.
struct ShotBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The box with its top left corner at x, y of the size given.
inline ShotBox BoxAt(int x, int y, int width, int height)
{
    return { x, y, x + width, y + height };
}

// The whole picture's box.
inline ShotBox WholeOf(const ImageLib::Bitmap& shot)
{
    return { 0, 0, shot.GetWidth(), shot.GetHeight() };
}

// The box from top to bottom in rows of a 768-pixel-high screen, scaled to
// the picture, and from left to right in shares of the picture's width.
inline ShotBox ScreenBox(const ImageLib::Bitmap& shot, double left, double right, int top, int bottom)
{
    const double scale = shot.GetHeight() / 768.0;
    return { static_cast<int>(left * shot.GetWidth()), static_cast<int>(top * scale),
        static_cast<int>(right * shot.GetWidth()), static_cast<int>(bottom * scale) };
}

// The box's part within the picture.
inline ShotBox ClippedTo(const ImageLib::Bitmap& shot, const ShotBox& box)
{
    return { std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, shot.GetWidth()),
        std::min(box.bottom, shot.GetHeight()) };
}

// Calls `visit` with the red, green and blue of each pixel of the box
// (within the picture), row by row.
template <typename Visit> void ForEachIn(const ImageLib::Bitmap& shot, const ShotBox& box, Visit visit)
{
    const ShotBox inside = ClippedTo(shot, box);
    for (int y = inside.top; y < inside.bottom; ++y) {
        for (int x = inside.left; x < inside.right; ++x) {
            const uint32_t pixel = shot.GetBits()[y * shot.GetWidth() + x];
            visit(static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                static_cast<int>(pixel & 0xFF));
        }
    }
}

// The number of pixels of the box (within the picture) whose red, green
// and blue pass the test.
template <typename Test> int CountIn(const ImageLib::Bitmap& shot, const ShotBox& box, Test passes)
{
    int passed = 0;
    ForEachIn(shot, box, [&](int red, int green, int blue) { passed += passes(red, green, blue) ? 1 : 0; });
    return passed;
}

// The rows of the box (within the picture), top first, in which at least
// `least` pixels pass the test.
template <typename Test>
std::vector<int> RowsWith(const ImageLib::Bitmap& shot, const ShotBox& box, int least, Test passes)
{
    std::vector<int> rows;
    const ShotBox inside = ClippedTo(shot, box);
    for (int y = inside.top; y < inside.bottom; ++y) {
        if (CountIn(shot, { inside.left, y, inside.right, y + 1 }, passes) >= least)
            rows.push_back(y);
    }
    return rows;
}

// The share of the pixels of the box (within the picture) whose red, green
// and blue pass the test; 0 for a box outside the picture.
template <typename Test> double ShareIn(const ImageLib::Bitmap& shot, const ShotBox& box, Test passes)
{
    const ShotBox inside = ClippedTo(shot, box);
    const int all = std::max(inside.right - inside.left, 0) * std::max(inside.bottom - inside.top, 0);
    return all > 0 ? static_cast<double>(CountIn(shot, inside, passes)) / all : 0.0;
}

// The share of the pixels of the screen box (see ScreenBox) that pass the
// test.
template <typename Test>
double ShareIn(const ImageLib::Bitmap& shot, double left, double right, int top, int bottom, Test passes)
{
    return ShareIn(shot, ScreenBox(shot, left, right, top, bottom), passes);
}

// The share of the pixels of the rows from top to bottom, both counted
// (rows of a 768-pixel-high screen, scaled to the picture), that pass the
// test.
template <typename Test> double ShareOf(const ImageLib::Bitmap& shot, int top, int bottom, Test passes)
{
    ShotBox rows = ScreenBox(shot, 0.0, 1.0, top, bottom);
    rows.bottom += 1;
    return ShareIn(shot, rows, passes);
}

// The picture saved at the path; null when it cannot be read.
inline std::unique_ptr<ImageLib::Bitmap> LoadShot(const std::string& path)
{
    ScopedFileLayer files;
    return ImageLib::LoadPNG(path);
}

// The number of pixels of the box of the saved picture that pass the test;
// -1 for a picture that does not load.
template <typename Test> int CountOf(const std::string& path, const ShotBox& box, Test passes)
{
    const std::unique_ptr<ImageLib::Bitmap> shot = LoadShot(path);
    return shot ? CountIn(*shot, box, passes) : -1;
}

// The share of the pixels of the saved picture in the box (picture pixels,
// right and bottom excluded) that pass the test; -1 for a picture that
// does not load or a box outside it.
template <typename Test>
double ShareOf(const std::string& path, int left, int top, int right, int bottom, Test passes)
{
    const std::unique_ptr<ImageLib::Bitmap> shot = LoadShot(path);
    if (!shot)
        return -1;
    const ShotBox inside = ClippedTo(*shot, { left, top, right, bottom });
    if (inside.right <= inside.left || inside.bottom <= inside.top)
        return -1;
    return ShareIn(*shot, inside, passes);
}
