/*
 * Draws a shell shop button as copies of its anim stacked behind it, then the button itself, with
 * a price label followed by the shell currency symbol. DrawLabel shifts the whole label left by
 * half the symbol's width, so text and symbol together sit centred.
 */
#include "src/shellstorebutton.h"

#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/imageref.h"
#include "appframework/matrix3.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"

namespace AppLib {

namespace {

constexpr const char* kCurrencySymbol = "IMAGE_SHELL_CURRENCY_SYMBOL";

int Trunc(float value)
{
    return static_cast<int>(value);
}

} // namespace

ShellStoreButton::ShellStoreButton(int id, ButtonListener* listener)
    : AnimButtonWidget(id, listener)
{
}

bool ShellStoreButton::IsDnaButton() const
{
    // A key shorter than three characters is compared whole, so "" or "dn" gives false.
    return mShopKey.compare(0, 3, "dna") == 0;
}

void ShellStoreButton::DrawAll(IGraphicsDevice* device)
{
    if (mAnim) {
        const float stepX = GetTuningFloat(0, TUNING_KEY, 6.0f);
        const float stepY = GetTuningFloat(0, TUNING_KEY, -6.0f);
        // Copy 0 is the button itself, drawn by the base class. With mStackCount 3 and the default
        // steps, copies 2 then 1 are drawn at offsets (12, -12) and (6, -6).
        for (int copy = mStackCount - 1; copy >= 1; --copy) {
            Matrix3 offset;
            offset.Translate(stepX * static_cast<float>(copy), stepY * static_cast<float>(copy));
            mAnim->Draw(device, &offset);
        }
    }
    AnimButtonWidget::DrawAll(device);
}

void ShellStoreButton::DrawLabel(IGraphicsDevice* device)
{
    if (mSoldOut || mCaption.empty()) {
        AnimButtonWidget::DrawLabel(device);
        return;
    }
    ImageRef symbol;
    gGameApp->GetImage(symbol, kCurrencySymbol, true, false);
    Image* image = symbol.Get();
    const int symbolWidth = image ? image->GetWidth() : 0;
    Matrix3 shift;
    // A symbol 20 pixels wide moves text and symbol 10 pixels left.
    shift.Translate(static_cast<float>(-symbolWidth / 2), 0.0f);
    device->PushTransform(shift, true);
    const int textWidth = mFont ? mFont->StringWidth(mCaption) : 0;
    AnimButtonWidget::DrawLabel(device);
    if (image) {
        // Half the text width past the middle reaches the end of the centred caption, then a gap
        // scaled by the screen scale.
        const float x = static_cast<float>(mWidth) / 2.0f
            + static_cast<float>(textWidth) * GetTuningFloat(0, TUNING_KEY, 0.5f)
            + GetTuningFloat(0, TUNING_KEY, 5.0f) * ScreenScale();
        const float y = static_cast<float>(mHeight) * GetTuningFloat(0, TUNING_KEY, 0.97f);
        device->DrawImageMatrixAt(image, Matrix3(), Trunc(x), Trunc(y));
    }
    device->PopTransform();
}

} // namespace AppLib
