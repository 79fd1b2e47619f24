#pragma once

#include "src/vehicles/vehicle.h"

#include <string>

namespace AppLib {

// The mechanical piranha, registered as "PiranhaSub": it weaves toward the
// player, aiming 85 degrees to one side of it and then to the other,
// switching every 1.25 s and turning at most 5 degrees an update (a frozen
// one at a quarter of the pace, a shocked one not at all). Half of them
// also lunge: within their range of the player they brake, take aim for a
// second, turning at a full turn a second, and once facing it charge
// straight at it at twice their "Speed". Without a player it weaves about
// heading 0 and never lunges.
class PiranhaSub : public EnemyVehicle {
public:
    enum LungeState {
        LUNGE_APPROACHING = 0,
        LUNGE_AIMING = 1,
        LUNGE_CHARGING = 2,
    };

    // Speed 2.4, 100 hit points, difficulty 100.
    PiranhaSub();

    // "images/vehicles/mech_piranha.m5k".
    void Load() override;
    // The vehicle's joining, then the weave's start (toward the player's
    // side) and whether, and from how far, it lunges.
    void AddedToBoard(BaseGame* board) override;
    // The weave and the lunge, then the vehicle's update.
    void Update() override;

    // Seconds left of the weave cycle, and its length.
    float mWeaveTimer = 0;
    float mWeavePeriod = 0;
    // Largest turn an update while weaving, radians.
    float mWeaveTurnSpeed = 0;
    // +85 or -85 degrees about the direction of the player.
    float mWeaveOffset = 0;
    int mLungeState = LUNGE_APPROACHING;
    bool mLunges = false;
    // Seconds of aim left, the distance to the player at which the lunge
    // begins, and whether the aim has met the player's direction.
    float mLungeTimer = 0;
    float mLungeRange = 0;
    bool mLungeAimed = false;

private:
    // Steps of Update.
    void Weave();
    void Lunge();
    void TakeAim(GameObject* player);
};

} // namespace AppLib

// The piranha's air form, registered as "PiranhaPlane": it reads the
// piranha's parameters and keeps above a floor a fifth of the board's
// height over the ground: on land it is put back on the floor when it joins
// or wraps ahead below it, and below the floor it weaves upward.
class PiranhaPlane : public AppLib::PiranhaSub {
public:
    // "images/vehicles/city_piranhaplane.m5k".
    void Load() override;
    // The piranha's joining, then the floor.
    void AddedToBoard(AppLib::BaseGame* board) override;
    // The piranha's update; below the floor the weave turns upward (its
    // timer stays without a player).
    void Update() override;
    // The vehicle's wrap, then the floor.
    void WrapAhead() override;
    // "PiranhaSub".
    std::string GetParmsGroup() override;

    // The lowest y at which it flies.
    float mFloorY = 0;

private:
    // The floor line, and on land the plane lifted onto it.
    void KeepAboveFloor();
};
