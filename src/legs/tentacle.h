#pragma once

#include "src/legs/krelleg.h"

namespace AppLib {

// The plain limb, registered as "Tentacle": it strikes everything it
// touches in a step (FLAG_ALL_CONTACTS) with its melee damage (default 10)
// and fires nothing. Its anim loops "idle" whether it may attack or not,
// at its own frame rate ("Attack Rate" never changes it). A hit that lowers
// the other object's hit points makes the anim race: speed factor 2.5 held
// for 0.5 s, then down by 0.25 an update to 1.0.
class Tentacle : public Krelleg {
public:
    Tentacle();

    // "images/krel/legs/tentacle_regular.m5k" looping "idle" at a random
    // speed factor in [0.5, 1.15]; stamp frame 0 at (25, 0); then the limb's
    // own loading.
    void Load() override;
    // The limb's update, then the boost's hold and decay; while boosted the
    // anim's speed factor follows the boost.
    void Update() override;
    // The hit as any object deals it; the boost when the other object's hit
    // points went down.
    void DoDamage(Contact& contact) override;
    // Nothing: the tentacle keeps its anim's frame rate.
    void SyncAttackAnimRate() override;

    // Speed factor of the anim after a damaging hit; 1.0 when calm.
    float mAnimBoost = 1.0f;
    // Seconds the boost holds before it decays.
    float mAnimBoostHold = 0;
};

} // namespace AppLib
