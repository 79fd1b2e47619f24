/*
 * Crossing tests for collision edges, each with a small tolerance: a segment against a circle,
 * solved as a quadratic in the segment's parameter, and a segment against another segment, solved
 * as two line equations.
 */
#include "src/collisionedge.h"

#include <algorithm>
#include <cmath>

namespace {

// How far a crossing may lie outside what it is tested against.
constexpr float kTolerance = 0.1f;

float SquaredDistance(Vec2 a, float x, float y)
{
    const float dx = a.x - x;
    const float dy = a.y - y;
    return dx * dx + dy * dy;
}

// Whether the point lies within the tolerance of the segment's bounding box.
bool NearBox(const Segment& segment, float x, float y)
{
    return std::min(segment.x0, segment.x1) <= x + kTolerance
        && x <= std::max(segment.x0, segment.x1) + kTolerance
        && std::min(segment.y0, segment.y1) <= y + kTolerance
        && y <= std::max(segment.y0, segment.y1) + kTolerance;
}

} // namespace

bool CollisionEdge::IntersectCircle(Vec2* out, float centreX, float centreY, float radius) const
{
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    const float fx = x0 - centreX;
    const float fy = y0 - centreY;
    const float a = dx * dx + dy * dy;
    // A zero-length segment has no direction, and the quadratic would divide by zero.
    if (std::sqrt(a) == 0)
        return false;
    const float b = 2 * (dx * fx + dy * fy);
    const float c = fx * fx + fy * fy - radius * radius;
    const float discriminant = b * b - 4 * a * c;
    if (discriminant < 0)
        return false;
    const float root = std::sqrt(discriminant);
    // Parameters along the segment, 0 at its start and 1 at its end: segment (0,0)-(10,0) and
    // circle (5,0) radius 2 give a=100, b=-100, c=21, entry 0.3 at (3,0) and exit 0.7 at (7,0).
    const float entry = (-b - root) / (2 * a);
    const float exit = (root - b) / (2 * a);
    if (entry >= 0 && entry <= 1) {
        *out = { x0 + entry * dx, y0 + entry * dy };
        return SquaredDistance(*out, centreX, centreY) - kTolerance <= radius * radius;
    }
    // Reached when the entry lies before the start, that is, the segment starts inside the circle.
    if (exit >= 0 && exit <= 1) {
        *out = { x0 + exit * dx, y0 + exit * dy };
        return SquaredDistance(*out, centreX, centreY) <= radius * radius;
    }
    // Wholly inside or wholly outside the circle.
    return false;
}

bool CollisionEdge::IntersectEdge(const CollisionEdge& other, Vec2* out) const
{
    // Each line as a x + b y = c.
    const float a1 = y1 - y0;
    const float b1 = x0 - x1;
    const float c1 = a1 * x0 + b1 * y0;
    const float a2 = other.y1 - other.y0;
    const float b2 = other.x0 - other.x1;
    const float c2 = a2 * other.x0 + b2 * other.y0;
    const float determinant = b2 * a1 - a2 * b1;
    // A zero determinant means parallel or coincident lines, which have no single crossing.
    if (determinant == 0)
        return false;
    const float x = (b2 * c1 - c2 * b1) / determinant;
    const float y = (c2 * a1 - a2 * c1) / determinant;
    *out = { x, y };
    // The lines are infinite, so the box tests keep crossings to the segments' extents, widened by
    // the tolerance.
    return NearBox(*this, x, y) && NearBox(other, x, y);
}
