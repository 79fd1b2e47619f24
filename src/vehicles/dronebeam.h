#pragma once

#include "src/gameobject.h"

namespace AppLib {

// The drone's vertical energy beam. Not registered: the drone makes it,
// places it under itself every update and draws it within its own picture.
// While shown it is an ordinary contact-damage object that touches and
// damages only the player's limbs (20 a touch). It hides itself and stops
// colliding when its one run ends.
class DroneBeam : public GameObject {
public:
    // Limbs only; an enemy that is never eaten; damage 20; z-order 34.
    DroneBeam();

    // "images/vehicles/drone_beam.m5k", hidden and not collidable.
    void Load() override;
    // The board never draws it: the drone does.
    void Draw(IGraphicsDevice* device) override;
    // Neither frozen nor shaken.
    void Freeze(float seconds) override;
    void Shake(float minMagnitude, float maxMagnitude, float interval, float duration) override;
    // The run is over: hidden and not collidable.
    void AnimDone(AnimLib::Anim* anim) override;
};

} // namespace AppLib
