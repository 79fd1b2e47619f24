#pragma once

#include "src/games/basegamelistener.h"
#include "src/legs/krelleg.h"
#include "src/legs/tonguesegment.h"

#include <vector>

// The frog limb, registered as "FrogLeg". It fires no shot: each "fire"
// event of its attack label shoots out a tongue, a chain of straight
// segments. Going out the tongue lies straight along the limb; coming back
// (or while it holds something) each segment eases toward the direction of
// the one before it, so the tongue trails and whips as the head rolls.
//
// An invisible probe rides on the tongue's tip. An enemy the probe touches
// during a shot is caught: it leaves the game (dead, no loot) and a
// harmless copy of it (AttachedObject) hangs on the tongue, which holds it
// as a club. In updates in which the limb turns, the copy strikes every
// enemy it meets, pushing and spinning it, and wears out by at most 20 hit
// points an update. The copy's end (used up, grounding, attacks switched
// off, dragged under a land board's ground) turns the tongue back.
//
// Catching and clubbing happen inside the board's collision pass: the
// board asks the limb's Intersects for the limb's pairs, and the copy
// forwards its own pairs there too. The limb listens to the board to learn
// when the copy is taken off.
//
// Update order, timing and drawing are in frogleg.cpp, the catch and the
// held copy in froglegcatch.cpp, the tongue's strip in froglegdraw.cpp.
class FrogLeg : public AppLib::Krelleg, public AppLib::BaseGameListener {
public:
    class AttachedObject;

    // Tongue states (mTongueState).
    enum : int {
        TONGUE_AT_REST = 0,
        TONGUE_SHOOTING = 2,
        TONGUE_CLOSING = 3,
    };

    // "Attack Rate" 1.8, "Tongue speed" 6, "Tongue max segments" 14, a
    // follow factor in [0.2, 0.4], the tip probe at the limb; shockable and
    // collidable.
    FrogLeg();
    // Releases a copy it still holds on its board (owner null, dead), leaves
    // the board's listeners and deletes the probe.
    ~FrogLeg() override;

    // After the base's label change: a finished "close" plays "idle" once
    // and the tongue is at rest.
    void AnimDone(AnimLib::Anim* anim) override;

    // "images/krel/legs/tentacle_frog.m5k" playing "idle"; the tongue's
    // full length 4.5 x half the anim's larger side.
    void Load() override;
    // Joins the board and its listeners once (nothing more without one).
    void AddedToBoard(AppLib::BaseGame* board) override;
    // Releases a held copy (owner null, dead): a limb that leaves its board
    // is about to be deleted, and the copy must not call into it.
    void RemovedFromBoard(AppLib::BaseGame* board) override;
    // See frogleg.cpp.
    void Update() override;
    // The held copy's centre while holding; else the limb's own.
    Vec2 GetCollisionPos() override;
    // 10, unscaled.
    float GetCollisionRadius() override;
    // Unknown: the tip and the held copy reach far beyond the limb.
    bool GetCollisionBounds(AppLib::CollisionBounds* out) override;
    // The catch, or the held copy's blows; true only for a catch.
    bool Intersects(AppLib::GameObject* other, AppLib::Contact* out) override;
    // The limb's parameters, then "Tongue length" (with an anim only),
    // "Tongue max segments" and "Tongue speed" of the group "frogleg".
    void LoadParms() override;
    // The limb keeps no children: they go to the board's player object.
    void AddChild(AppLib::GameObject* child) override;
    // The tongue's tip while it is out; else the limb's.
    void GetTipPos(Vec2* out, bool local) override;
    // 100, the item tables' figure.
    int GetDamagePerSecond() override;

    // The limb, then (front pass, tongue out) the tongue as one textured
    // strip of "IMAGE_FROGTONGUE"; ends with the basic shader.
    void DrawLimb(IGraphicsDevice* device, const Matrix3* transform, bool secondPass) override;
    // A frame in [first, min(end, first + 20)).
    int RandomFrame(int first, int end) override;
    // Shoots the tongue (nothing while grounded); never a shot object.
    AppLib::GameObject* Fire() override;
    // The base's switch; switching off while holding destroys the copy and
    // pulls an extended tongue back.
    void SetAttackEnabled(bool enable) override;
    // 100 while a held copy is above the ground line + 30 s; else the
    // limb's own offset.
    float GetGroundOffset() override;

    // The held copy is forgotten when the board takes it off.
    void ObjectRemoved(AppLib::GameObject* object) override;

    // The tongue's root: the anim's "tonguestart" (from (0, 0) without one)
    // less the anim's origin, through the world transform.
    Vec2 GetTongueStart();
    // The held copy is hit for 10000 by the head (no stat), loses its owner
    // and, when nuclear, blows up; the limb forgets it.
    void DestroyHeldObject();
    // mFollowFactor random in [0.2, 0.4].
    void RandomizeFollowFactor();
    // The copy (and each of its children) made a harmless limb-type object:
    // no damage, not an enemy, frozen facing, no speed, invulnerable,
    // meeting and damaging only enemies.
    void PrepareHeldObject(AppLib::GameObject* object);

    // The chain; sized at every shot, emptied when the tongue is in.
    std::vector<TongueSegment> mSegments;
    // How far out the tongue is, 0..1 of mFullLength, and its change per
    // update (positive going out, negative coming back, 0 at rest).
    float mExtension = 0;
    float mExtensionStep = 0;
    // Parameter "Tongue speed": full lengths per second.
    float mTongueSpeed = 0;
    // Parameter "Tongue max segments": segments per shot (truncated; below
    // 0 counts as 0).
    float mMaxSegments = 0;
    // mFullLength x mExtension as of the last extension step.
    float mTongueLength = 0;
    // Parameter "Tongue length".
    float mFullLength = 0;
    // While holding, the extension moves only below this share.
    float mHoldFraction = 0;
    Vec2 mTongueStart;
    Vec2 mTongueTip;
    float mTipAngle = 0;
    // The share of the angle to its predecessor a segment makes up per
    // update when not shooting out.
    float mFollowFactor = 0;
    int mTongueState = TONGUE_AT_REST;
    // The tip probe (owned, never on a board).
    AppLib::GameObject* mTipProbe = nullptr;
    // The limb's own angle at the previous update, and the turn since then
    // (previous minus current, in (-pi, pi)); Krelleg's mPrevAngle is
    // already the current angle when these are taken.
    float mLastOwnAngle = 0;
    float mAngleDelta = 0;
    // The world angle at the previous update, and this update's change of
    // it (unwrapped).
    float mLastWorldAngle = 0;
    float mWorldAngleDelta = 0;
    // This shot may still catch.
    bool mCanCatch = false;
    // A shot is under way.
    bool mTongueOut = false;

    // The copy on the tongue (the board owns it); null when none. Its id
    // tells whether it still exists when the limb lets it go.
    AttachedObject* mHeldObject = nullptr;
    int mHeldId = 0;
    // The copy's angle and position relative to the tip probe at the catch;
    // the offset shrinks by 5 % an update down to mPullLimit.
    float mHeldAngleOffset = 0;
    Vec2 mHeldOffset;
    float mPullLimit = 0;
    float mCatchTipAngle = 0;
    // Damage of the copy's blows.
    int mHeldDamage = 0;
    // The copy's world position before this update's placement.
    Vec2 mHeldLastPos;
    // The damage the copy took from its blows in the update mHitTick.
    int mHitTick = 0;
    int mHitTaken = 0;

private:
    // Steps of Update.
    void ShakeHeldWithHead();
    void TrackAngles();
    void ResetTongue();
    void UpdateChain();
    bool UpdateHeldObject();
    void StepExtension();
    // Steps of Intersects.
    bool TryCatch(AppLib::GameObject* other, AppLib::Contact* out);
    bool StrikeWithHeld(AppLib::GameObject* other, AppLib::Contact* out);
    // The copy's share of a blow: the other's damage (20 when it has none
    // and was hurt), capped at 20 over the update's blows.
    void TakeBlowBack(AttachedObject& held, AppLib::GameObject& other, bool hurt, const AppLib::Contact& at);
    void LoseHeldObject();
    // The held copy's death by its own wear.
    void HeldWornOut();
    // Owner null and dead, when it still exists and the limb's board holds
    // it; the limb forgets it either way.
    void ReleaseHeldObject();
    bool ShootingOut() const;
    // The copy's world position.
    Vec2 HeldPos();
    // The tongue drawn as one strip (froglegdraw.cpp).
    void DrawTongue(IGraphicsDevice* device);
};
