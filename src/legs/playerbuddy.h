#pragma once

#include "src/playerobject.h"

#include <string>
#include <vector>

namespace AnimLib {
class Anim;
}

namespace AppLib {

// The base of every buddy: a small allied creature that swims beside the
// head (attached: the head is its owner and puts it on the board), or that
// is itself the board's player object in a buddy minigame. It has one
// attack; after it the buddy sleeps for its attack cooldown and wakes with
// a ring of sparkles and a sound.
//
// The base holds the members, the placement near the owner, the target
// speed, the recharge effect, the messages ("wakeup" and "recharge"), the
// hit rule of a sleeping buddy and the debug text. The rules every kind
// follows are written here once as plain operations that the kinds call
// from their overrides:
// - the standard overrides: JoinBoardNearOwner (AddedToBoard),
//   LoadKindParms (LoadParms), AnswerCommand (DoCommand), ShockOnce
//   (Shock), DrawSleepMarker (after DrawAt), CanDamageOnce and DamageOnce
//   (CanDamage and DoDamage with the kind's hit list),
//   SetTargetSpeedUnlessAttacking (SetTargetSpeed) and
//   IsShockableUnlessAttacking (IsShockable);
// - the tick, in order: IsCountingDown, SinkOrRiseWhileDead, RunCooldown,
//   then FollowAndDrift;
// - the attack frame (StartAttack), the end of a one-shot anim
//   (FallAsleep, ResumeSwimming) and the minigame hit frame
//   (IsHitByMinigame, TakeMinigameHit).
// A kind's own hit list is emptied by the kind when RunCooldown answers
// that the buddy woke.
//
// Everything runs inside the board's game step; per-step values are per
// tick, timers are seconds.
class PlayerBuddy : public PlayerObject {
public:
    // Values of mState.
    enum State {
        STATE_AWAKE = 0,
        STATE_RECHARGING = 1,
        STATE_ATTACKING = 2,
        STATE_DEAD = 1002,
    };

    PlayerBuddy();
    ~PlayerBuddy() override;

    // ---------------------------------------------------------------------
    // Overrides of GameObject.

    // The base object's debug drawing, then "COOLDOWN: %.2f" in white
    // ("FONT_MAIN") 40 right of the buddy.
    void DrawDebug(IGraphicsDevice* device) override;
    // A damaging hit on a sleeping buddy wakes it at the next tick (cooldown
    // 0.001 s); then the player object's hit rule.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // Stores the owner, then places the buddy near it.
    void SetOwner(GameObject* owner) override;
    // "Price", "Shot speed", "Shot damage", "Shot life", "Melee damage"
    // and "Melee rate" of the information group, then the object's own.
    void LoadParms() override;
    // "wakeup" and "recharge": a sleeping buddy with cooldown left wakes at
    // the next tick; answered "ok" in every state. Anything else: "".
    std::string DoCommand(const std::string& command) override;
    // Only a buddy without an owner is ever killed (hit points below 1).
    bool IsKilled() override;

    // ---------------------------------------------------------------------
    // Overrides of PlayerObject.

    PlayerBuddy* AsPlayerBuddy() override;

    // ---------------------------------------------------------------------
    // Own virtual operations, in their fixed order.

    // Home: at the owner's x (its own without an owner); 125 above the
    // owner (times the screen scale) in its "bubble" on a dry board, else
    // 75 below; wandering range 125 on a board, 50 off one. Then a new
    // target speed, standing still.
    virtual void PlaceNearOwner();
    // While attached: "Speed" plus up to "Speed variation", 0 while
    // shocked, negative while heading left.
    virtual void PickTargetSpeed();
    // The owner's "recharge" when no buddy answered it: nothing here.
    virtual void Recharge();
    // Seconds until the buddy wakes.
    virtual float GetCooldown();
    virtual void SetCooldown(float seconds);
    // The wake-up ring of 25 sparkles and "sounds/buddy_recharge". Nothing
    // on a board whose level is finished; off any board the sound alone.
    virtual void PlayRechargeEffect();
    virtual void SetSleepSpeedScale(float scale);
    // Stores the swim and sleep anims' speed factor; while the buddy has no
    // direction it applies to the current anim at once.
    virtual void SetAnimSpeed(float speed);
    // The buddy's icon for menus and minigames: none here.
    virtual ImageRef GetIconImage();

    // ---------------------------------------------------------------------
    // Members, in their fixed order.

    // Seconds the buddy sleeps after an attack ("Attack cooldown").
    float mAttackCooldown = 30.0f;
    float mShotSpeed = 0;
    float mShotLife = 0;
    int mShotDamage = 0;
    // A turn anim plays at mAnimSpeed times this.
    float mTurnAnimSpeedScale = 1.0f;
    // Factor on the target speed and the drift while asleep.
    float mSleepSpeedScale = 0.1f;
    // Speed factor of the swim and sleep anims.
    float mAnimSpeed = 1.0f;
    // Direction of the current anim: SWIM_LEFT, SWIM_RIGHT or 0 for none.
    int mSwimDir = SWIM_RIGHT;
    // How far left or right of its owner the buddy wanders.
    float mHomeRange = 0;
    float mHomeY = 0;
    // Strayed too far on a dry board: swimming back to the owner.
    bool mReturning = false;
    // Vertical drift, pixels per tick, and the drift it moves toward.
    float mDriftSpeed = 0;
    float mDriftTarget = 0;
    // Target speeds are positive while true.
    bool mHeadingRight = true;
    // Vertical speed of a dead buddy, pixels per tick (down is positive).
    float mFallSpeed = 0;
    // Drawn over a sleeping buddy; each kind loads and releases it.
    AnimLib::Anim* mSleepMarkerAnim = nullptr;
    // 1.0 awake, mSleepSpeedScale asleep.
    float mSpeedScale = 1.0f;
    // A head-shake anim is playing.
    bool mShaking = false;
    // Seconds until the next wander decision; the first tick draws one.
    float mWanderTimer = 0;
    float mCooldown = 0;
    int mState = STATE_AWAKE;

    // Values of mSwimDir.
    static constexpr int SWIM_LEFT = 1;
    static constexpr int SWIM_RIGHT = 2;

protected:
    // What every kind's constructor starts with: awake, shown at full size
    // in previews, never hurt while attached to the head (a buddy minigame
    // clears that), drawn at the depth with the flags, touching and
    // damaging what the masks name, and kept out of collisions until it
    // joins a board.
    void SetUpKind(int depth, uint32_t flags, uint32_t masks);

    // ---------------------------------------------------------------------
    // The standard overrides of the kinds.

    // The player object's joining, then placed near the owner.
    void JoinBoardNearOwner(BaseGame* board);
    // The base parameters, then "Melee damage" and "Attack cooldown" of the
    // parameter group.
    void LoadKindParms();
    // "attack": the kind's attack, "ok"; "attackready": "no" while shocked,
    // else "ok"; anything else as the base.
    std::string AnswerCommand(const std::string& command);
    // A shock while not shocked stops the buddy for the seconds; one that
    // comes while shocked is ignored, not extended.
    void ShockOnce(float seconds);
    // While asleep, the sleep marker where the main anim has its "zzz"
    // object in the current frame, through the given transform.
    void DrawSleepMarker(IGraphicsDevice* device, const Matrix3* parentTransform);
    // Never an object whose id is in the hit list, else the object's own
    // test.
    bool CanDamageOnce(GameObject* other, int flags, const std::vector<int>& hitList);
    // The other object takes the buddy's damage at the contact point; when
    // its hit points went down, its id enters the hit list.
    void DamageOnce(Contact& contact, std::vector<int>& hitList);
    // Ignored while attacking; asleep and not swimming back to its owner at
    // the sleeping speed; 0 while shocked.
    void SetTargetSpeedUnlessAttacking(float speed);
    // Neither while attacking nor while shocked.
    bool IsShockableUnlessAttacking();

    // ---------------------------------------------------------------------
    // The standard tick, in order.

    // Whether the cooldown counts this tick while the buddy is not asleep:
    // some left and not killed.
    bool IsCountingDown();
    // Dead: standing, first sinking then rising, at most 1 pixel a tick.
    void SinkOrRiseWhileDead();
    // One tick off the cooldown; at 0 the buddy wakes: sparkles and sound,
    // awake, swimming its way at full speed. True when it woke.
    bool RunCooldown();
    // Stops while shocked, the player object's update, the sleep marker's
    // anim, following the owner, drifting and turning.
    void FollowAndDrift();

    // ---------------------------------------------------------------------
    // Attack, end of a one-shot anim, minigame hits.

    // Nothing while shocked. Awake: the cooldown starts, the buddy stops
    // and is attacking; true, and the kind attacks. Asleep and not shaking:
    // it shakes its head once ("shakeleft"/"shakeright"). False otherwise.
    bool StartAttack();
    // The end of an attack: asleep at the sleeping speed, not shaking, not
    // mirrored, not collidable, with a new target speed.
    void FallAsleep();
    // The looping anim of the direction (the sleep label while asleep, else
    // "swimleft"/"swimright") at the anim speed; not shaking.
    void ResumeSwimming(const std::string& sleepLeft, const std::string& sleepRight);
    // Whether a hit reaches the buddy at all: only as its board's player
    // object, not dead, and while the application is not invincible.
    bool IsHitByMinigame();
    // A hit the buddy takes as the minigame's player: the base hit; a
    // damaging one ends a shock (its "jellyshock" effects removed) and
    // starts 2.2 s of immunity; killed, it dies, playing the death label of
    // its direction once.
    void TakeMinigameHit(GameObject* attacker, int damage, float x, float y, const std::string& deathLeft,
        const std::string& deathRight);

    // ---------------------------------------------------------------------
    // The sleep marker every kind draws over itself while asleep.

    // The floating "z" marks, on their first frame with their centre
    // applied; none when the anim is missing.
    void LoadSleepMarker();
    // Gives the marks back to the anim cache.
    void ReleaseSleepMarker();

private:
    // Steps of FollowAndDrift.
    void FollowOwner();
    void SwimBackWhenStrayed(Vec2 ownerPos);
    void DriftAndTurn();
    void DriftTowardTarget(float y);
    void TurnWithSpeed();
    // The buddy's looping anim of the direction, or once for a turn.
    const char* SwimLabel(int direction) const;
};

} // namespace AppLib
