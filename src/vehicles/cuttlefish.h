#pragma once

#include "src/vehicles/vehicle.h"

#include <string>

namespace AppLib {

// The mechanical cuttlefish, registered as "CuttleFishHeavy": it swims in
// pulses, each "flap" event of its anim shooting its speed up to two and a
// half times, after which the speed eases back. The first damaging hit
// makes it jet backwards once, as the hit flash fades, and it flaps no
// more. It never fires. It has no air form.
class CuttleFishHeavy : public EnemyVehicle {
public:
    // Speed 0.42 to 0.6 without variation, a jet of 0.96 to 1.44 (at a
    // 768-pixel screen height), difficulty 70, 100 hit points.
    CuttleFishHeavy();

    // "images/vehicles/mech_cuttlefish.m5k", its events heard.
    void Load() override;
    // The vehicle's joining, at full speed.
    void AddedToBoard(BaseGame* board) override;
    // The vehicle's update; the jet once less than 9 updates of a hit's
    // flash remain.
    void Update() override;
    // "flap" (until the jet): the speed to 2.5 times, easing back to it.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // Null: whatever its shot parameters say.
    GameObject* FireProjectile() override;

    // Extra backward speed of the jet, per update.
    float mKickSpeed;
    // Until the jet; flaps work only while it is set.
    bool mCanKick = true;
};

} // namespace AppLib
