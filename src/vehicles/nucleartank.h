#pragma once

#include "src/vehicles/vehicle.h"

namespace AppLib {

// The city's rolling bomb, registered as "NuclearTanker": a ground vehicle
// that drives as a tank does (ground line, look-ahead probe, stop timer,
// convoy rule, turning around once past the player) but never shoots.
// Worn down to 0 hit points it lights a two-second fuse ("countdown"),
// standing still and shaking harder and harder, then goes off as a nuclear
// blast. A strike or touch of the player's head or a buddy sets it off at
// the next update; being crushed into the ground, or killed while carried,
// at once.
class NuclearTanker : public EnemyVehicle {
public:
    // 120 hit points, difficulty 65, no speed of its own (only a "Speed"
    // parameter drives it), right of way 5, a ground shadow, the tank's
    // flags and masks.
    NuclearTanker();
    // The shake every object takes stays callable beside the tanker's own
    // step of that name.
    using EnemyVehicle::Shake;

    // "images/vehicles/nuclear_tanker.m5k", "idle" looping, damage stage
    // 0, and the blast's anim read in advance.
    void Load() override;
    // As a tank joins.
    void AddedToBoard(BaseGame* board) override;
    // The vehicle update; unless carried: held on the ground, then the
    // driving or the burning fuse, and turning around.
    void Update() override;
    // Steps back from a non-player object of greater right of way; a
    // player object's touch sets it off at the next update.
    void OnCollide(Contact& contact) override;
    // Hits mark the damage stages until the hit points are gone, then
    // light the fuse; a player object's strike shortens it to one update.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // Nothing: the fuse decides when it goes.
    void Die(GameObject* killer) override;
    // The first frame applied at once; edge normals not reversed.
    void FinishAddedToBoard() override;
    // Only sideways, and only without a parent.
    void Push(float dx, float dy, bool add) override;
    // ThreeStageDamageLevel.
    int GetDamageLevel() override;
    bool IsNuclear() override;
    // While stopped by its probe.
    bool IsGroundVehicle() override;

    // The nuclear blast, debris trailing smoke, and removal 0.01 s later.
    void Detonate();

    // Seconds before it goes off; 0 while not lit.
    float mFuse = 0;
    // Seconds to the next shake while the fuse burns.
    float mJitterTimer = 0;
    int mShownDamageLevel = 0;
    float mConvoyCheckTimer = 0;
    // The height it is held at.
    float mGroundY = 0;
    // Seconds it stays stopped.
    float mStopTimer = 0;
    bool mStopped = false;

private:
    // Steps of Update.
    void Drive();
    void BurnFuse();
    void Shake();
    // Lights the fuse of a tanker worn down to 0 hit points.
    void LightFuse();
};

} // namespace AppLib
