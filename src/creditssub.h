#pragma once

#include "src/gameobject.h"

namespace AppLib {

// A submarine of the credits' sea battle: it starts small and faint and
// grows by a quarter of its size a second while it swims along its heading
// towards the viewer. The credits screen blows it up when a blow reaches it
// or when it has grown to full size.
class CreditsSub : public GameObject {
public:
    CreditsSub();
    ~CreditsSub() override;

    // Fades in, grows and moves; the object update does not run.
    void Update() override;
    void Draw(IGraphicsDevice* device) override;
    // 0: drawn unrotated while it moves along mAngle.
    float GetAngle() override;

    // 0 to 1.
    float mAlpha = 0.1f;
    bool mMirrored = false;
};

} // namespace AppLib
