#pragma once

#include "src/legs/eggsplosion.h"

namespace AppLib {

// The splash of the starfish buddy's punch, registered as "Starsplosion":
// an eggsplosion with its own anim ("starfish_explosion.m5k") that
// collides for 0.1 s.
class Starsplosion : public Eggsplosion {
public:
    void Load() override;
};

} // namespace AppLib
