/*
 * Runs a speck's twinkle as a three-state machine after the particle step. WAITING counts
 * mTwinkleTimer down. FADING_OUT holds a negative mAlphaRate until the opacity is 0, and FADING_IN
 * a positive one until it is back at mMaxAlpha. Each state only sets the rate and the next state;
 * the opacity itself changes in the particle step.
 */
#include "src/waterspeck.h"

#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"

namespace AppLib {

WaterSpeck::WaterSpeck()
    : Particle(gGameApp->GetImageIfPresent("IMAGE_SPECK"))
{
    mAlphaRate = 0;
    mAlpha = 1.0f;
    mMaxAlpha = GetTuningFloat(0, TUNING_KEY, 0.75f);
    mParticleFlags |= FLAG_KEEP_AT_ZERO_ALPHA;
    SetLifetime(0);
    mTwinkleTimer
        = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 1.0f), GetTuningFloat(0, TUNING_KEY, 4.0f));
}

WaterSpeck::~WaterSpeck() = default;

void WaterSpeck::Update()
{
    Particle::Update();
    const float step = gGameApp->GetSystem().GetUpdateInterval();
    switch (mTwinkleState) {
    case TWINKLE_WAITING:
        mTwinkleTimer -= step;
        if (mTwinkleTimer <= 0) {
            // The opacity it had is where the fade in stops.
            mMaxAlpha = mAlpha;
            // The rate is per second scaled by one step. Example: -2 per second fades full opacity
            // out in half a second.
            mAlphaRate = RandomFloatRange(-3.0f, -1.0f) * step;
            mTwinkleState = TWINKLE_FADING_OUT;
        }
        break;
    case TWINKLE_FADING_OUT:
        if (mAlpha == 0) {
            mAlphaRate = RandomFloatRange(1.0f, 3.0f) * step;
            mTwinkleState = TWINKLE_FADING_IN;
        }
        break;
    case TWINKLE_FADING_IN:
        if (mAlpha >= mMaxAlpha) {
            // The last step can overshoot. Example: max 0.6, alpha 0.58 and a rate of 0.05 reach
            // 0.63, clamped back to 0.6.
            mAlpha = mMaxAlpha;
            mAlphaRate = 0;
            mTwinkleTimer
                = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, 0.5f), GetTuningFloat(0, TUNING_KEY, 3.0f));
            mTwinkleState = TWINKLE_WAITING;
        }
        break;
    default:
        break;
    }
}

} // namespace AppLib
