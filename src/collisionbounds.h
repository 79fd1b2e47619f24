#pragma once

#include "appframework/vec2.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace AppLib {

// An axis-aligned box in world coordinates, closed on every side. A new
// box is empty: it overlaps nothing until a point is added.
struct CollisionBounds {
    float minX = FLT_MAX;
    float minY = FLT_MAX;
    float maxX = -FLT_MAX;
    float maxY = -FLT_MAX;
    // Cleared by a coordinate that is not a number or infinite: such a box
    // says nothing about where its object is.
    bool finite = true;

    void Add(Vec2 point)
    {
        if (!std::isfinite(point.x) || !std::isfinite(point.y))
            finite = false;
        minX = std::min(minX, point.x);
        minY = std::min(minY, point.y);
        maxX = std::max(maxX, point.x);
        maxY = std::max(maxY, point.y);
    }

    // The box around a circle; a negative radius counts as its size.
    void AddCircle(Vec2 centre, float radius)
    {
        const float size = std::fabs(radius);
        Add({ centre.x - size, centre.y - size });
        Add({ centre.x + size, centre.y + size });
    }

    void AddBounds(const CollisionBounds& other)
    {
        finite = finite && other.finite;
        minX = std::min(minX, other.minX);
        minY = std::min(minY, other.minY);
        maxX = std::max(maxX, other.maxX);
        maxY = std::max(maxY, other.maxY);
    }

    bool Overlaps(const CollisionBounds& other) const
    {
        return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
    }

    // Known: finite and not empty.
    bool IsKnown() const
    {
        return finite && minX <= maxX && minY <= maxY;
    }

    // Grown on every side by the share of its largest coordinate and the
    // amount given, so that rounding in the tests it stands for cannot
    // reach past it.
    void Widen(float share, float amount)
    {
        const float largest = std::max(std::max(std::fabs(minX), std::fabs(maxX)),
            std::max(std::fabs(minY), std::fabs(maxY)));
        const float margin = largest * share + amount;
        minX -= margin;
        minY -= margin;
        maxX += margin;
        maxY += margin;
    }
};

} // namespace AppLib
