/*
 * Moves the shot as a projectile and then spins it; any contact makes it die against the other
 * object.
 */
#include "src/vehicles/droneshot.h"

#include "src/contact.h"
#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(DroneShot);

void DroneShot::Update()
{
    Projectile::Update();
    UpdateSpin();
}

void DroneShot::OnCollide(Contact& contact)
{
    Die(contact.other);
}

} // namespace AppLib
