#pragma once

#include "src/vehicles/minijelly.h"

#include <string>

namespace AppLib {

// The jelly the pillbug boss releases from its hatch, registered as
// "PillbugJelly": a mini jelly that turns on the enemies (the boss among
// them) once it has passed the player. It reads the mini jelly's
// parameters and shows its names.
class PillbugJelly : public MiniJelly {
public:
    PillbugJelly();

    // "minijelly" for both.
    std::string GetInfoGroup() override;
    std::string GetParmsGroup() override;
};

} // namespace AppLib
