#pragma once

#include "appframework/vec2.h"
#include "src/vehicles/vehicle.h"

namespace AppLib {

// The enemy missile, registered as "Missile", in its least form: launchers
// create it by name, place it, give it its speed, damage and aim point
// (mTargetPos) and add it; it flies straight along its launch heading
// (straight up by default) on its anim and leaves the board once it is
// far above the view. Its climb, dive onto the aim point, bullseye, smoke
// trail and impact are not built yet.
class Missile : public EnemyVehicle {
public:
    // Heading straight up; an enemy shot (not an enemy) touching the
    // player's limbs and buildings.
    Missile();

    // "images/minigames/homingmissile.m5k".
    void Load() override;
    // The enemy's joining, the anim restarted, cruising at the speed it was
    // given, and no loot.
    void AddedToBoard(BaseGame* board) override;
    // The object update alone; gone once 1.7 board heights above the top.
    void Update() override;

    // The aim point in board coordinates, set by the launcher.
    Vec2 mTargetPos;
};

} // namespace AppLib
