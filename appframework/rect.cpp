/*
 * Computes the overlap of two integer rectangles by comparing their edges in 64-bit arithmetic,
 * and answers an empty rectangle when they do not overlap.
 */
#include "appframework/rect.h"

#include <algorithm>

Rect Rect::Intersection(const Rect& other) const
{
    // 64-bit edges: x + width may not fit 32 bits.
    const int64_t left = std::max<int64_t>(x, other.x);
    const int64_t top = std::max<int64_t>(y, other.y);
    const int64_t right
        = std::min(static_cast<int64_t>(x) + width, static_cast<int64_t>(other.x) + other.width);
    const int64_t bottom
        = std::min(static_cast<int64_t>(y) + height, static_cast<int64_t>(other.y) + other.height);
    // Example: (0,0,10,10) and (5,5,10,10) give left 5, right 10, so (5,5,5,5); against
    // (10,0,5,5), right equals left and the result is empty.
    if (right <= left || bottom <= top) {
        return Rect();
    }
    return Rect(static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right - left),
        static_cast<int32_t>(bottom - top));
}
