#pragma once

#include "src/legs/krelleg.h"

namespace AppLib {

// The venom spitters, each registered under its class name. A snake limb
// never touches anything (no melee); on each "fire" event of its anim it
// hisses and fires one "Poison" (speed 6, damage 20, life 0.4 s) from its
// tip. The kinds differ in their anim, their "Attack Rate" (the length of
// one attack cycle) and their stamp offset.
//
// SnakeLeg is also the base of other limbs' venom spitters; it adds no
// virtual operations of its own.
class SnakeLeg : public Krelleg {
public:
    // Shot "Poison", speed 6, damage 20, life 0.4 s, "Attack Rate" 0.2,
    // not collidable, "Roll scale factor" 0.6.
    SnakeLeg();

    // "images/krel/legs/snake_shoot.m5k"; stamp frame 0 at (15, 0); then
    // the limb's own loading.
    void Load() override;
    // One of "SOUND_VENOM", "SOUND_VENOM2" to "SOUND_VENOM4" at a pitch
    // offset in [-1, 5] semitones, then the limb's shot.
    GameObject* Fire() override;

protected:
    // The kind's anim and stamp placement, then the limb's own loading.
    void LoadKind(const char* animFile, int stampFrame, Vec2 stampOffset);
};

// "Attack Rate" 0.4, "Roll scale head" 0.75.
class CobraLeg : public SnakeLeg {
public:
    // Also the stamp frame 0 at (25, 0).
    CobraLeg();
    // "images/krel/legs/cobra_shoot.m5k".
    void Load() override;
};

// "Attack Rate" 0.25.
class KingCobraLeg : public SnakeLeg {
public:
    KingCobraLeg();
    // "images/krel/legs/king cobra_shoot.m5k"; stamp frame 0 at (30, 5).
    void Load() override;
};

// "Attack Rate" 0.15.
class SuperSnake : public SnakeLeg {
public:
    SuperSnake();
    // "images/krel/legs/supersnake.m5k"; stamp frame 0 at (30, 25).
    void Load() override;
};

} // namespace AppLib
