#pragma once

#include "src/bosses/boss.h"

#include <string>

namespace AppLib {

// The base of the ocean mini-bosses (the shooter and the spawner): a large
// armoured submarine that waits hidden above the view until the level's
// last wave is down to one member, announces itself, sinks into view while
// the player's head keeps still, then circles the head (the orbit of the
// boss base), pausing and turning about now and then. Its attack steps run
// twice a step in a burst window at the start of every spawn cycle. Killed,
// it sinks amid explosions and ends in the boss death blast, after which
// the level can end.
//
// A subclass gives its attack step (AttackStep) and what its "shoot"
// anim's "fire" event makes (AnimEvent); it may add to the fight step
// (UpdateAttack) and react to its damage stages (EnterDamageStage).
//
// Its anim provides "swim" (looping), "shoot" (played once, with "fire"),
// the damage layers "damage0" to "damage2" and the placement "tip" from
// which its spawns leave. Timers are seconds counted down by the game
// step; distances are board pixels. Not registered. Main thread only.
class OceanMiniBoss : public Boss {
public:
    // Values of mState, in the order the fight goes through them.
    enum State {
        STATE_WAITING = 0,
        STATE_WARNING = 1,
        STATE_HOLDING = 2,
        STATE_DESCENDING = 3,
        STATE_FIGHTING = 4,
        STATE_SINKING = 5,
        STATE_EXPLODING = 6,
        STATE_DONE = 7,
    };

    // 3500 hit points, large, shockable, never eaten, one contact per step,
    // fighting the limbs and shots (6) at depth 32, loot weight 65, a speed
    // of 4.4 to 5.2 with half the vehicle's acceleration, freezes and
    // shocks wearing off ten times faster, closing in no nearer than 210 x
    // the screen scale. Its anim is animFile, whose pictures lie in
    // imageFolder.
    OceanMiniBoss(std::string imageFolder, std::string animFile);
    ~OceanMiniBoss() override;

    // The end of "shoot": "swim" again at normal speed. Other ends go to
    // the boss.
    void AnimDone(AnimLib::Anim* anim) override;
    // Its anim, with the spawns' art cached and "damage0" shown, then the
    // boss's load.
    void Load() override;
    // Starts just above the middle of the view, hidden and not collidable,
    // orbiting either way, its first pause 5 to 10 s away, its spawn cycle
    // 50 s, swimming, with 3, 1 or 5 gold coins (60, 20 and 20 in a
    // hundred).
    void AddedToBoard(BaseGame* board) override;
    // The state machine; see the states.
    void Update() override;
    // The object's debug view, its tip as a white square and the tip's
    // position and distance to the player above it.
    void DrawDebug(IGraphicsDevice* device) override;
    // Nothing while it sinks, explodes or is done; blocked with a sound
    // while invulnerable; otherwise the boss's hit, and a new damage stage
    // (four explosions) or the hit sound.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // Its anim at the current frame, the collision outline unmirrored.
    void FinishAddedToBoard() override;
    // A shock ends invulnerability (the anim plays twice as fast), then
    // stops it as any object.
    void Shock(float seconds, GameObject* source) override;
    // Before it sinks: swims on at normal anim speed, a new speed and a
    // random direction round the head; a "shoot" it cuts short is re-armed
    // (RearmCutShortShot).
    void ShockEnded() override;
    // Freezes as any object (the boss base never freezes).
    void Freeze(float seconds) override;
    // Eight explosions, the board's ordinary enemies gone, and it sinks.
    void Die(GameObject* killer) override;
    // Done and hidden, then the boss's blast.
    void DeathBlast() override;
    int GetDamageLevel() override;
    // 5, the mini-bosses' page of the compendium.
    int GetCompendiumCategory() override;
    // Eight bubbles from its stern, drifting backwards.
    void EmitBubble() override;

    // The fight's step while not shocked: the pause and turn-about, or the
    // spawn cycle (an extra attack step on every step of its burst window
    // after the first), the turn timer and the attack step.
    virtual void UpdateAttack();
    // One attack step of the fight: counting down to the next "shoot".
    virtual void AttackStep() = 0;
    // A shock's end replaced a "shoot" that may not have reached its
    // "fire": if it had not, the next shot is armed as if it had fired, so
    // that the boss shoots again.
    virtual void RearmCutShortShot() = 0;
    // The orbit's speed after a shock: the base speed plus a random part
    // of the speed variation.
    virtual void PickTargetSpeed();

    // The last damage stage reached, 0 to 2.
    int mDamageStage = 0;
    // Time to the next pause of its orbit.
    float mPauseTimer = 0;
    // Time before the next "shoot" may start.
    float mAttackDelay = 0;
    // Slowing to a stop before reversing the orbit.
    bool mPausing = false;
    int mState = STATE_WAITING;
    // The spawn cycle's length, and its clock: the Holding delay, later
    // the time to the next burst window; while sinking, the time to the
    // next explosion.
    float mBurstInterval = 0;
    float mBurstTimer = 0;
    // Descending ends this near the head.
    float mApproachRadius = 0;
    // The head's position as last recorded while descending.
    Vec2 mLastPlayerPos;
    float mWarningDelay = 0;
    // Downward movement per step while sinking.
    float mSinkSpeed = 0;
    // The acceleration it joined with.
    float mBaseAcceleration = 0;
    // Sinking, the time between its explosions is random in this range.
    float mSinkBlastGapMin = 0;
    float mSinkBlastGapMax = 0;
    // A hit of 0 damage that reaches no new damage stage plays no sound.
    bool mSilentZeroHits = false;

protected:
    // Waiting: once the board is on its last wave with nothing left to
    // spawn and at most one wave member alive, the level's boss (no longer
    // a wave member) starts its warning.
    virtual void UpdateWaiting();
    // The spawn cycle's clock is above 0: a step between bursts. Nothing
    // in the base.
    virtual void CruiseBetweenBursts();
    // The pause has ended and the orbit turns about: the base picks a new
    // target speed.
    virtual void ResumeOrbit();
    // A hit took it to a new damage stage (1 or 2). Nothing in the base.
    virtual void EnterDamageStage(int stage);
    // The eight explosions, the board's enemies gone, the sink speed.
    void StartSinking();
    // A spawn of the class on the board at the tip with the heading, at
    // the boss's depth, its type the boss's info group; nothing when the
    // factory cannot make the class. A swarm builds swarmMembers members.
    void AddSpawn(const std::string& className, Vec2 tip, float heading, int swarmMembers = 0);
    // The board's player head, or null.
    GameObject* Player();
    bool IsLargeForm() const;

private:
    // The states' work.
    void UpdateWarning();
    void UpdateHolding();
    void UpdateDescending();
    // Sinking: explosions one after the other until it lies deep enough,
    // then the overlay. False on the step the overlay starts.
    bool UpdateSinking();
    // Steps of Descending: the sinking while the head keeps still, and
    // the start of the fight.
    void SinkWhileHeadStill();
    void StartFighting();
    // Heading right, unmirrored.
    void FaceForward();

    std::string mImageFolder;
    std::string mAnimFile;
};

} // namespace AppLib
