#pragma once

#include "appframework/vec2.h"
#include "src/segment.h"

#include <cstdint>

// One edge of a game object's collision polygon: a segment and one further
// value, 0 in every edge built from an animation and carried unchanged from
// a model edge to its world edge. The two crossing tests also serve a free
// segment (a segment query) laid into an edge.
struct CollisionEdge : Segment {
    // Whether this segment crosses the circle of the centre and radius.
    // The crossing reported is the point where the segment enters the
    // circle, allowed to lie 0.1 (in squared distance) outside it; for a
    // segment that starts inside, the point where it leaves, with no such
    // allowance. A segment of no length, one wholly inside and one that
    // misses give false. *out is written only when a crossing point is
    // found, even if it then fails its distance check.
    bool IntersectCircle(Vec2* out, float centreX, float centreY, float radius) const;
    // Whether the lines of the two segments cross at a point within 0.1 of
    // both segments' bounding boxes. *out receives the crossing of the
    // lines whenever they are not parallel (parallel lines, even
    // overlapping ones, give false and leave it alone).
    bool IntersectEdge(const CollisionEdge& other, Vec2* out) const;

    uint32_t mExtra = 0;

    bool operator==(const CollisionEdge& other) const
    {
        return x0 == other.x0 && y0 == other.y0 && x1 == other.x1 && y1 == other.y1 && mExtra == other.mExtra;
    }
};
