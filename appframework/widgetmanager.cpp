/*
 * Routes input from the system and joystick managers into the widget tree and drives the frame's
 * update and draw passes. Pointer events first refresh the mouse-over widget through MousePosition
 * and the hit test FindWidgetAt. A press makes the hit widget the capture widget, which then gets
 * the drags and the release. Keys, the wheel and gamepad input go to the focus widget, and each
 * touch id is mapped to the widget its finger went down on, so a lift elsewhere still releases it.
 * Drawing defers overlays that FlushOverlays draws by ascending priority after the widgets, and
 * most input stamps the update count and records its kind.
 */
#include "appframework/widgetmanager.h"

#include "appframework/appbase.h"
#include "appframework/graphicsdevice.h"
#include "appframework/platform/keys.h"
#include "appframework/tuning.h"
#include "appframework/widget.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

// ForceRelease walks this array, so the buttons of a captured mask are released in this order, and
// any other bit in the mask is never released.
constexpr int kMouseButtons[] = { kMouseLeft, kMouseMiddle, kMouseRight };

// Left and top edges inside, right and bottom outside.
bool RectHolds(const Rect& rect, int x, int y)
{
    // Example: a rect at x 10 with width 5 holds x from 10 to 14; x 15 misses.
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

} // namespace

// Delegates to the second constructor with the system manager SYS() points to.
WidgetManager::WidgetManager(AppBase* application)
    : WidgetManager(application, *SYS())
{
}

WidgetManager::WidgetManager(AppBase* application, SystemManager& system)
    : mApp(application)
    , mSystem(system)
{
    // The manager is its own manager, so top-level widgets it hands this pointer to pass the tree
    // check in SetFocus.
    mWidgetManager = this;
    // Events can arrive as soon as construction ends; without a joystick manager no gamepad events
    // come.
    mSystem.AddListener(this);
    if (JoystickManager* joysticks = mSystem.GetJoystickManager())
        joysticks->AddListener(this);
}

WidgetManager::~WidgetManager()
{
    // Unregisters in the reverse order of registration.
    if (JoystickManager* joysticks = mSystem.GetJoystickManager())
        joysticks->RemoveListener(this);
    mSystem.RemoveListener(this);
}

void WidgetManager::DisableWidget(Widget* widget)
{
    if (!widget)
        return;
    // The mouse leaves the widget before it is released, so its MouseLeave runs before its
    // MouseUp.
    if (widget == mOverWidget)
        ClearOverWidget();
    // The capture is cleared before the forced release, so a widget that disables itself again
    // from MouseUp finds nothing left to release.
    if (widget == mCaptureWidget) {
        const int buttons = mCapturedButtons;
        mCaptureWidget = nullptr;
        mCapturedButtons = 0;
        ForceRelease(widget, buttons);
    }
    if (widget == mFocusWidget) {
        mFocusWidget = nullptr;
        widget->LostFocus();
    }
    if (widget == mModalWidget)
        mModalWidget = nullptr;
    // One widget can hold several fingers, so every entry pointing to it is erased, advancing by
    // the iterator erase returns.
    for (auto touch = mTouchWidgets.begin(); touch != mTouchWidgets.end();) {
        if (touch->second == widget)
            touch = mTouchWidgets.erase(touch);
        else
            ++touch;
    }
}

void WidgetManager::SetFocus(Widget* widget)
{
    // Refocusing the current widget is a no-op, so GotFocus is not repeated.
    if (widget == mFocusWidget)
        return;
    if (mFocusWidget)
        mFocusWidget->LostFocus();
    // A widget outside this tree, or null, leaves nothing focused, after the old focus has already
    // been told it lost it.
    if (widget && widget->mWidgetManager == this) {
        mFocusWidget = widget;
        // While the window is inactive the widget becomes the focus silently; the window's
        // GotFocus tells it later.
        if (mWindowActive)
            widget->GotFocus();
    } else {
        mFocusWidget = nullptr;
    }
}

void WidgetManager::MousePosition(int x, int y)
{
    // Read before the stored position is overwritten. MouseDrag stores the position first, so a
    // drag arrives here with moved false.
    const bool moved = x != mLastMouseX || y != mLastMouseY;
    mLastMouseX = x;
    mLastMouseY = y;
    int localX = 0;
    int localY = 0;
    Widget* widget = GetWidgetAt(x, y, localX, localY);
    // A newly hit widget gets MouseEnter and a MouseMove even without motion; the same widget
    // hears only a real move.
    if (widget != mOverWidget) {
        ClearOverWidget();
        mOverWidget = widget;
        if (widget) {
            MakeEnter(widget);
            widget->MouseMove(localX, localY);
        }
    } else if (widget && moved) {
        widget->MouseMove(localX, localY);
    }
}

void WidgetManager::RehupMouse()
{
    // During a capture this only ever clears the mouse-over widget when the capture widget is no
    // longer under the pointer; it never sets a new one.
    if (mCaptureWidget) {
        int localX = 0;
        int localY = 0;
        if (mOverWidget && GetWidgetAt(mLastMouseX, mLastMouseY, localX, localY) != mCaptureWidget)
            ClearOverWidget();
    } else if (mMouseIn) {
        MousePosition(mLastMouseX, mLastMouseY);
    }
}

bool WidgetManager::UpdateFrame()
{
    // Advancing the count first makes every child's last stamp stale, so each runs its Update once
    // in this pass.
    ++mUpdateCount;
    // The manager's own Update does not run.
    mLastUpdateStamp = mUpdateCount;
    UpdateAll();
    return true;
}

bool WidgetManager::DrawScreen(IGraphicsDevice* device)
{
    // Overlays never carry over from an earlier frame.
    mLowestOverlayPriority = kNoOverlayPriority;
    mOverlays.clear();
    bool drawn = false;
    // List order; a copy, as drawing may add or remove top-level widgets.
    for (Widget* widget : std::vector<Widget*>(mWidgets.begin(), mWidgets.end())) {
        if (!widget->mVisible)
            continue;
        const int x = widget->mX;
        const int y = widget->mY;
        // The device is shifted to the widget's origin so it draws in its own coordinates, and
        // shifted back so the next sibling starts from the screen origin.
        device->Translate(x, y);
        widget->DrawAll(device);
        device->Translate(-x, -y);
        drawn = true;
    }
    // With kNoOverlayPriority as the limit, the loop only returns once every overlay is drawn.
    FlushOverlays(device, kNoOverlayPriority);
    return drawn;
}

void WidgetManager::AddOverlay(Widget* widget, int priority)
{
    IGraphicsDevice* device = mSystem.GetGraphicsDevice();
    // The transform is captured now because FlushOverlays runs later under another transform; with
    // no device a default Matrix3 is stored.
    widget->mOverlayTransform = device ? device->GetTransform() : Matrix3();
    mOverlays.push_back(Overlay { widget, priority });
    // Keeping the running minimum lets FlushOverlays start from the lowest priority without a
    // search.
    mLowestOverlayPriority = std::min(mLowestOverlayPriority, priority);
}

// Each pass draws every entry at the current lowest priority and gathers the next lowest among the
// rest. Example: priorities 5, 3, 5 with limit 4 draw the 3, then stop with both 5s waiting and
// the lowest set to 5.
void WidgetManager::FlushOverlays(IGraphicsDevice* device, int limit)
{
    for (;;) {
        int remaining = kNoOverlayPriority;
        // Indexed, and the size read at every step: drawing an overlay may
        // defer further ones.
        for (size_t i = 0; i < mOverlays.size(); ++i) {
            Widget* widget = mOverlays[i].widget;
            const int priority = mOverlays[i].priority;
            // A null widget marks an entry already drawn in an earlier pass or flush.
            if (!widget)
                continue;
            if (priority != mLowestOverlayPriority) {
                remaining = std::min(remaining, priority);
                continue;
            }
            mOverlays[i].widget = nullptr;
            device->PushTransform(widget->mOverlayTransform, false);
            widget->DrawOverlay(device, priority);
            device->PopTransform();
        }
        mLowestOverlayPriority = remaining;
        // The vector is cleared only when nothing waits, so drawn entries stay as nulls between
        // partial flushes.
        if (remaining == kNoOverlayPriority) {
            mOverlays.clear();
            return;
        }
        if (remaining >= limit)
            return;
    }
}

Widget* WidgetManager::GetWidgetAt(int x, int y, int& localX, int& localY)
{
    Widget* widget = FindWidgetAt(this, x, y, localX, localY);
    // A disabled widget still stops the hit test, so the point hits nothing rather than a widget
    // beneath it.
    return widget && !widget->mDisabled ? widget : nullptr;
}

bool WidgetManager::GetActiveJoystickState(JoystickState& state)
{
    JoystickManager* joysticks = mSystem.GetJoystickManager();
    // Outside gamepad mode, without a joystick manager or with a negative active pad, state is
    // left untouched.
    if (mInputMode != kInputGamepad || !joysticks || joysticks->mActivePad < 0)
        return false;
    state = joysticks->GetJoystickState(joysticks->mActivePad);
    return true;
}

void WidgetManager::GotFocus()
{
    // The guards make repeated notifications no-ops.
    if (mWindowActive)
        return;
    mWindowActive = true;
    if (mFocusWidget)
        mFocusWidget->GotFocus();
}

void WidgetManager::LostFocus()
{
    if (!mWindowActive)
        return;
    // IsLeftButtonDown reads false until a new press.
    mHeldButtons = 0;
    mWindowActive = false;
    if (mFocusWidget)
        mFocusWidget->LostFocus();
    ReleaseMouseCapture();
}

void WidgetManager::ReleaseMouseCapture()
{
    // A touch sets the capture widget without captured buttons, so a touch capture is not released
    // here.
    if (!mCaptureWidget || !mCapturedButtons)
        return;
    // The capture ends before the widget hears of it, so a widget that
    // leaves the tree on release is not released a second time.
    Widget* widget = mCaptureWidget;
    const int buttons = mCapturedButtons;
    mCaptureWidget = nullptr;
    mCapturedButtons = 0;
    ForceRelease(widget, buttons);
}

bool WidgetManager::KeyboardNavigationEnabled() const
{
    // Without an application keyboard navigation counts as on.
    return !mApp || mApp->mKeyboardNavigation;
}

void WidgetManager::MouseDown(int x, int y, int button, int clicks)
{
    mHeldButtons |= button;
    NoteInput(kInputMouse);
    // The mouse-over widget is refreshed and an outside popup dismissed before the hit test, so a
    // popup removed here cannot be hit.
    MousePosition(x, y);
    DismissPopupOutside(x, y);
    int localX = 0;
    int localY = 0;
    Widget* widget = GetWidgetAt(x, y, localX, localY);
    // The button joins the captured mask even when nothing is hit, so the following moves are
    // treated as drags.
    mCapturedButtons |= button;
    mLastButton = button;
    // The earlier capture widget stops being down without hearing a MouseUp.
    if (mCaptureWidget)
        mCaptureWidget->mIsDown = false;
    mCaptureWidget = widget;
    if (!widget)
        return;
    if (widget->WantsFocus())
        SetFocus(widget);
    // MouseDown then gets clicks 0 as 1 and any other value as 2.
    widget->mIsDown = true;
    // Single and double clicks alike reach widgets as a count of 2.
    widget->MouseDown(localX, localY, button, 1 + (clicks != 0 ? 1 : 0));
}

void WidgetManager::MouseUp(int x, int y, int button)
{
    NoteInput(kInputMouse);
    mHeldButtons &= ~button;
    // Only a captured button releases the widget; the capture ends with its last captured button,
    // and the widget hears the release in its own coordinates even when the pointer is outside it.
    if (mCaptureWidget && (mCapturedButtons & button)) {
        Widget* widget = mCaptureWidget;
        mCapturedButtons &= ~button;
        if (!mCapturedButtons)
            mCaptureWidget = nullptr;
        widget->mIsDown = false;
        const Point local = ToLocal(widget, x, y);
        widget->MouseUp(local.x, local.y, button);
    } else {
        mCapturedButtons &= ~button;
    }
    // The refresh follows the release so the mouse-over widget catches up with where the button
    // was let go.
    MousePosition(x, y);
}

void WidgetManager::MouseMove(int x, int y)
{
    NoteInput(kInputMouse);
    // The drag runs before the position refresh and stores the position, so MousePosition then
    // sees no move.
    if (mCapturedButtons)
        MouseDrag(x, y);
    mMouseIn = true;
    MousePosition(x, y);
}

void WidgetManager::MouseWheel(int notches)
{
    NoteInput(kInputMouse);
    // The wheel goes to the focus widget, not to the widget under the pointer.
    if (mFocusWidget)
        mFocusWidget->MouseWheel(notches);
}

void WidgetManager::MouseLeave(int /*x*/, int /*y*/)
{
    // Only the time is stamped; the input kind stays as it was.
    StampInput();
    mMouseIn = false;
    ClearOverWidget();
}

void WidgetManager::MouseEnter(int x, int y)
{
    // mMouseIn is left as it is until a move sets it.
    MousePosition(x, y);
}

void WidgetManager::KeyDown(int virtualKey)
{
    NoteInput(kInputKeyboard);
    if (mFocusWidget)
        mFocusWidget->KeyDown(virtualKey);
}

void WidgetManager::KeyUp(int virtualKey)
{
    // Recorded before the Ctrl+Tab check, so that release still counts as keyboard input.
    NoteInput(kInputKeyboard);
    // The release of Ctrl+Tab belongs to the system, not to the focus widget.
    if (virtualKey == Platform::KeyTab && mSystem.IsKeyDown(Platform::KeyControl))
        return;
    if (mFocusWidget)
        mFocusWidget->KeyUp(virtualKey);
}

void WidgetManager::KeyChar(int character)
{
    NoteInput(kInputKeyboard);
    // Values above 0xFFFF keep only their low 16 bits.
    if (mFocusWidget)
        mFocusWidget->KeyChar(static_cast<char16_t>(character));
}

void WidgetManager::TouchDown(int id, int x, int y, bool primary)
{
    NoteInput(kInputTouch);
    int localX = 0;
    int localY = 0;
    // The hit test runs before the popup is dismissed.
    Widget* widget = GetWidgetAt(x, y, localX, localY);
    DismissPopupOutside(x, y);
    // Every touch replaces the capture widget, with null on a miss, and leaves the captured
    // buttons alone.
    mCaptureWidget = widget;
    // A reused id drops its old mapping first; a miss leaves the id unmapped.
    mTouchWidgets.erase(id);
    if (!widget)
        return;
    mTouchWidgets[id] = widget;
    if (widget->WantsFocus())
        SetFocus(widget);
    widget->TouchDown(id, localX, localY, primary);
    widget->mIsDown = true;
}

// Example: a finger down on A and lifted over B gives A a TouchUp in its coordinates, clearing its
// over and down flags, then B a TouchUp too; lifted over A, only A hears one.
void WidgetManager::TouchUp(int id, int x, int y, bool primary)
{
    NoteInput(kInputTouch);
    int localX = 0;
    int localY = 0;
    Widget* widget = GetWidgetAt(x, y, localX, localY);
    // The widget the finger went down on is released too when the finger
    // left it, off it: otherwise it would stay pressed.
    const auto touched = mTouchWidgets.find(id);
    if (touched != mTouchWidgets.end()) {
        Widget* downWidget = touched->second;
        mTouchWidgets.erase(touched);
        if (downWidget != widget) {
            downWidget->mIsOver = false;
            const Point local = ToLocal(downWidget, x, y);
            downWidget->TouchUp(id, local.x, local.y, primary);
            downWidget->mIsDown = false;
        }
    }
    mCaptureWidget = widget;
    if (!widget)
        return;
    widget->TouchUp(id, localX, localY, primary);
    widget->mIsDown = false;
}

void WidgetManager::TouchMove(int id, int x, int y, bool primary)
{
    NoteInput(kInputTouch);
    int localX = 0;
    int localY = 0;
    // The move goes to the widget under the finger, not to the widget it went down on.
    Widget* widget = GetWidgetAt(x, y, localX, localY);
    mCaptureWidget = widget;
    if (widget)
        widget->TouchMove(id, localX, localY, primary);
}

void WidgetManager::JoyButtonDown(int pad, int button)
{
    // Gamepad buttons set the kind without stamping the update count.
    mInputMode = kInputGamepad;
    if (mFocusWidget)
        mFocusWidget->JoyButtonDown(pad, button);
}

void WidgetManager::JoyButtonUp(int pad, int button)
{
    mInputMode = kInputGamepad;
    if (mFocusWidget)
        mFocusWidget->JoyButtonUp(pad, button);
}

void WidgetManager::JoyAxes(int pad, float leftX, float leftY, float rightX, float rightY)
{
    NoteAnalogInput({ leftX, leftY, rightX, rightY });
    if (mFocusWidget)
        mFocusWidget->JoyAxes(pad, leftX, leftY, rightX, rightY);
}

void WidgetManager::JoyTriggers(int pad, float left, float right)
{
    NoteAnalogInput({ left, right });
    if (mFocusWidget)
        mFocusWidget->JoyTriggers(pad, left, right);
}

Widget* WidgetManager::FindWidgetAt(WidgetContainer* container, int x, int y, int& localX, int& localY)
{
    // Reverse list order tries the front-most sibling first; a widget's children are searched
    // before the widget, so a child wins over its parent, and a hidden or mouse-invisible widget
    // hides its whole subtree.
    for (auto it = container->mWidgets.rbegin(); it != container->mWidgets.rend(); ++it) {
        Widget* widget = *it;
        if (!widget->mMouseVisible || !widget->mVisible)
            continue;
        const int childX = x - widget->mX;
        const int childY = y - widget->mY;
        if (Widget* found = FindWidgetAt(widget, childX, childY, localX, localY))
            return found;
        // With a modal widget, only widgets whose container is the modal widget itself pass this
        // check.
        const bool modalAllows = !mModalWidget || container == mModalWidget;
        // The inset rect is tested in the container's coordinates, AcceptsMouseAt in the widget's:
        // a widget at (100, 50) hit at (110, 60) gets (10, 10).
        if (modalAllows && RectHolds(widget->GetInsetRect(), x, y)
            && widget->AcceptsMouseAt(childX, childY)) {
            localX = childX;
            localY = childY;
            return widget;
        }
    }
    return nullptr;
}

void WidgetManager::MouseDrag(int x, int y)
{
    NoteInput(kInputMouse);
    mMouseIn = true;
    // MousePosition follows and must see no move: it then sends MouseMove
    // only to a widget that newly enters.
    mLastMouseX = x;
    mLastMouseY = y;
    // Another widget under the pointer stops being the mouse-over widget while the capture lasts.
    if (mOverWidget && mOverWidget != mCaptureWidget)
        ClearOverWidget();
    if (!mCaptureWidget)
        return;
    const Point local = ToLocal(mCaptureWidget, x, y);
    mCaptureWidget->MouseDrag(local.x, local.y);
    int localX = 0;
    int localY = 0;
    Widget* under = GetWidgetAt(x, y, localX, localY);
    // Example: dragging off the captured button makes it leave; dragging back over it makes it
    // enter again.
    if (under && under == mCaptureWidget && !mOverWidget) {
        mOverWidget = under;
        MakeEnter(under);
    } else if (under != mCaptureWidget && mOverWidget) {
        ClearOverWidget();
    }
}

void WidgetManager::MakeLeave(Widget* widget)
{
    widget->mIsOver = false;
    widget->MouseLeave();
    widget->mHasFocus = false;
    if (widget->mHasOverCursor)
        widget->SetOverCursor(false);
}

void WidgetManager::MakeEnter(Widget* widget)
{
    widget->mIsOver = true;
    widget->MouseEnter();
    if (widget->mHasOverCursor)
        widget->SetOverCursor(true);
}

void WidgetManager::ClearOverWidget()
{
    // Cleared before MakeLeave, so a call made again from MouseLeave finds nothing to clear.
    Widget* widget = mOverWidget;
    mOverWidget = nullptr;
    if (widget)
        MakeLeave(widget);
}

void WidgetManager::DismissPopupOutside(int x, int y)
{
    // Contains gets screen coordinates; the popup is removed as a top-level child after the field
    // is cleared.
    if (!mPopupWidget || mPopupWidget->Contains(x, y))
        return;
    Widget* popup = mPopupWidget;
    mPopupWidget = nullptr;
    RemoveWidget(popup);
}

void WidgetManager::ForceRelease(Widget* widget, int buttons)
{
    for (int button : kMouseButtons) {
        if (!(buttons & button))
            continue;
        widget->mIsDown = false;
        const Point local = ToLocal(widget, mLastMouseX, mLastMouseY);
        widget->MouseUp(local.x, local.y, button);
    }
}

Point WidgetManager::ToLocal(Widget* widget, int x, int y)
{
    // Example: a widget whose absolute position is (40, 20) sees screen point (45, 30) as (5, 10).
    const Point origin = widget->GetAbsPos();
    return Point { x - origin.x, y - origin.y };
}

void WidgetManager::StampInput()
{
    mLastInputUpdateCount = mUpdateCount;
}

void WidgetManager::NoteInput(InputMode mode)
{
    StampInput();
    mInputMode = mode;
}

void WidgetManager::NoteAnalogInput(std::initializer_list<float> values)
{
    // Once in gamepad mode the threshold is not read again.
    if (mInputMode == kInputGamepad)
        return;
    // Example: with the default 0.75, axes (0.2, -0.8) switch to gamepad because 0.8 exceeds it;
    // values of exactly 0.75 do not.
    const float threshold = GetTuningFloat(0, TUNING_KEY, 0.75f);
    if (std::any_of(
            values.begin(), values.end(), [threshold](float value) { return std::fabs(value) > threshold; }))
        mInputMode = kInputGamepad;
}

} // namespace AppLib
