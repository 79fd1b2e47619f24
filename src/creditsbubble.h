#pragma once

#include "appframework/imageref.h"
#include "src/gameobject.h"

namespace AppLib {

// A bubble streaming out of the box the credits' submarines come from: it
// starts on the box's edge, drifts outwards, grows, rises (the bigger the
// faster), fades in, and fades out once it rises fast. It dies once it
// leaves the screen's bounds or fades out.
class CreditsBubble : public GameObject {
public:
    CreditsBubble();
    ~CreditsBubble() override;

    void Update() override;
    void Draw(IGraphicsDevice* device) override;

    // Pixels per update.
    Vec2 mVelocity;
    // "images/credits/bubble"; may hold no image.
    ImageRef mImage;
    // 0 to 1.
    float mAlpha = 0.0f;

protected:
    float ImageWidth() const;

private:
    bool InBounds() const;
};

} // namespace AppLib
