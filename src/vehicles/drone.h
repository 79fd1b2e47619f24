#pragma once

#include "appframework/vec2.h"
#include "src/vehicles/vehicle.h"

namespace AppLib {

class DroneBeam;

// The flying enemy of the city, registered as "Drone". It enters beside
// the view at a hover height of about 403 x screen scale and patrols back
// and forth within 125 x screen scale of the player, four times as fast
// while far from it. Right above the player (within 5 x screen scale), its
// cooldown run out, it stops and plays "shoot", whose "fire" shows its beam
// (DroneBeam) for one run; then it moves on and waits 10 s. A shock ends
// the beam at once. Losing a third and two thirds of its hit points is
// marked with a small explosion and debris and the next damage layer; it
// dies in a star of seven chunks. While carried (it has an owner) it only
// runs the object update and is drawn at its heading.
//
// The drone owns its beam: it adds it to the board it joins and takes it
// off when it leaves. Should a board take the beam off itself (clearing
// its objects), that board deletes it; the drone deletes only a beam no
// board holds.
class Drone : public EnemyVehicle {
public:
    // 100 hit points, difficulty 65, shock-prone, not turning to the
    // player, no shot class; the beam made.
    Drone();
    ~Drone() override;

    // "images/vehicles/drone.m5k", "idle" looping, damage layer 0; the
    // beam's anim.
    void Load() override;
    // The vehicle's joining, level, at its entry point beside the view at
    // its hover height; the beam joins the board.
    void AddedToBoard(BaseGame* board) override;
    // The beam leaves the board with it.
    void RemovedFromBoard(BaseGame* board) override;
    // Carried: the object update only. Otherwise the beam placed, the
    // patrol or the beam cycle, the vehicle update, and back down to the
    // hover height.
    void Update() override;
    // The enemy's hit; a new damage stage marked.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // The death effects and the seven chunks.
    void Die(GameObject* killer) override;
    // Stops at once and drops a running beam cycle.
    void Shock(float seconds, GameObject* source) override;
    float GetRadius() override;
    // The heading while carried; level otherwise.
    float GetAngle() override;
    // ThreeStageDamageLevel.
    int GetDamageLevel() override;
    // Never fires by its shot timer.
    void Shoot() override;
    // The enemy's shot (none by default) straight down from the "tip" at
    // speed 3; the beam cycle ends either way.
    GameObject* FireProjectile() override;
    void AnimDone(AnimLib::Anim* anim) override;
    // "fire" shows the beam and plays it once.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // The beam is drawn, additively, where the anim draws "beam_placement".
    void BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;

    // Ends the beam cycle: the beam hidden, silent and harmless, the drone
    // on its way again at "Speed" give or take "Speed variation".
    void StopBeam();
    // Where a shot leaves: the anim's "tip" turned with the drone, from
    // its world position.
    void AimShot(Vec2* position);

    // How far it drifts past the player before it turns back.
    float mPatrolRange;
    // Seconds until it may beam again.
    float mBeamCooldown = 0;
    // A beam cycle runs (the drone stands still).
    bool mBeamActive = false;
    float mHoverY = 0;
    DroneBeam* mBeam;
    // The cycle's "fire" has shown the beam.
    bool mBeamFired = false;

protected:
    // A board took the beam off itself: that board deletes it.
    void ObjectRemoved(GameObject* object) override;

private:
    // Steps of Update.
    void PlaceBeam();
    void Patrol(const Vec2& player);
    void UpdateBeamCycle();
    void KeepHoverHeight();
    // Whether the cycle's beam has had its run (or the shoot label ended
    // without firing it).
    bool BeamRunOver();
    // The beam is on a board (listed or waiting to join).
    bool mBeamOnBoard = false;
};

} // namespace AppLib
