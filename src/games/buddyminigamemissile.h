#pragma once

#include "src/vehicles/vehicle.h"

namespace AppLib {

// The homing missile of the buddy minigames, registered as "HomingMissile":
// it falls from above the board, turning toward the board's player by at
// most 0.3 degrees an update until it is 600 x screen scale down the board,
// and always points within 35 degrees of straight down. One hit destroys
// it; it leaves without a trace once it has fallen through nine tenths of
// the board.
class HomingMissile : public EnemyVehicle {
public:
    // A vehicle that never flips its picture, turns slowly, starts without
    // homing (its spawner aims it), has one hit point and flies in front
    // (depth 34).
    HomingMissile();
    ~HomingMissile() override;

    // "images/minigames/homingmissile.m5k".
    void Load() override;
    // The enemy's joining (facing the player first when already homing);
    // then a target speed that grows with the wave number, and homing on.
    void AddedToBoard(BaseGame* board) override;
    // The vehicle update, homing off below 600 x screen scale, the heading
    // kept within 235 to 305 degrees, and the fall off the board.
    void Update() override;

private:
    // Steps of Update.
    void ClampHeading();
};

} // namespace AppLib
