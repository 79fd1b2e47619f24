/*
 * Registers the tentacle leg and gives it its looping "idle" anim.
 */
#include "src/bosses/robotentacle.h"

#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(RoboTentacle);

void RoboTentacle::Load()
{
    SetAnimByName("images/bosses/krelboss/robotentacle.m5k");
    PlayAnim("idle", true);
}

} // namespace AppLib
