#pragma once

#include "src/games/basegamelistener.h"
#include "src/vehicles/shieldsub.h"
#include "src/vehicles/vehicle.h"

#include <string>

namespace AppLib {

// The invisible force field in front of a force-field sub, registered as
// "SubForceField": an arc of edges that player shots (and only they)
// meet. It stops them with the blocked sound and never loses hit points.
// It has no anim.
class SubForceField : public SubShield {
public:
    // 20 hit points, an enemy that is not edible, meeting and hurting
    // player shots only.
    SubForceField();

    // Nothing: the field has no anim.
    void Load() override;
    // Nothing: the arc is made once, when the field joins the board.
    void BuildCollisionShape() override;
    bool ShapeBuildMarksTransformDirty() override;
    // The blocked sound unless the attacker is the board's player; never
    // any damage, flash or listener call.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // The arc: 8 edges over 0.375 pi, from 0.225 pi below the heading to
    // 0.15 pi above it, at 0.9 of the radius, a little behind the centre.
    void FinishAddedToBoard() override;
    // The stored radius times 1.25.
    float GetRadius() override;
    // "subforcefield".
    std::string GetInfoGroup() override;
};

// A bulb on a force-field sub's hull, registered as "SubWeakSpot": a small
// enemy that the player's limbs, head and shots can destroy.
class SubWeakSpot : public Enemy {
public:
    SubWeakSpot();

    // The label a broken bulb would show; nothing plays it: a destroyed
    // bulb simply dies.
    std::string mBrokenLabel;
};

// A sub behind a force field powered by two bulbs on its hull, registered
// as "ForceFieldSub" ("images/vehicles/forcefield_sub.m5k"). While the
// field stands only the player's head can hurt the sub; once both bulbs
// have left the board the sub hides its "shield", the field goes and the
// sub is fought as any vehicle.
//
// Ownership: the field and the bulbs belong to the sub until they are
// handed to a board, then to the board.
class ForceFieldSub : public EnemyVehicle, public BaseGameListener {
public:
    // Speed 0.45, difficulty 45, its bulbs made (inner first) and owned.
    ForceFieldSub();
    // The field and the bulbs still held are marked dead while the sub is
    // on a board (the board deletes them) and deleted otherwise: then they
    // never reached one.
    ~ForceFieldSub() override;

    // The field, the sub's anim and each bulb's copy of it.
    void Load() override;
    // The vehicle's joining; out of the water at half its height. The
    // field, then the bulbs, are queued on the board, and the sub listens.
    void AddedToBoard(BaseGame* board) override;
    // The listener leaves; the field and the bulbs still held are marked
    // dead and forgotten.
    void RemovedFromBoard(BaseGame* board) override;
    // The vehicle's update, the field on the sub's origin with its
    // heading, and the bulbs on their anim objects.
    void Update() override;
    // The vehicle's hit from the player's head, or from anyone once the
    // field is gone; ignored otherwise.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // While the field stands, an owner makes the board's player destroy
    // both bulbs (10000 damage each), which brings the field down.
    void SetOwner(GameObject* owner) override;
    // The stored radius times 1.5.
    float GetRadius() override;
    // The board player's world position; out of the water 30 lines (of a
    // 768-line screen) higher.
    Vec2 GetTargetPos() override;

    // The sub's own word as any object's; while the field stands the same
    // change goes to it and to each bulb held.
    void SetFlags(uint32_t flags) override;
    void AddFlags(uint32_t flags) override;
    void ClearFlags(uint32_t flags) override;
    void SetDamageFlags(uint32_t flags) override;
    void AddDamageFlags(uint32_t flags) override;
    void ClearDamageFlags(uint32_t flags) override;
    void SetCollideFlags(uint32_t flags, bool alsoDamage) override;
    void AddCollideFlags(uint32_t flags, bool alsoDamage) override;
    void ClearCollideFlags(uint32_t flags, bool alsoDamage) override;

    // The field leaving ends the shielded state; a bulb leaving empties its
    // slot, and the second one takes the field down.
    void ObjectRemoved(GameObject* object) override;

    // Puts both bulbs on the anim objects "innerbulb" and "outerbulb",
    // one layer below the sub.
    void PlaceWeakSpots();

    // The field while it stands; null once it is gone.
    SubForceField* mForceField = nullptr;
    // [0] the inner bulb, [1] the outer one; null once it left the board.
    SubWeakSpot* mWeakSpots[2] = { nullptr, nullptr };

private:
    // Calls the setter on the field and each bulb held, while the field
    // stands.
    template <typename Change> void PassOn(Change change);
    // A bulb's anim: a copy of the sub's, its idle label looping.
    void DressBulb(SubWeakSpot* bulb, const std::string& brokenLabel, const std::string& idleLabel);
};

} // namespace AppLib
