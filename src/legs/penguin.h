#pragma once

#include "src/legs/poison.h"
#include "src/legs/snake.h"

namespace AppLib {

// The penguin limb, registered as "PenguinLeg": a venom spitter whose shot
// is an "Ice" that freezes what it hits, and whose sound is
// "sounds/penguin_shoot" or "sounds/penguin_shoot2".
class PenguinLeg : public SnakeLeg {
public:
    // Shot "Ice"; "Roll scale head" 0.75.
    PenguinLeg();

    // "images/krel/legs/tentacle_penguin.m5k"; then the limb's own loading.
    void Load() override;
    // One of the two sounds at a pitch offset in [-3, 3] semitones, then
    // the limb's shot (no hiss).
    GameObject* Fire() override;
};

// The penguin's shot, registered as "Ice": a venom shot that trails pale
// blue sparkles instead of venom, leaves no splash, and freezes what it
// hits for 20/3 s before the blow. Objects of type bit 0x8 (buildings) are
// hit without freezing.
class Ice : public Poison {
public:
    // Speed 6, damage 10, lifetime 2/3 s; colliding with and damaging
    // enemies only.
    Ice();

    // "images/krel/legs/penguin_bullet.m5k", looping from frame 0.
    void Load() override;
    // Freeze (unless a building), then the hit.
    void DoDamage(Contact& contact) override;

    void Impact(const float direction[2], bool scatter) override;
    // The pale blue sparkle trail.
    void EmitTrail() override;
    void Burst(const float direction[2], bool scatter) override;
};

} // namespace AppLib
