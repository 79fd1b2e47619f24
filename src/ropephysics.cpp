/*
 * Simulates a rope as point masses. RopeStep moves the points by velocity and gravity, pushes them
 * onto the floor and repeatedly pulls each segment back to its rest length. It then derives each
 * velocity from how far the point moved since the last step, so the floor and segment corrections
 * carry into the next step's motion.
 */
#include "src/ropephysics.h"

#include "appframework/tuning.h"

#include <cmath>
#include <cstddef>

namespace AppLib {

namespace {

// Moves the two points of one segment back towards the rest length.
void RelaxSegment(RopePoint& first, RopePoint& second, float restLength)
{
    const float dx = second.mPos.x - first.mPos.x;
    const float dy = second.mPos.y - first.mPos.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0f)
        return;
    // This is the relative stretch. For first (0,0), second (20,0), rest 10 and equal mobilities,
    // it is -0.5 and the change is (-10,0), so each point moves 5 inwards, to (5,0) and (15,0).
    const float stretch = restLength / length - 1.0f;
    const Vec2 change { dx * stretch, dy * stretch };
    float firstShare = 0;
    float secondShare = 0;
    // Two movable points split the correction by mobility, a single movable point takes all of it,
    // and two fixed points take none.
    if (first.mMovable && second.mMovable) {
        const float total = first.mMobility + second.mMobility;
        firstShare = first.mMobility / total;
        secondShare = second.mMobility / total;
    } else if (first.mMovable) {
        firstShare = 1.0f;
    } else if (second.mMovable) {
        secondShare = 1.0f;
    }
    first.mPos.x -= change.x * firstShare;
    first.mPos.y -= change.y * firstShare;
    second.mPos.x += change.x * secondShare;
    second.mPos.y += change.y * secondShare;
}

} // namespace

void RopeBuild(Rope& rope, int count)
{
    rope.mPoints.clear();
    const float startX = GetTuningFloat(0, TUNING_KEY, 40.0f);
    const float startY = GetTuningFloat(0, TUNING_KEY, 10.0f);
    for (int i = 0; i < count; ++i) {
        RopePoint point;
        point.mPos = { startX + static_cast<float>(i) * rope.mSegmentLength, startY };
        point.mPrevPos = point.mPos;
        // With count 3 the mobilities are 1/9, 1/7 and 1/5, so points towards the far end give way
        // more.
        point.mMobility = 1.0f / static_cast<float>(3 * count - 2 * i);
        rope.mPoints.push_back(point);
    }
}

void RopeStep(Rope& rope, float dt)
{
    RopeIntegrate(rope, dt);
    RopeClampToFloor(rope);
    const int passes = GetTuningInt(0, TUNING_KEY, 50);
    for (int pass = 0; pass < passes; ++pass)
        RopeRelax(rope);
    RopeUpdateVelocities(rope, 1.0f / dt);
}

void RopeIntegrate(Rope& rope, float dt)
{
    const float gravity = GetTuningFloat(0, TUNING_KEY, 199.8f);
    const float dampingY = GetTuningFloat(0, TUNING_KEY, 0.98f);
    const float dampingX = GetTuningFloat(0, TUNING_KEY, 0.95f);
    for (RopePoint& point : rope.mPoints) {
        if (!point.mMovable)
            continue;
        // Damping multiplies once per call, whatever dt is.
        point.mVelocity.y += gravity * dt;
        point.mVelocity.y *= dampingY;
        point.mVelocity.x *= dampingX;
        point.mPos.x += point.mVelocity.x * dt;
        point.mPos.y += point.mVelocity.y * dt;
    }
}

void RopeClampToFloor(Rope& rope)
{
    const float friction = GetTuningFloat(0, TUNING_KEY, 0.9f);
    for (RopePoint& point : rope.mPoints) {
        // Y grows downward, so a point is at or past the floor when y >= mFloorY.
        if (!point.mMovable || point.mPos.y < rope.mFloorY)
            continue;
        point.mPos.y = rope.mFloorY;
        point.mVelocity.y = 0;
        point.mVelocity.x *= friction;
    }
}

void RopeRelax(Rope& rope)
{
    // Each segment sees its neighbours as already moved earlier in the same sweep.
    for (size_t i = 0; i + 1 < rope.mPoints.size(); ++i) {
        if (!rope.mPoints[i + 1].mLinked)
            return;
        RelaxSegment(rope.mPoints[i], rope.mPoints[i + 1], rope.mSegmentLength);
    }
}

void RopeUpdateVelocities(Rope& rope, float factor)
{
    for (RopePoint& point : rope.mPoints) {
        if (!point.mMovable)
            continue;
        point.mVelocity
            = { (point.mPos.x - point.mPrevPos.x) * factor, (point.mPos.y - point.mPrevPos.y) * factor };
        point.mPrevPos = point.mPos;
    }
}

} // namespace AppLib
