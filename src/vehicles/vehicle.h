#pragma once

#include "appframework/vec2.h"
#include "src/enemy.h"
#include "src/vehicles/chunkburst.h"

#include <cstdint>
#include <string>

namespace AppLib {

// The base of every enemy vehicle (subs, their air forms, tanks, missiles,
// segmented enemies and the bosses). On top of an enemy it crosses a level:
// it turns toward its target (the player by default) one step per update,
// speeds up far from the centre of the view, trails bubbles under water
// and, out of the water, is moved ahead again when it falls too far behind
// the view. It wobbles while mHitWobbleTimer runs. Its kinds share the anim
// restart, the pitch-varied shot sound, the three-stage damage layer and
// the chunk burst the heavy kinds die in.
//
// Not registered itself; its kinds are. A kind's constructor, Update,
// TakeHit and Die run the base's first and add their own after it; its
// Load sets its anim through SetAnimByName. Objects it makes (bubbles,
// chunks, smoke emitters) go to the board at once and are not kept.
//
// Off a board a vehicle only updates its facing: it neither turns, bubbles,
// wraps, bursts nor speeds up.
class EnemyVehicle : public Enemy {
public:
    // The board marks every object it adds while under water with this bit;
    // vehicles read it as being in the sea.
    static constexpr uint32_t FLAG_UNDERWATER = FLAG_GROUND_CRUSH_PROOF;
    // Vehicles carrying it are moved ahead when left behind on land.
    static constexpr uint32_t FLAG_WRAP_AHEAD = FLAG_WRAP_BEHIND;

    // One row of the chunk burst (chunkburst.h).
    using ChunkBurst = AppLib::ChunkBurst;

    // 20 hit points, 20 contact damage, difficulty 15, a speed about 0.6,
    // auto-flipping, wrapping ahead and pairing with FLAG_PAIR_B objects.
    EnemyVehicle();

    // Does nothing: every kind loads its own anim.
    void Load() override;
    // The enemy's joining; then, turning to its target, it faces the
    // board's player (heading 0 without one).
    void AddedToBoard(BaseGame* board) override;
    // The enemy update; then, unless owned: the wobble, and while alive the
    // turn toward the target and a bubble (under water) or the fall-behind
    // test (on land).
    void Update() override;
    // 1.0, rising to 1.5 from 170 to 512 units off the view's centre while
    // it turns to its target on a board.
    float GetSpeedMultiplier() override;
    // The collision radius, unscaled.
    float GetRadius() override;
    // On a board and turning to its target: heads for the board's player (0
    // without one).
    void TurnToPlayer() override;
    // The facing, then one full turn step toward the target unless within
    // 0.01 radians of it (only on a board, turning, and not shocked).
    void UpdateHeading() override;
    // Bind the anim (none when it cannot be found), then place the bubble
    // point and restart the anim.
    void SetAnim(AnimLib::Anim* anim) override;
    void SetAnimByName(std::string name) override;
    // The heading plus the wobble: the picture shakes, the course does not.
    float GetAngle() override;
    EnemyVehicle* AsEnemyVehicle() override;
    // 3, the vehicles' page of the compendium.
    int GetCompendiumCategory() override;
    // "SOUND_SHOT" sounds from the vehicle's side of the screen at a pitch
    // varied by up to 4 semitones either way.
    void AnimSound(AnimLib::Anim* anim, AnimLib::AnimCallbackInfo* info) override;

    // Wraps ahead when the vehicle lies more than 0.2 board widths left of
    // the view (only with FLAG_WRAP_AHEAD).
    virtual void CheckFallenBehind();
    // Moves to 1.2 board widths right of the view's left edge at the same
    // height, with no push and no spin, facing its target again.
    virtual void WrapAhead();
    // One "bubble" from the tail, travelling backwards, queued on the board.
    virtual void EmitBubble();
    // The tail: 0.75 radii behind the centre in the vehicle's own frame.
    virtual void InitBubbleOffset();
    virtual void SetTurnToTarget(bool turn);
    // The board player's world position; (0, 0) off a board or without one.
    virtual Vec2 GetTargetPos();

    // Shows the anim object "damage<level>" of the three (0 to 2) that
    // ThreeStageDamageLevel selects, hiding the other two.
    void ShowDamageLayer();
    // Shows the anim object "damage<level>" and hides the others of
    // "damage0" to "damage2": a level past them hides all three.
    void ShowOnlyDamageLayer(int level);
    // The anim from its first frame, looping, its first frame's records
    // applied at once and its origin on its "center" marker.
    void RestartAnim();
    // The armoured kinds' rise to a new damage stage: when the level is
    // above the stage shown, the stage becomes the level, the vehicle
    // wobbles for 0.4 s, a small explosion is queued, three debris pieces
    // fly off and the label "damage<stage>" loops. Nothing otherwise.
    void RaiseDamageStage(int& shownStage, int level);
    // The anim's "tip" in the vehicle's own frame (scaled, mirrored and
    // turned as the vehicle is drawn, about the anim's origin); (0, 0)
    // without one. Shots leave from its world position plus this offset.
    Vec2 TipOffset();
    // The point, given in the space of the anim object of the name (the
    // first one in the current frame; with named, only among objects that
    // carry an instance name), in the vehicle's own frame: about the anim's
    // origin, scaled, mirrored and turned by its heading (mAngle, without
    // the wobble). Answers whether the object was found; without it the
    // object's transform is taken as the identity. Without an anim: false
    // and (0, 0).
    bool AnimObjectOffset(const std::string& name, bool named, const Vec2& point, Vec2* out);
    // The same offset turned by the heading member, or by GetAngle when
    // asked; false, with the output untouched, without a "tip".
    bool FindTipOffset(Vec2* out, bool useAngleOperation);
    // The heavy kinds' death: the "explode" label and a star of chunks,
    // frozen on the labels "chunk0", "chunk1", ... of the anim, flying off
    // from their markers "chunk<n>marker"; the first few trail smoke.
    void BurstIntoChunks(const ChunkBurst& burst);

    // Radians per update the heading turns toward the target.
    float mTurnSpeed;
    // Seconds the vehicle still wobbles, and the wobble of this update.
    float mHitWobbleTimer = 0;
    float mHitWobbleAngle = 0;
    // Seconds between bubbles under water, and to the next one.
    float mBubbleInterval;
    float mBubbleTimer;
    // Where bubbles appear, in the vehicle's own frame, and their size.
    Vec2 mBubbleOffset;
    float mBubbleScale;
    // Turning toward the target, facing the player when added, the speed-up
    // and the facing after a wrap.
    bool mTurnToTarget = true;

protected:
    // The view's left edge: the camera's x less half the board's width,
    // never below 0. Needs a board.
    float ViewLeft() const;

private:
    // Steps of Update.
    void UpdateWobble();
    void UpdateBubbles();
    // The heading toward the board's player, 0 without one. Needs a board.
    float AngleToBoardPlayer();
};

// Shows the anim object "damage<level>" of "damage0" to "damage2" and hides
// the others: a level past them hides all three. Nothing without an anim.
void ShowOnlyDamageLayer(AnimLib::Anim* anim, int level);

} // namespace AppLib
