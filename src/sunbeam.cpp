/*
 * Sunbeam is a particle whose brightness and lean come from where it stands in a horizontal range.
 * Update runs the particle step, kills the beam once it is left of the range, then recomputes the
 * angle and intensity from the x position and walks the opacity toward a randomly moving target.
 * DrawAt multiplies depth, opacity and intensity into a grey tint and draws additively. For a
 * plain picture it draws the picture band by band, using the PictureBands computed once in the
 * constructor. After every draw, the draw mode and colour are set back to normal white.
 */
#include "src/sunbeam.h"

#include "appframework/animlib/anim.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

constexpr float kPi = static_cast<float>(M_PI);
constexpr int kDrawNormal = 0;
constexpr int kDrawAdditive = 1;
// Bands of rows the beam's picture is cut into.
constexpr int kPictureBands = 8;

} // namespace

Sunbeam::Sunbeam(ImageRef image)
    : Particle(image)
{
    // This flag keeps a beam that starts, or flickers down, at alpha 0.
    mParticleFlags |= FLAG_KEEP_AT_ZERO_ALPHA;
    mVelocity.x = 0;
    mScaleRate = 0;
    SetLifetime(0);
    mAlpha = 0;
    mTargetOpacity = 0;
    mDepth = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.0f), GetTuningFloat(0, TUNING_KEY, 1.0f));
    // Nearer beams get a higher z order: depth 1 gives 0, depth 0 gives -5, and depth 0.5 gives
    // -2.5, truncated to -2.
    SetZOrder(static_cast<int>(5.0f * (mDepth - 1.0f) + 0.0f));
    // Without an image, mBands stays unknown, and DrawsAsBands always fails.
    if (image.Get())
        mBands = PictureBands(*image.Get(), kPictureBands);
}

Sunbeam::~Sunbeam() = default;

void Sunbeam::Update()
{
    Particle::Update();
    mIntensity += mAlphaRate;
    if (mIntensity > 1.0f) {
        mIntensity = 1.0f;
        mAlphaRate = -mAlphaRate;
    }
    if (static_cast<float>(mLeftX) > mPos.x)
        mDead = true;
    PlaceInRange();
    Flicker();
}

void Sunbeam::PlaceInRange()
{
    // The bright point is 0.65 times the sum of the edges, and halfRange uses integer division.
    // For edges 0 and 1000: x=650 gives place 0, intensity 1 and angle -0.15π; x=900 gives place
    // 0.5, intensity 0.5 and angle -0.025π; x=1150 gives intensity 0 and angle 0.1π.
    const int brightX
        = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 0.65f) * static_cast<float>(mLeftX + mRightX));
    const int halfRange = (mRightX - mLeftX) / 2;
    // A range narrower than two pixels has no place in it: the beam stays
    // dark.
    if (halfRange == 0) {
        mIntensity = 0;
        return;
    }
    const float place = (mPos.x - static_cast<float>(brightX)) / static_cast<float>(halfRange);
    mAngle = GetTuningFloat(0, TUNING_KEY, -0.15f) * kPi + GetTuningFloat(0, TUNING_KEY, 0.25f) * kPi * place;
    mIntensity = 1.0f - std::min(1.0f, std::fabs(place));
}

void Sunbeam::Flicker()
{
    const float step = GetTuningFloat(0, TUNING_KEY, 0.015f);
    // Reaching a target while rising picks a new one between 0.1 and the old target; reaching one
    // while falling picks a new one between the old target and 1. So the opacity turns around at
    // each target.
    if (mTargetOpacity >= mAlpha) {
        mAlpha += step;
        if (mAlpha >= mTargetOpacity)
            mTargetOpacity = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.1f), mTargetOpacity);
    } else {
        mAlpha -= step;
        if (mAlpha <= mTargetOpacity)
            mTargetOpacity = RandomFloatRange(mTargetOpacity, GetTuningFloat(0, TUNING_KEY, 1.0f));
    }
}

void Sunbeam::DrawAt(IGraphicsDevice* device, const Matrix3* parentTransform)
{
    // For example, depth 0.8 × alpha 0.5 × intensity 0.5 gives 0.2, which is grey 51.
    const float value = std::clamp(mDepth * mAlpha * mIntensity, 0.0f, 1.0f);
    const int grey = static_cast<int>(value * 255.0f);
    // Added in black, a beam without children adds nothing to the picture:
    // it is not drawn.
    if (grey > 0 || !mChildren.empty()) {
        device->SetDrawMode(kDrawAdditive);
        device->SetColorRGBA(grey, grey, grey, 255);
        if (DrawsAsBands())
            DrawBands(device, parentTransform);
        else
            GameObject::DrawAt(device, parentTransform);
    }
    // The normal mode and white colour are restored so that later draws are neither additive nor
    // tinted.
    device->SetDrawMode(kDrawNormal);
    device->SetColorRGBA(255, 255, 255, 255);
}

bool Sunbeam::DrawsAsBands()
{
    return mBands.Known() && mVisible && !mParent && mChildren.empty() && mAnim && mAnim->mKind == AnimLib::ANIM_KIND_IMAGE
        && mAnim->mImage.Get() && !(mFlags & FLAG_CLOAKED) && GetFreezeTime() <= 0 && mHitFlashTime <= 0
        && mShakeOffset.x == 0 && mShakeOffset.y == 0;
}

void Sunbeam::DrawBands(IGraphicsDevice* device, const Matrix3* parentTransform)
{
    Image* image = mAnim->mImage.Get();
    Matrix3 local;
    GetLocalTransform(&local, true);
    Matrix3 toOrigin;
    toOrigin.Translate(-mAnim->GetOrigin()->x, -mAnim->GetOrigin()->y);
    // The transform is the parent's (identity when null), then the beam's local transform, then a
    // shift by the anim origin. Band rectangles in picture pixels therefore land where the whole
    // picture would.
    const Matrix3 matrix = (parentTransform ? *parentTransform : Matrix3()) * local * toOrigin;
    // The device's premultiplied setting is saved and restored after the draw.
    const bool premultiplied = device->IsPremultipliedAlpha();
    device->SetPremultipliedAlpha((image->GetFlags() & Image::kPremultipliedAlpha) != 0, false);
    device->IncBatchCount();
    // Each band is drawn with its own source rectangle at its own offset within the picture.
    for (const Rect& band : mBands.Rects())
        device->DrawImageMatrix(image, matrix, band, band.x, band.y);
    device->DecBatchCount();
    device->SetPremultipliedAlpha(premultiplied, false);
}

} // namespace AppLib
