/*
 * Draws a lab slot button: a filled slot draws as the normal animated button, while an unfilled
 * one draws only the outline image, centred. The caption follows the hoverable flag that the inner
 * panel sets on each update.
 */
#include "src/legpanelbutton.h"

#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "src/gameapp.h"

namespace AppLib {

namespace {

constexpr const char* kUnfilledImage = "images/lab/unfilledslot";

} // namespace

LegPanelButton::LegPanelButton(int id, ButtonListener* listener)
    : AnimButtonWidget(id, listener)
{
    mCaptionColor = Color(255, 255, 255, 255);
}

void LegPanelButton::DrawAll(IGraphicsDevice* device)
{
    // A price line outside the view band would be cut off.
    mShowCaption = mMouseVisible;
    if (!mUnfilled) {
        AnimButtonWidget::DrawAll(device);
        return;
    }
    // With no outline image present, an unfilled slot draws nothing; when it is present, a
    // 100-wide button and a 60-wide image put the image at x 20.
    const ImageRef outline = gGameApp->GetImageIfPresent(kUnfilledImage);
    if (Image* image = outline.Get())
        device->DrawImageAt(image, (mWidth - image->GetWidth()) / 2, (mHeight - image->GetHeight()) / 2);
}

} // namespace AppLib
