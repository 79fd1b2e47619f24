// The point rope: building its points, the parts of a step and whole steps
// (gravity, the floor, fixed points, the relaxation's sweep and its stop at
// an unlinked point, velocities from the displacement).

#include "src/ropephysics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::Rope;
using AppLib::RopePoint;

// One step of 0.01 s, used for every step here and as the divisor when velocities are checked.
constexpr float kStep = 0.01f;

// A rope of the points' count, segment 10 and a floor far below.
Rope BuiltRope(int count, float floorY = 1000.0f)
{
    Rope rope;
    rope.mSegmentLength = 10.0f;
    rope.mFloorY = floorY;
    // RopeBuild reads the segment length already set on the rope, so it must be set first.
    AppLib::RopeBuild(rope, count);
    return rope;
}

float Distance(const RopePoint& a, const RopePoint& b)
{
    return std::hypot(b.mPos.x - a.mPos.x, b.mPos.y - a.mPos.y);
}

void ExpectSameVec(const Vec2& actual, const Vec2& expected)
{
    // EXPECT_FLOAT_EQ allows a few ULPs, so these compare exact arithmetic rather than tolerances.
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
}

// ---------------------------------------------------------------------------
// Building

TEST(RopeBuild, LaysThePointsInALineAtRestWithMobilityRisingAlongIt)
{
    const Rope rope = BuiltRope(4);
    ASSERT_EQ(rope.mPoints.size(), 4u);
    // Mobility rises toward the far end. With four points the denominators step down by 2, from 12
    // to 6.
    const float mobilities[] = { 1.0f / 12, 1.0f / 10, 1.0f / 8, 1.0f / 6 };
    for (int i = 0; i < 4; ++i) {
        const RopePoint& point = rope.mPoints[i];
        SCOPED_TRACE(i);
        // Point i sits at x = 40 + segment × i on y = 10. Its previous position equals its
        // position, so it starts at rest.
        ExpectSameVec(point.mPos, { 40.0f + 10.0f * static_cast<float>(i), 10.0f });
        ExpectSameVec(point.mPrevPos, point.mPos);
        ExpectSameVec(point.mVelocity, { 0.0f, 0.0f });
        EXPECT_FLOAT_EQ(point.mMobility, mobilities[i]);
        EXPECT_TRUE(point.mMovable);
        EXPECT_TRUE(point.mLinked);
    }
}

TEST(RopeBuild, BuildingAgainReplacesThePointsInTheSameStorage)
{
    Rope rope = BuiltRope(4);
    rope.mPoints[0].mMovable = false;
    rope.mPoints[1].mPos = { 500.0f, 500.0f };
    // The storage pointer is kept to check that rebuilding to fewer points reuses the same buffer.
    const RopePoint* storage = rope.mPoints.data();

    rope.mSegmentLength = 5.0f;
    AppLib::RopeBuild(rope, 2);

    ASSERT_EQ(rope.mPoints.size(), 2u);
    EXPECT_EQ(rope.mPoints.data(), storage);
    EXPECT_TRUE(rope.mPoints[0].mMovable);
    // The rebuild resets every field. The earlier moved point and the pin are gone, and point 1 is
    // at 40 + 5 = 45.
    ExpectSameVec(rope.mPoints[1].mPos, { 45.0f, 10.0f });
    EXPECT_FLOAT_EQ(rope.mPoints[1].mMobility, 1.0f / 4);

    AppLib::RopeBuild(rope, 0);
    EXPECT_TRUE(rope.mPoints.empty());
}

// ---------------------------------------------------------------------------
// Steps

TEST(RopeStep, ALonePointFallsUnderDampedGravityFromRest)
{
    Rope rope = BuiltRope(1);
    AppLib::RopeStep(rope, kStep);
    const RopePoint& point = rope.mPoints[0];
    // The pinned value is the damped fall over one step from rest. The position then moves by
    // velocity × step: 10 + 1.95804 × 0.01.
    EXPECT_NEAR(point.mVelocity.y, 1.95804f, 1e-4f);
    EXPECT_FLOAT_EQ(point.mVelocity.x, 0.0f);
    EXPECT_NEAR(point.mPos.y, 10.0f + 1.95804f * kStep, 1e-5f);
    ExpectSameVec(point.mPrevPos, point.mPos);
}

TEST(RopeStep, AnEmptyRopeStaysEmpty)
{
    Rope rope = BuiltRope(0);
    AppLib::RopeStep(rope, kStep);
    EXPECT_TRUE(rope.mPoints.empty());
}

TEST(RopeStep, PointsThatAreNotMovableNeverChange)
{
    // A floor at 5 is above every point at y 10, so only being fixed keeps these points from being
    // clamped.
    Rope rope = BuiltRope(3, 5.0f);
    rope.mPoints[1].mPos = { 60.0f, 80.0f }; // stretched and below the floor
    rope.mPoints[2].mVelocity = { 30.0f, -20.0f };
    for (RopePoint& point : rope.mPoints)
        point.mMovable = false;
    const std::vector<RopePoint> before = rope.mPoints;

    for (int i = 0; i < 10; ++i)
        AppLib::RopeStep(rope, kStep);

    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectSameVec(rope.mPoints[i].mPos, before[i].mPos);
        ExpectSameVec(rope.mPoints[i].mPrevPos, before[i].mPrevPos);
        ExpectSameVec(rope.mPoints[i].mVelocity, before[i].mVelocity);
    }
}

TEST(RopeStep, VelocitiesAreTheDisplacementOfTheStepOverItsTime)
{
    // Point 0 is pinned and the floor is at 30, so over 20 steps the chain hangs, stretches, falls
    // and may touch the floor.
    Rope rope = BuiltRope(4, 30.0f);
    rope.mPoints[0].mMovable = false;
    rope.mPoints[3].mVelocity = { 50.0f, -40.0f };
    for (int i = 0; i < 20; ++i) {
        std::vector<Vec2> before;
        for (const RopePoint& point : rope.mPoints)
            before.push_back(point.mPos);
        AppLib::RopeStep(rope, kStep);
        // The loop starts at 1 to skip the pinned point, whose velocity comes from no
        // displacement.
        for (size_t p = 1; p < before.size(); ++p) {
            const RopePoint& point = rope.mPoints[p];
            EXPECT_NEAR(point.mVelocity.x, (point.mPos.x - before[p].x) / kStep, 1e-2f);
            EXPECT_NEAR(point.mVelocity.y, (point.mPos.y - before[p].y) / kStep, 1e-2f);
            ExpectSameVec(point.mPrevPos, point.mPos);
        }
    }
}

TEST(RopeStep, APointCarriedBelowTheFloorLandsOnIt)
{
    Rope rope = BuiltRope(1, 10.5f);
    rope.mPoints[0].mVelocity = { 20.0f, 100.0f };
    AppLib::RopeStep(rope, kStep);
    const RopePoint& point = rope.mPoints[0];
    EXPECT_FLOAT_EQ(point.mPos.y, 10.5f);
    // The move of 100 × 0.01 = 1 would reach y 11. The clamp stops it at 10.5, so the velocity is
    // 0.5 / 0.01 = 50, not 0.
    EXPECT_NEAR(point.mVelocity.y, 0.5f / kStep, 1e-3f);
    // The floor's slowing of the velocity gives way to the displacement:
    // the point moved on at the air-damped speed.
    EXPECT_NEAR(point.mVelocity.x, 20.0f * 0.95f, 1e-3f);
}

TEST(RopeStep, APointRestingOnTheFloorStaysThereWithNoVerticalSpeed)
{
    // A point exactly on the floor counts as at or below it, so each step clamps it back and
    // zeroes its vertical velocity.
    Rope rope = BuiltRope(1, 10.0f);
    for (int i = 0; i < 5; ++i) {
        AppLib::RopeStep(rope, kStep);
        EXPECT_FLOAT_EQ(rope.mPoints[0].mPos.y, 10.0f) << i;
        EXPECT_FLOAT_EQ(rope.mPoints[0].mVelocity.y, 0.0f) << i;
    }
}

TEST(RopeStep, TheRelaxationAfterTheFloorMayPullAPointBelowItAgain)
{
    // A pinned end below the floor hangs its neighbour under the floor.
    Rope rope = BuiltRope(2, 50.0f);
    rope.mPoints[0].mMovable = false;
    rope.mPoints[0].mPos = { 40.0f, 100.0f };
    rope.mPoints[1].mPos = rope.mPoints[1].mPrevPos = { 40.0f, 60.0f };
    AppLib::RopeStep(rope, kStep);
    // The clamp runs before relaxation. The neighbour is pulled to one segment above the pin, 100
    // - 10 = 90, which is below the floor at 50.
    EXPECT_NEAR(rope.mPoints[1].mPos.y, 90.0f, 1e-4f);
    EXPECT_GT(rope.mPoints[1].mPos.y, rope.mFloorY);
}

TEST(RopeStep, FromAnUnlinkedPointOnThePointsFallFreeWhileThoseBeforeStayAChain)
{
    constexpr size_t kUnlinked = 3;
    Rope rope = BuiltRope(6);
    rope.mPoints[0].mMovable = false;
    rope.mPoints[kUnlinked].mLinked = false;
    // The free part is pulled apart: nothing draws it back.
    rope.mPoints[5].mPos = rope.mPoints[5].mPrevPos = { 200.0f, 10.0f };
    std::vector<Rope> loners;
    for (size_t i = kUnlinked; i < 6; ++i) {
        Rope loner = BuiltRope(1);
        // Each loner is a one-point rope starting where its point starts. Exact agreement after
        // 100 steps shows the unlinked points get no correction at all.
        loner.mPoints[0].mPos = loner.mPoints[0].mPrevPos = rope.mPoints[i].mPos;
        loners.push_back(loner);
    }

    for (int step = 0; step < 100; ++step) {
        AppLib::RopeStep(rope, kStep);
        for (Rope& loner : loners)
            AppLib::RopeStep(loner, kStep);
    }

    for (size_t i = 1; i < kUnlinked; ++i)
        EXPECT_NEAR(Distance(rope.mPoints[i - 1], rope.mPoints[i]), 10.0f, 1e-3f) << i;
    // Point 2 hangs from the pinned point 0 through point 1, so it falls below its start at y 10.
    EXPECT_GT(rope.mPoints[kUnlinked - 1].mPos.y, 15.0f); // it swings down
    for (size_t i = kUnlinked; i < 6; ++i) {
        SCOPED_TRACE(i);
        ExpectSameVec(rope.mPoints[i].mPos, loners[i - kUnlinked].mPoints[0].mPos);
    }
}

// ---------------------------------------------------------------------------
// The parts alone

TEST(RopeClampToFloor, OnlyMovablePointsAtOrBelowTheFloorAreClamped)
{
    // The build puts every point on y 10, so point 1 sits exactly on the floor and tests the "at"
    // case.
    Rope rope = BuiltRope(3, 10.0f); // every point exactly on the floor
    rope.mPoints[0].mPos.y = 9.0f; // above
    rope.mPoints[2].mPos.y = 14.0f; // below
    for (RopePoint& point : rope.mPoints)
        point.mVelocity = { 10.0f, 5.0f };
    Rope fixedRope = rope;
    for (RopePoint& point : fixedRope.mPoints)
        point.mMovable = false;

    AppLib::RopeClampToFloor(rope);
    AppLib::RopeClampToFloor(fixedRope);

    ExpectSameVec(rope.mPoints[0].mPos, { 40.0f, 9.0f });
    ExpectSameVec(rope.mPoints[0].mVelocity, { 10.0f, 5.0f });
    for (size_t i : { 1u, 2u }) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(rope.mPoints[i].mPos.y, 10.0f);
        // The clamp keeps 0.9 of the horizontal velocity and zeroes the vertical: (10, 5) becomes
        // (9, 0).
        ExpectSameVec(rope.mPoints[i].mVelocity, { 9.0f, 0.0f });
    }
    EXPECT_FLOAT_EQ(fixedRope.mPoints[2].mPos.y, 14.0f);
    ExpectSameVec(fixedRope.mPoints[2].mVelocity, { 10.0f, 5.0f });
}

TEST(RopeRelax, SharesEachCorrectionByMobilityOrGivesItAllToTheMovablePoint)
{
    struct Case {
        bool firstMovable;
        bool secondMovable;
        float firstX;
        float secondX;
    };
    // Stretched to 20 along x; the mobilities are 1/6 and 1/4.
    const Case cases[] = {
        { true, true, 40.0f + 10.0f * 0.4f, 60.0f - 10.0f * 0.6f },
        { true, false, 50.0f, 60.0f },
        { false, true, 40.0f, 50.0f },
        { false, false, 40.0f, 60.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstMovable << c.secondMovable);
        Rope rope = BuiltRope(2);
        rope.mPoints[1].mPos.x = 60.0f;
        rope.mPoints[0].mMovable = c.firstMovable;
        rope.mPoints[1].mMovable = c.secondMovable;
        AppLib::RopeRelax(rope);
        EXPECT_NEAR(rope.mPoints[0].mPos.x, c.firstX, 1e-4f);
        EXPECT_NEAR(rope.mPoints[1].mPos.x, c.secondX, 1e-4f);
    }
}

TEST(RopeRelax, TwoPointsAtOnePlaceAreNotPushedApartAndTheSweepGoesOn)
{
    Rope rope = BuiltRope(3);
    rope.mPoints[1].mPos = rope.mPoints[0].mPos;
    rope.mPoints[2].mPos = { 40.0f, 40.0f };
    // Zero distance gives no direction. The pair is left as it is, with no division producing NaN,
    // and the sweep goes on to correct points 1–2 to a distance of 10.
    AppLib::RopeRelax(rope);
    ExpectSameVec(rope.mPoints[0].mPos, { 40.0f, 10.0f });
    EXPECT_FALSE(std::isnan(rope.mPoints[1].mPos.x));
    EXPECT_NEAR(Distance(rope.mPoints[1], rope.mPoints[2]), 10.0f, 1e-4f);
}

TEST(RopeUpdateVelocities, ScalesTheDisplacementAndMovesThePreviousPosition)
{
    Rope rope = BuiltRope(2);
    rope.mPoints[0].mPos = { 43.0f, 6.0f };
    rope.mPoints[1].mPos = { 52.0f, 11.0f };
    rope.mPoints[1].mMovable = false;
    // The second argument multiplies the displacement. Point 0 moved (3, -4) from (40, 10), so
    // with 2 its velocity is (6, -8).
    AppLib::RopeUpdateVelocities(rope, 2.0f);
    ExpectSameVec(rope.mPoints[0].mVelocity, { 6.0f, -8.0f });
    ExpectSameVec(rope.mPoints[0].mPrevPos, { 43.0f, 6.0f });
    ExpectSameVec(rope.mPoints[1].mVelocity, { 0.0f, 0.0f });
    // A point that is not movable keeps its velocity and previous position; here that is its built
    // (50, 10), not its current (52, 11).
    ExpectSameVec(rope.mPoints[1].mPrevPos, { 50.0f, 10.0f });
}

} // namespace
