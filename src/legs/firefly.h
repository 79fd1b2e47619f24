#pragma once

#include "src/legs/poison.h"
#include "src/legs/snake.h"

namespace AppLib {

// The firefly limb, registered as "FireflyLeg": a venom spitter whose shot
// is a glowing "Firefly" and whose sound is "sounds/firefly_shoot".
class FireflyLeg : public SnakeLeg {
public:
    // Shot "Firefly"; "Roll scale head" 0.75.
    FireflyLeg();

    // "images/krel/legs/firefly_shoot.m5k"; then the limb's own loading.
    void Load() override;
    // "sounds/firefly_shoot" at a pitch offset in [-3, 3] semitones, then
    // the limb's shot (no hiss).
    GameObject* Fire() override;
};

// The firefly, registered as "Firefly": a venom shot that trails orange
// sparkles instead of venom and leaves no splash. After each of its
// updates it lights up: every cloaked object that overlaps the circle of
// mLitRadius around it is revealed, untouched. It also hits cloaked
// objects (type bit 0x100 in its masks), revealing each before the blow.
class Firefly : public Poison {
public:
    // The venom shot's defaults; colliding with and damaging enemies and
    // cloaked objects (0x101).
    Firefly();

    // "images/krel/legs/firefly_bullet.m5k", looping from frame 0;
    // mLitRadius from the x of its "tip" marker in the anim's own space.
    void Load() override;
    // The venom shot's update, then (on a board) the reveal.
    void Update() override;
    // Radial, of mLitRadius, while lit; the object's own otherwise.
    int GetCollisionType() override;
    float GetCollisionRadius() override;
    // A cloaked object is revealed (with its sound and the reveal medal),
    // then hit with the firefly's damage.
    void DoDamage(Contact& contact) override;

    void Impact(const float direction[2], bool scatter) override;
    // The orange sparkle trail.
    void EmitTrail() override;
    void Burst(const float direction[2], bool scatter) override;

    // Set only while the reveal tests the board's objects.
    bool mLit = false;
    // The reveal circle's radius, in pixels.
    float mLitRadius = 0;

private:
    void RevealCloakedObjects();
};

} // namespace AppLib
