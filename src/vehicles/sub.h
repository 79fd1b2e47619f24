#pragma once

#include "src/enemy.h"

namespace AppLib {

// The basic enemy submarine, registered as "Sub": 20 hit points, 1 contact
// damage, a speed about 0.6, no shot; it travels along its heading and
// shows its damage through the sequences of "images/vehicles/sub.m5k".
//
// The least form, an enemy that moves along its heading, until the enemy
// vehicles are built: then it derives from the vehicle class, which steers
// it towards the player, trails bubbles under water and wraps.
class Sub : public Enemy {
public:
    Sub();

    // Binds its animation, finds the particle and damage sequences and
    // shows the undamaged look.
    void Load() override;
};

} // namespace AppLib
