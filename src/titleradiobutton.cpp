// The radio buttons of the title menu's game modes (declared in
// titlescreen.h). A radio button reports: mouse up ButtonClick(id); pad A
// down ButtonPress(id), pad A up ButtonClick(id). Keys are the widget's:
// the arrows and Tab move the focus, and characters go on to the title
// screen, which chooses the focused mode on Enter or Space.

#include "src/titlescreen.h"

#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/joystickmanager.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"
#include "src/gameapp.h"

namespace AppLib {

namespace {

constexpr int kPadA = 0;
constexpr const char* kOnImage = "images/ui/radio_button_on";
constexpr const char* kOffImage = "images/ui/radio_button_off";
constexpr const char* kLabelFont = "FONT_MENU_SMALL";

} // namespace

RadioButton::RadioButton(int id, ButtonListener* listener)
    : mListener(listener)
{
    mId = id;
}

void RadioButton::Select(int /*x*/, int /*y*/, int /*button*/)
{
    if (mListener)
        mListener->ButtonPress(mId);
    mSelected = true;
}

void RadioButton::SelectAt(const Point& point)
{
    Select(point.x, point.y, 0);
}

void RadioButton::MouseUp(int /*x*/, int /*y*/, int /*button*/)
{
    if (mListener)
        mListener->ButtonClick(mId);
}

void RadioButton::MouseUpAt(const Point& point)
{
    MouseUp(point.x, point.y, 0);
}

void RadioButton::MouseUpAtOrigin()
{
    MouseUp(0, 0, 0);
}

void RadioButton::Draw(IGraphicsDevice* device)
{
    device->SetColorRGBA(255, 255, 255, 255);
    if (!mSelected || mDisabled) {
        if (mImage)
            device->DrawImageAt(mImage, 0, 0);
    } else if (mSelectedImage) {
        device->DrawImageAt(mSelectedImage, 0, 0);
    } else if (mImage) {
        device->DrawImageAt(mImage, 2, 2);
    }
}

// ---------------------------------------------------------------------------
// The title menu's form

TitleRadioButton::TitleRadioButton(int id, ButtonListener* listener)
    : RadioButton(id, listener)
{
}

void TitleRadioButton::Update()
{
    RadioButton::Update();
    const JoystickManager* pads = gGameApp->GetSystem().GetJoystickManager();
    const int mode = mWidgetManager ? mWidgetManager->mInputMode : WidgetManager::kInputNone;
    mGlowing = mHasFocus && pads && pads->mPollingEnabled
        && (mode == WidgetManager::kInputKeyboard || mode == WidgetManager::kInputGamepad);
}

// The picture at the left, centred in height, the caption beside it; the
// glow draws the picture twice more, additive yellow.
void TitleRadioButton::Draw(IGraphicsDevice* device)
{
    const float s = ScreenScale();
    ImageRef image;
    gGameApp->GetImage(image, mChecked ? kOnImage : kOffImage, true, false);
    if (!image.Get())
        return;
    const int x = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 2.0f) * s);
    const int y = mHeight / 2 - image.Get()->GetHeight() / 2;
    device->DrawImageAt(image.Get(), x, y);
    // Without the font the button shows its picture alone.
    if (Font* font = gGameApp->GetFont(kLabelFont)) {
        device->SetFont(font);
        device->DrawString(mLabel,
            static_cast<int>(static_cast<float>(x) + GetTuningFloat(0, TUNING_KEY, 30.0f) * s),
            static_cast<int>(static_cast<float>(mHeight / 2) + GetTuningFloat(0, TUNING_KEY, 12.0f) * s));
    }
    if (!mGlowing)
        return;
    device->SetDrawMode(1);
    device->SetColorRGBA(255, 255, 0, 255);
    device->DrawImageAt(image.Get(), x, y);
    device->DrawImageAt(image.Get(), x, y);
    device->SetColorRGBA(255, 255, 255, 255);
    device->SetDrawMode(0);
}

void TitleRadioButton::JoyButtonDown(int pad, int button)
{
    if (button == kPadA)
        Select(0, 0, 0);
    else
        Widget::JoyButtonDown(pad, button);
}

void TitleRadioButton::JoyButtonUp(int /*pad*/, int button)
{
    if (button == kPadA && mListener)
        mListener->ButtonClick(mId);
}

} // namespace AppLib
