#pragma once

#include "src/bosses/enemycallin.h"
#include "src/bosses/oceanminiboss.h"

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
class ShooterMiniBoss : public OceanMiniBoss {
public:
    // The ocean mini-boss firing "ShooterSubShot" shots.
    ShooterMiniBoss();
    ~ShooterMiniBoss() override;

    // "fire" fires a shot or releases spawns, then rests; other events go
    // to the boss ("explode" runs the death blast).
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // The ocean mini-boss's joining; a small one shows at once with half
    // its hit points and one chance drop.
    void AddedToBoard(BaseGame* board) override;
    // Large: the ocean mini-boss's sinking. Small: debris and three blasts
    // round it; the kill delay removes it.
    void Die(GameObject* killer) override;

    // The ocean mini-boss's fight step and, in the "hard" game from the
    // first damage stage on, the submarine call-in.
    void UpdateAttack() override;
    // Counts the attack delay down; once it has run out and no volley is
    // on, 10 of every 12 steps start a volley ("shoot") and 2 rest.
    void AttackStep() override;
    // A volley that had not fired yet is over: the boss rests, then fires
    // again.
    void RearmCutShortShot() override;
    // The next attack delay: 2.7 to 5.3 s, shorter at the damage stages,
    // twice as long for a small one.
    void Rest();
    // The base speed, faster at the damage stages, plus a random part of
    // the speed variation.
    void PickTargetSpeed() override;

    // A "shoot" anim runs and has not fired yet.
    bool mShooting = false;
    // Attack steps taken in the current cycle of 12.
    int mVolleyCount = 0;
    // The "hard" game's submarines: a "heavysub" one time in three, else a
    // "sub", every 1 to 3.3 s.
    EnemyCallIn mSubCallIn;

protected:
    // A small one shows at once and comes on; either waits for the last
    // wave as the ocean mini-boss does.
    void UpdateWaiting() override;
    // Faster at each damage stage.
    void EnterDamageStage(int stage) override;

private:
    // The volley's two kinds.
    void FireAimedShot();
    void ReleaseSpawns(int count);
    void BlastApart(GameObject* killer);
};

} // namespace AppLib
