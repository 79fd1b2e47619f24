#pragma once

#include "src/vehicles/vehicle.h"

#include <string>

namespace AppLib {

// The fast sub, registered as "SpeedySub": a vehicle of speed 0.75 that
// announces itself with "SOUND_SPEEDY" at a random pitch when it joins a
// board; otherwise the vehicle's behaviour. Base of the superfast sub and
// of the speedy plane.
class SpeedySub : public EnemyVehicle {
public:
    // Difficulty 35, speed 0.75.
    SpeedySub();

    // "images/vehicles/speedysub.m5k".
    void Load() override;
    // The vehicle's joining, then its sound, 2 semitones either way.
    void AddedToBoard(BaseGame* board) override;
};

// The speedy sub whose speed follows its distance to the player, registered
// as "SuperfastSub": 0.75 x "Speed" from 300 units away (at a 768-pixel
// screen height), rising evenly to 1.5 x "Speed" within 150, at once.
// Without a board or a player it keeps its speed.
class SuperfastSub : public SpeedySub {
public:
    // "images/vehicles/Superfast_sub.m5k".
    void Load() override;
    // The speed for the distance, then the vehicle's update.
    void Update() override;
    // The object's overlay, and its current speed beside it.
    void DrawDebug(IGraphicsDevice* device) override;
    // "superfastsub", shared with its air form.
    std::string GetParmsGroup() override;
};

// The superfast sub's air form, registered as "SuperfastPlane".
class SuperfastPlane : public SuperfastSub {
public:
    // "images/vehicles/Superfast_plane.m5k".
    void Load() override;
};

} // namespace AppLib

// The speedy sub's air form, registered as "SpeedyPlane": it reads the
// speedy sub's parameters.
class SpeedyPlane : public AppLib::SpeedySub {
public:
    // "images/vehicles/city_FastPlane.m5k".
    void Load() override;
    // "SpeedySub".
    std::string GetParmsGroup() override;
};
