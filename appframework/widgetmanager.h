#pragma once

#include "appframework/joystickmanager.h"
#include "appframework/systemmanager.h"
#include "appframework/widgetcontainer.h"

#include <climits>
#include <initializer_list>
#include <map>
#include <vector>

namespace AppLib {

class AppBase;
class Widget;

// The root of the widget tree and the router of all user input into it. It
// listens to the system manager for mouse, keyboard and touch input (game
// coordinates) and to the joystick manager for gamepad input, and keeps the
// focus, mouse-over, capture, modal and popup widgets, the held buttons, the
// last pointer position and the kind of the last input. Its rectangle is
// empty at (0, 0), so a top-level widget's position is its screen position.
// Main thread only.
class WidgetManager : public WidgetContainer,
                      public SystemManager::Listener,
                      public JoystickManager::Listener {
public:
    // The kind of the last input.
    enum InputMode {
        kInputNone = 0,
        kInputKeyboard = 1,
        kInputMouse = 2,
        kInputGamepad = 3,
        kInputTouch = 4,
    };

    static constexpr int kNoOverlayPriority = INT_MAX;

    // Registers with the process's system manager and its joystick manager.
    // The application may be null (no cursor kinds, keyboard navigation on).
    explicit WidgetManager(AppBase* application);
    // The same on the given system manager, which must outlive the manager.
    WidgetManager(AppBase* application, SystemManager& system);
    // Unregisters; the widgets still in the tree are not deleted.
    ~WidgetManager() override;

    // Drops every reference the manager holds to the widget: the mouse
    // leaves it, held buttons are released on it, it loses the focus and
    // stops being modal.
    void DisableWidget(Widget* widget) override;
    // The old focus widget loses the focus; the new one becomes the focus
    // when it is in this tree (else nothing has the focus) and hears of it
    // while the window is active.
    void SetFocus(Widget* widget) override;
    // The pointer is at (x, y): the widget under it becomes the mouse-over
    // widget and hears the move.
    virtual void MousePosition(int x, int y);
    // Looks again at what lies under the last pointer position after the
    // tree changed. During a drag it can only make the mouse-over widget
    // leave.
    virtual void RehupMouse();

    // One application update: every widget's Update once. Always true.
    bool UpdateFrame();
    // Draws the visible top-level widgets, then every overlay still waiting.
    // True when a widget was drawn.
    bool DrawScreen(IGraphicsDevice* device);
    // Records an overlay of the widget to draw later at the priority, under
    // the device transform current now.
    void AddOverlay(Widget* widget, int priority);
    // Draws the waiting overlays, lowest priority first, while their
    // priority is below the limit.
    void FlushOverlays(IGraphicsDevice* device, int limit);
    // The enabled widget under a screen point, with the point in its own
    // coordinates; null when none or when the widget there is disabled.
    Widget* GetWidgetAt(int x, int y, int& localX, int& localY);
    Widget* GetModalWidget() { return mModalWidget; }
    // While set, only the modal widget's direct children can be hit.
    void SetModalWidget(Widget* widget) { mModalWidget = widget; }
    bool IsLeftButtonDown() const { return (mHeldButtons & kMouseLeft) != 0; }
    // While the gamepad is the input, copies the active pad's record; false
    // otherwise.
    bool GetActiveJoystickState(JoystickState& state);
    // The window became active / inactive. Going inactive forgets the held
    // buttons and force-releases the captured ones.
    void GotFocus();
    void LostFocus();
    // Releases the captured buttons on the capture widget and ends the
    // capture.
    void ReleaseMouseCapture();

    SystemManager& GetSystem() { return mSystem; }
    // The application's keyboard-navigation switch; on without application.
    bool KeyboardNavigationEnabled() const;

    // SystemManager::Listener
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button) override;
    void MouseMove(int x, int y) override;
    void MouseWheel(int notches) override;
    void MouseLeave(int x, int y) override;
    void MouseEnter(int x, int y) override;
    void KeyDown(int virtualKey) override;
    void KeyUp(int virtualKey) override;
    void KeyChar(int character) override;
    void TouchDown(int id, int x, int y, bool primary) override;
    void TouchUp(int id, int x, int y, bool primary) override;
    void TouchMove(int id, int x, int y, bool primary) override;

    // JoystickManager::Listener
    void JoyButtonDown(int pad, int button) override;
    void JoyButtonUp(int pad, int button) override;
    void JoyAxes(int pad, float leftX, float leftY, float rightX, float rightY) override;
    void JoyTriggers(int pad, float left, float right) override;

    // The owner; widgets set the cursor kind through it. May be null.
    AppBase* mApp = nullptr;
    // A top-level widget that is removed from the tree when a press or touch
    // lands outside it.
    Widget* mPopupWidget = nullptr;
    // The lowest priority among the waiting overlays.
    int mLowestOverlayPriority = kNoOverlayPriority;
    bool mWindowActive = true;
    // Receives keys, the mouse wheel and gamepad input.
    Widget* mFocusWidget = nullptr;
    // Hit by the last press or touch; receives the drag and the release.
    Widget* mCaptureWidget = nullptr;
    // The widget each finger (by touch id) went down on: it gets that
    // finger's release wherever the finger is lifted.
    std::map<int, Widget*> mTouchWidgets;
    // The widget under the pointer.
    Widget* mOverWidget = nullptr;
    // While set, only its direct children can be hit by the mouse.
    Widget* mModalWidget = nullptr;
    // The code of the last pressed mouse button.
    int mLastButton = 0;
    // The update count at the last mouse, key or touch input.
    int mLastInputUpdateCount = 0;
    // The pointer is inside the window.
    bool mMouseIn = false;
    // The last pointer position, in game coordinates.
    int mLastMouseX = 0;
    int mLastMouseY = 0;
    // Buttons pressed since the capture was taken and not yet released.
    int mCapturedButtons = 0;
    // Buttons physically held.
    int mHeldButtons = 0;
    InputMode mInputMode = kInputNone;

private:
    struct Overlay {
        Widget* widget;
        int priority;
    };

    // The hit test below container, (x, y) in its coordinates.
    Widget* FindWidgetAt(WidgetContainer* container, int x, int y, int& localX, int& localY);
    // The captured-button drag that precedes every mouse move while a
    // button is captured.
    void MouseDrag(int x, int y);
    void MakeLeave(Widget* widget);
    void MakeEnter(Widget* widget);
    // Clears the mouse-over widget and makes it leave.
    void ClearOverWidget();
    // A press or touch outside the popup widget removes it.
    void DismissPopupOutside(int x, int y);
    // Sends widget a MouseUp for every button of the mask, lowest first, at
    // the last pointer position in its own coordinates.
    void ForceRelease(Widget* widget, int buttons);
    // The pointer position in widget's own coordinates.
    Point ToLocal(Widget* widget, int x, int y);
    // Stamps the input with the update count.
    void StampInput();
    // Stamps the input and records its kind.
    void NoteInput(InputMode mode);
    // The gamepad becomes the input when a value moved far enough.
    void NoteAnalogInput(std::initializer_list<float> values);

    SystemManager& mSystem;
    std::vector<Overlay> mOverlays;
};

} // namespace AppLib
