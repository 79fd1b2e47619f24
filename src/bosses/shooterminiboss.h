#pragma once

#include "src/bosses/boss.h"
#include "src/bosses/enemycallin.h"

#include <string>

namespace AppLib {

// The shooter mini-boss, registered as "ShooterMiniBoss": a large armoured
// submarine that waits hidden until the level's last wave is down to
// itself, announces itself, sinks into view while the player's head keeps
// still, then circles the head (the orbit of the boss base) firing aimed
// shots and, once damaged, releasing small spawns. Each third of its hit
// points lost makes it faster and quicker to fire; in the "hard" game it
// also calls submarines in. Killed, it sinks amid explosions and ends in
// the boss death blast, after which the level can end.
//
// A wave that names it brings it in its small form (the spawner clears
// FLAG_LARGE): visible at once, half the hit points, one chance drop,
// longer rests, never the boss on the heads-up display, and three blasts
// at its death. The large form leaves Waiting only on an underwater
// board's last wave.
//
// Timers are seconds counted down by the game step; distances are board
// pixels.
class ShooterMiniBoss : public Boss {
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
    // fighting the limbs and shots (6) at depth 32, loot weight 65,
    // "ShooterSubShot" shots, a speed of 4.4 to 5.2 with half the
    // vehicle's acceleration, freezes and shocks wearing off ten times
    // faster, closing in no nearer than 210 x the screen scale.
    ShooterMiniBoss();
    ~ShooterMiniBoss() override;

    // The end of "shoot": "swim" again at normal speed. Other ends go to
    // the boss.
    void AnimDone(AnimLib::Anim* anim) override;
    // "fire" fires a shot or releases spawns, then rests; other events go
    // to the boss ("explode" runs the death blast).
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // Its anim, with the spawns' art cached and "damage0" shown, then the
    // boss's load.
    void Load() override;
    // Starts just above the middle of the view, orbiting either way, its
    // first pause 5 to 10 s away, swimming; a large one hidden with 3, 1 or
    // 5 gold coins (60, 20 and 20 in a hundred), a small one with half its
    // hit points and one chance drop. Not collidable until it descends
    // within reach.
    void AddedToBoard(BaseGame* board) override;
    // The state machine; see the states.
    void Update() override;
    // The object's debug view, its tip as a white square and the tip's
    // position and distance to the player above it.
    void DrawDebug(IGraphicsDevice* device) override;
    // Nothing while it sinks, explodes or is done; blocked with a sound
    // while invulnerable; otherwise the boss's hit, and a new damage stage
    // (faster, four explosions) or the hit sound.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // Its anim at the current frame, the collision outline unmirrored.
    void FinishAddedToBoard() override;
    // A shock ends invulnerability (the anim plays twice as fast), then
    // stops it as any object.
    void Shock(float seconds, GameObject* source) override;
    // Before it sinks: swims on at normal anim speed, a new speed and a
    // random direction round the head.
    void ShockEnded() override;
    // Freezes as any object (the boss base never freezes).
    void Freeze(float seconds) override;
    // Large: eight explosions, the board's ordinary enemies gone, and it
    // sinks. Small: debris and three blasts round it; the kill delay
    // removes it.
    void Die(GameObject* killer) override;
    // Done and hidden, then the boss's blast.
    void DeathBlast() override;
    int GetDamageLevel() override;
    // 5, the mini-bosses' page of the compendium.
    int GetCompendiumCategory() override;
    // Eight bubbles from its stern, drifting backwards.
    void EmitBubble() override;

    // The fight's step while not shocked: the pause and turn-about, the
    // attack steps (twice a step in the burst window) and, in the "hard"
    // game from the first damage stage on, the submarine call-in.
    void UpdateAttack();
    // Counts the attack delay down; once it has run out and no volley is
    // on, 10 of every 12 steps start a volley ("shoot") and 2 rest.
    void AttackStep();
    // The next attack delay: 2.7 to 5.3 s, shorter at the damage stages,
    // twice as long for a small one.
    void Rest();
    // The base speed, faster at the damage stages, plus a random part of
    // the speed variation.
    void PickTargetSpeed();
    // Heading right, unmirrored.
    void FaceForward();

    // The last damage stage reached, 0 to 2.
    int mDamageStage = 0;
    // Time to the next pause of its orbit.
    float mPauseTimer = 0;
    // Time before the next volley may start.
    float mAttackDelay = 0;
    // Slowing to a stop before reversing the orbit.
    bool mPausing = false;
    int mState = STATE_WAITING;
    // The burst timer's reload, and the burst timer: the Holding delay,
    // later the time to the next burst window.
    float mBurstInterval = 0;
    float mBurstTimer = 0;
    // Descending ends this near the head.
    float mApproachRadius = 0;
    // The head's position as last recorded while descending.
    Vec2 mLastPlayerPos;
    float mWarningDelay = 0;
    // Downward movement per step while sinking.
    float mSinkSpeed = 0;
    // A "shoot" anim runs and has not fired yet.
    bool mShooting = false;
    // Attack steps taken in the current cycle of 12.
    int mVolleyCount = 0;
    // The acceleration it joined with; the damage stages scale it.
    float mBaseAcceleration = 0;
    // The "hard" game's submarines: a "heavysub" one time in three, else a
    // "sub", every 1 to 3.3 s.
    EnemyCallIn mSubCallIn;

private:
    // The states' work.
    void UpdateWaiting();
    void UpdateWarning();
    void UpdateHolding();
    void UpdateDescending();
    void UpdateSinking();
    // Steps of Descending: the sinking while the head keeps still, and
    // the start of the fight.
    void SinkWhileHeadStill();
    void StartFighting();
    // The volley's two kinds.
    void FireAimedShot();
    void ReleaseSpawns(int count);
    // A spawn of the class on the board at the tip with the heading, at
    // the boss's depth, its type the boss's info group; nothing when the
    // factory cannot make the class. A swarm builds swarmMembers members.
    void AddSpawn(const std::string& className, Vec2 tip, float heading, int swarmMembers = 0);
    // The two deaths.
    void StartSinking();
    void BlastApart(GameObject* killer);
    // The board's player head, or null.
    GameObject* Player();
    bool IsLargeForm() const;
};

} // namespace AppLib
