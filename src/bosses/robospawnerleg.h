#pragma once

#include "src/bosses/roboshooterleg.h"

#include <string>

namespace AppLib {

// The robot boss's spawner, registered as "RoboSpawnerLeg": the shooter's
// cycle with its own values (a first load after 1 to 2 s, a tighter aim,
// ten of every fourteen decisions acting, a counter of its own that is
// never reset), launching a cloaked "robokrelspawn" toward the player
// instead of a shot.
class RoboSpawnerLeg : public RoboShooterLeg {
public:
    RoboSpawnerLeg();

    // "fire" launches; other events are ignored.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // "images/bosses/krelboss/krelboss_spawner.m5k" only.
    void Load() override;
    void UpdateAutoFire() override;

    // Its own re-arm flag; the shooter's is not used.
    bool mArmed = true;
    // Aim decisions of all spawners, for the whole run.
    static int mShotCounter;

private:
    void Launch();
};

} // namespace AppLib
