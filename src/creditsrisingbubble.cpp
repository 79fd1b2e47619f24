/*
 * Turns the bubble into one that rises straight up at full opacity from where it stands, replacing
 * the base update. Every few hundredths of a second it picks a new jitter offset scaled by its
 * size. Its upward speed grows with its size until it passes above y -100.
 */
#include "src/creditsrisingbubble.h"

#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"

namespace AppLib {

namespace {

constexpr float kTopBound = -100.0f;

} // namespace

CreditsRisingBubble::CreditsRisingBubble()
{
    mVelocity = { 0.0f, -RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 1.0f), GetTuningFloat(0, TUNING_KEY, 10.0f)) };
    mAlpha = 1.0f;
    SetScaleUniform(RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.1f), GetTuningFloat(0, TUNING_KEY, 0.7f)));
    mWobbleTimer = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.05f), GetTuningFloat(0, TUNING_KEY, 0.1f));
}

CreditsRisingBubble::~CreditsRisingBubble() = default;

void CreditsRisingBubble::Update()
{
    const float dt = StepSeconds();
    mWobbleTimer -= dt;
    if (mWobbleTimer <= 0) {
        const float jitter = GetTuningFloat(0, TUNING_KEY, 25.0f);
        mShakeOffset
            = { RandomFloatRange(-jitter, jitter) * mScale.x, RandomFloatRange(-jitter, jitter) * mScale.y };
        mShakeOffsetTime = 0.0f;
        mWobbleTimer = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.005f), GetTuningFloat(0, TUNING_KEY, 0.05f));
    }
    MarkTransformDirty();
    SetPos({ mPos.x + mVelocity.x, mPos.y + mVelocity.y });
    mVelocity.y -= dt * GetTuningFloat(0, TUNING_KEY, 5.0f) * ScreenScale() * mScale.x;
    // This bound is not scaled by screen size, unlike the base bubble's limits.
    if (mPos.y < kTopBound)
        SetDead(true);
}

} // namespace AppLib
