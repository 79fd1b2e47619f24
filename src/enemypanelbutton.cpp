/*
 * Draws an enemy picture, shrunk to fit and centred in the button, then its hover hint. The empty
 * mouse handlers replace the animated button's own, so a press or release never reaches the
 * listener.
 */
#include "src/enemypanelbutton.h"

#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/matrix3.h"

#include <algorithm>

namespace AppLib {

EnemyPanelButton::EnemyPanelButton(int id, ButtonListener* listener)
    : AnimButtonWidget(id, listener)
{
}

void EnemyPanelButton::Update()
{
    UpdateHint();
}

void EnemyPanelButton::Draw(IGraphicsDevice* device)
{
    Image* icon = mItemIcon.Get();
    // A picture without pixels has no scale to fit.
    if (icon && icon->GetWidth() > 0 && icon->GetHeight() > 0) {
        const float iconWidth = static_cast<float>(icon->GetWidth());
        const float iconHeight = static_cast<float>(icon->GetHeight());
        // Only shrinks: e.g. a 100x50 button, icon scale 0.8, a 200x40 picture gives min(1,
        // 0.8*100/200 = 0.4, 0.8*50/40 = 1.0) = 0.4.
        const float fit = std::min({ 1.0f, mIconScale * static_cast<float>(mWidth) / iconWidth,
            mIconScale * static_cast<float>(mHeight) / iconHeight });
        Matrix3 placement;
        // The picture's centre goes to the origin, is scaled there, then moves to the button's
        // middle (whole-pixel halves).
        placement.Translate(-iconWidth / 2.0f, -iconHeight / 2.0f);
        placement.Scale(fit, fit);
        placement.Translate(static_cast<float>(mWidth / 2), static_cast<float>(mHeight / 2));
        device->SetColor(mIconSilhouette ? Color(0, 0, 0, 255) : Color(255, 255, 255, 255));
        device->DrawImageMatrixAt(icon, placement, 0, 0);
        // Back to opaque white so the hint and later drawing are not tinted black.
        device->SetColor(Color(255, 255, 255, 255));
    }
    DrawHint(device);
}

void EnemyPanelButton::MouseDown(int /*x*/, int /*y*/, int /*button*/, int /*clickCount*/) { }

void EnemyPanelButton::MouseUp(int /*x*/, int /*y*/, int /*button*/) { }

} // namespace AppLib
