#pragma once

#include "src/vehicles/vehicle.h"

#include <string>

namespace AppLib {

// The basic enemy submarine, registered as "Sub": a vehicle of 20 hit
// points, 1 contact damage, a speed about 0.6 and no shot, on the anim
// "images/vehicles/sub.m5k". Base of its air form, the cloaked subs and the
// Cloaker.
class Sub : public EnemyVehicle {
public:
    Sub();

    // Binds the sub's anim and restarts it.
    void Load() override;

protected:
    // Load's steps on the anim of the file.
    void LoadAnim(const std::string& file);
};

// The sub's air form, registered as "Plane": the same enemy on the anim
// "images/vehicles/city_plane.m5k", reading the sub's parameters (its name
// and description stay its own).
class Plane : public Sub {
public:
    void Load() override;
    // "Sub".
    std::string GetParmsGroup() override;
};

} // namespace AppLib
