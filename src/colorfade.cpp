/*
 * Runs a full-screen fade. FadeIn or FadeOut sets the state and a signed rate, and each Update
 * adds the rate to mT until mT passes its end; then mT is clamped and the rate zeroed. The fade
 * turns idle and calls the listener only on an Update after a draw has copied that end value into
 * mDrawnT, so both Draw and Update must keep running. ColorFade draws the cover from the overlay
 * pass at an alpha taken from mT.
 */
#include "src/colorfade.h"

#include "appframework/graphicsdevice.h"
#include "appframework/systemmanager.h"

#include <cmath>

namespace AppLib {

void FadeFXListener::FadeFXDone(std::uintptr_t /*id*/) { }

BaseFadeFX::BaseFadeFX(SystemManager& system)
    : mSystem(system)
{
    mMouseVisible = false;
    Resize(0, 0, system.GetScreenWidth(), system.GetScreenHeight());
}

BaseFadeFX::~BaseFadeFX() = default;

void BaseFadeFX::Update()
{
    Widget::Update();
    float target = 0.0f;
    if (mState == kFadingIn) {
        // Fading in at rate -0.25 from 1 gives 0.75, 0.5, 0.25, then 0, which fails the test above
        // 0 and falls through to the clamp.
        mT += mRate;
        if (mT > 0.0f)
            return;
        mT = 0.0f;
        target = 0.0f;
    } else if (mState == kFadingOut) {
        mT += mRate;
        if (mT < 1.0f)
            return;
        mT = 1.0f;
        target = 1.0f;
    } else {
        return;
    }
    mRate = 0.0f;
    // Until a draw has shown the end, the next update looks again.
    if (mDrawnT != target)
        return;
    mState = kIdle;
    if (mListener)
        mListener->FadeFXDone(mFadeId);
}

void BaseFadeFX::Draw(IGraphicsDevice* /*device*/)
{
    mDrawnT = mT;
}

void BaseFadeFX::SetAmount(float amount)
{
    mT = amount;
}

float BaseFadeFX::GetAmount()
{
    return mT;
}

void BaseFadeFX::FadeOut(std::uintptr_t id, float rate)
{
    mFadeId = id;
    mState = kFadingOut;
    mRate = rate;
}

void BaseFadeFX::FadeIn(std::uintptr_t id, float rate)
{
    mFadeId = id;
    mState = kFadingIn;
    mRate = -std::fabs(rate);
}

bool BaseFadeFX::IsIdle()
{
    return mState == kIdle;
}

float ColorFade::sLastLoggedRate = -10.0f;

ColorFade::ColorFade(SystemManager& system)
    : BaseFadeFX(system)
{
}

ColorFade::~ColorFade() = default;

void ColorFade::Update()
{
    BaseFadeFX::Update();
}

void ColorFade::Draw(IGraphicsDevice* /*device*/)
{
    DeferOverlay(kOverlayPriority);
}

void ColorFade::DrawOverlay(IGraphicsDevice* device, int /*priority*/)
{
    if (mRate != 0.0f || sLastLoggedRate != mRate) {
        mSystem.LogLine("ColorFade::DrawOverlay  mT=%.02f", mT);
        sLastLoggedRate = mRate;
    }
    // Truncates, so mT 0.5 gives alpha 127, and any mT under 1/255 gives 0, which skips the fill.
    const int alpha = static_cast<int>(mT * 255.0f);
    if (alpha != 0) {
        device->SetDrawMode(0);
        device->SetColorRGBA(mColor.r, mColor.g, mColor.b, alpha);
        device->FillRect(0, 0, mWidth, mHeight);
        device->SetColorRGBA(255, 255, 255, 255);
    }
    mDrawnT = mT;
}

} // namespace AppLib
