#pragma once

#include "src/enemy.h"

namespace AppLib {

// The mime boss's face, a child of its MimeBoss and the boss's only
// vulnerable spot. Never drawn (the body's anim shows the face), it
// carries the collision shape "face" of its own copy of the boss's anim
// (the boss keeps that copy on the body's frame) and hands every hit to
// MimeBoss::TakePartHit unchanged. At the boss's first damage level it
// shatters into flying pieces.
class MimeFace : public Enemy {
public:
    // Collision shape "face", contact damage 20, never eaten.
    MimeFace();

    // The object update alone: the face never shoots.
    void Update() override;
    // Nothing: the body draws the face.
    void DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform) override;
    // To the parent's TakePartHit; nothing without a mime parent.
    void TakeHit(GameObject* attacker, int damage, float x, float y) override;

    // "SOUND_SHATTER", then for i = 0 to 4, while the face's anim label
    // "faceparticle<i>" has "faceplacement": a piece playing that label
    // from the face's position less that point, flung upward and away.
    // The face's anim stays on the last label played.
    void Shatter();
};

} // namespace AppLib
