// The crossing tests of collision edges: a segment against a circle and
// against another segment.

#include "src/collisionedge.h"

#include <gtest/gtest.h>

namespace TEST_FILE_SCOPE {

// Builds an edge from (x0, y0) to (x1, y1) so that each table row fits on one line.
CollisionEdge Edge(float x0, float y0, float x1, float y1)
{
    CollisionEdge edge;
    edge.x0 = x0;
    edge.y0 = y0;
    edge.x1 = x1;
    edge.y1 = y1;
    return edge;
}

// What a test leaves in an out point it did not write.
constexpr Vec2 kUntouched { -999.0f, -999.0f };

// For the edge (0,0)-(10,0) and the circle at (5,0) with radius 2, the line meets the circle at x
// = 3 and x = 7; a start outside gives the entry point 3, and a start at the centre gives the exit
// point 7.
TEST(CollisionEdgeTest, ASegmentAgainstACircle)
{
    // The out point is compared in every case; written marks the cases where the call must leave
    // it exactly as it was.
    const struct {
        const char* name;
        CollisionEdge edge;
        float centreX, centreY, radius;
        bool hit;
        bool written;
        Vec2 out;
    } cases[] = {
        { "crossing: the entry point", Edge(0, 0, 10, 0), 5, 0, 2, true, true, { 3, 0 } },
        { "from the centre: the exit point", Edge(5, 0, 10, 0), 5, 0, 2, true, true, { 7, 0 } },
        // These two points lie just outside the circle once rounded: the
        // entry point has 0.1 of slack in squared distance, the exit point
        // none.
        { "entering, rounded just outside", Edge(-84, 94, -19, 69), -19, 69, 9, true, true,
            { -27.4001122f, 72.2308121f } },
        { "leaving, rounded just outside", Edge(-11, 76, -95, 7), -11, 76, 12, false, true,
            { -20.2727146f, 68.3831253f } },
        { "wholly inside", Edge(4, 0, 6, 0), 5, 0, 2, false, false, kUntouched },
        { "of no length", Edge(5, 2, 5, 2), 5, 0, 2, false, false, kUntouched },
        { "passing by", Edge(0, 5, 10, 5), 5, 0, 2, false, false, kUntouched },
        { "stopping short", Edge(0, 0, 2, 0), 5, 0, 2, false, false, kUntouched },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Vec2 out = kUntouched;
        EXPECT_EQ(c.edge.IntersectCircle(&out, c.centreX, c.centreY, c.radius), c.hit);
        EXPECT_FLOAT_EQ(out.x, c.out.x);
        EXPECT_FLOAT_EQ(out.y, c.out.y);
        // EXPECT_FLOAT_EQ allows a few units of rounding, so the exact comparison is what proves
        // that a miss did not write to the out point at all.
        if (!c.written) {
            EXPECT_EQ(out.x, kUntouched.x);
            EXPECT_EQ(out.y, kUntouched.y);
        }
    }
}

// Every case is checked against the fixed edge (0,0)-(10,0); a crossing up to 0.1 past its end
// still counts as a hit.
TEST(CollisionEdgeTest, ASegmentAgainstAnother)
{
    const CollisionEdge along = Edge(0, 0, 10, 0);
    const struct {
        const char* name;
        CollisionEdge other;
        bool hit;
        Vec2 out;
    } cases[] = {
        { "crossing in the middle", Edge(5, -5, 5, 5), true, { 5, 0 } },
        { "beyond the end by less than 0.1", Edge(10.05f, -5, 10.05f, 5), true, { 10.05f, 0 } },
        { "beyond the end by more: the lines' crossing is still written", Edge(10.2f, -5, 10.2f, 5), false,
            { 10.2f, 0 } },
        { "meeting end to end", Edge(10, 0, 10, 7), true, { 10, 0 } },
        { "short of the other's end", Edge(5, 1, 5, 7), false, { 5, 0 } },
        { "parallel and overlapping", Edge(2, 0, 8, 0), false, kUntouched },
        { "parallel apart", Edge(0, 3, 10, 3), false, kUntouched },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Vec2 out = kUntouched;
        // The out point is compared even on a miss, because non-parallel lines still get their
        // crossing written; only the parallel cases leave it untouched.
        EXPECT_EQ(along.IntersectEdge(c.other, &out), c.hit);
        EXPECT_FLOAT_EQ(out.x, c.out.x);
        EXPECT_FLOAT_EQ(out.y, c.out.y);
    }
}

// Reversing both edges gives the same crossing point; reversing the circle's edge moves the entry
// point from x = 3 to x = 7, the side where the reversed edge starts.
TEST(CollisionEdgeTest, TheTestsServeEitherOrderOfEndPoints)
{
    Vec2 forward, backward;
    EXPECT_TRUE(Edge(0, 0, 10, 0).IntersectEdge(Edge(5, -5, 5, 5), &forward));
    EXPECT_TRUE(Edge(10, 0, 0, 0).IntersectEdge(Edge(5, 5, 5, -5), &backward));
    EXPECT_FLOAT_EQ(forward.x, backward.x);
    EXPECT_FLOAT_EQ(forward.y, backward.y);

    Vec2 entry;
    EXPECT_TRUE(Edge(10, 0, 0, 0).IntersectCircle(&entry, 5, 0, 2));
    EXPECT_FLOAT_EQ(entry.x, 7) << "the entry point from the other side";
}

} // namespace
