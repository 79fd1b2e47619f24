/*
 * Keeps a value from 0 to 1 and maps it to the leading edge of a thumb along the slider's axis
 * (ThumbPosition) and back (ValueAt). Both use TravelStart and Travel, so drawing, hit testing and
 * dragging all agree. A press on the thumb stores a grab offset, MouseDrag turns the pointer minus
 * that offset back into a value, and MouseUp ends the drag and reports. Keys and pad releases go
 * through Step and SetValue, which clamp and notify.
 */
#include "appframework/slider.h"

#include "appframework/appbase.h"
#include "appframework/focuslinks.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/platform/keys.h"
#include "appframework/widgetmanager.h"

#include <algorithm>

namespace AppLib {

namespace {

constexpr int kCursorNormal = 0;
// Cursor kinds handed to the application's SetCursor; kAdditive is the device draw mode that
// DrawThumb switches to.
constexpr int kCursorSlider = 2;
constexpr int kAdditive = 1;

} // namespace

// Ignores the change; Report calls it for every reported value unless a subclass overrides it.
void SliderListener::SliderValueChanged(int /*id*/, double /*value*/) { }

Slider::Slider(Image* trackImage, Image* thumbImage, int id, SliderListener* listener)
    : mListener(listener)
    , mTrackImage(trackImage)
    , mThumbImage(thumbImage)
{
    // mId belongs to the base widget, so it cannot appear in this initializer list.
    mId = id;
}

void Slider::SetValue(double value, bool notify)
{
    mValue = std::clamp(value, 0.0, 1.0);
    if (notify)
        Report();
}

double Slider::GetValue()
{
    return mValue;
}

void Slider::Step(int steps)
{
    // Reports even when the clamp leaves the value unchanged: from 0.98 one step gives 1.0, and a
    // further step reports 1.0 again.
    SetValue(mValue + steps * mStep, true);
}

bool Slider::KeyDown(int virtualKey)
{
    if (mHorizontal && (virtualKey == Platform::KeyLeft || virtualKey == Platform::KeyRight)) {
        Step(virtualKey == Platform::KeyRight ? 1 : -1);
        return true;
    }
    return Widget::KeyDown(virtualKey);
}

void Slider::JoyButtonDown(int pad, int button)
{
    // A horizontal slider swallows sideways presses, so each push steps once, on the release.
    if (!mHorizontal || !IsSideways(PadDirectionOf(button)))
        Widget::JoyButtonDown(pad, button);
}

void Slider::JoyButtonUp(int pad, int button)
{
    const PadDirection direction = PadDirectionOf(button);
    if (mHorizontal && IsSideways(direction))
        Step(direction == PadDirection::kRight ? 1 : -1);
    else if (auto* parent = dynamic_cast<Widget*>(mParent))
        parent->JoyButtonUp(pad, button);
}

int Slider::ThumbSize() const
{
    // Without a thumb image the thumb is square at the cross-axis size, which matches the
    // mHeight-wide box DrawThumb draws.
    if (mHorizontal)
        return mThumbImage ? mThumbImage->GetWidth() : mHeight;
    return mThumbImage ? mThumbImage->GetHeight() : mWidth;
}

int Slider::TravelStart() const
{
    return mHorizontal ? mTrackInsets.x : 0;
}

int Slider::Travel() const
{
    // Width 200, left and right insets 10 and a thumb 20 wide give 200 - 10 - 10 - 20 = 160; a
    // vertical slider uses its full height and no insets.
    const int extent = mHorizontal ? mWidth - mTrackInsets.x - mTrackInsets.width : mHeight;
    return extent - ThumbSize();
}

int Slider::ThumbPosition(double value) const
{
    // Value 0.5 with start 10 and travel 160 gives 10 + 80 = 90, truncated to int; a negative
    // travel counts as 0 and pins the thumb at the start.
    return TravelStart() + static_cast<int>(std::max(Travel(), 0) * value);
}

double Slider::ValueAt(int position) const
{
    const int travel = Travel();
    if (travel <= 0)
        return 0.0;
    // Inverse of ThumbPosition: 90 gives (90 - 10) / 160 = 0.5; positions outside the travel clamp
    // to 0 or 1.
    return std::clamp(static_cast<double>(position - TravelStart()) / travel, 0.0, 1.0);
}

int Slider::Along(int x, int y) const
{
    return mHorizontal ? x : y;
}

bool Slider::OnThumb(int x, int y) const
{
    const int position = ThumbPosition(mValue);
    const int along = Along(x, y);
    // Half-open: the pixel just past the thumb's trailing edge is on the track.
    return along >= position && along < position + ThumbSize();
}

void Slider::SetCursorKind(int kind)
{
    if (mWidgetManager && mWidgetManager->mApp)
        mWidgetManager->mApp->SetCursor(kind);
}

void Slider::Report()
{
    if (mListener)
        mListener->SliderValueChanged(mId, mValue);
}

void Slider::Draw(IGraphicsDevice* device)
{
    if (mTrackImage)
        device->DrawImageBoxRect(Rect(0, 0, mWidth, mHeight), mTrackImage);
    else {
        // Without a track image a grey box stands in, lighter under the pointer or with the focus;
        // the colour is then reset to opaque white.
        const int grey = mIsOver || mHasFocus ? 200 : 128;
        device->SetColorRGBA(grey, grey, grey, 255);
        device->FillRect(0, 0, mWidth, mHeight);
        device->SetColorRGBA(255, 255, 255, 255);
    }
    DrawThumb(device);
}

void Slider::DrawThumb(IGraphicsDevice* device)
{
    const int position = ThumbPosition(mValue);
    if (mThumbImage) {
        DrawThumbImage(device, position);
        if (mHasFocus) {
            // Added to itself, the thumb lights up: the focus shows.
            const int mode = device->GetDrawMode();
            device->SetDrawMode(kAdditive);
            DrawThumbImage(device, position);
            // Puts back the caller's mode so later drawing is not additive.
            device->SetDrawMode(mode);
        }
        return;
    }
    if (!mHorizontal)
        return;
    // A box mHeight wide and 90% as tall, centred: height 20 gives 18 rows starting at y = 1.
    const int thumbHeight = static_cast<int>(mHeight * 0.9);
    const int shade = mIsOver || mHasFocus ? 240 : 200;
    device->SetColorRGBA(shade, shade, shade, 255);
    device->FillRect(position, (mHeight - thumbHeight) / 2, mHeight, thumbHeight);
    device->SetColorRGBA(255, 255, 255, 255);
}

void Slider::DrawThumbImage(IGraphicsDevice* device, int position)
{
    if (mHorizontal)
        device->DrawImageAt(mThumbImage, position, (mHeight - mThumbImage->GetHeight()) / 2 + mTrackInsets.y);
    else
        device->DrawImageAt(mThumbImage, (mWidth - mThumbImage->GetWidth()) / 2, position);
}

// A press on the track sets the value without notifying; MouseUp reports it. With the 160 travel
// above, a press at 150 gives ValueAt(140) = 0.8125.
void Slider::MouseDown(int x, int y, int /*button*/, int /*clickCount*/)
{
    if (OnThumb(x, y)) {
        SetCursorKind(kCursorSlider);
        const int position = ThumbPosition(mValue);
        // MouseDrag subtracts this offset, so the thumb keeps the grabbed point under the pointer.
        mDragOffsetX = mHorizontal ? x - position : 0;
        mDragOffsetY = mHorizontal ? 0 : y - position;
        mDragging = true;
        return;
    }
    // A click on the track centres the thumb on the pointer.
    SetValue(ValueAt(Along(x, y) - ThumbSize() / 2), false);
}

void Slider::MouseDrag(int x, int y)
{
    if (!mDragging)
        return;
    const double previous = mValue;
    // ValueAt already clamps, so the value is stored directly and reported only when it moves.
    mValue = ValueAt(mHorizontal ? x - mDragOffsetX : y - mDragOffsetY);
    if (mValue != previous)
        Report();
}

void Slider::MouseUp(int /*x*/, int /*y*/, int /*button*/)
{
    mDragging = false;
    SetCursorKind(kCursorNormal);
    // Reports on every release, including after a track click or with no drag.
    Report();
}

void Slider::MouseMove(int x, int y)
{
    SetCursorKind(OnThumb(x, y) ? kCursorSlider : kCursorNormal);
}

void Slider::MouseLeave()
{
    // During a drag the slider cursor stays even when the pointer leaves the widget.
    if (!mDragging)
        SetCursorKind(kCursorNormal);
}

} // namespace AppLib
