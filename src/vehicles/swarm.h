#pragma once

#include "src/vehicles/vehicle.h"

#include <string>
#include <vector>

namespace AppLib {

class SwarmPart;

// A swarm, registered as "Swarm": an invisible controller that the waves
// spawn like any vehicle. Joining the board it builds mMemberCount small
// vehicles (SwarmParts) on its own place and hands them to the board; the
// last one built leads and homes on the player, the others fly a V that
// opens forward from it. From then on the swarm neither moves, draws nor
// collides. The scattering kinds add a reaction to losses: a quarter
// second after the first member leaves, every survivor bursts away at 82
// degrees to one side of the player and then homes on its own.
//
// The board owns the members; the swarm only points at them and forgets
// one (its entry becomes null, the list never shrinks) as soon as it
// leaves. With its last member gone the swarm moves to where that member
// was and is removed; leaving the board, or marked dead, it kills the
// members it still has.
class Swarm : public EnemyVehicle {
public:
    // 100 hit points, which every member takes; difficulty 0.
    Swarm();

    // "images/vehicles/mech_flyingspawn.m5k" for a flying kind, else
    // "images/vehicles/mech_spawn.m5k"; never drawn.
    void Load() override;
    // The enemy's parameters, then "Min Parts" and "Max Parts" (kept, but
    // the swarm always builds mMemberCount), and a radius of 0.
    void LoadParms() override;
    // Builds the members, queues them on the board, the leader first, and
    // stops colliding.
    void AddedToBoard(BaseGame* board) override;
    // Kills every member it still has, then leaves.
    void RemovedFromBoard(BaseGame* board) override;
    // Keeps the formation and runs the scatter countdown; no base update:
    // the swarm does not move, steer, bubble or wrap.
    void Update() override;
    void Draw(IGraphicsDevice* device) override;
    // Kills every member it still has, whatever the flag, then stores it.
    void SetDead(bool dead) override;

    // A member leaves (marked dead or given an owner): a scattering swarm
    // not yet scattered starts its countdown unless it runs already (even
    // for a member it no longer has); a listed member's entry is emptied,
    // and with none left the swarm moves to it and is marked dead.
    void RemovePart(SwarmPart* part);
    // The V: each member in formation covers a tenth of the way to its
    // place beside the leader and turns a tenth of the way to its heading;
    // a leader just wrapped ahead faces the player and pulls the others
    // onto their places at once. Nothing once scattered, or while the
    // leader is gone or detached.
    void UpdateFormation();

    // Every member built, in creation order, the leader last; null once
    // gone.
    std::vector<SwarmPart*> mParts;
    // The members not yet gone.
    int mPartCount = 0;
    // Parameters "Min Parts" and "Max Parts".
    int mMinParts;
    int mMaxParts;
    // Members to build; a creator that wants another number sets it
    // before adding the swarm.
    int mMemberCount;
    // The scatter has happened; the formation is over.
    bool mScattered = false;
    // Seconds left before the scatter; not running at 0 or below.
    float mScatterCountdown = 0;
    // The kind scatters; the kind is a city (flying) form.
    bool mScattering = false;
    bool mFlying = false;

private:
    // Marks every member it still has dead; each leaves the list.
    void KillMembers();
    // The member's anim file, by the two flags.
    std::string MemberAnimFile() const;
    // A new member made by name on the swarm's place and course; null when
    // the factory cannot make one.
    SwarmPart* MakeMember();
    // Every listed member flies off 82 degrees to a side of the player at
    // five times its target speed for 0.5 to 1.0 s.
    void Scatter();
    // The heading from the swarm to the board player's world position, 0
    // without one.
    float AngleToPlayer();
};

// The flying swarm, registered as "FlyingSwarm": the swarm of the city's
// skies, reading the group "swarm".
class FlyingSwarm : public Swarm {
public:
    FlyingSwarm();
    std::string GetParmsGroup() override;
};

// The scattering swarm, registered as "ScatteringSwarm", reading the group
// "scatteringswarm".
class ScatteringSwarm : public Swarm {
public:
    ScatteringSwarm();
    std::string GetParmsGroup() override;
};

// The scattering swarm of the city's skies, registered as
// "FlyingScatteringSwarm", reading the group "scatteringswarm".
class FlyingScatteringSwarm : public ScatteringSwarm {
public:
    FlyingScatteringSwarm();
};

} // namespace AppLib
