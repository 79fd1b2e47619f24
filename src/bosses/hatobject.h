#pragma once

#include "src/gameobject.h"

#include <array>

namespace AppLib {

// The tank boss's hat on its knife block, puffing exhaust: a prop the boss
// places, updates and draws (never on the board). Its anim's group "smoke"
// is drawn through the basic shader with plain colour constants (multiply
// 1, add 0), whatever shader and constants are in force around it; they
// are restored after the group.
class HatObject : public GameObject {
public:
    // Never eaten, never collidable.
    HatObject();

    // "smoke": the shader and constants saved, the basic shader selected
    // with multiply (1, 1, 1, 1) and add (0, 0, 0, 0).
    // Handed on to its owner (the boss), when there is one.
    void AnimDone(AnimLib::Anim* anim) override;
    void BeginNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;
    // "smoke": the saved shader and constants back.
    void EndNamedDraw(IGraphicsDevice* device, AnimLib::AnimCallbackInfo* info) override;
    // "images/bosses/tankboss/Tankboss_hat.m5k" from frame 0, looping, the
    // hat its anim's listener.
    void Load() override;
    void Shake(float minMagnitude, float maxMagnitude, float interval, float duration) override;

    // The shader type in force before the group.
    int mSavedShader = 1;
    // Pixel shader constants 0 and 1 in force before the group.
    std::array<float, 8> mSavedConstants {};
};

} // namespace AppLib
