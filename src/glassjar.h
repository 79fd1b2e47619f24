#pragma once

#include "appframework/vec2.h"

#include <string>
#include <vector>

class IGraphicsDevice;
class Image;
class Matrix3;

namespace AnimLib {
class Anim;
} // namespace AnimLib

namespace AppLib {
class GameObject;
} // namespace AppLib

// One bubble rising in a lab jar, a plain record owned by its jar.
struct JarBubble {
    // "IMAGE_BUBBLE"; not owned (the resource manager keeps it). Null when
    // the picture is missing: the bubble then rises unseen.
    Image* mImage = nullptr;
    // The current scale, which also multiplies the velocity; it grows by
    // mGrowth per update up to mMaxScale.
    float mScale = 0;
    float mMaxScale = 0;
    float mGrowth = 0;
    // Offset from the jar's centre in pixels, before the jar's scale.
    float mX = 0;
    float mY = 0;
    // Pixels per update at scale 1; a negative mVelY rises.
    float mVelX = 0;
    float mVelY = 0;
    // Opacity, 0 to 1.
    float mAlpha = 1.0f;
};

// Where a jar's update finds its place and its bubbles' bounds.
struct JarSurroundings {
    // The lab scene's anim (null: no markers) and the screen point its
    // coordinates start from.
    AnimLib::Anim* scene = nullptr;
    Vec2 sceneOrigin;
    // The creature's position, and its body radius in pixels.
    Vec2 head;
    float headRadius = 0;
};

// A glass jar of the lab scene: jar i stands at the scene's placement
// "glass<i>" and shows the i-th unlocked buddy floating in it, bobbing and
// swaying, darkened, unless the player owns it already. Jar 0 is the
// creature's own: it holds no buddy and sends its bubbles up around the
// creature. Every jar sends up bubbles that grow, rise and fade; jar 0's
// are larger, faster, brighter and more frequent.
//
// Owned by the lab, which makes them when it is built and updates and
// draws them with its scene. A jar owns its buddy and its bubbles. Lengths
// written for a screen 768 high are scaled by the screen height / 768, and
// the update runs once per fixed step. Main thread only.
class GlassJar {
public:
    GlassJar() = default;
    // Deletes the bubbles and the buddy.
    ~GlassJar();
    GlassJar(const GlassJar&) = delete;
    GlassJar& operator=(const GlassJar&) = delete;

    // One step of dt seconds: the buddy's anim and the jar's place, a new
    // bubble when its timer runs out, the bob and sway phases, and every
    // bubble's rise, fade and growth.
    void Update(float dt, const JarSurroundings& around);
    // The buddy (when shown) bobbing and swaying at the jar's centre, at the
    // placement's scale less 0.1 per jar index; jar 0 draws its bubbles.
    void Draw(IGraphicsDevice* device, const Matrix3& placement);
    // Each bubble at its place around the jar's centre, stretched by its
    // scale times the jar's, at half its opacity.
    void DrawBubbles(IGraphicsDevice* device);

    // Radians, brought back into [0, 2 pi) after each step.
    float mBobPhase = 0;
    float mSwayPhase = 0;
    // Radians per update, set by the update.
    float mBobSpeed = 0;
    float mSwaySpeed = 0;
    // Owned; null for jar 0 and for a buddy class that could not be made.
    AppLib::GameObject* mBuddy = nullptr;
    bool mShowBuddy = false;
    // "glass<i>", empty for jar 0.
    std::string mMarkerName;
    // Recomputed at every draw.
    float mScale = 1.0f;
    // The jar's centre in screen pixels.
    float mX = 0;
    float mY = 0;
    // Owned.
    std::vector<JarBubble*> mBubbles;
    // Seconds to the next bubble.
    float mBubbleTimer = 0;
    int mIndex = 0;

private:
    // Steps of Update.
    void Place(float dt, const JarSurroundings& around);
    void Emit(float dt);
    void TurnPhases();
    void MoveBubbles(float dt, float headRadius);
    // A new bubble below the centre, its numbers drawn in a fixed order.
    JarBubble* MakeBubble(float dt);
};
