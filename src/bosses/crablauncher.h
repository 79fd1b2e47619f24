#pragma once

#include "src/gameobject.h"

namespace AppLib {

class BaseGame;

// The crab boss's rocket pod, owned by its CrabBoss but on no board: the
// boss places it, updates it and draws it. Armed once ("arm", then "armed
// idle"), it fires a volley of two "missile"s at its "launch" event every
// time the boss tells it to launch, then reloads. Its states serve the
// mime boss's pod too.
class CrabLauncher : public GameObject {
public:
    // Values of mState (there is no state 3).
    enum State {
        STATE_UNARMED = 0,
        STATE_ARMING = 1,
        STATE_ARMED = 2,
        STATE_LAUNCHING = 4,
        STATE_RELOADING = 5,
    };

    // Never eaten.
    CrabLauncher();

    // The end of "arm" arms it ("armed idle"), the end of "launch" reloads,
    // the end of "reload" shows "armed idle" again.
    void AnimDone(AnimLib::Anim* anim) override;
    // "launch" fires the volley; other events are ignored.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // "images/bosses/crabboss/crab_rockets.m5k", "idle" looping, unarmed.
    void Load() override;
    void Shake(float minMagnitude, float maxMagnitude, float interval, float duration) override;

    // Only from Unarmed: "arm" once.
    void Arm();
    // From any state: "launch" once.
    void Launch();
    // Two missiles at the ground about the player: the second at the aim
    // point, the first 280 (screen-scaled) right of it, each moved to the
    // far side of the pod when it would land within 120 of the boss.
    void FireVolley();

    int mState = STATE_UNARMED;
    // Every missile's damage: the boss's "Shot damage".
    int mMissileDamage = 0;

private:
    // The missile's target x, moved off the boss when too near it to a
    // point of the view on the far side of the pod.
    float TargetX(BaseGame& board, float aimX, float bossX);
};

} // namespace AppLib
