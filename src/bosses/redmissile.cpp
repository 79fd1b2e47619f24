/*
 * Registers the red missile, which only swaps the missile's art.
 */
#include "src/bosses/redmissile.h"

#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(RedMissile);

void RedMissile::Load()
{
    EnemyVehicle::SetAnimByName("images/bosses/whitehouse/mechforce_missile_red.m5k");
}

} // namespace AppLib
