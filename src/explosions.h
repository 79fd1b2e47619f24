#pragma once

#include "src/particle.h"

namespace AppLib {

// An explosion: an invisible particle that goes off when its stage timer
// runs out, scattering its flash, sparks and smoke, and plays its sound.
//
// The least form: the fields a dying object sets on the explosions it makes
// (with the volume factor, the object's mExplosionVolume). It is not
// registered with the factory yet, so explosions by name are not made; the
// explosion classes come with the effects of the playing field.
class BasicExplosion : public Particle {
public:
    // 0 waiting, 1 gone off, 2 finished.
    int mStage = 0;
    // 0 silent, 1 the full explosion sound, 2 the small one.
    int mSoundKind = 1;
    // Seconds to the next stage.
    float mStageTimer = 0.00001f;
};

} // namespace AppLib
