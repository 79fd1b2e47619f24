#pragma once

#include "appframework/color.h"
#include "appframework/imageref.h"
#include "appframework/vec2.h"
#include "src/gameobject.h"

#include <cstdint>
#include <string>

namespace AppLib {

// A short-lived visual effect on the playing field: a game object that
// moves, swirls, spins, grows or shrinks, fades and dies by itself, and
// takes part in no collision and no damage. Coins, explosions, smoke,
// debris and every other effect derive from it.
//
// Whoever makes a particle sets it up by writing the members below and
// hands it to a particle layer (ParticleManager), which owns it from then
// on: the layer updates it once per game step, draws it, and deletes it
// once it is dead or has spent too long off screen.
//
// As made, a particle fades from opacity 1 to 0 and shrinks from scale 1
// to 0 in one second and dies; an effect that keeps its opacity or size
// sets mAlphaRate or mScaleRate to 0. Motion values are per step; the
// lifetime and the delay are seconds, counted down by the update interval.
// Main thread only.
class Particle : public GameObject {
public:
    // Bits of mParticleFlags.
    enum : uint32_t {
        // Reaching mMaxAlpha while the opacity rises turns the rise into a
        // fall: the particle fades in, then out.
        FLAG_BOUNCE_ALPHA = 0x1,
        // Reaching opacity 0 does not kill the particle.
        FLAG_KEEP_AT_ZERO_ALPHA = 0x2,
    };

    // A particle of the reset values, without an animation.
    Particle();
    // Shows the image through an animation made of it; an empty handle
    // leaves the particle without one.
    explicit Particle(ImageRef image);
    // Binds the animation (or image) of the name as any object does.
    explicit Particle(const std::string& animName);
    // Takes over the caller's reference to the animation, listens to it and
    // plays it once from the frame it shows: the particle dies when it
    // ends. Null leaves the particle without an animation.
    explicit Particle(AnimLib::Anim* anim);
    ~Particle() override;

    // The default values of every particle member below, and of the object:
    // at (0, 0), angle 0, scale 1 without a cap, not dead, not collidable,
    // no mass. Creators call it again to reuse a particle.
    virtual void Reset();
    // Seconds left to live; 0 or less means no limit.
    virtual void SetLifetime(float seconds);
    virtual float GetLifetime();

    // One game step; replaces the object update (no timers, status effects,
    // children or object motion). See the steps in particle.cpp.
    void Update() override;
    // Nothing while delayed; otherwise the particle's draw mode and colour
    // with its opacity, the object drawn at its world position, and white.
    // The draw mode is left as it is: the layer restores it once.
    void Draw(IGraphicsDevice* device) override;
    void DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform) override;
    // Draws nothing.
    void DrawDebug(IGraphicsDevice* device) override;
    // The heading plus mAngleOffset; drawing turns the particle by it.
    float GetAngle() override;

    // The end of the animation: the particle is dead.
    void AnimDone(AnimLib::Anim* anim) override;

    // Pixels added to the position each step.
    Vec2 mVelocity;
    // A further step of mSwirlSpeed pixels in the direction mSwirlAngle
    // each step, while mSwirlSpeedRate is not 0; the speed and the angle
    // change by their rates each step, and the swirl ends when the speed
    // falls to 0.
    float mSwirlSpeed = 0;
    float mSwirlAngle = 0;
    float mSwirlSpeedRate = 0;
    float mSwirlTurnRate = 0;
    // Added to the y velocity each step.
    float mGravity = 0;
    // Opacity, its change per step and its ceiling.
    float mAlpha = 1.0f;
    float mAlphaRate = 0;
    float mMaxAlpha = 1.0f;
    // Radians added to the heading each step.
    float mAngularVelocity = 0;
    // Extra turn GetAngle adds, and its change per step.
    float mAngleOffset = 0;
    float mAngleOffsetRate = 0;
    // Added to both scale components each step.
    float mScaleRate = 0;
    // Seconds left; counted down only while above 0.
    float mLifetime = 0;
    // Tint; its alpha is replaced by the opacity when drawn.
    Color mColor { 255, 255, 255, 255 };
    // Drawn in additive mode.
    bool mAdditive = false;
    // Factor on the velocity each step, and its relative change per step
    // (the braking compounds); a rate of 0 switches the braking off.
    float mVelocityFactor = 1.0f;
    float mVelocityFactorRate = 0;
    // Seconds before the particle starts: until then it neither moves nor
    // draws, though its animation runs.
    float mDelay = 0;
    // FLAG_* bits.
    uint32_t mParticleFlags = 0;

private:
    // Steps of Update.
    void UpdateSwirl();
    void UpdateAlpha();
    void UpdateScale();
    void UpdateLifetime();
    void UpdateDamping();
    // The draw mode and the colour with the opacity.
    void ApplyLook(IGraphicsDevice* device);
};

// The additive glow laid over a sparkle: a new particle of the image at the
// source's place, its scale the source's times scaleFactor, drawn
// additively, with the source's heading, velocity, damping change,
// gravity, opacity and its change, growth, spin, flags and colour. Its
// lifetime is the default one. The caller owns it.
Particle* MakeGlowCopy(const Particle& source, ImageRef image, float scaleFactor);

// A ring of 25 particles of the image thrown out from at on the board's
// layer zOrder, sized and sped by scale: evenly spread headings with a
// little jitter, each fading, slowing and shrinking after a short random
// delay. Debris of a broken prop and a buddy's recharge sparkles.
void EmitParticleRing(BaseGame& board, const ImageRef& image, Vec2 at, Vec2 scale, int zOrder);

} // namespace AppLib
