#include "src/particle.h"

#include "appframework/graphicsdevice.h"
#include "appframework/matrix3.h"
#include "appframework/mtrandom.h"
#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace AppLib {

namespace {

// Draw modes of the graphics device.
constexpr int kDrawNormal = 0;
constexpr int kDrawAdditive = 1;

const Color kWhite { 255, 255, 255, 255 };

} // namespace

Particle::Particle()
{
    Particle::Reset();
}

Particle::Particle(ImageRef image)
    : Particle()
{
    // An empty handle would make no animation; the particle goes without.
    if (image.Get())
        SetAnim(AnimLib::GetAnimFromImage(image));
}

Particle::Particle(const std::string& animName)
    : Particle()
{
    SetAnimByName(animName);
}

Particle::Particle(AnimLib::Anim* anim)
    : Particle()
{
    // GetAnim gives null for a name it does not know: then there is nothing
    // to listen to or play.
    if (!anim)
        return;
    SetAnim(anim);
    anim->mListener = this;
    // Binding leaves the animation standing on the frame it shows; from
    // there it plays to its end once, and the particle dies with it.
    anim->GotoFrame(anim->GetFrame(), false);
}

Particle::~Particle() = default;

void Particle::Reset()
{
    const float step = StepSeconds();
    mVelocity = {};
    mSwirlSpeed = 0;
    mSwirlAngle = 0;
    mSwirlSpeedRate = 0;
    mSwirlTurnRate = 0;
    mGravity = 0;
    mAlpha = 1.0f;
    mAlphaRate = -step;
    mMaxAlpha = 1.0f;
    mAngularVelocity = 0;
    mAngleOffset = 0;
    mAngleOffsetRate = 0;
    mScaleRate = -step;
    mLifetime = 5.0f;
    mColor = kWhite;
    mAdditive = false;
    mVelocityFactor = 1.0f;
    mVelocityFactorRate = 0;
    mDelay = 0;
    mParticleFlags = 0;

    // Written directly: a subclass's own SetPos or SetAngle is not meant
    // for a reset.
    mPos = {};
    mAngle = 0;
    MarkTransformDirty();
    SetScaleUniform(1.0f);
    mMaxScale = {};
    mDead = false;
    SetCollidable(false);
    SetMass(0);
}

void Particle::SetLifetime(float seconds)
{
    mLifetime = seconds;
}

float Particle::GetLifetime()
{
    return mLifetime;
}

// ---------------------------------------------------------------------------
// The step

// Positions, the heading and the scale are written directly rather than
// through their setters (a subclass's setter may do more than store), and
// death only sets the dead flag: the layer that owns the particle retires it.
void Particle::Update()
{
    const float step = StepSeconds();
    UpdateOnScreen();
    // The animation runs also while the particle waits for its start.
    if (mAnim)
        mAnim->Update(step, false);
    if (mDelay > 0) {
        mDelay -= step;
        return;
    }

    // The position moves by the velocity before this step's gravity.
    mPos.x += mVelocity.x;
    mPos.y += mVelocity.y;
    MarkTransformDirty();
    mVelocity.y += mGravity;
    mAngleOffset += mAngleOffsetRate;
    UpdateSwirl();
    UpdateAlpha();
    mAngle += mAngularVelocity;
    UpdateScale();
    UpdateLifetime();
    UpdateDamping();
}

void Particle::UpdateSwirl()
{
    if (mSwirlSpeedRate == 0)
        return;
    mSwirlSpeed += mSwirlSpeedRate;
    mSwirlAngle += mSwirlTurnRate;
    if (mSwirlSpeed > 0) {
        mPos.x += std::cos(mSwirlAngle) * mSwirlSpeed;
        mPos.y += std::sin(mSwirlAngle) * mSwirlSpeed;
    } else {
        mSwirlSpeedRate = 0;
        mSwirlSpeed = 0;
    }
}

void Particle::UpdateAlpha()
{
    mAlpha += mAlphaRate;
    if (mAlpha > mMaxAlpha) {
        mAlpha = mMaxAlpha;
        if ((mParticleFlags & FLAG_BOUNCE_ALPHA) && mAlphaRate > 0)
            mAlphaRate = -mAlphaRate;
    } else if (mAlpha <= 0) {
        mAlpha = 0;
        if (!(mParticleFlags & FLAG_KEEP_AT_ZERO_ALPHA))
            mDead = true;
    }
}

void Particle::UpdateScale()
{
    mScale.x += mScaleRate;
    mScale.y += mScaleRate;
    if (mMaxScale.x > 0)
        mScale.x = std::min(mScale.x, mMaxScale.x);
    if (mMaxScale.y > 0)
        mScale.y = std::min(mScale.y, mMaxScale.y);
    // Only the width decides: a particle that shrinks in height alone lives.
    if (mScale.x <= 0)
        mDead = true;
}

void Particle::UpdateLifetime()
{
    // A lifetime of 0 or less is no limit and is never counted.
    if (mLifetime <= 0)
        return;
    mLifetime -= StepSeconds();
    if (mLifetime <= 0)
        mDead = true;
}

void Particle::UpdateDamping()
{
    if (mVelocityFactorRate == 0)
        return;
    // The factor shrinks by its rate each step, so the braking compounds.
    mVelocityFactor = mVelocityFactor * mVelocityFactorRate + mVelocityFactor;
    if (mVelocityFactor < 0)
        mVelocityFactor = 0;
    mVelocity.x *= mVelocityFactor;
    mVelocity.y *= mVelocityFactor;
}

// ---------------------------------------------------------------------------
// Drawing

void Particle::ApplyLook(IGraphicsDevice* device)
{
    device->SetDrawMode(mAdditive ? kDrawAdditive : kDrawNormal);
    const int alpha = static_cast<int>(std::min(1.0f, mAlpha) * 255.0f);
    device->SetColor(Color(mColor.r, mColor.g, mColor.b, alpha));
}

void Particle::Draw(IGraphicsDevice* device)
{
    if (mDelay > 0)
        return;
    ApplyLook(device);
    const Vec2 world = GetWorldPos();
    Matrix3 transform;
    transform.Translate(world.x, world.y);
    DrawAt(device, &transform);
    device->SetColor(kWhite);
}

void Particle::DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform)
{
    if (mDelay > 0)
        return;
    ApplyLook(device);
    GameObject::DrawAt(device, parentTransform);
    device->SetColor(kWhite);
}

void Particle::DrawDebug(IGraphicsDevice* /*device*/) { }

float Particle::GetAngle()
{
    return mAngle + mAngleOffset;
}

void Particle::AnimDone(AnimLib::Anim* /*anim*/)
{
    mDead = true;
}

Particle* MakeGlowCopy(const Particle& source, ImageRef image, float scaleFactor)
{
    auto* glow = new Particle(std::move(image));
    glow->SetPosXY(source.mPos.x, source.mPos.y);
    glow->SetScaleXY(source.mScale.x * scaleFactor, source.mScale.y * scaleFactor);
    glow->mAdditive = true;
    glow->SetAngle(source.mAngle);
    glow->mVelocity = source.mVelocity;
    glow->mVelocityFactorRate = source.mVelocityFactorRate;
    glow->mGravity = source.mGravity;
    glow->mAlpha = source.mAlpha;
    glow->mAlphaRate = source.mAlphaRate;
    glow->mScaleRate = source.mScaleRate;
    glow->mAngularVelocity = source.mAngularVelocity;
    glow->mParticleFlags = source.mParticleFlags;
    glow->mColor = source.mColor;
    return glow;
}

void EmitParticleRing(BaseGame& board, const ImageRef& image, Vec2 at, Vec2 scale, int zOrder)
{
    constexpr float kPi = static_cast<float>(M_PI);
    const int count = GetTuningInt(0, TUNING_KEY, 25);
    const float step = 2.0f * kPi / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        auto* piece = new Particle(image);
        piece->mAlpha = GetTuningFloat(0, TUNING_KEY, 1.5f);
        piece->mAlphaRate = -GetTuningFloat(0, TUNING_KEY, 0.005f);
        const float direction = static_cast<float>(i) * step
            + RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.1f), GetTuningFloat(0, TUNING_KEY, 0.1f)) * kPi;
        piece->SetAngle(direction + GetTuningFloat(0, TUNING_KEY, 0.0f) * kPi);
        piece->SetPos(at);
        const float speed = GetTuningFloat(0, TUNING_KEY, 5.0f) * scale.x;
        piece->mVelocity = { std::cos(direction) * speed, -std::sin(direction) * speed };
        piece->mVelocityFactorRate
            = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.001f), GetTuningFloat(0, TUNING_KEY, -0.0001f));
        const float size = GetTuningFloat(0, TUNING_KEY, 0.2f);
        piece->SetScaleXY(scale.x * size, scale.y * size);
        piece->mScaleRate = GetTuningFloat(0, TUNING_KEY, -0.001f);
        piece->mDelay = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.001f), GetTuningFloat(0, TUNING_KEY, 0.2f));
        piece->SetZOrder(zOrder);
        board.AddParticle(piece, zOrder);
    }
}

} // namespace AppLib
