#pragma once

#include "src/vehicles/vehicle.h"

namespace AppLib {

class CentipedeBoss;

// One body segment of the centipede boss, registered as
// "CentipedeBossPart": an enemy of its own on the board, owned (SetOwner)
// by its CentipedeBoss, on the anim "images/bosses/centipedeboss/
// centipedeboss.m5k".
//
// Segments form chains through mLeader and mFollower. A head (no leader)
// hunts the player's head on a weaving course, ±85 degrees off the line
// to it, changing sides every mWeavePeriod seconds; a follower chases the
// segment ahead, keeping a gap of about one radius. Most segments are
// armoured: hits and freezes only make a blocked sound. Every seventh one,
// and every head that has finished opening, can be hurt.
//
// When a segment goes, its owner cuts it out of the chain: the segment
// behind the gap becomes a new head ("opening"), flees the player for a
// moment and then becomes vulnerable. The owner is told of a segment's
// going from its destructor and when its owner changes away, so the owner
// never keeps a pointer to a deleted segment.
class CentipedeBossPart : public EnemyVehicle {
public:
    // Values of mState.
    enum State {
        STATE_ARMORED = 0,
        STATE_OPENING = 1,
        STATE_SETTLED = 2,
        STATE_TAIL_OPENING = 3,
    };

    // 20 hit points (the owner gives its own), enemy, shockable, never
    // eaten, freezes and shocks wearing off ten times faster, half speed
    // while frozen.
    CentipedeBossPart();
    // Tells a centipede owner that the segment is gone.
    ~CentipedeBossPart() override;

    // The end of "opening" makes a new head vulnerable ("open"); the end of
    // "tail opening" shows "tail idle".
    void AnimDone(AnimLib::Anim* anim) override;
    void Load() override;
    // Faces the player's head, picks a weave side at random and sets off
    // at the head speed.
    void AddedToBoard(BaseGame* board) override;
    // A head steers, a follower follows; then the vehicle update, the fall
    // behind test of a small centipede and the decloak test.
    void Update() override;
    // The object drawn, the device colour back to opaque white.
    void Draw(IGraphicsDevice* device) override;
    // Armoured: a blocked sound unless the attacker is the player's head,
    // and a pending death is cancelled. Otherwise the vehicle's hit.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // A head teleported by more than a board width brings its chain along.
    void SetPos(Vec2 pos) override;
    // Changing away from a centipede owner counts as the segment's death
    // for that owner.
    void SetOwner(GameObject* owner) override;
    // A follower points at its leader; a head along its heading.
    float GetAngle() override;
    // Armoured: the blocked sound only. Otherwise the whole chain freezes.
    void Freeze(float seconds) override;
    // Never mirrored, never pushed.
    void UpdateFacing(bool force) override;
    void Push(float dx, float dy, bool add) override;
    // Shows the armour ("armored" or "hittable" on a follower) and makes
    // the segment edible and, when cloaked, invisible once vulnerable.
    void SetInvulnerable(bool invulnerable) override;
    // A follower sorts at its leader's depth, so a chain sorts as one.
    float GetSortDepth() override;
    // A head moves 400 (screen-scaled) further ahead than any vehicle and
    // stacks its chain on itself; a follower never wraps alone.
    void WrapAhead() override;

    // A leader makes the segment an armoured follower; null makes it a
    // head: the first head of a centipede opens at once, a head after a
    // break plays "opening" and flees.
    void SetLeader(CentipedeBossPart* leader);
    // Marks the segment as its chain's last, once; an armoured one plays
    // "tail opening".
    void BecomeTail();
    // A head's speed: faster as its large centipede loses segments.
    float GetChainSpeed();

    // A head's countdown to its next change of weave side.
    float mWeaveTimer;
    float mWeavePeriod;
    // A head's largest turn in one update, radians.
    float mTurnRate = 0;
    // Added to the direction to the player to give a head's wanted
    // heading: ±85 degrees weaving, pi fleeing.
    float mHeadingOffset = 0;
    int mState = STATE_ARMORED;
    CentipedeBossPart* mLeader = nullptr;
    CentipedeBossPart* mFollower = nullptr;
    // Index in the owner's list of segments.
    int mIndex = 0;
    bool mIsTail = false;
    // While above 0 a head flees straight away from the player.
    float mRetreatTimer = 0;
    bool mWeavePositive = true;
    // Where a new head opened: its flight ends 100 (screen-scaled) from it.
    Vec2 mRetreatOrigin;
    // Copied from the owner: a segment that becomes vulnerable cloaks.
    bool mCloaked = false;

private:
    // Steps of Update.
    void UpdateHead();
    void UpdateFollower();
    void UpdateWeave();
    void AvoidFloor();
    void MoveOn(float speed);
    // The owner while it is a live centipede; null otherwise.
    CentipedeBoss* OwnerCentipede();
    // The heading toward the board player's world position, 0 without one.
    float AngleToPlayer();
};

} // namespace AppLib
