#pragma once

#include "appframework/imageref.h"
#include "appframework/vec2.h"
#include "src/particle.h"

namespace AppLib {

// One puff of a smoke trail: a particle on an image that starts at half its
// drawn size and swells to full size over 25 steps while it drifts, grows
// and fades.
class SmokeParticle : public Particle {
public:
    explicit SmokeParticle(ImageRef image);
    ~SmokeParticle() override;

    // The particle step, then the swell.
    void Update() override;
    // The particle's scale times the swell: what drawing uses.
    Vec2 GetScale() override;

    // Factor on the drawn scale: 0.5 at first, 0.02 more each step, up to 1.
    float mGrowth = 0.5f;
};

// The invisible head of a smoke trail: a particle that moves as its creator
// set it up (velocity, gravity, damping, fade, scale and growth) and, while
// it lives, drops a SmokeParticle at its position every 0.03 to 0.04
// seconds on the board's particle layer 34. The puffs take their opacity
// and size from the emitter's, so the trail thins out as the emitter fades.
// An emitter carrying FLAG_GROUND_CRUSH_PROOF makes puffs of half the
// opacity.
class SmokeEmitter : public Particle {
public:
    SmokeEmitter();
    ~SmokeEmitter() override;

    // The particle step, then at most one puff.
    void Update() override;
    // Draws nothing.
    void Draw(IGraphicsDevice* device) override;

    // Seconds to the next puff; the first comes with the first update.
    float mEmitTimer = 0;

private:
    void EmitPuff();
};

} // namespace AppLib
