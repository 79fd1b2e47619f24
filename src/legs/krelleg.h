#pragma once

#include "src/gameobject.h"

#include <string>

namespace AppLib {

// The base of every limb of the creature (and of the robot boss's limbs).
// The head owns a ring of limbs, each its child: it creates a limb by class
// name, sets the ring angle the limb eases toward (mTargetAngle), places it
// every step at its current ring angle (SetAngle, SetPos, ResetScale) and
// draws it in two passes (DrawLimb). The limb itself:
// - eases mCurrentAngle toward mTargetAngle by 2 % of the gap each step;
// - out of water, bends against the ground: a limb with a "ground" label
//   touches down when its tip reaches the ground line, shows the ground
//   frame that fits its angle and pushes itself along or against its
//   direction; a limb without one is squashed to the ground line until the
//   head's next placement;
// - strikes in melee through the contact protocol (never while shocked or
//   grounded) and fires its shot class on the "fire" events of its attack
//   label, or by itself once per "Attack Rate" when its anim has at most
//   one frame;
// - under water, trails bubbles along itself.
// A limb never loses hit points and nothing hits it (CanBeHitBy false; a
// turtle leg changes that).
//
// Angles are radians, direction (cos a, -sin a) on screen; world angle is
// the limb's own plus its parents'. Drawing lives in krellegdraw.cpp.
//
// Subclasses keep the order of the virtual operations below and append
// their own.
class Krelleg : public GameObject {
public:
    // A limb (FLAG_LIMB) that never flips by its heading (FLAG_NO_FLIP),
    // colliding with and damaging enemies and type bit 0x10, without
    // contact damage.
    Krelleg();
    ~Krelleg() override;

    // ---------------------------------------------------------------------
    // Overrides of AnimListener.

    // The looping play of the attack (or idle) label again, after a cycle
    // that SetAttackEnabled let end; then one update of the limb.
    void AnimDone(AnimLib::Anim* anim) override;
    // "fire" while the limb may attack: Fire.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // The anim's "separator" placement divides the back part (before it)
    // from the front part; PreDrawChild draws only the current pass's part.
    void BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;
    void PreDrawChild(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;

    // ---------------------------------------------------------------------
    // Overrides of GameObject.

    // Loads the shot class's resources: one shot is made and deleted (an
    // unknown class is skipped). The object's own Load is not run.
    void Load() override;
    // Joins the board, measures mLength (over every "ground" frame, or the
    // first frame), mirrors odd ring slots and starts the looping label.
    void AddedToBoard(BaseGame* board) override;
    // See the class comment; a shocked limb only counts its shock down.
    void Update() override;
    // The base overlay, then the tip as a 6 x 6 square (red grounded, green
    // otherwise) and the ring slot beside it.
    void DrawDebug(IGraphicsDevice* device) override;
    // Stamps with the offset (-width / 2, 0).
    void StampImage(Image* target) override;
    // Stores the position; on a board out of water, then the ground
    // contact (see the class comment).
    void SetPos(Vec2 pos) override;
    // The object's anim binding, with the limb as the anim's listener.
    void SetAnim(AnimLib::Anim* anim) override;
    // Restarts the looping attack (or idle) label at a random frame.
    void RefreshAnim() override;
    // GetLimbFlipY.
    bool GetFlipY() override;
    // False against an enemy shot unless the limb collides with enemy
    // shots itself.
    bool Intersects(GameObject* other, Contact* out) override;
    // Never while shocked or grounded.
    bool CanDamage(GameObject* other, int flags) override;
    // The object's parameters, then those of the information group:
    // "Attack Rate", "Melee damage", "Melee rate", "Price", "Shot speed",
    // "Shot damage", "Shot life", (the attack rate applied), "Roll scale
    // factor" and "Roll scale head".
    void LoadParms() override;
    // Grounded: mLength along the world angle from the world position.
    // Otherwise the anim's "tip" marker (less the anim's origin, as the
    // limb is drawn) through the world transform (local: untransformed);
    // the world position, or (0, 0) locally, without the marker.
    void GetTipPos(Vec2* out, bool local) override;
    bool CanBeHitBy(GameObject* attacker) override;
    bool IsKilled() override;
    // ceil(shots per attack / rate x damage) with rate the larger of
    // "Melee rate" and "Attack Rate"; 0 without a rate.
    int GetDamagePerSecond() override;
    // The parameter "Shot damage".
    int GetShotDamage() override;

    // ---------------------------------------------------------------------
    // Own virtual operations, in their fixed order.

    // Draws the limb through the matrix: its back part (with the selection
    // glow of a selected limb) when secondPass is false, its front part
    // when true. Nothing while hidden (krellegdraw.cpp).
    virtual void DrawLimb(IGraphicsDevice* device, const Matrix3* transform, bool secondPass);
    // Scale 1.
    virtual void ResetScale();
    // The radius x 1.8.
    virtual float GetReach();
    // Hook: a grounded limb lifted off.
    virtual void OnLeftGround();
    // A frame in [first, end); first when they are equal.
    virtual int RandomFrame(int first, int end);
    // One shot of mShotClassName from the tip along the world angle, owned
    // by the limb's owner, added to the board as a player shot; null
    // without a class or a board, or when it cannot be made.
    virtual GameObject* Fire();
    virtual void SetFlipY(bool flip);
    // False while grounded; else mLimbFlipY.
    virtual bool GetLimbFlipY();
    // On a board, with attacks enabled, while not shocked.
    virtual bool CanAttack();
    // Stores the switch; a change lets the current cycle end (the anim
    // stops looping) so that AnimDone picks the fitting label.
    virtual void SetAttackEnabled(bool enable);
    // One attack cycle lasts "Attack Rate" seconds (when above 0).
    virtual void SyncAttackAnimRate();
    // The anim's own frame rate again.
    virtual void ResetAnimRate();
    // Under water with water effects on: a bubble along the limb every
    // mBubbleInterval (mTurningBubbleInterval while turning).
    virtual void UpdateBubbles();
    // A limb whose whole anim has at most one frame and an "Attack Rate"
    // attacks by itself: "fire" on its first update and then every rate x
    // [0.85, 1.15] seconds.
    virtual void UpdateAutoFire();
    // Grounded: the "ground" label, frozen.
    virtual void OnGrounded();
    // "Melee damage" when non-zero, else "Shot damage" with a shot class,
    // else 0.
    virtual int GetAttackDamage();
    virtual int GetShotsPerAttack();
    virtual float GetGroundOffset();

    // ---------------------------------------------------------------------
    // Members.

    // mAngle at the end of the last update: a limb that differs turns.
    float mPrevAngle = 0;
    // Parameter "Attack Rate": seconds per attack cycle.
    float mAttackRate = 0;
    float mAutoFireTimer = 0;
    float mBubbleInterval = 0;
    float mTurningBubbleInterval = 0;
    float mBubbleTimer = 0;
    // Parameters "Shot speed", "Shot life" (seconds) and "Shot damage".
    float mShotSpeed = 0;
    float mShotLife = 0;
    int mShotDamage = 0;
    // Factory class of the limb's shot; empty for a melee limb.
    std::string mShotClassName;
    bool mLimbFlipY = false;
    // The tip rests on the ground.
    bool mGrounded = false;
    // The world angles the "ground" frames cover; only ever widened.
    float mMinGroundAngle = 0;
    float mMaxGroundAngle = 0;
    // The part the current draw pass shows, and whether it has reached the
    // "separator" placement (valid during DrawLimb only).
    bool mDrawSecondPass = false;
    bool mPastSeparator = false;
    // The place on the head's ring; -1 before the head sets it.
    int mSlotIndex = -1;
    // Height above the ground line at which the tip touches.
    float mGroundOffset = 0;
    // Grow-in factor, back up to 1.0 at one per second.
    float mGrowIn = 1.0f;
    // Ring angles: where the head places the limb, and where it eases to.
    float mCurrentAngle = 0;
    float mTargetAngle = 0;
    // Origin to tip, measured when joining a board.
    float mLength = 0;
    bool mHasGroundLabel = false;
    // Parameters "Roll scale factor" and "Roll scale head": the weights of
    // the tip's depth and of the head's attitude in the ground push.
    float mRollScaleFactor = 1.0f;
    float mRollScaleHead = 1.0f;
    bool mAttackEnabled = true;
    std::string mAttackLabel = "fire";
    std::string mIdleLabel = "idle";
    // The limb's own count of updates, shocked ones included: it times the
    // selection glow.
    int mLimbUpdateTicks = 0;
    // DrawLimb draws nothing while set.
    bool mHidden = false;
    // The lab's preview of where an extra limb would go: drawn at half
    // opacity.
    bool mPlacementPreview = false;

private:
    // Set while DrawLimb draws the limb: only then does a pass show part of
    // it.
    bool mDrawingLimb = false;

    // Steps of SetPos and DrawLimb.
    void TouchGround(BaseGame* board);
    void SquashAgainstGround(BaseGame* board);
    void DrawSelectionGlow(IGraphicsDevice* device, const Matrix3* transform);
    // The attack label when the limb may attack and its anim has it, else
    // the idle label.
    std::string LoopingLabel();
    // The frame rate that fits the label just started.
    void MatchAnimRate();
};

} // namespace AppLib
