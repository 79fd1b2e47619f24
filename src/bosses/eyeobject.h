#pragma once

#include "src/gameobject.h"

namespace AppLib {

class TankBoss;

// The tank boss's eye, its only vulnerable spot: every hit but the
// player's head's goes on to TankBoss::TakePartHit with the eye as the
// part, and its hit points are the boss's. Never on the board by itself
// before the boss reveals itself; drawn by the boss.
class EyeObject : public GameObject {
public:
    // Enemy, never eaten; collides with and is damaged by limbs and shots.
    EyeObject();

    // The end of "hit": "idle" plays again, looping.
    void AnimDone(AnimLib::Anim* anim) override;
    // "images/bosses/tankboss/Tankboss_eye.m5k" from frame 0, looping.
    void Load() override;
    // The head's hits do nothing; any other is taken as an object's, goes
    // to the boss and plays "hit" once.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // The boss's hit points.
    int GetHitPoints() override;
    // Frozen only while its boss lives.
    void Freeze(float seconds) override;
    void Shake(float minMagnitude, float maxMagnitude, float interval, float duration) override;

    // Set by the boss right after it builds the eye.
    TankBoss* mBoss = nullptr;
};

} // namespace AppLib
