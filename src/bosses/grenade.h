#pragma once

#include "src/enemy.h"

namespace AnimLib {
class Anim;
}

namespace AppLib {

// The set-up the grenade and the walking building's bouncing mine share: 20
// hit points and damage, difficulty 15, an enemy shot that cannot be eaten,
// touching and damaging only the creature's limbs, dropping no loot.
void SetUpLimbOnlyShot(Enemy& shot);

// The grenade the walking building's head lobs from its launcher,
// registered as "Grenade": an enemy shot that only the creature's limbs
// touch (and can destroy), drawn spinning. It leaves the launcher with a
// small upward push, drifts sideways along its heading, falls under its
// own gravity and bursts once it passes 30 px below the ground line. A
// grenade destroyed in flight dies as any object does, without the burst;
// one that has spent more than 2.25 s off screen goes without a trace.
class Grenade : public Enemy {
public:
    // 20 hit points and damage, no loot; speed 3.0 to 4.2 px a step on a
    // heading of 60 to 120 degrees, an upward start of about the speed,
    // drawn at 95 degrees with a random spin.
    Grenade();
    // Lets the burst anim go when no burst took it.
    ~Grenade() override;

    // The object's loading, "images/bosses/whitehouse/grenade.m5k", the
    // burst anim, and a scale of 1.2.
    void Load() override;
    // The object update, then the fall, the landing and the spin.
    void Update() override;
    // Landed: the burst, a small explosion and its sound. Destroyed in
    // flight: the object's own death effects.
    void Die(GameObject* killer) override;
    // The draw angle.
    float GetAngle() override;

    // Added to mVelocityY every step.
    float mGravity;
    // Radians added to the draw angle every step.
    float mSpinRate;
    // Vertical speed, px a step; negative is up.
    float mVelocityY;
    // Draw rotation, radians.
    float mDrawAngle;
    bool mLanded = false;
    // "images/explosion/grenade_explosion.m5k", held until the burst takes
    // it; null once taken or let go.
    AnimLib::Anim* mExplosionAnim = nullptr;

private:
    // The landing's self-hit in the name of the board's player.
    void Land(Vec2 target);
    // The burst particle on the burst anim, played once at the grenade.
    void Burst();
    void ReleaseExplosionAnim();
};

} // namespace AppLib
