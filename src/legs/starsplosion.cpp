/*
 * Loads the starfish explosion anim through the eggsplosion's LoadKind, with a tuned collision
 * time (default 0.1 s).
 */
#include "src/legs/starsplosion.h"

#include "appframework/tuning.h"
#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(Starsplosion);

void Starsplosion::Load()
{
    LoadKind("images/krel/buddies/starfish_explosion.m5k", GetTuningFloat(0, TUNING_KEY, 0.1f));
}

} // namespace AppLib
