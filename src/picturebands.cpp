/*
 * Cuts an image into horizontal bands and keeps, for each band, the span of columns that holds
 * visible pixels. Spans that are identical and stack directly are merged into one rectangle. The
 * constructor does all the work.
 */
#include "src/picturebands.h"

#include "appframework/image.h"

#include <algorithm>
#include <cstdint>

namespace {

// The top byte is read as alpha; zero means the pixel draws nothing.
bool Transparent(uint32_t pixel)
{
    return (pixel >> 24) == 0;
}

} // namespace

PictureBands::PictureBands(const Image& image, int bands)
{
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    const std::vector<uint32_t>& pixels = image.GetBits();
    if (bands <= 0 || width <= 0 || height <= 0 || !image.HasBitsOfItsSize())
        return;
    mKnown = true;
    for (int band = 0; band < bands; ++band) {
        // This is an integer split: a height of 10 in 3 bands gives rows 0–3, 3–6 and 6–10. With
        // more bands than rows, some bands are empty and skipped.
        const int top = height * band / bands;
        const int bottom = height * (band + 1) / bands;
        if (bottom <= top)
            continue;
        int left = width;
        int right = -1;
        // The scan takes in one clamped row beyond each edge of the band. If no pixel shows, right
        // stays at -1 and the band is dropped.
        for (int y = std::max(top - 1, 0); y < std::min(bottom + 1, height); ++y) {
            const uint32_t* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
            for (int x = 0; x < width; ++x) {
                if (Transparent(row[x]))
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        if (right < 0)
            continue;
        left = std::max(left - 1, 0);
        right = std::min(right + 1, width - 1);
        // A band as wide as the one right above it joins it.
        if (!mRects.empty()) {
            Rect& above = mRects.back();
            if (above.x == left && above.width == right - left + 1 && above.y + above.height == top) {
                above.height += bottom - top;
                continue;
            }
        }
        mRects.push_back(Rect(left, top, right - left + 1, bottom - top));
    }
}
