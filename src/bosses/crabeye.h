#pragma once

#include "appframework/imageref.h"
#include "src/gameobject.h"

namespace AppLib {

// The crab boss's eye, a child of its CrabBoss and the boss's only
// vulnerable spot: every hit on it goes to CrabBoss::EyeHit unchanged, and
// its hit points are the boss's. Its pupil looks toward the player's head
// until the boss closes it at its death.
class CrabEye : public GameObject {
public:
    // Never deals contact damage; collides with the limbs and shots; enemy,
    // shockable, never eaten.
    CrabEye();

    // "images/bosses/crabboss/crabeye.m5k" and the pupil image
    // "images/bosses/crabboss/crabpupil".
    void Load() override;
    // The eye, then (unless closed) the pupil 20 (screen-scaled) from the
    // eye's origin toward the player's head.
    void DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform) override;
    // "hit" once when the hit does damage; the hit goes to the boss.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;
    // The boss's; the eye's own without a boss.
    int GetHitPoints() override;
    bool IsKilled() override;
    void Shake(float minMagnitude, float maxMagnitude, float interval, float duration) override;

    // Where the pupil's top-left corner goes, in the eye's anim space.
    Vec2 PupilOffset();

    ImageRef mPupil;
    bool mClosed = false;
};

} // namespace AppLib
