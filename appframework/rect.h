#pragma once

#include <cstdint>

// An integer rectangle: left, top, width and height. Also carries insets as
// left, top, right and bottom.
struct Rect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    Rect() = default;
    Rect(int32_t left, int32_t top, int32_t w, int32_t h)
        : x(left)
        , y(top)
        , width(w)
        , height(h)
    {
    }

    // The area both rectangles cover; (0, 0, 0, 0) when they share no area
    // (touching edges share none).
    Rect Intersection(const Rect& other) const;
};
