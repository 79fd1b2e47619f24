#pragma once

#include "src/vehicles/vehicle.h"

namespace AppLib {

// An enemy vehicle that circles the player's head instead of steering
// toward it: each orbit step heads at a right angle (or, closing in, a
// little less) to the line to the head, is knocked away from the head for
// as long as a hit flashes, and is put back on the outer circle when it
// strays beyond it.
//
// It exists only as the base of Boss, which runs the orbit step (Update)
// while Boss::mOrbiting is set and the plain vehicle update otherwise. The
// owner chooses the direction (mOrbitPositive) before it switches the
// orbit on, and switches the knockback and the outer clamp with
// mOrbitActive and the closing in with mCloseIn. Once an orbit step has
// run, the vehicle's own turning toward its target stays off.
//
// Not registered. Distances are pixels of the board, headings radians.
class OrbitingEnemy : public EnemyVehicle {
public:
    // The vehicle, orbiting with a negative offset (mOrbitPositive false)
    // between 250 and 500 x screen height / 768 pixels of the head.
    OrbitingEnemy();
    ~OrbitingEnemy() override;

    // One orbit step: turning off, the vehicle update (a shocked enemy
    // loses its push first and is left alone after it), then, while it
    // moves and the board has a player head, the heading round the head,
    // the vertical mirroring of the direction, and with mOrbitActive the
    // knockback, the damping of the push and the outer clamp.
    void Update() override;
    // The enemy's hit; with mOrbitActive the knockback follows the hit
    // points it cost: 0.4 for every 20, at most 1.2 (0 for a refused hit).
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;

    // Strength of the push away from the head while a hit flashes.
    float mKnockback = 1.0f;
    // Knockback, damping of the push and the outer clamp are on.
    bool mOrbitActive = false;
    // The heading offset is chosen again once a second: 90 degrees within
    // the inner radius, 86 beyond it (spiralling in). Otherwise 90.
    bool mCloseIn = false;
    // +1 or -1, from mOrbitPositive at every step.
    float mOrbitSign = 1.0f;
    // The offset is positive (clockwise round the head on screen) and the
    // picture unmirrored when set; negative and mirrored vertically when
    // clear.
    bool mOrbitPositive = false;
    float mOuterRadius;
    float mInnerRadius;
    // Seconds to the next choice of the offset (mCloseIn only).
    float mOffsetTimer = 0;
    // The signed angle from the line to the head to the heading; the first
    // orbit step replaces the default.
    float mHeadingOffset = 1.43117f;

private:
    // The offset of this step at the distance from the head, stored.
    void ChooseHeadingOffset(float distance);
    // Step 10 of the orbit: the push away from the head while a hit
    // flashes, its damping, and the clamp to the outer circle.
    void ApplyOrbitLimits(Vec2 centre, Vec2 fromCentre, float distance);
};

} // namespace AppLib
