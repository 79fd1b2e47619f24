#pragma once

#include "src/legs/krelleg.h"

#include <utility>

namespace AppLib {

// The angler limb, registered as "Angler": it carries a glowing lure and
// deals no damage. Its one effect is to reveal cloaked enemies: a cloaked
// object that touches it is decloaked at once, with the decloak sound and
// a count toward "medal_reveals" (nothing while the limb is shocked or
// grounded). Nothing ever hits it. The parts of its anim placed under
// names beginning with "light" are drawn additively, so they glow.
class Angler : public Krelleg {
public:
    // No melee damage; colliding with nothing and "damaging" only cloaked
    // objects (FLAG_CLOAKED), all contacts handled, seeing cloaked objects.
    Angler();

    // A "light..." placement switches to additive drawing until its end;
    // "separator" splits the limb's passes as for every limb.
    void BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;
    void EndNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;
    // "images/krel/legs/tentacle_angler.m5k" looping "idle" at its own pace
    // (0.5 to 1.15); stamp frame 0 and preview scale (0.9, 0.7).
    void Load() override;
    // The anim's width and height, whole numbers.
    std::pair<int, int> GetAnimSize() override;
    // A cloaked object not already fading in is decloaked (sound and
    // reveal counted); no hit points change.
    void DoDamage(Contact& contact) override;
    // Ignores every hit.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // Only a cloaked attacker may reach it (and only to be revealed).
    bool CanBeHitBy(GameObject* attacker) override;
    // The object's own still picture (its offset as set), not the limb's.
    void StampImage(Image* target) override;
};

} // namespace AppLib
