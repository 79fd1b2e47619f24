#pragma once

#include "appframework/color.h"
#include "appframework/matrix3.h"
#include "appframework/rect.h"
#include "appframework/widgetcontainer.h"

#include <vector>

namespace AppLib {

// The interactive element of the widget tree: an id, state flags, a colour
// table, insets, focus-navigation links and the input hooks. Every hook does
// nothing (or passes the input to the parent widget) unless a subclass
// overrides it. Coordinates handed to the mouse and touch hooks are local to
// the widget. Widgets live on the heap and are deleted through the virtual
// destructor, never while still in a tree.
class Widget : public WidgetContainer {
public:
    Widget() = default;
    ~Widget() override = default;

    // Called after BringToFront, BringToBack, PutBehind or PutInFront moved
    // this widget among its siblings.
    virtual void ZOrderChanged();
    // A change re-evaluates what lies under the pointer.
    virtual void SetVisible(bool visible);
    // Empties the colour table, then stores count colours.
    virtual void SetColorsRGBA(const int colors[][4], int count);
    // The same with alpha 255.
    virtual void SetColorsRGB(const int colors[][3], int count);
    // Grows the table with opaque black up to the index when it is shorter.
    // A negative index is ignored.
    virtual void SetColor(int index, const Color& color);
    // The entry, or defaultColor outside the table.
    virtual Color GetColor(int index, const Color& defaultColor);
    // The entry, or a shared opaque black outside the table.
    virtual const Color& GetColorRef(int index);
    // Disabling drops the manager's references to this widget; enabling it
    // under the pointer lets the manager look at the pointer again.
    virtual void SetDisabled(bool disabled);
    // Asks the application for cursor kind 1 (over) or 0 (normal).
    virtual void SetOverCursor(bool over);
    virtual void ResizeRect(const Rect& rect);
    // A change re-evaluates what lies under the pointer.
    virtual void Resize(int x, int y, int width, int height);
    virtual void Move(int x, int y);
    virtual bool WantsFocus();
    // Draws what this widget deferred with DeferOverlay; calls
    // DrawOverlayContent here.
    virtual void DrawOverlay(IGraphicsDevice* device, int priority);
    virtual void DrawOverlayContent(IGraphicsDevice* device);

    virtual void GotFocus();
    virtual void LostFocus();
    // Passed to the parent widget; true when handled.
    virtual bool KeyChar(char16_t character);
    // Tab and the arrow keys move the focus (consumed); any other key goes
    // to the parent widget. True when handled.
    virtual bool KeyDown(int virtualKey);
    virtual bool KeyUp(int virtualKey);
    virtual void MouseEnter();
    virtual void MouseLeave();
    virtual void MouseMove(int x, int y);
    // The manager passes a click count of 2 for every press.
    virtual void MouseDown(int x, int y, int button, int clickCount);
    virtual void MouseUp(int x, int y, int button);
    virtual void MouseDrag(int x, int y);
    virtual void MouseWheel(int notches);
    // Direction buttons move the focus while some widget has it; other
    // buttons go to the parent widget.
    virtual void JoyButtonDown(int pad, int button);
    virtual void JoyButtonUp(int pad, int button);
    virtual void JoyAxes(int pad, float leftX, float leftY, float rightX, float rightY);
    virtual void JoyTriggers(int pad, float left, float right);
    // Give the focus to the first widget along the focus widget's link in
    // that direction that is visible, mouse-visible and in a managed tree.
    virtual void FocusUp();
    virtual void FocusDown();
    virtual void FocusLeft();
    virtual void FocusRight();
    // Asked by the hit test before it takes this widget at a local point.
    virtual bool AcceptsMouseAt(int x, int y);
    virtual void TouchDown(int id, int x, int y, bool primary);
    virtual void TouchUp(int id, int x, int y, bool primary);
    virtual void TouchMove(int id, int x, int y, bool primary);
    // The point, in the parent's coordinates, lies in the rectangle (right
    // and bottom edges excluded).
    virtual bool Contains(int x, int y);
    // The rectangle shrunk by the insets, in the parent's coordinates.
    virtual Rect GetInsetRect();

    // Asks the manager to call DrawOverlay later in this frame, at the given
    // priority and under the device transform current now.
    void DeferOverlay(int priority);

    // Set by subclasses; passed to listeners and found by GetWidgetById.
    int mId = 0;
    // Drawn, hit-tested and reachable by focus moves only while set.
    bool mVisible = true;
    // Takes part in hit testing and focus moves; when clear, nothing in this
    // subtree receives the mouse.
    bool mMouseVisible = true;
    // Never the result of a hit test.
    bool mDisabled = false;
    // Set by GotFocus; cleared by LostFocus and when the mouse leaves.
    bool mHasFocus = false;
    // A mouse button or touch that went down on this widget is held.
    bool mIsDown = false;
    // The mouse is over this widget.
    bool mIsOver = false;
    // Colours by number; subclasses give the numbers their meaning.
    std::vector<Color> mColors;
    // Left, top, right and bottom insets in x, y, width and height.
    Rect mInsets;
    // While the mouse is over this widget the cursor kind is 1.
    bool mHasOverCursor = false;
    // A mouse press or touch gives this widget the focus.
    bool mWantsFocus = false;
    // Targets of Shift+Tab and Tab.
    Widget* mTabPrev = nullptr;
    Widget* mTabNext = nullptr;
    // Focus-navigation links of the arrow keys and pad directions.
    Widget* mFocusUp = nullptr;
    Widget* mFocusDown = nullptr;
    Widget* mFocusLeft = nullptr;
    Widget* mFocusRight = nullptr;
    // The device transform recorded when this widget deferred an overlay.
    Matrix3 mOverlayTransform;

private:
    // The parent when it is a widget (not the manager), else null.
    Widget* ParentWidget() const;
    // The colour table's entry, or outside when the index lies outside it.
    const Color& EntryOr(int index, const Color& outside) const;
    // Follows link from the manager's focus widget; stops at a repeat.
    void MoveFocus(Widget* Widget::*link);
};

} // namespace AppLib
