// A closed folder on the compendium's desk.

#include "src/compendium.h"

#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/joystickmanager.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/gameapp.h"

namespace AppLib {

namespace {

// The frame drawn around a folder that has focus while pads are polled.
constexpr const char* kFocusFrame = "images/ui/glowy_square";

int Trunc(float value)
{
    return static_cast<int>(value);
}

} // namespace

Compendium::FolderButton::FolderButton(int id, ButtonListener* listener)
    : ButtonWidget(id, listener)
{
    // The spread is 10 scaled pixels. It is truncated first, so the negative left and top margins
    // are whole pixels.
    const float k = ScreenScale();
    const float spread = static_cast<float>(Trunc(GetTuningFloat(0, TUNING_KEY, 10.0f) * k));
    mFrameMargins[0] = -static_cast<int>(spread);
    mFrameMargins[1] = -static_cast<int>(spread);
    // The right and bottom margins add the spread back. For example, at scale 1 the margins are
    // -10, -10, 0 and 8, so the frame rect is (-10, -10, w + 10, h + 18).
    mFrameMargins[2] = Trunc(GetTuningFloat(0, TUNING_KEY, -10.0f) * k + spread);
    mFrameMargins[3] = Trunc(GetTuningFloat(0, TUNING_KEY, -2.0f) * k + spread);
}

Compendium::FolderButton::~FolderButton() = default;

int Compendium::FolderButton::HighlightAmount() const
{
    // Hovering or focus gives 50. Pressing adds 20, so a pressed, hovered folder gets 70 and a
    // pressed one alone gets 20.
    int amount = mIsOver || mHasFocus ? GetTuningInt(0, TUNING_KEY, 50) : 0;
    if (mIsDown)
        amount += GetTuningInt(0, TUNING_KEY, 20);
    return amount;
}

void Compendium::FolderButton::Draw(IGraphicsDevice* device)
{
    const JoystickManager* pads = gGameApp ? gGameApp->GetSystem().GetJoystickManager() : nullptr;
    // The frame appears only under pad control, meaning the button has focus and joystick polling
    // is on.
    if (mHasFocus && pads && pads->mPollingEnabled) {
        ImageRef frame;
        gGameApp->GetImage(frame, kFocusFrame, false, false);
        device->SetColorRGBA(255, 255, 255, 255);
        if (frame.Get())
            device->DrawImageBoxRect(Rect(mFrameMargins[0], mFrameMargins[1],
                                         mWidth + mFrameMargins[2] - mFrameMargins[0],
                                         mHeight + mFrameMargins[3] - mFrameMargins[1]),
                frame.Get());
        device->SetDrawMode(0);
    }
    Image* folder = mFolderImage.Get();
    if (folder)
        device->DrawImageAt(folder, 0, 0);
    const int highlight = HighlightAmount();
    if (highlight > 0 && folder) {
        // The folder is drawn again in mode 1 with the highlight as alpha. The mode and colour are
        // then restored for later drawing.
        device->SetDrawMode(1);
        device->SetColorRGBA(255, 255, 255, highlight);
        device->DrawImageAt(folder, 0, 0);
        device->SetDrawMode(0);
        device->SetColorRGBA(255, 255, 255, 255);
    }
    if (Image* logo = mLogoImage.Get())
        device->DrawImageAt(logo, mWidth / 2 - logo->GetWidth() / 2,
            Trunc(GetTuningFloat(0, TUNING_KEY, 0.11f) * static_cast<float>(mHeight)));
}

void Compendium::FolderButton::JoyButtonDown(int pad, int button)
{
    // Focus is captured before the base handler runs, so that a move away from this folder can be
    // detected.
    const Widget* focusBefore = mWidgetManager ? mWidgetManager->mFocusWidget : nullptr;
    ButtonWidget::JoyButtonDown(pad, button);
    // The click sounds only when this folder held focus and the pad press moved focus to another
    // widget.
    if (focusBefore == this && mWidgetManager && mWidgetManager->mFocusWidget
        && mWidgetManager->mFocusWidget != this)
        Compendium::PlayClick();
}

} // namespace AppLib
