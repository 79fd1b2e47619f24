#pragma once

#include "src/vehicles/vehicle.h"

#include <cstdint>
#include <string>

namespace AppLib {

// The squid sub, registered as "SquidSub": a mechanical squid that crosses
// the whole view in a straight line, entering half a screen's tenth beyond
// one side and leaving half a view width beyond the other. Each "flap"
// event of its anim kicks its speed to 2.5 times its cruising speed, from
// which it slows again. It never homes and is never wrapped ahead. The
// first time its shot timer fires it squirts a SquidInk where it is.
class SquidSub : public EnemyVehicle {
public:
    // Cruising at 2.4 with no variation, 60 hit points, difficulty 65,
    // not turning and not wrapping.
    SquidSub();

    // "images/vehicles/mech_squid.m5k", whose events come to the squid.
    void Load() override;
    // The enemy's parameters; a "Speed" other than 0 is the flap's
    // cruising speed.
    void LoadParms() override;
    // Enters at a view edge, at cruising speed: under water in an upper or
    // a lower lane, on land well above the player (in the upper lane
    // without one).
    void AddedToBoard(BaseGame* board) override;
    // The vehicle's update; then it leaves half a view width beyond the
    // side it swims to.
    void Update() override;
    // "flap": the target speed back to the cruising speed and the speed
    // 2.5 times it. Other events are ignored.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // Squirts the one ink of its life (on a board) and answers no shot.
    GameObject* FireProjectile() override;

    // Inks squirted so far.
    int32_t mInkCount = 0;
    // The cruising speed a flap restores as the target speed.
    float mFlapSpeed;

private:
    // The entry height: a lane of the board's height, or above the player.
    float EntryHeight();
};

} // namespace AppLib
