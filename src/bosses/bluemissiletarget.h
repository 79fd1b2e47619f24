#pragma once

#include "src/vehicles/missiletarget.h"

namespace AppLib {

// The blue missile's bullseye, registered as "BlueMissileTarget": the
// missile bullseye drawn with the blue image.
class BlueMissileTarget : public MissileTarget {
public:
    // "images/bosses/whitehouse/mechforce_bullseye_blue.m5k" from its first
    // frame, once.
    void Load() override;
};

} // namespace AppLib
