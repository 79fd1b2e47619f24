#pragma once

#include "appframework/color.h"

#include <string>
#include <vector>

namespace AnimLib {
class Anim;
}

namespace AppLib {
class BaseGame;
class GameObject;
} // namespace AppLib

// One background layer of a sublevel, built by the playing field from a
// "layer" element of the levels data. It holds the layer's pictures (one
// animation each, null where the animation library has none of that name)
// and how the layer scrolls and is drawn. The board owns it; the layer
// holds one reference to each animation and releases it when destroyed.
struct BackgroundLayer {
    // Bits of mFlags.
    static constexpr int FLAG_ADDITIVE = 0x1;
    static constexpr int FLAG_WATERY = 0x2;

    BackgroundLayer() = default;
    ~BackgroundLayer();
    BackgroundLayer(const BackgroundLayer&) = delete;
    BackgroundLayer& operator=(const BackgroundLayer&) = delete;

    // The pictures, in order: each one's animation, the full name it was
    // asked for by, and its y (as given, else the top of the animation's
    // bounding rectangle).
    std::vector<AnimLib::Anim*> mAnims;
    std::vector<std::string> mAnimNames;
    std::vector<float> mPictureY;
    // Multiplies the board's parallax speed.
    float mScrollScale = 0;
    // A game object class, and an offset "x,y" after a ':', put on every
    // picture of a band.
    std::string mObject;
    // A constant drift; its x adds to the scroll amount.
    float mVelocityX = 0;
    float mVelocityY = 0;
    // The smallest and largest gap between pictures.
    int mSpacingMin = 0;
    int mSpacingMax = 0;
    // Where the layer state's edges start.
    int mStartX = 0;
    // "parallax" makes the layer a scrolling band.
    std::string mTag;
    // FLAG_* bits.
    int mFlags = 0;
    // How strongly a watery layer wobbles: 1.0 unless its draw flag gives a
    // percentage.
    float mWateryStrength = 1.0f;
    Color mColor { 255, 255, 255, 255 };
    bool mVisible = true;
    // The drawing gives the names "krel" and "distortion" a meaning.
    std::string mName;
};

// The running state of one background layer, kept by the board beside the
// layer: the pictures of a parallax band (layer items it owns), the band's
// edges, whether the band shows, and the six values of the water shader.
// It owns its objects, so it moves but is never copied; destroying it tells
// each object on a board that it left and deletes it.
struct LayerState {
    LayerState() = default;
    ~LayerState();
    LayerState(LayerState&& other) noexcept;
    LayerState& operator=(LayerState&& other) noexcept;
    LayerState(const LayerState&) = delete;
    LayerState& operator=(const LayerState&) = delete;

    // Owned.
    std::vector<AppLib::GameObject*> mObjects;
    // The band's extent in screen x.
    float mLeftEdge = 0;
    float mRightEdge = 0;
    // Game modes hide a layer through this flag.
    bool mVisible = true;
    // The water shader's values w1 to w6.
    float mWater[6] = { 0, 0, 0, 0, 0, 0 };

private:
    // Tells each object still on a board that it left, and deletes it.
    void DestroyObjects();
};
