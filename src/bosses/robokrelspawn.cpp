/*
 * Registers the spawner legs' small robot with the object factory.
 */
#include "src/bosses/robokrelspawn.h"

#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(RoboKrelSpawn);

} // namespace AppLib
