#pragma once

#include "src/vehicles/vehicle.h"

#include <string>

namespace AppLib {

// The big, slow, tough submarine of the waves, registered as "MegaSub":
// 300 hit points at speed 0.45, a right of way of 3.5, its collision
// normals reversed. Losing a third and two thirds of its hit points it
// passes into its damage stages "damage1" and "damage2" (looping labels),
// each announced once with a wobble, a small explosion and debris; it dies
// breaking into six tumbling chunks. Base of the giga sub and of both air
// forms.
class MegaSub : public EnemyVehicle {
public:
    // Difficulty 100.
    MegaSub();

    // "images/vehicles/vehicle_megasub.m5k", its debris and damage
    // sequences found.
    void Load() override;
    // The vehicle's hit, then a rise of the damage stage, if any, once for
    // the highest stage reached.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // The thirds of the hit points lost, at most 2. Hit points above the
    // maximum raise it first; without a maximum the stage is 0.
    int GetDamageLevel() override;
    // The vehicle's death, then the burst into six fast-fading chunks.
    void Die(GameObject* killer) override;

    // The highest damage stage reached and shown, 0 to 2; it only rises.
    int mDamageStage = 0;

protected:
    // Load's steps on the anim of the file.
    void LoadAnim(const std::string& file);
};

// The mega sub's air form, registered as "MegaPlane": its own anim, the
// mega sub's parameters.
class MegaPlane : public MegaSub {
public:
    // "images/vehicles/city_MegaPlane.m5k".
    void Load() override;
    // "MegaSub".
    std::string GetParmsGroup() override;
};

// The mega sub with its own anim and parameters, registered as "GigaSub":
// the parameters make it tougher or faster.
class GigaSub : public MegaSub {
public:
    // "images/vehicles/gigasub.m5k".
    void Load() override;
    // "GigaSub", shared with its air form.
    std::string GetParmsGroup() override;
};

// The giga sub's air form, registered as "GigaPlane".
class GigaPlane : public GigaSub {
public:
    // "images/vehicles/gigaplane.m5k".
    void Load() override;
};

} // namespace AppLib
