#pragma once

#include "appframework/vec2.h"

#include <vector>

namespace AppLib {

// One point mass of a rope. Positions are board pixels (y grows
// downwards), velocities pixels per second.
struct RopePoint {
    // The simulation moves the point; one that is not movable is moved only
    // by the rope's owner.
    bool mMovable = true;
    Vec2 mVelocity;
    Vec2 mPos;
    // Where the point was at the end of the last step.
    Vec2 mPrevPos;
    // The share of a segment correction the point takes (an inverse mass).
    float mMobility = 1.0f;
    // Joined to the point before it; never read for the first point.
    bool mLinked = true;
};

// A rope or chain of point masses joined by segments of one rest length,
// under gravity, damping and a floor. A plain structure: the free functions
// below work on it and keep no state of their own, and the owner may change
// any point between steps (pin a point by clearing mMovable and moving it,
// push velocities, break or re-join links through mLinked).
struct Rope {
    std::vector<RopePoint> mPoints;
    // The rest distance between neighbouring points; set before RopeBuild.
    float mSegmentLength = 0;
    // Kept for the owner; the rope functions never read it.
    float mOwnerValue = 0;
    // The largest y the floor lets a point have.
    float mFloorY = 0;
};

// Replaces the points (keeping the list's storage) with count points in a
// horizontal line from (40, 10), mSegmentLength apart, at rest, movable and
// linked, their mobility rising from 1 / (3 count) at the first to
// 1 / (count + 2) at the last. Nothing for count <= 0.
void RopeBuild(Rope& rope, int count);

// One simulation step of dt seconds (dt > 0): RopeIntegrate, then
// RopeClampToFloor, then 50 passes of RopeRelax, then RopeUpdateVelocities
// with 1 / dt. A point that is not movable is never moved.
void RopeStep(Rope& rope, float dt);

// Gravity and damping on every movable point's velocity, then its position
// moved by the velocity over dt seconds.
void RopeIntegrate(Rope& rope, float dt);
// Every movable point at or below the floor is put on it, its vertical
// velocity cleared and its horizontal one slowed.
void RopeClampToFloor(Rope& rope);
// One sweep from the first segment towards the last, moving the points of
// each segment back to the rest length by their mobilities. The sweep ends
// at the first point that is not linked: from there on no segment holds.
// Two points at the same place are left as they are.
void RopeRelax(Rope& rope);
// Every movable point's velocity becomes its displacement since the last
// update times the factor, and its current position its previous one.
void RopeUpdateVelocities(Rope& rope, float factor);

} // namespace AppLib
