#pragma once

#include "src/vehicles/vehicle.h"

#include <string>

namespace AppLib {

// The armoured submarine, registered as "HeavySub": slow, 100 hit points,
// its anim passing through three damage stages ("damage0" to "damage2",
// looping) as it loses thirds of its hit points. Each new stage wobbles it,
// queues a small explosion and throws debris; it dies in the chunk burst.
class HeavySub : public EnemyVehicle {
public:
    HeavySub();

    // "images/vehicles/vehicle_heavysub.m5k", its first stage playing, and
    // its debris and damage sequences found.
    void Load() override;
    // The vehicle's joining; under water its collision normals are
    // reversed.
    void AddedToBoard(BaseGame* board) override;
    // The vehicle's hit, then a rise of the damage stage, if any, once for
    // the highest stage reached (a killing hit reaches stage 2).
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // ThreeStageDamageLevel.
    int GetDamageLevel() override;
    // The vehicle's death, then the chunk burst.
    void Die(GameObject* killer) override;

    // The damage stage shown; it only rises.
    int mDamageStage = 0;

protected:
    // Load's steps on the anim of the file.
    void LoadAnim(const std::string& file);
};

// The heavy sub's air form, registered as "HeavyPlane": its own anim
// "images/vehicles/city_heavyplane.m5k", the heavy sub's parameters, and a
// right of way of 2.5 that ground vehicles give way to.
class HeavyPlane : public HeavySub {
public:
    HeavyPlane();

    void Load() override;
    // "HeavySub".
    std::string GetParmsGroup() override;
};

} // namespace AppLib

// The heavy sub and its air form arriving cloaked, registered as
// "CloakedHeavySub" and "CloakedHeavyPlane"; both read the parameters of
// "CloakedHeavySub". They decloak only by the player's nearness (and by the
// death of a Cloaker that cloaked them).
class CloakedHeavySub : public AppLib::HeavySub {
public:
    CloakedHeavySub();

    std::string GetParmsGroup() override;
};

class CloakedHeavyPlane : public AppLib::HeavyPlane {
public:
    CloakedHeavyPlane();

    std::string GetParmsGroup() override;
};
