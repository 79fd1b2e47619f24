#pragma once

#include "src/bubble.h"
#include "src/particle.h"

#include <string>

namespace AppLib {

// An explosion: an invisible particle that goes off in the first update
// after it joins a particle layer, scatters its parts (a flash, a shock
// ring, sparks, smoke clouds, an animated fireball, bubbles under water)
// onto the board's particle layer of its z-order, and a moment later marks
// itself dead. Made by name through the object factory: "BasicExplosion",
// "BabyExplosion" (small: one animation) and "DaddyExplosion" (large: an
// animation and a ring of fast sparks).
//
// The speed factor (SetSpeed) plays the whole explosion faster or slower:
// it scales the stage timer, the parts' fades, growths, spins and launch
// speeds and the animation's speed. The explosion itself never moves by a
// speed (mSpeed stays 0); its particle velocity, when its creator sets one,
// is handed on to the parts.
class BasicExplosion : public Particle {
public:
    // Stages.
    enum : int {
        STAGE_WAITING = 0,
        STAGE_GONE_OFF = 1,
        STAGE_FINISHED = 2,
    };

    BasicExplosion();
    ~BasicExplosion() override;

    // Nothing to load: the artwork is shared (LoadExplosionImages).
    void Load() override;
    // Counts the stage timer down (times the speed factor) and makes the
    // next stage's parts when it runs out; then the object update.
    void Update() override;
    // Nothing: the explosion shows only through its parts.
    void Draw(IGraphicsDevice* device) override;
    void SetSpeed(float speed) override;
    float GetSpeed() override;
    // The object's volume times the explosion's volume factor.
    float GetSoundVolume() override;

    // The content of a stage: stage 1 makes the parts and sets the timer to
    // the end, stage 2 marks the explosion dead (its parent is told).
    virtual void CreateParts(int stage);

    int mStage = STAGE_WAITING;
    // 0 silent, 1 the full explosion sound, 2 the small one.
    int mSoundKind = 1;
    // Seconds to the next stage.
    float mStageTimer = 0.00001f;
    // The animation of the explosion's main particle.
    std::string mAnimName;
    float mSpeedFactor = 1.0f;

protected:
    // The explosion sound of the kind, unless it is silent.
    void PlaySoundOfKind(bool small);
    // A particle on the image, at the explosion's position, with its angle
    // and z-order, fading and growing by nothing.
    Particle* MakePart(const std::string& imagePath);
    // A particle playing the animation once from its first frame at the
    // speed factor times the rate; null when the animation is missing.
    Particle* MakeAnimatedPart(const std::string& animName, float rate);
    // Hands the part to the board's particle layer of the explosion's
    // z-order (deleting it off a board).
    void AddPart(Particle* part);
    // The x scale of the explosion.
    float ScaleX() { return mScale.x; }

private:
    // The parts of a basic explosion's stage 1.
    void MakeFlash();
    void MakeRing();
    void MakeSparks();
    void MakeClouds();
    void MakeFireball();
};

class BabyExplosion : public BasicExplosion {
public:
    BabyExplosion();
    ~BabyExplosion() override;
    // Stage 1: the small sound (unless silent) and one animation.
    void CreateParts(int stage) override;
};

class DaddyExplosion : public BasicExplosion {
public:
    ~DaddyExplosion() override;
    // Stage 1: the full sound (unless silent), one animation and a ring of
    // eight fast sparks.
    void CreateParts(int stage) override;

private:
    void MakeSparks();
};

// The bubble an explosion throws under water: it bursts outwards, slows
// down by 3 % a step and floats upwards ever faster.
class SplosionBubble : public Bubble {
public:
    SplosionBubble();
    ~SplosionBubble() override;
    void Update() override;

    // Pixels per step upwards (negative is up), and its change per second.
    float mRiseSpeed = 0;
    float mRiseAccel = 0;
};

// Keeps the explosions' animations and images loaded while a playing field
// lives; loads only when nothing is kept, so later boards share.
void LoadExplosionImages();
// Gives back everything kept.
void UnloadExplosionImages();

} // namespace AppLib
