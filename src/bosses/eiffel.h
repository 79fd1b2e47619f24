#pragma once

#include "src/monument.h"

#include <string>

namespace AppLib {

// The Eiffel tower, registered as "Eiffel": a landmark that ends a city
// level as its boss. Added to a city it builds its own block at the city's
// end (the building at the block's corner); its first damaging hit starts
// its plane launches (the monument's); destroyed it collapses, its ruin
// giving up its level-member flag 4 s sooner than a building's, and the
// camera stops where it is. Explosions fill its outline. On a board that
// is no city it stays where the level put it.
class Eiffel : public Monument {
public:
    // Large, 1600 hit points.
    Eiffel();

    // "images/bosses/Eiffel.m5k" at frame 0 with its centre marker applied.
    void Load() override;
    // The monument's set-up, then its own block at (0, 0) from the block's
    // corner.
    void AddedToBoard(BaseGame* board) override;
    // The collapse, sooner; the camera held at the view.
    void Die(GameObject* killer) override;
    // 0 while more than half the hit points remain, else 1.
    int GetDamageLevel() override;
    // A random point inside the collision outline. The spread is not used.
    Vec2* GetExplosionPoint(Vec2* out, float spread) override;
};

// The landmarks' shared steps, for the Eiffel tower and the imperial
// palace.
//
// The anim at frame 0, looping, brought to that frame and its centre marker
// applied.
void LoadLandmark(GameObject& landmark, const std::string& animName);
// On a city board: the class's extra blocks (a tuning value, 0), then the
// landmark's own block with the anim of its "bgtilename" as ground, placed
// at the offset (null: the city's default building offset).
void AddLandmarkBlock(Monument& landmark, const Vec2* offset);
// The landmarks' two-stage damage level: 0 while more than half the hit
// points remain, else 1; a maximum below the hit points is raised to them,
// and a maximum of 0 or less answers 0.
int LandmarkDamageLevel(GameObject& landmark);
// The camera may scroll no further right than it stands now.
void HoldCameraAtView(BaseGame& board);

} // namespace AppLib
