#pragma once

#include "src/legs/krelleg.h"
#include "src/projectile.h"

namespace AppLib {

// The porcupine limb, registered as "PorcupineLeg": it never touches
// anything (no melee) and answers each "fire" event of its anim with a fan
// of three quills from its tip, at -15, 0 and +15 degrees from its world
// angle. The quills belong to no one.
class PorcupineLeg : public Krelleg {
public:
    // Shot "Quill", speed 9, damage 20, life 0.75 s; not collidable.
    PorcupineLeg();

    // "images/krel/legs/tentacle_porcupine_shoot.m5k"; stamp frame 0 at
    // (20, 20); the limb's own loading; then the quill's anim is cached by
    // one quill made and deleted.
    void Load() override;
    // "SOUND_QUILL1" or "SOUND_QUILL2" at a pitch offset in [-4, 4]
    // semitones, then three quills added to the board. Answers null, the
    // three being no one shot.
    GameObject* Fire() override;
    // 3: the item tables count every quill of an attack.
    int GetShotsPerAttack() override;
};

// The porcupine's quill, registered as "Quill": a player shot (flags
// exactly FLAG_PLAYER_SHOT) that hits enemies, flies at 9 slowing by the
// object acceleration (its target speed is 0), lives 0.75 s and dies in
// the update it leaves the view.
class Quill : public Projectile {
public:
    // Speed 9, damage 20, lifetime 0.75 s; colliding with and damaging
    // enemies only; no collision polygon.
    Quill();

    // "images/krel/legs/quill.m5k".
    void Load() override;
    // The shot's update; then, off the view, dead.
    void Update() override;
};

} // namespace AppLib
