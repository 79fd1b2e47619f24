/*
 * Gives Widget its default behaviour: state setters that ask the WidgetManager to re-check the
 * pointer when visibility, geometry or enablement change; a colour table that grows on demand; and
 * input hooks that are empty or pass keys and pad buttons up to the parent widget. Arrow, Tab and
 * pad navigation start from the manager's focus widget rather than from the widget receiving the
 * input, so any widget in the chain can move the focus. The centred-text helpers measure with the
 * device's current font and position text relative to this widget's own width.
 */
#include "appframework/widget.h"

#include "appframework/appbase.h"
#include "appframework/focuslinks.h"
#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/platform/keys.h"
#include "appframework/widgetmanager.h"

#include <algorithm>
#include <cstdlib>

namespace AppLib {

void Widget::ZOrderChanged() { }

void Widget::SetVisible(bool visible)
{
    // Returning early on no change spares the manager a pointer re-check.
    if (visible == mVisible)
        return;
    mVisible = visible;
    if (mWidgetManager)
        mWidgetManager->RehupMouse();
}

void Widget::SetColorsRGBA(const int colors[][4], int count)
{
    // Each SetColor grows the table as it goes, so after the loop the table holds exactly count
    // entries.
    mColors.clear();
    for (int i = 0; i < count; ++i)
        SetColor(i, Color(colors[i][0], colors[i][1], colors[i][2], colors[i][3]));
}

void Widget::SetColorsRGB(const int colors[][3], int count)
{
    mColors.clear();
    for (int i = 0; i < count; ++i)
        SetColor(i, Color(colors[i]));
}

void Widget::SetColor(int index, const Color& color)
{
    if (index < 0)
        return;
    // Example: with 2 entries and index 5 the table grows to 6, and entries 2 to 4 take the
    // default Color.
    if (mColors.size() <= static_cast<size_t>(index))
        mColors.resize(static_cast<size_t>(index) + 1, Color());
    mColors[static_cast<size_t>(index)] = color;
}

Color Widget::GetColor(int index, const Color& defaultColor)
{
    // Returns a copy, so a temporary passed as defaultColor does not outlive the call through the
    // result.
    return EntryOr(index, defaultColor);
}

const Color& Widget::GetColorRef(int index)
{
    // A function-local static, so the reference returned for an index outside the table stays
    // valid after the call.
    static const Color opaqueBlack;
    return EntryOr(index, opaqueBlack);
}

void Widget::SetDisabled(bool disabled)
{
    if (disabled == mDisabled)
        return;
    mDisabled = disabled;
    if (!mWidgetManager)
        return;
    // Enabling re-sends the last pointer position only when it falls inside this widget's
    // rectangle; otherwise nothing is re-evaluated.
    if (disabled)
        mWidgetManager->DisableWidget(this);
    else if (Contains(mWidgetManager->mLastMouseX, mWidgetManager->mLastMouseY))
        mWidgetManager->MousePosition(mWidgetManager->mLastMouseX, mWidgetManager->mLastMouseY);
}

void Widget::SetOverCursor(bool over)
{
    // Without a manager or an application the request is dropped.
    if (mWidgetManager && mWidgetManager->mApp)
        mWidgetManager->mApp->SetCursor(over ? 1 : 0);
}

void Widget::ResizeRect(const Rect& rect)
{
    Resize(rect.x, rect.y, rect.width, rect.height);
}

void Widget::Resize(int x, int y, int width, int height)
{
    // Skipping an unchanged rectangle avoids a pointer re-check; Move relies on this when only the
    // size was passed back unchanged.
    if (x == mX && y == mY && width == mWidth && height == mHeight)
        return;
    mX = x;
    mY = y;
    mWidth = width;
    mHeight = height;
    if (mWidgetManager)
        mWidgetManager->RehupMouse();
}

void Widget::Move(int x, int y)
{
    Resize(x, y, mWidth, mHeight);
}

bool Widget::WantsFocus()
{
    return mWantsFocus;
}

void Widget::DrawOverlay(IGraphicsDevice* device, int /*priority*/)
{
    // The priority is ignored here; subclasses that defer at several priorities can override this
    // to tell them apart.
    DrawOverlayContent(device);
}

void Widget::DrawOverlayContent(IGraphicsDevice* /*device*/) { }

void Widget::GotFocus()
{
    mHasFocus = true;
}

void Widget::LostFocus()
{
    mHasFocus = false;
}

bool Widget::KeyChar(char16_t character)
{
    // The request climbs parent widgets until one handles it; the topmost widget returns false.
    Widget* parent = ParentWidget();
    return parent ? parent->KeyChar(character) : false;
}

// Tab and Shift+Tab pass over the widgets along the tab links that cannot
// take the focus, as the arrows do along theirs.
bool Widget::KeyDown(int virtualKey)
{
    // Navigation is on when there is no manager or the manager enables it; Shift can only be read
    // through a manager, so without one Tab always moves forward.
    const bool navigation = !mWidgetManager || mWidgetManager->KeyboardNavigationEnabled();
    if (navigation && virtualKey == Platform::KeyTab) {
        const bool backwards = mWidgetManager && mWidgetManager->GetSystem().IsKeyDown(Platform::KeyShift);
        Widget* target = FirstFocusableAlong(this, backwards ? &Widget::mTabPrev : &Widget::mTabNext);
        if (target && mWidgetManager)
            mWidgetManager->SetFocus(target);
        // Tab is consumed even when no target is found.
        return true;
    }
    // The range test treats KeyLeft to KeyDown as a block of codes, and the default arm handles
    // KeyDown.
    if (navigation && virtualKey >= Platform::KeyLeft && virtualKey <= Platform::KeyDown) {
        Widget* focus = mWidgetManager ? mWidgetManager->mFocusWidget : nullptr;
        if (!focus)
            return true;
        switch (virtualKey) {
        case Platform::KeyLeft:
            // The focus widget's own link is checked before MoveFocus follows it; either way the
            // arrow is consumed.
            if (focus->mFocusLeft)
                FocusLeft();
            break;
        case Platform::KeyUp:
            if (focus->mFocusUp)
                FocusUp();
            break;
        case Platform::KeyRight:
            if (focus->mFocusRight)
                FocusRight();
            break;
        default:
            if (focus->mFocusDown)
                FocusDown();
            break;
        }
        return true;
    }
    Widget* parent = ParentWidget();
    return parent ? parent->KeyDown(virtualKey) : false;
}

bool Widget::KeyUp(int /*virtualKey*/)
{
    return false;
}

void Widget::MouseEnter() { }

void Widget::MouseLeave() { }

void Widget::MouseMove(int /*x*/, int /*y*/) { }

void Widget::MouseDown(int /*x*/, int /*y*/, int /*button*/, int /*clickCount*/) { }

void Widget::MouseUp(int /*x*/, int /*y*/, int /*button*/) { }

void Widget::MouseDrag(int /*x*/, int /*y*/) { }

void Widget::MouseWheel(int /*notches*/) { }

void Widget::JoyButtonDown(int pad, int button)
{
    // Without a focus widget every button is dropped, including ones that would otherwise go to
    // the parent.
    if (!mWidgetManager || !mWidgetManager->mFocusWidget)
        return;
    switch (PadDirectionOf(button)) {
    case PadDirection::kUp:
        FocusUp();
        break;
    case PadDirection::kDown:
        FocusDown();
        break;
    case PadDirection::kRight:
        FocusRight();
        break;
    case PadDirection::kLeft:
        FocusLeft();
        break;
    case PadDirection::kNone:
        if (Widget* parent = ParentWidget())
            parent->JoyButtonDown(pad, button);
        break;
    }
}

void Widget::JoyButtonUp(int /*pad*/, int /*button*/) { }

void Widget::JoyAxes(int /*pad*/, float /*leftX*/, float /*leftY*/, float /*rightX*/, float /*rightY*/) { }

void Widget::JoyTriggers(int /*pad*/, float /*left*/, float /*right*/) { }

void Widget::FocusUp()
{
    // The pointer-to-member picks which link MoveFocus follows from the focus widget.
    MoveFocus(&Widget::mFocusUp);
}

void Widget::FocusDown()
{
    MoveFocus(&Widget::mFocusDown);
}

void Widget::FocusLeft()
{
    MoveFocus(&Widget::mFocusLeft);
}

void Widget::FocusRight()
{
    MoveFocus(&Widget::mFocusRight);
}

bool Widget::AcceptsMouseAt(int /*x*/, int /*y*/)
{
    return true;
}

void Widget::TouchDown(int /*id*/, int /*x*/, int /*y*/, bool /*primary*/) { }

void Widget::TouchUp(int /*id*/, int /*x*/, int /*y*/, bool /*primary*/) { }

void Widget::TouchMove(int /*id*/, int /*x*/, int /*y*/, bool /*primary*/) { }

bool Widget::Contains(int x, int y)
{
    // Half-open bounds: with mX 10 and mWidth 20, x from 10 to 29 is inside and 30 is not.
    return x >= mX && x < mX + mWidth && y >= mY && y < mY + mHeight;
}

Rect Widget::GetInsetRect()
{
    // Example: mX 10, mWidth 100, left inset 5 and right inset 3 give x 15 and width 92.
    return Rect(mX + mInsets.x, mY + mInsets.y, mWidth - mInsets.x - mInsets.width,
        mHeight - mInsets.y - mInsets.height);
}

void Widget::DeferOverlay(int priority)
{
    if (mWidgetManager)
        mWidgetManager->AddOverlay(this, priority);
}

Widget* Widget::ParentWidget() const
{
    // Null when the parent is null or is a container that is not a Widget.
    return dynamic_cast<Widget*>(mParent);
}

const Color& Widget::EntryOr(int index, const Color& outside) const
{
    // The negative test comes first so that casting -1 to size_t cannot wrap into a huge
    // valid-looking index.
    if (index < 0 || static_cast<size_t>(index) >= mColors.size())
        return outside;
    return mColors[static_cast<size_t>(index)];
}

void Widget::MoveFocus(Widget* Widget::*link)
{
    // Starts from the focus widget rather than this one, and does nothing when no widget has the
    // focus.
    Widget* focus = mWidgetManager ? mWidgetManager->mFocusWidget : nullptr;
    if (!focus)
        return;
    if (Widget* target = FirstFocusableAlong(focus, link))
        mWidgetManager->SetFocus(target);
}

Rect Widget::WriteCenteredLine(IGraphicsDevice* device, int y, const std::u16string& text)
{
    Font* font = device->GetFont();
    if (!font)
        return Rect();
    const int width = font->StringWidth(text);
    // Example: mWidth 200 and a text width of 80 give x 60; text wider than the widget gives a
    // negative x.
    const int x = (mWidth - width) / 2;
    device->DrawString(text, x, y);
    // y is the baseline, so the rectangle's top is the baseline minus the font's ascent.
    return Rect(x, y - font->GetAscent(), width, font->GetHeight());
}

Rect Widget::WriteCenteredLineShadow(IGraphicsDevice* device, int y, const std::u16string& text,
                                     const Color& textColor, const Color& shadowColor, const Point& offset)
{
    Font* font = device->GetFont();
    if (!font)
        return Rect();
    const int width = font->StringWidth(text);
    const int x = (mWidth - width) / 2;
    // The shadow is drawn first so the text lies over it; the device is left set to textColor.
    device->SetColor(shadowColor);
    device->DrawString(text, x + offset.x, y + offset.y);
    device->SetColor(textColor);
    device->DrawString(text, x, y);
    // The rectangle covers both copies. Example: offset (2, -3) keeps x, moves the top up by 3,
    // and widens by 2 and heightens by 3.
    return Rect(x + std::min(offset.x, 0), y + std::min(offset.y, 0) - font->GetAscent(), width + std::abs(offset.x),
                font->GetHeight() + std::abs(offset.y));
}

} // namespace AppLib
