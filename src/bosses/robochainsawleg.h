#pragma once

#include "src/bosses/robokrelleg.h"

namespace AppLib {

// The robot boss's chainsaw, registered as "RoboChainsawLeg": it hurts by
// touch, jolts whatever it touches and runs the shared chainsaw sound
// (RoboKrelBoss::sChainsawSound) for a second from each hit that took hit
// points while the sound was silent. With no shared sound it plays and
// stops nothing.
class RoboChainsawLeg : public RoboKrelleg {
public:
    // Idles with "fire", its attack label.
    RoboChainsawLeg();

    // "images/bosses/krelboss/krelboss_saw.m5k".
    void Load() override;
    // The limb's update; the sound stops once its second has run out.
    void Update() override;
    // The limb's hit; the sound when the other's hit points changed; a
    // jolt of up to 5 x the screen scale on every contact.
    void DoDamage(Contact& contact) override;

    // Seconds until the chainsaw sound stops; 0 while it is not timed.
    float mSawSoundTimer = 0;
};

} // namespace AppLib
