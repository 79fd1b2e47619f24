#pragma once

#include "src/legs/krelleg.h"
#include "src/projectile.h"

namespace AppLib {

// The bee limb, registered as "BeeLeg": it never touches anything (no
// melee) and answers each "fire" event of its anim with one homing "Bee"
// from its tip (speed 6, damage 20, life 0.4 s) and a buzz.
class BeeLeg : public Krelleg {
public:
    // Shot "Bee", speed 6, damage 20, life 0.4 s, "Attack Rate" 0.4; not
    // collidable.
    BeeLeg();

    // "images/krel/legs/bee_shoot.m5k"; then LoadKind.
    void Load() override;
    // The bee; then, when mPlayShotSound is set, "SOUND_BEE1" or
    // "SOUND_BEE2" at a pitch offset in [-3, 3] semitones.
    GameObject* Fire() override;

    // Buzz with the next Fire.
    bool mPlayShotSound = true;

protected:
    // The kind's anim, then the limb's own loading (the shot preload).
    void LoadKind(const char* animFile);
};

// A bee limb that sends a second, silent bee 0.2 s after each first one,
// registered as "QueenBeeLeg". A limb grounded when the 0.2 s run out sends
// none; a new Fire before then restarts the wait.
class QueenBeeLeg : public BeeLeg {
public:
    // "Attack Rate" 0.25.
    QueenBeeLeg();

    // "images/krel/legs/queen_bee_shoot.m5k".
    void Load() override;
    // The limb's update, then the wait for the second bee.
    void Update() override;
    // Buzzes again, arms the second bee, then BeeLeg's Fire.
    GameObject* Fire() override;
    // 2: the item tables count both bees.
    int GetShotsPerAttack() override;

    // Seconds until the second bee; 0 when none is pending.
    float mSecondShotTimer = 0;
};

// The bee, registered as "Bee": a player shot that, every update, picks
// the nearest enemy within 0.8 pi of its heading and, when it is within
// 0.3 x the board's width, turns 4 degrees toward it (none inside 0.1 rad).
// It leaves once it is beyond the view by its radius.
class Bee : public Projectile {
public:
    // Speed 6, damage 20, lifetime 0.4 s; colliding with and damaging
    // enemies and buildings (0x9).
    Bee();

    // "images/krel/legs/bee_bullet.m5k".
    void Load() override;
    // The shot's update, then (on a board) the homing turn and the view
    // test.
    void Update() override;
    // The anim radius x 0.5.
    float GetRadius() override;
    // Never with an enemy shot; else the object's own test.
    bool CanCollideWith(GameObject* other, int flags) override;

private:
    // The nearest candidate ahead, the first in board order on a tie;
    // null when there is none.
    GameObject* FindTarget();
    bool IsCandidate(GameObject* object);
    void TurnToward(GameObject* target);
    bool IsBeyondView();
};

} // namespace AppLib
