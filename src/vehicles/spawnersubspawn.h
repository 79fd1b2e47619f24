#pragma once

#include "src/vehicles/vehicle.h"

namespace AppLib {

// A spawn, registered as "SpawnerSubSpawn": a small enemy that a spawner
// sub launches in pairs and the bosses create by name. It flies straight
// along the heading it was given for mHomingDelay seconds, then homes on
// the player one degree per update. Its values are the defaults of every
// spawn in the game (the bosses' spawns derive from it). It dies in baby
// explosions with the small sound.
class SpawnerSubSpawn : public EnemyVehicle {
public:
    // Speed 1.2, 10 hit points, difficulty 10, not turning for 1 s.
    SpawnerSubSpawn();

    // "images/vehicles/mech_spawn.m5k".
    void Load() override;
    // Counts the homing delay down, turning to its target from the update
    // in which it runs out; then the vehicle's update.
    void Update() override;
    // The vehicle's radius times 0.6.
    float GetRadius() override;

    // Seconds left before it starts turning toward its target.
    float mHomingDelay;
};

// The hard spawn, registered as "HardSpawn": a spawn on
// "images/vehicles/mech_swarmspawn.m5k", reading its own group.
class HardSpawn : public SpawnerSubSpawn {
public:
    void Load() override;
};

} // namespace AppLib
