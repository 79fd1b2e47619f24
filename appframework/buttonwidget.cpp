/*
 * Turns input on a push button into ButtonListener calls and draws the button. The mouse, key,
 * gamepad and touch handlers read and change the shared pressed (mIsDown) and pointer-over
 * (mIsOver) flags. Update reports a held button on each update and steps the highlight fade, which
 * DrawImages uses as an alpha. Draw works out the pressed look from those flags and mToggled and
 * measures the label rectangle once. It then draws either the bevelled colour-table box or the
 * image set, with the label drawn last on top. Touch events go through MouseDown and MouseUp, so
 * one path serves both.
 */
#include "appframework/buttonwidget.h"

#include "appframework/appbase.h"
#include "appframework/font.h"
#include "appframework/fontid.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/tuning.h"
#include "appframework/widgetmanager.h"

namespace AppLib {

namespace {

constexpr int kLeftButton = 1;
constexpr int kOtherTouchButton = 4;
constexpr char16_t kEnter = 13;
constexpr char16_t kSpace = 32;

// An image slot counts as set when it has an image, or when its source rectangle has a non-zero
// width even without an image. In that second case DrawButtonImage draws nothing, and the caller's
// fallback is still skipped.
bool Present(Image* image, const Rect& source)
{
    return image || source.width != 0;
}

} // namespace

// The click count is dropped, so a listener that overrides only the one-argument form still gets
// presses.
void ButtonListener::ButtonPress(int id, int /*clickCount*/)
{
    ButtonPress(id);
}

void ButtonListener::ButtonPress(int /*id*/) { }
void ButtonListener::ButtonClick(int /*id*/) { }
void ButtonListener::ButtonReleaseOutside(int /*id*/) { }
void ButtonListener::ButtonHeld(int /*id*/) { }
void ButtonListener::ButtonMouseEnter(int /*id*/) { }
void ButtonListener::ButtonMouseLeave(int /*id*/) { }
void ButtonListener::ButtonMouseMove(int /*id*/, int /*x*/, int /*y*/) { }
void ButtonListener::ButtonJoyDown(int /*id*/, int /*pad*/, int /*button*/) { }
void ButtonListener::ButtonJoyUp(int /*id*/, int /*pad*/, int /*button*/) { }

ButtonWidget::ButtonWidget(int id, ButtonListener* listener)
    : mListener(listener)
{
    mId = id;
    // Seven RGB rows, indexed by the kColor numbers in enum order: label, label over, dark, light,
    // shade, body and body over.
    static const int kDefaultColors[][3] = {
        { 0, 0, 0 },
        { 0, 0, 0 },
        { 0, 0, 0 },
        { 255, 255, 255 },
        { 132, 132, 132 },
        { 212, 212, 212 },
        { 240, 240, 240 },
    };
    SetColorsRGB(kDefaultColors, 7);
}

// The font is a duplicate owned by the button (see SetFont), so it is deleted here; the image
// pointers are left alone.
ButtonWidget::~ButtonWidget()
{
    delete mFont;
}

void ButtonWidget::DrawButtonImage(IGraphicsDevice* device, Image* image, const Rect& source)
{
    if (!image)
        return;
    // A zero-width source means the whole image; for example, a 64x32 image with an empty source
    // rectangle draws Rect(0, 0, 64, 32).
    const Rect whole = source.width == 0 ? Rect(0, 0, image->GetWidth(), image->GetHeight()) : source;
    // Stretching fills the widget's size; otherwise the source size is kept. Both are anchored at
    // the top-left corner.
    const Rect destination
        = mStretchImages ? Rect(0, 0, mWidth, mHeight) : Rect(0, 0, whole.width, whole.height);
    // The box call gets no source rectangle, so boxed images always use the whole image.
    if (mBoxImages)
        device->DrawImageBoxRect(destination, image);
    else
        device->DrawImage(image, destination, whole);
}

void ButtonWidget::SetFontByName(const std::string& name)
{
    // Without an app base, the label font is cleared.
    SetFont(gAppBase ? gAppBase->GetFont(FontIdOfName(name)) : nullptr);
}

void ButtonWidget::SetFont(Font* font)
{
    // The old copy is freed first. The new font is a duplicate, so the caller keeps ownership of
    // the font it passed in.
    delete mFont;
    mFont = font ? font->Duplicate() : nullptr;
}

bool ButtonWidget::IsButtonDown()
{
    return mIsDown && mIsOver && !mDisabled;
}

void ButtonWidget::SetStretchImage(bool stretch)
{
    mStretchImages = stretch;
}

bool ButtonWidget::Usable() const
{
    return mVisible && mMouseVisible && !mDisabled;
}

void ButtonWidget::Update()
{
    Widget::Update();
    // This runs on every update, so a listener gets ButtonHeld repeatedly for as long as the
    // button is held over, not just once.
    if (mIsDown && mIsOver && mListener)
        mListener->ButtonHeld(mId);
    UpdateHighlight();
}

void ButtonWidget::UpdateHighlight()
{
    // While hovered, the highlight rises by the fade-in speed on each update and is capped at 1;
    // with speed 0.25 it goes from 0 to 1 in four updates. A fade-in speed of 0 leaves it
    // unchanged.
    if (mIsOver) {
        if (mHighlightFadeInSpeed > 0.0 && mHighlight < 1.0)
            mHighlight = std::min(1.0, mHighlight + mHighlightFadeInSpeed);
        return;
    }
    // While pressed with the pointer off the button, the highlight holds. Otherwise it falls by
    // the fade-out speed down to 0, or drops straight to 0 when that speed is 0.
    if (mIsDown || mHighlight <= 0.0)
        return;
    mHighlight = mHighlightFadeOutSpeed == 0.0 ? 0.0 : std::max(0.0, mHighlight - mHighlightFadeOutSpeed);
}

void ButtonWidget::SetDisabled(bool disabled)
{
    Widget::SetDisabled(disabled);
}

bool ButtonWidget::TakesEnter() const
{
    return Usable() && mListener;
}

bool ButtonWidget::KeyChar(char16_t character)
{
    // Enter (13) and Space (32) click only when TakesEnter holds; any other key, or these keys
    // when refused, goes on to Widget::KeyChar.
    if ((character == kEnter || character == kSpace) && TakesEnter()) {
        mListener->ButtonClick(mId);
        return true;
    }
    return Widget::KeyChar(character);
}

void ButtonWidget::MouseEnter()
{
    // With no fade-in, entering clears any leftover highlight, so DrawImages shows the over image
    // at full strength through its hover branch rather than its fade branch.
    if (mHighlightFadeInSpeed == 0.0 && mHighlight > 0.0)
        mHighlight = 0.0;
    if (mListener)
        mListener->ButtonMouseEnter(mId);
}

void ButtonWidget::MouseLeave()
{
    // With no fade-out, leaving clears the highlight at once. With a fade-out and no highlight
    // yet, the highlight starts at 1, so UpdateHighlight fades the over image out from full.
    if (mHighlightFadeOutSpeed == 0.0 && mHighlight > 0.0)
        mHighlight = 0.0;
    else if (mHighlightFadeOutSpeed > 0.0 && mHighlight == 0.0)
        mHighlight = 1.0;
    if (mListener)
        mListener->ButtonMouseLeave(mId);
}

void ButtonWidget::MouseMove(int x, int y)
{
    if (mListener)
        mListener->ButtonMouseMove(mId, x, y);
}

void ButtonWidget::MouseDown(int /*x*/, int /*y*/, int button, int /*clickCount*/)
{
    // Any non-left button clears the pressed flag and sends nothing. A left press is reported with
    // a click count of 1, whatever count arrived.
    if (button != kLeftButton) {
        mIsDown = false;
        return;
    }
    if (mListener)
        mListener->ButtonPress(mId, 1);
}

void ButtonWidget::MouseUp(int /*x*/, int /*y*/, int button)
{
    if (button != kLeftButton || !mListener)
        return;
    // With no widget manager, the window counts as active.
    const bool windowActive = !mWidgetManager || mWidgetManager->mWindowActive;
    // A left release over the button in an active window is a click; every other left release is
    // reported as outside.
    if (mIsOver && windowActive)
        mListener->ButtonClick(mId);
    else
        mListener->ButtonReleaseOutside(mId);
}

void ButtonWidget::JoyButtonDown(int pad, int button)
{
    // An unusable button passes every gamepad button on to Widget and makes no listener call.
    if (!Usable()) {
        Widget::JoyButtonDown(pad, button);
        return;
    }
    // Gamepad button 0 presses the button, while other buttons go on to Widget; the listener hears
    // about both.
    if (button == 0)
        mIsDown = true;
    else
        Widget::JoyButtonDown(pad, button);
    if (mListener)
        mListener->ButtonJoyDown(mId, pad, button);
}

void ButtonWidget::JoyButtonUp(int pad, int button)
{
    // A button that became unusable between press and release sends no click and no JoyUp.
    if (!Usable())
        return;
    // Only button 0, released after a gamepad press, clicks, and then the pressed flag is cleared.
    if (button == 0 && mIsDown && mListener) {
        mListener->ButtonClick(mId);
        mIsDown = false;
    }
    if (mListener)
        mListener->ButtonJoyUp(mId, pad, button);
}

void ButtonWidget::TouchDown(int /*id*/, int x, int y, bool primary)
{
    // A second touch while pressed is ignored. mIsOver is set before the press, so the matching
    // release through MouseUp counts as over the button.
    if (mIsDown)
        return;
    mIsOver = true;
    MouseDown(x, y, primary ? kLeftButton : kOtherTouchButton, 1);
}

void ButtonWidget::TouchUp(int /*id*/, int x, int y, bool primary)
{
    // Only a pressed button takes a touch release. mIsOver is cleared after MouseUp, so the click
    // check still sees the pointer over the button.
    if (!mIsDown)
        return;
    MouseUp(x, y, primary ? kLeftButton : kOtherTouchButton);
    mIsOver = false;
}

Rect ButtonWidget::LabelRect(IGraphicsDevice* device)
{
    // The insets shrink the widget's rectangle; for example, a 100x40 widget with insets 5, 4, 5,
    // 4 gives (5, 4, 90, 32).
    Rect label(mLabelInsetLeft, mLabelInsetTop, mWidth - mLabelInsetLeft - mLabelInsetRight,
        mHeight - mLabelInsetTop - mLabelInsetBottom);
    if (!mFont)
        return label;
    device->SetFont(mFont);
    Rect measured;
    // Called with its last flag false, where DrawLabel passes true; only the height of the
    // measured rectangle is used here.
    mFont->DrawStringInRect(measured, device, mLabel, label, device->GetColor(), label, true, false, false);
    // Centring example: height 32, measured height 20 and top 4 give 32 * 0.5 - 10 + 4 = 10.
    if (mCenterLabelVertically)
        label.y = static_cast<int>(label.height * 0.5 - measured.height / 2 + label.y);
    // The top then moves down by the font's line spacing times a tuning factor (default 1), so a
    // spacing of 16 moves 10 to 26.
    label.y = static_cast<int>(label.y + mFont->GetLineSpacing() * GetTuningDouble(0, TUNING_KEY, 1.0));
    return label;
}

void ButtonWidget::DrawLabel(IGraphicsDevice* device, const Rect& rect)
{
    if (!mFont)
        return;
    Rect covered;
    mFont->DrawStringInRect(covered, device, mLabel, rect, device->GetColor(), rect, true, false, true);
}

void ButtonWidget::SetLabelColor(IGraphicsDevice* device)
{
    // Hover or focus selects the over colour for the label.
    device->SetColor(GetColorRef(mIsOver || mHasFocus ? kColorLabelOver : kColorLabel));
}

void ButtonWidget::FillWith(IGraphicsDevice* device, int color, int x, int y, int width, int height)
{
    device->SetColor(GetColorRef(color));
    device->FillRect(x, y, width, height);
}

void ButtonWidget::Draw(IGraphicsDevice* device)
{
    if (mNotDrawn)
        return;
    // mToggled inverts the look: a toggled button looks down while not pressed and up while
    // pressed.
    const bool down = (mIsDown && mIsOver && !mDisabled) != mToggled;
    const Rect label = LabelRect(device);
    // The colour box is used only when neither the up nor the down image is set; an over or
    // disabled image alone does not switch to images.
    if (!mUpImage && !mDownImage)
        DrawColorBox(device, down, label);
    else
        DrawImages(device, down, label);
}

void ButtonWidget::DrawColorBox(IGraphicsDevice* device, bool down, Rect label)
{
    const int w = mWidth;
    const int h = mHeight;
    if (!mFrameless)
        FillWith(device, mIsOver || mHasFocus ? kColorBodyOver : kColorBody, 0, 0, w, h);
    // Sunken look: dark top and left edges, light bottom and right edges, and shade lines just
    // inside the top-left. The label shifts one pixel right and down.
    if (down) {
        if (!mFrameless) {
            FillWith(device, kColorDark, 0, 0, w - 1, 1);
            FillWith(device, kColorDark, 0, 0, 1, h - 1);
            FillWith(device, kColorLight, 0, h - 1, w, 1);
            FillWith(device, kColorLight, w - 1, 0, 1, h);
            FillWith(device, kColorShade, 1, 1, w - 3, 1);
            FillWith(device, kColorShade, 1, 1, 1, h - 3);
        }
        SetLabelColor(device);
        label.x += 1;
        label.y += 1;
        DrawLabel(device, label);
        return;
    }
    // Raised look: the same edges with light and dark swapped, and the shade lines just inside the
    // bottom-right.
    if (!mFrameless) {
        FillWith(device, kColorLight, 0, 0, w - 1, 1);
        FillWith(device, kColorLight, 0, 0, 1, h - 1);
        FillWith(device, kColorDark, 0, h - 1, w, 1);
        FillWith(device, kColorDark, w - 1, 0, 1, h);
        FillWith(device, kColorShade, 1, h - 2, w - 2, 1);
        FillWith(device, kColorShade, w - 2, 1, 1, h - 2);
    }
    SetLabelColor(device);
    const float ones[4] = { 1.0f, 1.0f, 1.0f, 1.0f };
    const float zeros[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
    device->SetPixelShaderConstants(0, ones, 4);
    device->SetPixelShaderConstants(1, zeros, 4);
    DrawLabel(device, label);
}

void ButtonWidget::DrawIfPresent(IGraphicsDevice* device, Image* image, const Rect& source)
{
    if (Present(image, source))
        DrawButtonImage(device, image, source);
}

void ButtonWidget::DrawImages(IGraphicsDevice* device, bool down, Rect label)
{
    const Color white(255, 255, 255, 255);
    device->SetColor(white);
    // Pressed: the down image, else the over image, else the up image. The label uses the over
    // colour and shifts one pixel.
    if (down) {
        if (Present(mDownImage, mDownRect))
            DrawButtonImage(device, mDownImage, mDownRect);
        else if (Present(mOverImage, mOverRect))
            DrawButtonImage(device, mOverImage, mOverRect);
        else
            DrawButtonImage(device, mUpImage, mUpRect);
        device->SetColor(GetColorRef(kColorLabelOver));
        label.x += 1;
        label.y += 1;
        DrawLabel(device, label);
        // White is restored because this branch returns before the shared label code at the end.
        device->SetColor(white);
        return;
    }
    // Disabled without its own image: the up image with a grey fill over the whole widget.
    if (mDisabled) {
        if (Present(mDisabledImage, mDisabledRect))
            DrawButtonImage(device, mDisabledImage, mDisabledRect);
        else {
            DrawIfPresent(device, mUpImage, mUpRect);
            device->SetColorRGBA(128, 128, 128, 255);
            device->FillRect(0, 0, mWidth, mHeight);
        }
    } else if (mHighlight > 0.0 && Present(mOverImage, mOverRect)) {
        if (mHighlight < 1.0)
            DrawIfPresent(device, mUpImage, mUpRect);
        device->SetColorRGBA(255, 255, 255, static_cast<int>(mHighlight * 255));
        DrawButtonImage(device, mOverImage, mOverRect);
    } else if (!mIsOver && !mIsDown && !mHasFocus) {
        DrawIfPresent(device, mUpImage, mUpRect);
    } else if (Present(mOverImage, mOverRect)) {
        DrawButtonImage(device, mOverImage, mOverRect);
    } else {
        // Hovered, pressed or focused with no over image: the up image, then drawn again in draw
        // mode 1 in a tuned colour (defaults 255 and alpha 120).
        DrawIfPresent(device, mUpImage, mUpRect);
        device->SetDrawMode(1);
        const int v = GetTuningInt(0, TUNING_KEY, 255);
        device->SetColorRGBA(v, v, v, GetTuningInt(0, TUNING_KEY, 120));
        DrawIfPresent(device, mUpImage, mUpRect);
        device->SetDrawMode(0);
    }
    SetLabelColor(device);
    DrawLabel(device, label);
}

bool FocusedButtonRefusesEnter(const WidgetManager* manager)
{
    // dynamic_cast gives null for any other kind of focused widget, so only a focused button can
    // refuse.
    const auto* button = manager ? dynamic_cast<const ButtonWidget*>(manager->mFocusWidget) : nullptr;
    return button && !button->TakesEnter();
}

} // namespace AppLib
