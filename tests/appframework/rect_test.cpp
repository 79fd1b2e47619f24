/*
 * Tests Rect: a default Rect is all zero, and Intersection gives the overlap, or all zeros when
 * the rectangles only touch, lie apart or one has no positive size.
 */
#include "appframework/rect.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

namespace TEST_FILE_SCOPE {

// Flattens a Rect so whole results compare in one EXPECT_EQ and print on failure.
std::array<int32_t, 4> Fields(const Rect& r)
{
    return { r.x, r.y, r.width, r.height };
}

TEST(Rect, DefaultIsAllZero)
{
    EXPECT_EQ(Fields(Rect()), (std::array<int32_t, 4> { 0, 0, 0, 0 }));
}

TEST(Rect, IntersectionTable)
{
    struct Case {
        const char* name;
        Rect a;
        Rect b;
        std::array<int32_t, 4> expected;
    };
    // In "huge extents" a's right edge, INT_MAX - 5 + INT_MAX, does not fit in int32_t; b ends at
    // INT_MAX - 2, so the expected overlap starts at INT_MAX - 5 with width 3.
    const Case cases[] = {
        { "overlap", Rect(0, 0, 10, 10), Rect(5, 5, 10, 10), { 5, 5, 5, 5 } },
        { "inside", Rect(0, 0, 100, 100), Rect(10, 20, 30, 40), { 10, 20, 30, 40 } },
        { "same", Rect(3, 4, 5, 6), Rect(3, 4, 5, 6), { 3, 4, 5, 6 } },
        { "touching right edge", Rect(0, 0, 10, 10), Rect(10, 0, 5, 5), { 0, 0, 0, 0 } },
        { "touching bottom edge", Rect(0, 0, 10, 10), Rect(0, 10, 5, 5), { 0, 0, 0, 0 } },
        { "apart", Rect(0, 0, 10, 10), Rect(50, 50, 5, 5), { 0, 0, 0, 0 } },
        { "one pixel", Rect(0, 0, 10, 10), Rect(9, 9, 5, 5), { 9, 9, 1, 1 } },
        { "empty rectangle", Rect(0, 0, 0, 10), Rect(0, 0, 10, 10), { 0, 0, 0, 0 } },
        { "negative size", Rect(5, 5, -3, 4), Rect(0, 0, 10, 10), { 0, 0, 0, 0 } },
        { "negative position", Rect(-10, -10, 15, 15), Rect(0, 0, 10, 10), { 0, 0, 5, 5 } },
        { "huge extents", Rect(INT_MAX - 5, 0, INT_MAX, 10), Rect(INT_MAX - 10, 0, 8, 10),
            { INT_MAX - 5, 0, 3, 10 } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fields(c.a.Intersection(c.b)), c.expected) << c.name;
        EXPECT_EQ(Fields(c.b.Intersection(c.a)), c.expected) << c.name << " (swapped)";
    }
}

} // namespace
