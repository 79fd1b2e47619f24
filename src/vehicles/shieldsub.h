#pragma once

#include "src/games/basegamelistener.h"
#include "src/vehicles/vehicle.h"

#include <string>
#include <vector>

namespace AppLib {

// "SOUND_BLOCKED" from the object, its pitch varied by up to 4 semitones
// either way: what a hit that a shield or a shell stops sounds like.
void PlayBlockedSound(GameObject& object);

// A shield piece, registered as "SubShield" (its parameters group is
// "subshield"): an enemy of its own on the board that a shield sub puts on
// a joint of its anim every update. Hits on it are absorbed: the blocked
// sound (once per hit flash), lost hit points, the damage layers "damage0"
// to "damage2" and the carrier's hit label. Destroyed like any enemy, it
// no longer covers the carrier.
class SubShield : public Enemy {
public:
    // Auto-flipping, not edible, with a right of way of 1.5.
    SubShield();

    // "images/vehicles/shield1.m5k".
    void Load() override;
    // The enemy's parameters, then the damage layer they give.
    void LoadParms() override;
    // Only while mFreezable.
    void Freeze(float seconds) override;
    // The blocked sound unless the hit flash runs, then the enemy's hit,
    // the damage layer and the carrier's hit label, once, on every call.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;

    // Shows "damage<level>" for the share of the maximum hit points lost
    // (in thirds, truncated) and hides the other two: all three hidden
    // once killed, "damage0" when there is no maximum. Nothing without an
    // anim.
    void UpdateDamageLayers();

    // The vehicle whose anim plays the hit label; not owned, may be null.
    EnemyVehicle* mOwnerSub = nullptr;
    // The object of the carrier's anim the piece sits on.
    std::string mJointName;
    // The point of the piece, in the joint's space, put on the joint.
    Vec2 mOffset;
    // Played once on the carrier's anim when the piece is hit.
    std::string mHitLabel;
    bool mFreezable = true;
};

// A sub carrying one shield piece in front of it, registered as
// "ShieldSub" ("images/vehicles/Shieldsub1.m5k", the piece on
// "shieldjoint"). Its pieces join the board with it, are placed on their
// joints every update, take its flag changes (never the enemy type bit) and
// are forgotten as they leave the board; leaving, the sub takes the rest
// along. It has no hit rule of its own.
//
// Ownership: a piece belongs to the sub until it has been handed to a
// board, then to the board.
class ShieldSub : public EnemyVehicle, public BaseGameListener {
public:
    // Speed 0.45, difficulty 65.
    ShieldSub();
    // Deletes the pieces that never reached a board.
    ~ShieldSub() override;

    void Load() override;
    // The vehicle's joining; then it listens to the board and queues its
    // pieces on it.
    void AddedToBoard(BaseGame* board) override;
    // The pieces still carried are marked dead and forgotten.
    void RemovedFromBoard(BaseGame* board) override;
    // The vehicle's update, then the pieces' placing.
    void Update() override;
    // As any object, the colour left opaque white.
    void Draw(IGraphicsDevice* device) override;
    void EraseChild(GameObject* child) override;

    // The sub's own word as any object's, then the pieces (see
    // shieldsub.cpp for what each passes on).
    void SetFlags(uint32_t flags) override;
    void AddFlags(uint32_t flags) override;
    void ClearFlags(uint32_t flags) override;
    void SetDamageFlags(uint32_t flags) override;
    void AddDamageFlags(uint32_t flags) override;
    void ClearDamageFlags(uint32_t flags) override;
    void SetCollideFlags(uint32_t flags, bool alsoDamage) override;
    void AddCollideFlags(uint32_t flags, bool alsoDamage) override;
    void ClearCollideFlags(uint32_t flags, bool alsoDamage) override;

    // A piece leaving the board is forgotten.
    void ObjectRemoved(GameObject* object) override;

    // Puts every piece on its joint, turned with the sub; a piece whose
    // joint the current frame lacks stays where it is.
    virtual void PlaceShields();

    // The pieces still carried, in creation order.
    std::vector<SubShield*> mShields;

protected:
    // A new piece of the registered class, or null when it cannot be made.
    static SubShield* CreateShield();
    // The piece carried by this sub: its joint, its hit label, the sub as
    // owner and carrier, and appended to mShields.
    void Carry(SubShield* piece, const std::string& joint, const std::string& hitLabel);
    // Joins and leaves the board's listeners.
    void Listen(BaseGame* board);
    void StopListening();
    // Every piece queued on the board.
    void QueueShields(BaseGame* board);
    // Forgets the first entry of mShields equal to the object.
    void Forget(GameObject* object);
};

// A sub carrying an inner and an outer shield piece that Freeze does not
// touch, registered as "DoubleShieldSub".
class DoubleShieldSub : public ShieldSub {
public:
    DoubleShieldSub();

    void Load() override;
    // The same steps as the shield sub's, the pieces queued before it
    // listens.
    void AddedToBoard(BaseGame* board) override;
    // The shield sub's update; then every piece's offset is (0, 0).
    void Update() override;
    // 0.55 radii behind the centre.
    void InitBubbleOffset() override;
    // The anim's size, 1.35 times, for its cached picture.
    std::pair<int, int> GetAnimSize() override;
    float GetRadius() override;

    // The body anim.
    std::string mAnimName = "images/vehicles/Shield_sub2.m5k";
};

// The double shield sub's air form, registered as "DoubleShieldPlane": its
// own anim "images/vehicles/doubleshieldplane.m5k", the double shield sub's
// parameters.
class DoubleShieldPlane : public DoubleShieldSub {
public:
    DoubleShieldPlane();

    // "doubleshieldsub".
    std::string GetParmsGroup() override;
};

} // namespace AppLib
