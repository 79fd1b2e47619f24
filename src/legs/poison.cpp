/*
 * Runs a venom projectile. Each update after the base projectile step, the shot either emits one
 * trail droplet by chance or, once its lifetime is at or below zero, bursts droplets along its
 * world heading. Impact and Burst both go through Spray and differ only in droplet count and size
 * range. TrailSize shrinks trail droplets by the ratio of mLifetime to the mFullLifetime stored by
 * SetLifetime. Every size, speed, fade and chance is a GetTuningFloat or GetTuningInt lookup, with
 * the literal as its default.
 */
#include "src/legs/poison.h"

#include "appframework/mtrandom.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/objectfactory.h"
#include "src/particle.h"

#include <cmath>

namespace AppLib {

REGISTER_OBJECT_CLASS(Poison);

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kTwoPi = static_cast<float>(M_PI * 2.0);
constexpr const char* kAnimFile = "images/krel/legs/venom.m5k";
constexpr const char* kDropletImage = "IMAGE_VENOM_BIT";
constexpr int kDropletLayer = 32;

// A value between a - b and a + b.
float Around(float a, float b)
{
    // The offset is drawn from RandomFloatRange(-b, b), so b = 0 gives back a unchanged.
    return a + RandomFloatRange(-b, b);
}

} // namespace

Poison::Poison()
{
    mSpeed = 6.0f;
    mDamage = 20;
    mLifetime = GetTuningFloat(0, TUNING_KEY, 0.4f);
    AddCollideFlags(FLAG_ENEMY, true);
    // The scale is captured once, at construction, so a later scale change does not alter the
    // trail's full size.
    mBaseScale = mScale.x;
}

void Poison::Load()
{
    SetAnimByName(kAnimFile);
    if (mAnim)
        mAnim->mSpeed = GetTuningFloat(0, TUNING_KEY, 3.0f);
}

float Poison::GetRadius()
{
    return mRadius * GetTuningFloat(0, TUNING_KEY, 0.3f);
}

void Poison::SetLifetime(float seconds)
{
    mLifetime = seconds;
    mFullLifetime = seconds;
}

void Poison::Update()
{
    Projectile::Update();
    // Update passes the direction as {cos a, -sin a}, and Spray's atan2(-d[1], d[0]) turns it back
    // into a.
    if (mLifetime <= 0) {
        const float angle = GetWorldAngle();
        const float direction[2] = { std::cos(angle), -std::sin(angle) };
        Burst(direction, false);
    } else {
        EmitTrail();
    }
}

float Poison::TrailSize()
{
    // A shot whose lifetime was never set (one spawned by name) has no age
    // to shrink by.
    if (mFullLifetime <= 0)
        return mBaseScale;
    const float smallest = GetTuningFloat(0, TUNING_KEY, 0.25f);
    // With smallest 0.25 and 0.2 s left of 0.4 s, this gives (0.75 * 0.5 + 0.25) = 0.625 of
    // mBaseScale, falling to 0.25 at zero lifetime.
    return ((1.0f - smallest) * mLifetime / mFullLifetime + smallest) * mBaseScale;
}

void Poison::EmitTrail()
{
    // A draw below 0.4 passes, so a droplet appears in about 40% of updates; without a board no
    // particle is made.
    if (!mBoard || RandomFloat(1.0f) >= GetTuningFloat(0, TUNING_KEY, 0.4f))
        return;
    const float radius = GetRadius();
    auto* droplet = new Particle(gGameApp->GetImageIfPresent(kDropletImage));
    // The per-second fade range of [-1, -0.1] is scaled by StepSeconds into a per-tick rate.
    // Spray's alpha rate is used without this scaling.
    droplet->mAlphaRate
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -1.0f), GetTuningFloat(0, TUNING_KEY, -0.1f))
        * StepSeconds();
    droplet->mAlpha
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.5f), GetTuningFloat(0, TUNING_KEY, 0.75f));
    // Behind the shot, along its heading.
    const float back = radius * GetTuningFloat(0, TUNING_KEY, -1.5f);
    const float jitter = radius * GetTuningFloat(0, TUNING_KEY, 0.5f);
    // The y term subtracts the sine, matching the velocity's -sin, so a negative back places the
    // droplet behind the heading on both axes.
    const float x = Around(mPos.x + std::cos(mAngle) * back, jitter);
    const float y = Around(mPos.y - std::sin(mAngle) * back, jitter);
    droplet->SetPos({ x, y });
    droplet->SetScaleUniform(
        RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.75f), GetTuningFloat(0, TUNING_KEY, 1.0f))
        * TrailSize());
    droplet->mScaleRate = GetTuningFloat(0, TUNING_KEY, -0.02f);
    // Around(0, 0.05) * pi tilts each droplet up to about 9 degrees off the shot's angle.
    const float angle = mAngle + Around(0.0f, GetTuningFloat(0, TUNING_KEY, 0.05f)) * kPi;
    droplet->SetAngle(angle);
    // The droplet starts at 25% to 50% of the shot's speed. mVelocityFactorRate then slows it per
    // tick.
    const float speed = mSpeed
        * RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.25f), GetTuningFloat(0, TUNING_KEY, 0.5f));
    droplet->mVelocity = { speed * std::cos(angle), -speed * std::sin(angle) };
    droplet->mVelocityFactorRate = GetTuningFloat(0, TUNING_KEY, -1.0f) * StepSeconds();
    droplet->mAdditive = false;
    mBoard->AddParticle(droplet, kDropletLayer);
}

void Poison::Burst(const float direction[2], bool scatter)
{
    // Five droplets sized 0.2 to 0.4 of the shot's scale.
    Spray(direction, scatter, GetTuningInt(0, TUNING_KEY, 5), GetTuningFloat(0, TUNING_KEY, 0.2f),
        GetTuningFloat(0, TUNING_KEY, 0.4f));
}

void Poison::Impact(const float direction[2], bool scatter)
{
    // Ten droplets sized 0.25 to 0.75, so a hit splashes more and larger droplets than an expiring
    // shot.
    Spray(direction, scatter, GetTuningInt(0, TUNING_KEY, 10), GetTuningFloat(0, TUNING_KEY, 0.25f),
        GetTuningFloat(0, TUNING_KEY, 0.75f));
}

void Poison::Spray(const float direction[2], bool scatter, int count, float smallest, float largest)
{
    if (!mBoard)
        return;
    const float radius = GetRadius();
    const ImageRef image = gGameApp->GetImageIfPresent(kDropletImage);
    // Half a radius back along x and half a radius along the mirrored y.
    const float back = radius * GetTuningFloat(0, TUNING_KEY, -0.5f);
    const Vec2 anchor = { mPos.x + std::cos(mAngle) * back, mPos.y + std::sin(mAngle) * back };
    const float jitter = radius * GetTuningFloat(0, TUNING_KEY, 0.35f);
    // The tuning term, 0 by default, adds a fixed multiple of pi to the heading.
    const float heading = std::atan2(-direction[1], direction[0]) + GetTuningFloat(0, TUNING_KEY, 0.0f) * kPi;
    float angle = heading;
    for (int i = 0; i < count; ++i) {
        auto* droplet = new Particle(image);
        droplet->mAlphaRate
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.02f), GetTuningFloat(0, TUNING_KEY, -0.002f));
        droplet->mAlpha
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.75f), GetTuningFloat(0, TUNING_KEY, 1.0f));
        const float x = Around(anchor.x, jitter);
        const float y = Around(anchor.y, jitter);
        droplet->SetPos({ x, y });
        const float size = RandomFloatRange(smallest, largest);
        // The droplet's scale is taken from the shot's current mScale, not from mBaseScale, so it
        // follows any scale change.
        droplet->SetScaleXY(mScale.x * size, mScale.y * size);
        droplet->mScaleRate = GetTuningFloat(0, TUNING_KEY, -1.0f) * StepSeconds();
        // The first droplet flies along the direction; with scatter each
        // further one turns on from the one before, so a splash goes all
        // round.
        if (i > 0) {
            // With scatter, each turn adds RandomFloat(2 pi) to the previous angle, so the angles
            // wander freely.
            angle = scatter ? angle + RandomFloat(kTwoPi)
                            : heading + Around(0.0f, GetTuningFloat(0, TUNING_KEY, 0.05f)) * kPi;
        }
        droplet->SetAngle(angle);
        const float speed = mSpeed
            * RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.15f), GetTuningFloat(0, TUNING_KEY, 0.5f));
        droplet->mVelocity = { speed * std::cos(angle), -speed * std::sin(angle) };
        droplet->mVelocityFactorRate = GetTuningFloat(0, TUNING_KEY, -0.005f);
        // The tuning int defaults to 0, so droplets draw non-additively unless it is set.
        droplet->mAdditive = GetTuningInt(0, TUNING_KEY, 0) != 0;
        mBoard->AddParticle(droplet, kDropletLayer);
    }
}

} // namespace AppLib
