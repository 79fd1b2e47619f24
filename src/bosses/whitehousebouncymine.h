#pragma once

#include "src/enemy.h"

namespace AppLib {

// The mine the walking building's gun arm lobs: an enemy shot that only
// the creature's limbs touch (and can destroy), drawn spinning. It flies
// on its own velocity under its own gravity and bounces off the ground
// line, keeping 95 percent of its fall each time, drawn squashed for a
// moment. Destroyed, it leaves a nuclear explosion; left 0.25 board widths
// behind the view, it goes without a trace. Not registered: the gun arm
// makes it, sets mVelocity and places it.
class WhiteHouseBouncyMine : public Enemy {
public:
    // 20 hit points and damage, no loot; heading left at 2.0 to 2.5 px a
    // step until its creator sets its motion.
    WhiteHouseBouncyMine();

    // The object's loading, then "images/bosses/whitehouse/mine.m5k".
    void Load() override;
    // The object update, then the flight, bounce, squash and spin.
    void Update() override;
    // A "NuclearExplosion" at the mine, depth 34, of the mine's explosion
    // scale; none of the object's own death effects.
    void Die(GameObject* killer) override;
    // The draw angle.
    float GetAngle() override;

    // Added to the velocity's y every step, px a step per step.
    float mGravity;
    // Radians added to the draw angle every step.
    float mSpinRate;
    // Draw rotation, radians.
    float mDrawAngle = 0;
    // Px added to the position every step, besides the heading's motion.
    Vec2 mVelocity;

private:
    // The bounce off the ground line at the new y.
    void Bounce(Vec2& next);
    // The squash eases back to (1, 1) by 0.03 a step on each axis.
    void RecoverScale();
    bool IsLeftBehind(float x);
};

} // namespace AppLib
