#pragma once

#include "src/enemy.h"

namespace AppLib {

// The falling mine of the buddy minigames, registered as "MineFalling": it
// drops straight down at the speed its spawner gives it, spinning slowly,
// hurts the buddy on contact, dies at one hit and leaves without a trace
// once it has fallen through nine tenths of the board. Its contact damage
// and other parameters come from its parameters group.
class MineFalling : public Enemy {
public:
    // Heading straight down, a random draw angle and spin, its death
    // explosion at 0.8 of the volume, pairing with FLAG_PAIR_B objects.
    MineFalling();
    ~MineFalling() override;

    // "images/minigames/minefalling.m5k".
    void Load() override;
    // The enemy's joining, with one hit point.
    void AddedToBoard(BaseGame* board) override;
    // The enemy update, the spin, and the fall off the board.
    void Update() override;
    // The draw angle: the heading stays straight down.
    float GetAngle() override;
    // Speed and target speed: it falls at full speed at once.
    void SetTargetSpeed(float speed) override;

    // Radians added to the draw angle every update.
    float mSpinRate;
    // Draw rotation, radians.
    float mDrawAngle;
};

} // namespace AppLib
