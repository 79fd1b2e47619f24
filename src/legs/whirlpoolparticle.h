#pragma once

#include "src/particle.h"

namespace AppLib {

// A spark of the nautilus's whirlpool: it circles a fixed centre at its
// own radius and speed, fading in (0.02 a step) and shrinking (its scale
// falls by the step's seconds each step) until it is gone, drawn
// additively and turned along its orbit. The nautilus keeps these in its
// own particle layer.
class WhirlpoolParticle : public Particle {
public:
    // Transparent, the picture "images/krel/buddies/whirlpool_particle"
    // about its middle; the orbit all 0.
    WhirlpoolParticle();

    // The particle's step, then one step along the orbit.
    void Update() override;
    // Along the orbit: a quarter turn ahead of the orbit angle.
    float GetAngle() override;

    // Radians, and radians a step.
    float mOrbitAngle = 0;
    float mOrbitSpeed = 0;
    // Pixels from the centre.
    float mOrbitRadius = 0;
    Vec2 mOrbitCenter;
};

} // namespace AppLib
