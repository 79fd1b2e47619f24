#pragma once

#include "src/gameobject.h"

#include <limits>

namespace AppLib {

// The sine and cosine of the heading they were taken for: a bubble keeps
// its heading, and the board holds thousands of bubbles.
struct BubbleHeading {
    float angle = std::numeric_limits<float>::quiet_NaN();
    float sine = 0;
    float cosine = 1;
};

// A rising air bubble that vehicles, limbs, mines and buddies release under
// water, made by name ("Bubble") and added to the board as any object. It
// moves along its heading (mAngle; pi / 2 is straight up) at its speed
// (mSpeed, pixels per step), both set by its creator, jitters by up to two
// pixels per axis each step, and is marked dead when its lifetime runs out.
// It takes part in no collision.
class Bubble : public GameObject {
public:
    Bubble();
    ~Bubble() override;

    // The picture "IMAGE_BUBBLE".
    void Load() override;
    // The bubble's own motion in place of the object update; off a board it
    // counts as on screen.
    void Update() override;
    // Drawn with its opacity.
    void Draw(IGraphicsDevice* device) override;

    // Seconds left to live.
    float mLifetime = 0;
    // Drawing opacity, 0 to 1.
    float mOpacity = 1.0f;

private:
    BubbleHeading mHeading;
};

// One step of a bubble's motion for any object: along its heading at its
// speed with a jitter of up to two pixels per axis; the lifetime counts
// down by the step and the object is marked dead when it runs out. The
// heading's sine and cosine are taken again only when it changed.
void DriftLikeBubble(GameObject& object, float& lifetime, BubbleHeading& heading);

// The bubbles the player's creature gives off under water. Made by name
// ("bubble", quietly or not) with a random opacity; null when the class is
// missing.
GameObject* MakeCreatureBubble(bool quiet);
// Sends a creature bubble, placed, on its way: drifting back while the
// level scrolls, at a random speed and size, joining the board after the
// pass.
void ReleaseCreatureBubble(BaseGame& board, GameObject& bubble);
// The same for a bubble of a size between the two scales.
void ReleaseBubble(BaseGame& board, GameObject& bubble, float minScale, float maxScale);
// Sends a bubble of a large vehicle's wake, placed, on its way along the
// heading: a random opacity, 7 to 15 thirtieths of a pixel a step, a size
// between 0.25 and maxScale, at the vehicles' depth (30), living a quarter
// to three quarters of its life; it joins the board after the pass.
void ReleaseWakeBubble(BaseGame& board, GameObject& bubble, float heading, float maxScale);

} // namespace AppLib
