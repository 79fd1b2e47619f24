#pragma once

#include "src/vehicles/vehicle.h"

namespace AppLib {

class Swarm;

// A member of a swarm, registered as "SwarmPart": a small vehicle of its
// own with its own hit points, collision and death (a baby explosion with
// the small sound). Its swarm builds it, pulls it into formation and, for
// the scattering kinds, sends it off on its scatter run.
//
// It leaves the formation for good when pushed or frozen, and homes on the
// player once it is within 200 units of it, after its scatter run, or when
// it leads. Its picture rocks by up to 18 degrees to either side, a couple
// of times a second, while its course follows the plain heading. A member
// held by a limb (an owner with FLAG_LIMB) does nothing at all.
//
// It tells its swarm when it leaves (marked dead or given an owner); the
// link is kept after that, and is followed only while the swarm exists.
class SwarmPart : public EnemyVehicle {
public:
    // Speed 1.2, 10 hit points (the swarm's replace them), difficulty 10,
    // a turn of 3 degrees per update, and a random wobble.
    SwarmPart();

    // Unless held by a limb: the homing rules, the wobble, the vehicle's
    // update and, on land, the end of the run at the ground line.
    void Update() override;
    // Stores the flag, tells the parent; a dead member leaves its swarm.
    void SetDead(bool dead) override;
    // Leaves its swarm first: a taken member flies with it no more.
    void SetOwner(GameObject* owner) override;
    // The vehicle's heading step; during a scatter run the heading is held
    // at mScatterAngle off the line to the player.
    void UpdateHeading() override;
    // The heading plus the wobble.
    float GetAngle() override;
    // Freezes and leaves the formation for good.
    void Freeze(float seconds) override;
    // Leaves the formation for good; a push that is not added is limited
    // to 5 units (screen-scaled). Only unparented members move.
    void Push(float dx, float dy, bool add) override;
    // The vehicle's wrap, then faces the player; a leader pulls its
    // formation onto their places at the swarm's next update.
    void WrapAhead() override;

    // Links the member to its swarm (without making it the owner).
    void SetSwarm(Swarm* swarm);
    // The swarm, while it exists; null for none or a deleted one.
    Swarm* LiveSwarm();

    // Set when wrapped ahead; read only on the leader.
    bool mSnapToFormation = false;
    // Left the formation for good.
    bool mDetached = false;
    // Its swarm, kept even after the member leaves it; LiveSwarm follows
    // it safely.
    Swarm* mSwarm = nullptr;
    // Phase of the drawn wobble (0 to 2 pi), and its advance per update.
    float mWobblePhase;
    float mWobbleStep;
    // Seconds left in the scatter run, and the run's offset from the line
    // to the player (plus or minus 82 degrees).
    float mScatterTime = 0;
    float mScatterAngle = 0;

private:
    // The heading toward the board player's world position, 0 without one.
    float AngleToPlayer();
    // mSwarm's id: a deleted swarm's id finds nothing.
    int mSwarmId = 0;
};

} // namespace AppLib
