#pragma once

#include "src/vehicles/vehicle.h"

#include <string>

namespace AppLib {

// The mechanical shark, registered as "SharkSub": fast, 100 hit points,
// arriving from above the middle of the board (in the sea also from
// below). While it moves it does not steer: every update it points at the
// player turned aside by 82 degrees, times its approach side (-1 to 1,
// mirrored while negative), so that it sweeps past. On land it swings its
// side toward the player once it has dived near the ground, in 20 updates;
// bumping into a wall or building sets its side at once. Standing still it
// turns by its "Turn speed" as any vehicle. Without a player its side
// stays.
class SharkSub : public EnemyVehicle {
public:
    // Difficulty 65, speed from 2.64 to 3.12, three degrees a turn, never
    // flipped by its heading.
    SharkSub();

    // "images/vehicles/mech_shark.m5k" at twice its pace, and its debris.
    void Load() override;
    // The enemy's parameters, then "Turn speed" from the group of the
    // class's own name: an air form reads it from its own group.
    void LoadParms() override;
    // The vehicle's joining, then the arrival point and a random side.
    void AddedToBoard(BaseGame* board) override;
    // The vehicle's update, then the sweep (unless shocked or standing).
    void Update() override;
    // A wall or building sets the side away from the player.
    void OnCollide(Contact& contact) override;

    // The share of the 82-degree offset and its direction, and its change
    // per update while the side swings (0 otherwise).
    float mApproachSide = 1.0f;
    float mApproachSideRate = 0;

protected:
    // Binds the anim of the file at twice its pace.
    void LoadFastAnim(const std::string& file);

private:
    // Steps of Update.
    void Sweep();
    void SwingSideNearGround();
    void StepSide();
};

// The armoured shark, registered as "HeavySharkSub": its anim shows one of
// the objects "damage0" to "damage2" for the third of its hit points lost
// (none once killed). Each new stage wobbles it and sets off an explosion,
// a basic one for the kill; three pieces of its wreck trail smoke.
class HeavySharkSub : public SharkSub {
public:
    // "images/vehicles/mech_heavyshark.m5k", as the shark's, with its first
    // damage layer shown.
    void Load() override;
    // The enemy's hit, then a rise of the damage stage, if any.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // The lost thirds of the hit points, unclamped: 3 once killed.
    int GetDamageLevel() override;
    // Three smoke trails, then the vehicle's death.
    void Die(GameObject* killer) override;

    // The damage stage shown; it only rises.
    int mDamageStage = 0;

protected:
    // Load's steps on the anim of the file.
    void LoadArmouredAnim(const std::string& file);
};

} // namespace AppLib

// The shark's air form, registered as "SharkPlane": the shark's parameters
// but its own "Turn speed", and no debris.
class SharkPlane : public AppLib::SharkSub {
public:
    // "images/vehicles/mech_flyingshark.m5k", at its own pace.
    void Load() override;
    // "SharkSub".
    std::string GetParmsGroup() override;
};

// The armoured shark's air form, registered as "HeavySharkPlane".
class HeavySharkPlane : public AppLib::HeavySharkSub {
public:
    // "images/vehicles/mech_heavyflyingshark.m5k", as the armoured shark's.
    void Load() override;
    // "HeavySharkSub".
    std::string GetParmsGroup() override;
};
