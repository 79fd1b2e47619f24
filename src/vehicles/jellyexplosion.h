#pragma once

#include "src/gameobject.h"

namespace AppLib {

// The burst of a mini jelly that discharged, registered as
// "JellyExplosion": its anim played once at twice its size, after which it
// removes itself. Never collidable.
class JellyExplosion : public GameObject {
public:
    JellyExplosion();

    // "images/vehicles/mech_jellyfish_explode.m5k" from its first frame,
    // once, heard by the explosion.
    void Load() override;
    // The object's joining; without an anim to wait for it is gone at once.
    void AddedToBoard(BaseGame* board) override;
    // In the normal draw mode.
    void DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform) override;
    // The anim ended: the burst is over.
    void AnimDone(AnimLib::Anim* anim) override;
};

} // namespace AppLib
