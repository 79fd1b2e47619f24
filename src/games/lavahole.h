#pragma once

#include "appframework/imageref.h"
#include "appframework/vec2.h"
#include "src/games/layerdrawitem.h"

#include <vector>

class Image;

namespace AppLib {

class Particle;

// A vent of the sea floor on a background layer, registered as "LavaHole"
// and placed by a layer that names it as its object: above it a column of
// hot water shimmers (the picture already drawn, distorted through a
// scrolling distortion map), glowing sparks rise from it, each with an
// additive twin, and an overlay picture lies over the vent.
//
// The layer's picture updates it every world step and draws it with the
// layer's translation. Its sparks are its own, not the board's. The column
// copies the screen into a quarter-size target once per frame. Main thread
// only.
class LavaHole : public LayerDrawItem {
public:
    // Loads both pictures (a missing one leaves its draw out) and makes
    // the screen copy's target.
    LavaHole();
    // The target and every spark are deleted.
    ~LavaHole() override;
    LavaHole(const LavaHole&) = delete;
    LavaHole& operator=(const LavaHole&) = delete;

    // The movement of the world step, the column's size, the map's scroll,
    // one time in ten a new pair of sparks with their twins, and the
    // sparks moved on (dead ones deleted). No animation and no children.
    void Update() override;
    // The sparks, then the column over everything drawn so far, then the
    // overlay. The transform places the vent itself.
    void DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform) override;

    // The distortion map; scrolls by mPhase.
    ImageRef mDistortionImage;
    // The map's scroll, in [0, 1).
    float mPhase = 0;
    // The quarter-size copy of the screen; owned.
    Image* mRenderTarget = nullptr;
    float mRenderTargetScale = 0.25f;
    // The column's size in pixels: 60 x s wide until the first update,
    // 70 x s from then on, 250 x s high.
    float mColumnWidth = 0;
    float mColumnHeight = 0;
    // The rising sparks, oldest first; owned.
    std::vector<Particle*> mSparks;
    // The world position at the last update and the movement in it.
    Vec2 mLastWorldPos;
    Vec2 mMoveDelta;
    ImageRef mOverlayImage;

private:
    // A spark and, with the glow switch on, its additive twin.
    void EmitSparks(const Vec2& at);
    void UpdateSparks();
    // The screen copy drawn back through the distortion map over the
    // column whose top-left corner is given.
    void DrawColumn(IGraphicsDevice* device, float left, float top);
};

} // namespace AppLib
