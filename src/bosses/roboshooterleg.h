#pragma once

#include "src/bosses/robokrelleg.h"

#include <string>

namespace AppLib {

// The robot boss's shooter, registered as "RoboShooterLeg": it turns with
// the spinning body and fires "ShooterSubShot" shots when it points at the
// player. Its shot cycle: idle until the auto-fire timer runs out, "load",
// then "pause" while aiming; an aim decision is taken each time it comes
// within the aim tolerance of the player and must turn more than 15
// degrees away before the next one. Of every cycle of decisions of all
// shooters together the first ones fire ("fire", whose event shoots).
// It takes part in no collision.
class RoboShooterLeg : public RoboKrelleg {
public:
    // Values of mShotState.
    enum ShotState {
        Ready = 0,
        Loading = 1,
        Aiming = 2,
        Firing = 3,
    };

    // Loads at once; the shared decision counter starts again.
    RoboShooterLeg();

    // The end of "load": aiming ("pause" looping); of "fire": ready
    // ("idle" looping).
    void AnimDone(AnimLib::Anim* anim) override;
    // "fire" shoots; other events are ignored.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // "images/bosses/krelboss/krelboss_shooter.m5k"; not collidable, no
    // masks.
    void Load() override;
    // The limb's update, then no collision type.
    void Update() override;
    // The shot cycle.
    void UpdateAutoFire() override;

    int mShotState = Ready;
    // May take the next aim decision.
    bool mArmed = true;
    // Aim decisions of all shooters in the current cycle.
    static int mShotCounter;

protected:
    // The values that set a kind of leg's shot cycle apart.
    struct ShotCycle {
        // Degrees from the player within which a decision is taken.
        float aimTolerance;
        // Decisions of a cycle that act, and the cycle's length.
        int actingDecisions;
        int cycleLength;
    };
    // One tick of the cycle with the kind's values, re-arm flag and
    // counter.
    void RunShotCycle(const ShotCycle& cycle, bool& armed, int& counter);
    // The board's player, or null.
    GameObject* Player();

private:
    void Shoot();
};

} // namespace AppLib
