#pragma once

#include "src/gameapp.h"
#include "src/legs/krelleg.h"

namespace AppLib {

// The second shot of a limb that attacks twice (the super chicken's egg,
// the queen bee's bee), run after the limb's own update. While it is
// pending (the timer above 0) the timer runs down by the update interval;
// when it runs out, the shot sound is switched off until the next attack
// and, unless the limb rests on the ground, fire() makes the silent second
// shot. Switching attacks off does not cancel it; only the ground does.
template <typename Fire> void UpdateSecondShot(const Krelleg& limb, float& timer, bool& playShotSound, Fire fire)
{
    if (timer <= 0)
        return;
    timer -= StepSeconds();
    if (timer > 0)
        return;
    playShotSound = false;
    if (!limb.mGrounded)
        fire();
}

} // namespace AppLib
