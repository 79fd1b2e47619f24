#pragma once

#include "src/vehicles/spawnersubspawn.h"

namespace AppLib {

// The small robot that the robot creature boss's spawner legs launch,
// registered as "RoboKrelSpawn": a spawner sub's spawn in every way (its
// anim, hit points and homing), but for its parameter and information
// group, "robokrelspawn", which gives it its own values, name and
// description.
class RoboKrelSpawn : public SpawnerSubSpawn { };

} // namespace AppLib
