#include "src/bosses/bluemissile.h"

#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(BlueMissile);

void BlueMissile::Load()
{
    EnemyVehicle::SetAnimByName("images/bosses/whitehouse/mechforce_missile_blue.m5k");
}

void BlueMissile::CreateTarget()
{
    CreateTargetOfClass("BlueMissileTarget");
}

} // namespace AppLib
