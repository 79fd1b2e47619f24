#pragma once

#include "src/legs/krelleg.h"

namespace AppLib {

// The shell limb, registered as "TurtleLeg": it deals no damage and meets
// only enemy shots (type bit FLAG_ENEMY_SHOT), which it stops. Each block
// plays its "hit" label once, plays "SOUND_BLOCKED" and counts toward the
// store statistic "stat_medal_turtleblocks" and the medal counter
// "medal_turtleblocks"; the shot ends by its own collision response. A
// shocked turtle leg stops nothing. Grounding only stops its own damage,
// not its blocking.
class TurtleLeg : public Krelleg {
public:
    // Colliding with and damaging enemy shots only; no melee damage,
    // "Melee rate" 0.15, "Attack Rate" 0.
    TurtleLeg();

    // "idle" again, looping, after "hit" (or any label played once).
    void AnimDone(AnimLib::Anim* anim) override;
    // "images/krel/legs/tentacle_turtle.m5k" looping "idle"; stamp frame 0
    // at (0, 0); then the limb's own loading.
    void Load() override;
    // A block when the attacker is a shot (a projectile or an enemy shot);
    // nothing otherwise. The leg itself loses nothing.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // Each of these is false while shocked, else the rule it is named
    // after: the object's (CanCollide, CanCollideWith), the limb's
    // (CanDamage), and for CanBeHitBy exactly an attacker with
    // FLAG_ENEMY_SHOT.
    bool CanCollide(bool ignoreType) override;
    bool CanCollideWith(GameObject* other, int flags) override;
    bool CanDamage(GameObject* other, int flags) override;
    bool CanBeHitBy(GameObject* attacker) override;
};

// What the shell limbs share. A shell limb meets objects only while not
// shocked and collidable (its collision type, unless ignored, and its
// being alive as for any object).
bool ShellCanCollide(GameObject& limb, bool ignoreType);
// A blocked shot counts toward "stat_medal_turtleblocks" and
// "medal_turtleblocks", and the limb plays "SOUND_BLOCKED" at a pitch of
// -4 to 4 semitones.
void CountShellBlock(GameObject& limb);

} // namespace AppLib
