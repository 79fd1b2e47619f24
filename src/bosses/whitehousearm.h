#pragma once

#include "src/enemy.h"

namespace AppLib {

// The walking building's gun arm: an enemy with its own hit points that
// the building places on its "innerarm_placement". While its owner fights
// (an arm without an owner: always) and it is on screen, it runs a gun
// cycle of 6 to 8 s: "gun shoot" at the end of each cycle, and once
// damaged also 50/60 s before the end (level 1 on) and 100/60 s before it
// (level 2 on). Every "fire" of its anim lobs a bouncing mine almost
// straight up from its "tip". Each rise of its damage level sets off four
// staggered explosions; destroyed, it bursts into five pieces, most of
// them trailing smoke. It never shakes. Not registered.
class WhiteHouseArm : public Enemy {
public:
    // 7500 hit points (10000 in a hard game), an enemy that cannot be
    // eaten, touching the player's shots only; the first cycle ends in 3.33
    // to 5.0 s.
    WhiteHouseArm();

    // "images/bosses/whitehouse/arm.m5k" playing "idle" looped, with its
    // damage layer.
    void Load() override;
    // The object update (no spin, no shot timer), then the gun cycle.
    void Update() override;
    // "fire" lobs a mine.
    void AnimEvent(AnimLib::Anim* anim, std::string event) override;
    // Whatever ended, "idle" loops again.
    void AnimDone(AnimLib::Anim* anim) override;
    // The enemy's hit; a risen damage level sets off its explosions and
    // shows its layer, and the killing hit bursts the arm into pieces.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // 0 at full health, then one per third lost; 3 at 0 hit points.
    int GetDamageLevel() override;
    // Nothing: the arm never shakes.
    void Shake(float minMagnitude, float maxMagnitude, float interval, float duration) override;

    // Shows "damage0" to "damage2" for the damage level capped at 2.
    void ShowDamageLayer();
    // The mine of the launch angle and speed at the arm's tip, joining the
    // board at its next object update. Nothing off a board.
    void LaunchMine();

    // Seconds to the end of the gun cycle; held while the cycle stops.
    float mGunTimer;
    // The next mine's launch speed (px a step) and angle (radians, 90
    // degrees straight up); set at the first mark of each cycle.
    float mMineSpeed = 0;
    float mMineAngle = 0;
    // The damage level whose explosions have last run.
    int mLastDamageLevel = 0;

private:
    // Whether the gun cycle runs this step.
    bool IsFiring();
    void UpdateGunCycle();
    void Shoot() override;
};

} // namespace AppLib
