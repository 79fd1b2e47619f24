#pragma once

#include "src/monument.h"

namespace AppLib {

// The imperial palace, registered as "ImperialPalace": the Eiffel tower's
// twin landmark (see eiffel.h) on its own anim. It stands at the city's
// default building offset of its block, moved 30 (screen-scaled) further
// right; its collapse keeps the building's pace and its explosions the
// building's points.
class ImperialPalace : public Monument {
public:
    // Large, 1600 hit points.
    ImperialPalace();

    // "images/bosses/ImperialPalace.m5k" at frame 0 with its centre marker
    // applied.
    void Load() override;
    // The monument's set-up, its own block, then 30 to the right.
    void AddedToBoard(BaseGame* board) override;
    // The collapse; the camera held at the view.
    void Die(GameObject* killer) override;
    // The landmarks' two-stage level.
    int GetDamageLevel() override;
};

} // namespace AppLib
