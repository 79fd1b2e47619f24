/*
 * Draws smoke trails with particles. SmokeEmitter is an invisible particle: after its own step, it
 * counts down a random 0.03–0.04 second delay and spawns a SmokeParticle on its board's layer 34.
 * The puff copies its position, opacity and scale from the emitter. SmokeParticle multiplies its
 * drawn scale by a growth factor that rises each step.
 */
#include "src/smokeemitter.h"

#include "appframework/mtrandom.h"
#include "appframework/strformat.h"
#include "appframework/systemmanager.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

constexpr float kPi = static_cast<float>(M_PI);

// The layer and depth of the puffs.
constexpr int kPuffLayer = 34;

} // namespace

// ---------------------------------------------------------------------------
// SmokeParticle

SmokeParticle::SmokeParticle(ImageRef image)
    : Particle(image)
{
}

SmokeParticle::~SmokeParticle() = default;

void SmokeParticle::Update()
{
    Particle::Update();
    if (mGrowth < 1.0f)
        mGrowth = std::min(mGrowth + 0.02f, 1.0f);
}

Vec2 SmokeParticle::GetScale()
{
    const Vec2 scale = Particle::GetScale();
    return { scale.x * mGrowth, scale.y * mGrowth };
}

// ---------------------------------------------------------------------------
// SmokeEmitter

SmokeEmitter::SmokeEmitter() = default;

SmokeEmitter::~SmokeEmitter() = default;

void SmokeEmitter::Update()
{
    Particle::Update();
    mEmitTimer -= gGameApp->GetSystem().GetUpdateInterval();
    // The new delay is drawn fresh rather than added to the remainder, so a lagging timer never
    // produces a burst.
    if (mEmitTimer > 0)
        return;
    // One puff a step at most, however far the timer fell behind.
    EmitPuff();
    mEmitTimer = RandomFloatRange(0.03f, 0.04f);
}

void SmokeEmitter::Draw(IGraphicsDevice* /*device*/) { }

void SmokeEmitter::EmitPuff()
{
    // A puff belongs to a board's layer; an emitter off the board has none.
    if (!mBoard)
        return;
    auto* puff
        = new SmokeParticle(gGameApp->GetImageIfPresent(StrFormat("images/explosion/rocket_smoke%d", 1)));
    puff->SetLifetime(0);
    if (AnimLib::Anim* anim = puff->GetAnim())
        anim->mSpeed = 0;
    puff->mParticleFlags = 0;
    puff->mAlphaRate = -RandomFloatRange(0.003f, 0.008f);
    // The puff's opacity is the emitter's alpha times 1 to 1.25, clamped to 0.1–1. An alpha of 0.9
    // times 1.2 gives 1.08, which becomes 1.
    const float opacity = std::clamp(RandomFloatRange(1.0f, 1.25f) * mAlpha, 0.1f, 1.0f);
    puff->mAlpha = opacity;
    // The maximum keeps the full opacity even when the flag below halves the starting alpha.
    puff->mMaxAlpha = opacity;
    if (mFlags & FLAG_GROUND_CRUSH_PROOF)
        puff->mAlpha *= 0.5f;
    puff->SetAngle(RandomFloat(2.0f) * kPi);
    puff->mAngularVelocity = 0;
    puff->SetPos(GetPos());
    const float speed = RandomFloatRange(0.0f, 0.01f);
    const float direction = RandomFloatRange(-1.0f, 1.0f) * kPi;
    // The direction covers a full circle. The y part is negated, so positive angles point up on a
    // y-down screen.
    puff->mVelocity = { std::cos(direction) * speed, -std::sin(direction) * speed };
    puff->mVelocityFactorRate = -0.0001f;
    puff->SetScaleUniform(RandomFloatRange(1.0f, 1.5f) * mScale.x);
    puff->mScaleRate = RandomFloatRange(0.0f, 0.0025f);
    // Negative gravity scaled by the board's height makes the puffs rise. A board 768 high gives
    // between −0.000384 and −0.000768.
    puff->mGravity = RandomFloatRange(-0.0000005f, -0.000001f) * static_cast<float>(mBoard->mHeight);
    puff->SetZOrder(kPuffLayer);
    mBoard->AddParticle(puff, kPuffLayer);
}

} // namespace AppLib
