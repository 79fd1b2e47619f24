#pragma once

#include "src/vehicles/shootersub.h"

namespace AppLib {

// The drone's spinning, glowing shot, registered as "DroneShot": the
// shooter sub's shot without its embers and pulse, and a limb does not
// knock it away. It never meets another shot; a contact plays "explode"
// once, after which it goes, and a second contact does nothing.
class DroneShot : public ShooterSubShot {
public:
    // The projectile update, then the spin.
    void Update() override;
    // The shot dies against the object, where it is.
    void OnCollide(Contact& contact) override;
};

} // namespace AppLib
