#pragma once

#include "src/bosses/enemycallin.h"
#include "src/krelhead.h"

#include <string>
#include <vector>

namespace AppLib {

// The robot creature boss, registered as "RoboKrelBoss": a mechanical copy
// of the player's head that closes an ocean level. It wears a ring of robot
// legs (RoboKrelleg) in place of limbs; nothing steers it from the input.
//
// Its life: hidden above the view until the level's last wave is spent
// (Waiting), it announces itself and sinks in while the player keeps still
// (Descending), then circles the player (Fighting) with its body spinning.
// Each third of its hit points lost starts a phase change: it roars, pulls
// its legs in, grows a new set (Roaring, Retracting, Regrowing). In its
// last phase it wears chainsaws and charges from off screen (TurningAway,
// Lurking, Charging). Killed, it sinks amid explosions (Falling), its
// overlay plays (Exploding) and the overlay's "explode" runs its death
// blast, which pays the loot and releases the level (Dead).
//
// The player's duties of the head stay with the board's player: the boss
// keeps its own hit points and maximum and writes no profile value.
//
// Its body's drawn rotation is the spin angle (GetAngle), while it moves
// along its heading mAngle. Timers are seconds counted down by the game
// step; distances are board pixels. Main thread only.
class RoboKrelBoss : public Krelhead {
public:
    // Values of mState; the fight compares them by range.
    enum State {
        Waiting = 0,
        Descending = 1,
        Fighting = 2,
        Roaring = 3,
        Retracting = 4,
        Regrowing = 5,
        TurningAway = 6,
        Lurking = 7,
        Charging = 8,
        Falling = 9,
        Exploding = 10,
        Dead = 11,
    };

    // 3000 hit points, large, shockable, never eaten, fighting the limbs
    // and player shots (6), contact damage 20, half the head's
    // acceleration, no speed variation; the boss art folder is loaded.
    RoboKrelBoss();
    // Clears the legs, deletes an overlay it still holds and releases its
    // sounds (the shared chainsaw sound once the last robot goes).
    ~RoboKrelBoss() override;

    // The overlay's end (robokrelbossdeath.cpp): overlay and boss set dead.
    // The end of any other anim (robokrelbosslegs.cpp): a roar leads to
    // Retracting, and the body idles again.
    void AnimDone(AnimLib::Anim* anim) override;
    // "explode", from the body's anim or the overlay's: the death blast.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // The body's anim, the sounds, one leg of each kind made and kept to
    // load their art, the object's load, the ring's centre, and a new
    // overlay that reports to the boss. A leg kind that cannot be made
    // shows a message and ends the load there.
    void Load() override;
    // Joins as a head, then: loot (3, 1 or 5 gold coins), speed, two
    // tentacles, just above the top of the board, Waiting; invisible and
    // not collidable until its entrance.
    void AddedToBoard(BaseGame* board) override;
    // The slime trail and a still-held overlay are set dead.
    void RemovedFromBoard(BaseGame* board) override;
    // The state machine; see State.
    void Update() override;
    // Ignored while charging and from Falling on; blocked with a sound
    // while invulnerable; a ram by the player's head costs at least 20;
    // a rise of the damage level starts a phase change; 0 hit points Die.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // Its anim at the current frame, the collision outline unmirrored.
    void FinishAddedToBoard() override;
    // The spin angle: the drawn body and its legs turn with it.
    float GetAngle() override;
    // Freezes as any object.
    void Freeze(float seconds) override;
    // Pushes from other objects do nothing.
    void Push(float dx, float dy, bool add) override;
    // Starts the death sequence; the boss stays on the board.
    void Die(GameObject* killer) override;
    void DeathBlast() override;
    // The three-stage level over its maximum.
    int GetDamageLevel() override;
    // 5, the mini-bosses' page of the compendium.
    int GetCompendiumCategory() override;
    // True: its death blast pays the loot after the last wave too.
    bool AlwaysDropsLoot() override;
    // The object's hit points only: no profile value is written.
    void SetHitPoints(int hitPoints) override;
    // The head's parameters, then the maximum is the boss's hit points
    // (3000, or its group's "Hit points"), not the player's hearts.
    void LoadParms() override;

    // A leg of the class at the end of the ring; an unknown class shows
    // "Unable to create leg type '<class>'" and adds nothing. Whether a
    // leg was added.
    bool AddLeg(const std::string& className);
    // Every leg at its ring angle at once.
    void ResetLegAngles();
    // The body's spin eases toward its target and turns the spin angle.
    void UpdateSpin();
    // Shows the damage layer of mDamageLevel, hides the others.
    void ShowDamageLayers();
    // The next charge 10 to 20 s away.
    void ResetChargeTimer();

    // The shared "SOUND_CHAINSAW_LOOP" instance: made by Load, played and
    // stopped by the chainsaw legs; null when no robot holds one.
    static SoundInstance* sChainsawSound;

    int mDamageLevel = 0;
    int mState = Waiting;
    float mIntroTimer = 0;
    Vec2 mLastPlayerPos;
    // Added to the angle toward the player to give the heading.
    float mHeadingOffset;
    // Time until the circling direction reverses.
    float mTurnTimer;
    // The distance to the player at the end of the entrance; a charge ends
    // there.
    float mEngageDistance = 0;
    // Beyond it the heading tilts toward the player.
    float mCloseInDistance;
    float mCloseInTimer = 0;
    // Degrees per tick.
    float mSpinSpeed = 1.5f;
    float mTargetSpinSpeed = 1.5f;
    // 0, 1 or 2: the damage level at the last phase change.
    int mPhase = 0;
    // Fighting time before the first leg change.
    float mLegSwapTimer = 10.0f;
    // Radians.
    float mSpinAngle = 0;
    // Horizontal scale of every leg during a leg change.
    float mLegScale = 1.0f;
    // Class names of the legs the next leg change grows.
    std::vector<std::string> mPendingLegs;
    // Pixels per tick while sinking after its death.
    float mFallSpeed = 0;
    // The death overlay; the boss owns it until it joins the board, and
    // the board deletes it once set dead. Null once let go.
    GameObject* mMegasplosion = nullptr;
    // "SOUND_CHAINSAW_IDLE_LOOP", looping in phase 2; owned.
    SoundInstance* mSawIdleSound = nullptr;
    // Phase 2: time to the next charge, and the pause before it.
    float mChargeTimer = 0;
    float mChargeDelay = 0;
    // Beyond this distance from the player it is pulled back.
    float mLeashDistance = 0;
    // The hard game's escorts from phase 1 on: "heavysub" (phase 1) or
    // "megasub" (phase 2) one time in three, else "sub".
    EnemyCallIn mEscorts;

private:
    // The states' steps; those answering false end the tick early.
    bool RunState();
    void UpdateWaiting();
    void Announce();
    void UpdateDescending();
    void EngagePlayer(Vec2 player);
    // The fight (robokrelbossfight.cpp).
    void UpdateFight();
    void KeepNearPlayer();
    void TurnAbout();
    void TiltTowardPlayer(float distance);
    void KnockBack();
    // The leg changes (robokrelbosslegs.cpp).
    void UpdateRoaring();
    void UpdateRetracting();
    void UpdateRegrowing();
    void GrowPendingLegs();
    void ScaleLegs();
    // Phase changes, from TakeHit.
    void StartPhaseChange(int level);
    // The charge (robokrelbosscharge.cpp).
    void UpdateCharge();
    void UpdateTurningAway();
    void UpdateLurking();
    void UpdateCharging();
    void ReappearAcross();
    void FadeSawIdleSound(float change);
    // The death (robokrelbossdeath.cpp).
    bool UpdateFalling();
    void StartOverlay();
    void BlastExplosions();
    void EndOverlay();
    // The overlay is let go: set dead once handed to the board, deleted
    // otherwise.
    void ReleaseMegasplosion();
    // Whether the boss ignores every hit in its state.
    bool IgnoresAllHits() const;
    // The board's player, or null.
    GameObject* Player();
    float DistanceToPlayer();
    std::string ChooseEscort();
    static int sLiveRobots;
};

} // namespace AppLib
