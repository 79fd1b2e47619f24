#pragma once

#include "src/vehicles/vehicle.h"

namespace AppLib {

class CentipedeSub;

// One segment of a centipede sub, registered as "CentipedePart": a vehicle
// of its own with 20 hit points, hit and killed on its own, on the
// centipede's anim "images/vehicles/centipedesub.m5k".
//
// A part with no part in front of it is a lead: it shows "open", swims a
// zig-zag that crosses the line to the player at mWeaveAngle, flipping
// sides after every mWeavePeriod seconds on course, and turns up away
// from the ground on land. Every other part is a follower: it shows
// "idle" and chases the part in front, between one and two radii behind.
// A chain freezes, is pushed, wraps ahead and sorts as one object.
//
// Its sub (the owner) builds the chain and is told when a part leaves it
// (marked dead or taken by another owner); the part behind one that
// leaves becomes a lead, plays "opening" once and steers on its own. A
// part held by a limb (an owner with FLAG_LIMB) does nothing at all.
//
// mLeader and mFollower point at live parts of the same chain: the sub
// cuts both links whenever a part leaves.
class CentipedePart : public EnemyVehicle {
public:
    // Exactly the enemy and shockable flags: no flip, wrap or pairing
    // until the part becomes a lead.
    CentipedePart();

    // The centipede's anim, whose AnimDone comes back to the part.
    void Load() override;
    // Unless held by a limb: the lead's steering or the follow rule (not
    // while shocked), the enemy update, and for a lead the fall-behind
    // test, on land and under water alike.
    void Update() override;
    // Stores the flag; a dead part leaves its sub's chain.
    void SetDead(bool dead) override;
    // Leaves the chain of its sub first; an owner that is no centipede
    // sub cuts both links.
    void SetOwner(GameObject* owner) override;
    // Freezes every part of its sub; nothing without a sub.
    void Freeze(float seconds) override;
    // Only the lead can be pushed: it and every part behind it take the
    // same push, limited to 5 units (screen-scaled) unless added.
    void Push(float dx, float dy, bool add) override;
    // The lead's depth, so that the whole chain sorts as one.
    float GetSortDepth() override;
    // 1.0: a part never speeds up far from the view's centre (followers
    // would outrun their leads).
    float GetSpeedMultiplier() override;
    // A lead moves ahead with every part behind it; a follower never
    // wraps alone.
    void WrapAhead() override;
    // The end of "opening" shows "open", looping.
    void AnimDone(AnimLib::Anim* anim) override;

    // Null makes the part a lead (pairing and wrapping from now on): a
    // new sub's first part shows "open", a part split off plays "opening"
    // and flips its weave sooner. A part makes it a follower ("idle").
    void SetLeader(CentipedePart* leader);

    // A lead's seconds to the next flip of the weave side, counted only
    // while on course.
    float mWeaveTimer = 0;
    float mWeavePeriod = 2.5f;
    // Largest turn of a lead in one update, radians.
    float mMaxTurn;
    // The lead's course against the line to the player, radians; its sign
    // is the side it passes on.
    float mWeaveAngle = 1.4835298f;
    CentipedePart* mLeader = nullptr;
    CentipedePart* mFollower = nullptr;
    // Its place in its sub's list of parts.
    int mIndex = 0;

private:
    // Steps of Update; f is the freeze factor on the lead's turn and speed.
    void SteerLead(float f);
    void FollowLeader();
    void AvoidGround();
    // The part's owner while it is a live centipede sub; null otherwise.
    CentipedeSub* OwnerSub();
};

} // namespace AppLib
