#include "appframework/catmullromspline.h"

#include <algorithm>

void CatmullRomSpline::AddPoint(Vec3 point)
{
    mPoints.push_back(point);
    mStep = 1.0f / static_cast<float>(mPoints.size());
}

void CatmullRomSpline::Clear()
{
    mPoints.clear();
}

Vec3 CatmullRomSpline::Evaluate(float t) const
{
    if (mPoints.empty()) {
        return Vec3 {};
    }
    const int last = static_cast<int>(mPoints.size()) - 1;
    // From segment -2 down, and from segment n + 1 up, all four indices clamp
    // to one end point, and the weights (which sum to 1) give that point.
    const float segment = t / mStep;
    if (!(segment > -2.0f)) {
        return mPoints.front();
    }
    if (segment >= static_cast<float>(last + 2)) {
        return mPoints.back();
    }
    const int i = static_cast<int>(segment);

    const float u = (t - static_cast<float>(i) * mStep) / mStep;
    const float u2 = u * u;
    const float u3 = u2 * u;
    const float weights[4] = {
        (2 * u2 - u3 - u) / 2,
        (3 * u3 - 5 * u2 + 2) / 2,
        (4 * u2 - 3 * u3 + u) / 2,
        (u3 - u2) / 2,
    };
    Vec3 result;
    for (int k = 0; k < 4; ++k) {
        const Vec3& p = mPoints[static_cast<size_t>(std::clamp(i - 1 + k, 0, last))];
        result.x += weights[k] * p.x;
        result.y += weights[k] * p.y;
        result.z += weights[k] * p.z;
    }
    return result;
}
