#pragma once

#include "src/gameobject.h"

namespace AppLib {

// The eye of the walking building's detached head: a child of the head,
// placed every step on the head's "eye_placement", and the only part of
// the head the player can hit. It keeps no hit points, cooldowns or flash
// of its own: every hit the damage protocol delivers goes to the head
// (WhiteHouseHead::EyeHit) with the same attacker, damage and point, and
// the eye plays "hit" whether the head takes the damage or not. Touching
// it costs the player's creature or shot 1000. The head shows its damage
// stages ("damage0" to "damage2") on it. Not registered.
class LaserEye : public GameObject {
public:
    // Values of mEyeState.
    enum EyeState {
        EYE_IDLE = 0,
        EYE_HIT = 1,
    };

    // Enemy, never eaten; collides with and damages the player's creature
    // and shots (6) by 1000; counted as "whitehouse" in the damage
    // statistics.
    LaserEye();

    // The end of "hit": "idle" looped.
    void AnimDone(AnimLib::Anim* anim) override;
    // "images/bosses/whitehouse/mechforce1_eye.m5k" (without the object's
    // own load).
    void Load() override;
    // To the head, when the eye has one; then "hit" once.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    void Shake(float minMagnitude, float maxMagnitude, float interval, float duration) override;

    int mEyeState = EYE_IDLE;
};

} // namespace AppLib
