/*
 * Exercises CatmullRomSpline by adding points with AddPoint and comparing Evaluate against
 * hand-worked values. With n points, t = k/n lands on point k. The stretch from (n-1)/n to 1 runs
 * from the last point back to itself, because control indices past either end are clamped.
 * Out-of-range t gives the end points, a single point gives that point everywhere, and an empty or
 * cleared spline gives the origin.
 */
#include "appframework/catmullromspline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace TEST_FILE_SCOPE {

// The expected values are whole numbers or exact sixteenths, so this tolerance only has to absorb
// float rounding.
constexpr float kTolerance = 1e-4f;

// Each coordinate is compared separately, and the message carries t, so a failing table row can be
// identified.
void ExpectPoint(const Vec3& actual, const Vec3& expected, float t)
{
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << "t = " << t;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << "t = " << t;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << "t = " << t;
}

// The points are evenly spaced along x, so interior stretches stay on the line. The x values then
// isolate the effect of clamping at the ends, and y and z must stay zero.
CatmullRomSpline LineOfFour()
{
    CatmullRomSpline spline;
    for (float x : { 0.0f, 10.0f, 20.0f, 30.0f }) {
        spline.AddPoint({ x, 0, 0 });
    }
    return spline;
}

TEST(CatmullRomSpline, PassesThroughPointKAtKOverN)
{
    const CatmullRomSpline spline = LineOfFour();
    struct Case {
        float t;
        Vec3 expected;
    };
    // The 0.375 row is midway through an interior stretch: -1/16*0 + 9/16*10 + 9/16*20 - 1/16*30 =
    // 15, the same as linear interpolation.
    const Case cases[] = {
        { 0.0f, { 0, 0, 0 } },
        { 0.25f, { 10, 0, 0 } },
        { 0.5f, { 20, 0, 0 } },
        { 0.75f, { 30, 0, 0 } },
        // The last stretch starts and ends on the last point but overshoots
        // it between: weights -1/16 for point 2, 17/16 for the clamped rest.
        { 0.875f, { 30.625f, 0, 0 } },
        { 1.0f, { 30, 0, 0 } },
        { 0.375f, { 15, 0, 0 } },
    };
    for (const Case& c : cases) {
        ExpectPoint(spline.Evaluate(c.t), c.expected, c.t);
    }
}

TEST(CatmullRomSpline, FirstStretchEasesOutOfTheFirstPoint)
{
    const CatmullRomSpline spline = LineOfFour();
    // Between the first two points the clamped index repeats point 0, so the
    // curve lags the straight line: 9/16 of 10 less 1/16 of 20.
    EXPECT_NEAR(spline.Evaluate(0.125f).x, 4.375f, kTolerance);
}

TEST(CatmullRomSpline, CurveBetweenPointsOffTheLine)
{
    CatmullRomSpline spline;
    spline.AddPoint({ 0, 0, 0 });
    spline.AddPoint({ 10, 10, 5 });
    spline.AddPoint({ 20, 0, 0 });
    spline.AddPoint({ 30, 10, 5 });
    ExpectPoint(spline.Evaluate(0.25f), { 10, 10, 5 }, 0.25f);
    ExpectPoint(spline.Evaluate(0.5f), { 20, 0, 0 }, 0.5f);
    // Midway between points 1 and 2 (u = 0.5): weights -1/16, 9/16, 9/16, -1/16.
    ExpectPoint(spline.Evaluate(0.375f), { 15, 5, 2.5f }, 0.375f);
}

TEST(CatmullRomSpline, SinglePointEverywhere)
{
    CatmullRomSpline spline;
    spline.AddPoint({ 4, 5, 6 });
    // With one point every clamped control index lands on it, so each t, including 1.0, must give
    // that point.
    for (float t : { 0.0f, 0.3f, 0.5f, 0.99f, 1.0f }) {
        ExpectPoint(spline.Evaluate(t), { 4, 5, 6 }, t);
    }
}

TEST(CatmullRomSpline, OutOfRangeParametersGiveTheEndPoints)
{
    const CatmullRomSpline spline = LineOfFour();
    // Huge and infinite values must still give the end points, so t has to be limited to the range
    // before it becomes a point index.
    for (float t : { -1.0f, -1e30f, -std::numeric_limits<float>::infinity() }) {
        ExpectPoint(spline.Evaluate(t), { 0, 0, 0 }, t);
    }
    for (float t : { 2.0f, 1e30f, std::numeric_limits<float>::infinity() }) {
        ExpectPoint(spline.Evaluate(t), { 30, 0, 0 }, t);
    }
}

TEST(CatmullRomSpline, EmptySplineGivesTheOrigin)
{
    CatmullRomSpline spline;
    // With no points there is nothing to index, and Evaluate gives the zero vector. Clear must
    // bring back that same empty behaviour.
    ExpectPoint(spline.Evaluate(0.5f), { 0, 0, 0 }, 0.5f);
    spline.AddPoint({ 1, 1, 1 });
    spline.Clear();
    ExpectPoint(spline.Evaluate(0.5f), { 0, 0, 0 }, 0.5f);
}

} // namespace
