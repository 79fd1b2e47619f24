#pragma once

#include "appframework/imageref.h"
#include "src/particle.h"
#include "src/picturebands.h"

namespace AppLib {

// A shaft of light in the upper water. It drifts across its range (mLeftX
// to mRightX), brightest and leaning furthest one way at the range's
// bright point and fading out half a range away, leaning the other way; its
// opacity flickers between targets, and its depth (0 to 1) dims it and
// places it: nearer beams lie in front. It dies once it drifts left of its
// range. Drawn additively.
class Sunbeam : public Particle {
public:
    // The beam's picture; opacity 0, no lifetime limit, never dying by
    // fading, at a random depth. The creator sets the range, the opacity,
    // the fade, the velocity, the scale and the position.
    explicit Sunbeam(ImageRef image);
    ~Sunbeam() override;

    // The particle step, then the place in the range and the flicker.
    void Update() override;
    // Additively, in grey by depth x opacity x intensity.
    void DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform) override;

    int mLeftX = 0;
    int mRightX = 0;
    // Brightness from the beam's place in its range, 0 to 1.
    float mIntensity = 0;
    // The opacity the flicker walks towards.
    float mTargetOpacity = 0;
    // Nearness, 0 to 1.
    float mDepth = 0;

private:
    void PlaceInRange();
    void Flicker();
    // Whether the beam is a plain picture: no children, tint, cloak or
    // shake, and a picture whose pixels were read into bands.
    bool DrawsAsBands();
    // The picture, band by band, where GameObject::DrawAt would draw it
    // whole: the beam's picture is a shaft that narrows downwards, and most
    // of its corners are wholly transparent.
    void DrawBands(IGraphicsDevice* device, const Matrix3* parentTransform);

    PictureBands mBands;
};

} // namespace AppLib
