#include "src/colorfade.h"

#include "appframework/graphicsdevice.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

// Sums of the rate drift from the exact end by rounding; a fade this close
// to its end has reached it.
constexpr float kEndTolerance = 1e-4f;

} // namespace

BaseFadeFX::BaseFadeFX(FadeFXListener* listener)
    : mListener(listener)
    , mColor(0, 0, 0, 255)
{
    // The cover lies over every widget: the pointer passes through it to
    // the widgets below.
    mMouseVisible = false;
}

void BaseFadeFX::FadeOut(std::uintptr_t id, float rate)
{
    Start(id, rate, 1);
}

void BaseFadeFX::FadeIn(std::uintptr_t id, float rate)
{
    Start(id, rate, -1);
}

void BaseFadeFX::Start(std::uintptr_t id, float rate, int direction)
{
    mId = id;
    mRate = std::fabs(rate);
    mDirection = direction;
    mEndDrawn = false;
}

void BaseFadeFX::Update()
{
    Widget::Update();
    if (mDirection == 0)
        return;
    if (mEndDrawn) {
        mDirection = 0;
        mEndDrawn = false;
        if (mListener)
            mListener->FadeFXDone(mId);
        return;
    }
    mAmount = std::clamp(mAmount + static_cast<float>(mDirection) * mRate, 0.0f, 1.0f);
    if (std::fabs(mAmount - Target()) < kEndTolerance)
        mAmount = Target();
}

void BaseFadeFX::Draw(IGraphicsDevice* device)
{
    if (mAmount > 0.0f)
        DrawFade(device, mAmount);
    if (mDirection != 0 && mAmount == Target())
        mEndDrawn = true;
}

ColorFade::ColorFade(IGraphicsDevice* device, FadeFXListener* listener)
    : BaseFadeFX(listener)
{
    Resize(0, 0, device->GetWidth(), device->GetHeight());
}

void ColorFade::DrawFade(IGraphicsDevice* device, float amount)
{
    Color cover = mColor;
    cover.a = static_cast<int32_t>(static_cast<float>(mColor.a) * amount);
    device->SetColor(cover);
    device->FillRect(0, 0, mWidth, mHeight);
}

} // namespace AppLib
