#pragma once

#include "appframework/vec3.h"

#include <vector>

// A uniform Catmull-Rom curve through a list of control points. With n
// points the step is 1/n and the curve passes through point k at t = k/n;
// the last stretch, t from (n-1)/n to 1, stays on the last point.
class CatmullRomSpline {
public:
    CatmullRomSpline() = default;

    // Appends the point (a point of this spline may be passed); the step
    // becomes 1 / the point count.
    void AddPoint(Vec3 point);
    // The point of the curve at t, normally from 0 to 1. A spline without
    // points gives (0, 0, 0).
    Vec3 Evaluate(float t) const;
    bool IsEmpty() const { return mPoints.empty(); }
    // Forgets the points; the step keeps its value until the next addition.
    void Clear();

private:
    std::vector<Vec3> mPoints;
    float mStep = 0;
};
