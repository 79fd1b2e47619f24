#pragma once

#include "appframework/vec2.h"
#include "src/vehicles/vehicle.h"

namespace AppLib {

// The spawner sub, registered as "SpawnerSub": a large, slow mechanical
// sub that does not shoot. Each time its shot timer fires it launches a
// pair of SpawnerSubSpawns from its anim's "tip", 30 degrees to either
// side of the line to the player, with one shot sound. Its timer runs on
// the parameters "Attack cooldown" and "Attack cooldown max": while both
// are 0 it never launches.
class SpawnerSub : public EnemyVehicle {
public:
    // Speed 0.45, 300 hit points, difficulty 100.
    SpawnerSub();

    // "images/vehicles/mech_spawner.m5k", from frame 0, looping.
    void Load() override;
    // The vehicle's update; then the launch point follows the "tip" of
    // the current frame (it stays where it was in a frame without one).
    void Update() override;
    // The overlay, with a yellow square on the launch point.
    void DrawDebug(IGraphicsDevice* device) override;
    // The vehicle's radius times 0.8.
    float GetRadius() override;
    // Launches the pair (on a board, not carried by a parent) and answers
    // no shot.
    GameObject* FireProjectile() override;

    // Where spawns appear, in the frame of the sub's position; (0, 0)
    // until a "tip" is found.
    Vec2 mTipPos;
};

} // namespace AppLib
