#include "src/vehicles/chunkburst.h"

#include "appframework/animlib/anim.h"
#include "appframework/matrix3.h"
#include "appframework/mtrandom.h"
#include "appframework/strformat.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/particle.h"
#include "src/smokeemitter.h"

#include <cmath>

namespace AppLib {

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kTwoPi = static_cast<float>(M_PI * 2.0);
constexpr int kChunkLayer = 34;

// One chunk of the burst.
Particle* MakeChunk(GameObject& source, int index, const Vec2& from, const Matrix3& local, float direction,
    float fadeBound)
{
    // Markers lie in the anim's own space; the source's position is the
    // anim's origin. Without its marker the chunk starts at the source.
    AnimLib::Anim* anim = source.GetAnim();
    Vec2 offset;
    Vec2 marker;
    if (anim->GetObjectPos(&marker, StrFormat("chunk%dmarker", index))) {
        const Vec2 origin = source.GetOrigin();
        offset = local.TransformPoint({ marker.x - origin.x, marker.y - origin.y });
    }

    // Bound still and silent, as any object binds its anim, then frozen on
    // the first frame of its label.
    auto* chunk = new Particle();
    chunk->SetAnim(AnimLib::CloneAnim(anim));
    chunk->PlayAnim(StrFormat("chunk%d", index), false);
    if (AnimLib::Anim* copy = chunk->GetAnim())
        copy->mSpeed = 0;
    chunk->SetLifetime(0);
    chunk->mAlpha = 1.0f;
    chunk->mAlphaRate = RandomFloatRange(fadeBound, -0.01f);
    chunk->SetAngle(source.mAngle);
    chunk->mAngularVelocity = RandomFloatRange(-2.0f, 2.0f) * StepSeconds() * kPi;
    chunk->UpdateFacing(true);
    chunk->SetPos({ from.x + offset.x, from.y + offset.y });
    const float speed = RandomFloatRange(1.0f, 4.5f);
    chunk->mVelocity = { speed * std::cos(direction), -speed * std::sin(direction) };
    chunk->mVelocityFactorRate = GetTuningFloat(0, TUNING_KEY, 0.0f);
    chunk->SetScaleUniform(GetTuningFloat(0, TUNING_KEY, 1.0f));
    chunk->mScaleRate = GetTuningFloat(0, TUNING_KEY, 0.0f);
    chunk->mGravity = RandomFloatRange(0.00005f, 0.00005f) * static_cast<float>(source.mBoard->mHeight);
    // Under water (vehicles) or ground-crush-proof (parts), the same bit.
    if (source.mFlags & GameObject::FLAG_GROUND_CRUSH_PROOF)
        chunk->mGravity *= GetTuningFloat(0, TUNING_KEY, 0.3f);
    return chunk;
}

// A smoke emitter that follows the chunk.
SmokeEmitter* MakeTrail(const GameObject& source, const Particle& chunk, int smokeDepth)
{
    auto* emitter = new SmokeEmitter();
    if (source.mFlags & GameObject::FLAG_GROUND_CRUSH_PROOF)
        emitter->AddFlags(GameObject::FLAG_GROUND_CRUSH_PROOF);
    emitter->mAlphaRate = chunk.mAlphaRate;
    emitter->mAlpha = chunk.mAlpha;
    emitter->SetPos(chunk.mPos);
    emitter->mVelocity = chunk.mVelocity;
    emitter->mVelocityFactorRate = chunk.mVelocityFactorRate;
    emitter->mScaleRate = chunk.mScaleRate;
    emitter->mGravity = chunk.mGravity;
    emitter->SetScaleUniform(chunk.mScale.x * GetTuningFloat(0, TUNING_KEY, 0.2f));
    if (smokeDepth != ChunkBurst::kOwnSmokeDepth)
        emitter->SetZOrder(smokeDepth);
    return emitter;
}

} // namespace

void BurstIntoChunks(GameObject& source, const ChunkBurst& burst)
{
    // The chunks are pieces of the source's own anim, and they fly on the
    // board's particle layer: without either there is nothing to burst.
    if (!source.mBoard || !source.GetAnim())
        return;
    const Vec2 world = source.GetWorldPos();
    Matrix3 local;
    source.GetLocalTransform(&local, false);
    source.mSmokeTrails = RandomIntRange(GetTuningInt(0, TUNING_KEY, 3), GetTuningInt(0, TUNING_KEY, 7));
    float direction = RandomFloat(kTwoPi);
    for (int i = 0; i < burst.chunks; ++i) {
        Particle* chunk = MakeChunk(source, i, world, local, direction, burst.fadeBound);
        // The first chunks trail smoke, while the count lasts. A board that
        // takes no particles deletes the chunk: the trail copies it first.
        SmokeEmitter* trail = source.mSmokeTrails > 0 ? MakeTrail(source, *chunk, burst.smokeDepth) : nullptr;
        --source.mSmokeTrails;
        source.mBoard->AddParticle(chunk, kChunkLayer);
        source.mBoard->AddParticle(trail, kChunkLayer);
        direction += burst.directionStep;
    }
}

} // namespace AppLib
