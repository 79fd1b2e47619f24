#pragma once

#include "appframework/platform/events.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

class Window;

struct IntRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const IntRect& other) const
    {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

enum class CursorKind { None, Arrow, Hand };

// One touch contact as the platform reports it: desktop coordinates in
// hundredths of a pixel; flags 0x1 moved, 0x2 down, 0x4 up, 0x10 primary.
struct TouchInput {
    int id = 0;
    int x = 0;
    int y = 0;
    unsigned flags = 0;
};

// How the main window is to be made.
struct WindowSpec {
    std::string title; // UTF-8
    bool fullScreen = false;
    // The client area's position and size on the desktop; in full screen
    // the screen's own.
    IntRect client;
};

// The desktop services the system manager needs: screens, the main
// window's life and geometry, and the pointer. One real implementation on
// the OS; tests give a fake. Main thread only.
class Desktop {
public:
    virtual ~Desktop() = default;

    // The primary screen's size in pixels (x and y are 0).
    virtual IntRect PrimaryScreen() = 0;
    // The bounds of all screens together.
    virtual IntRect VirtualDesktop() = 0;

    // Makes the main window, hidden; null when it cannot be made.
    virtual WindowHandle CreateMainWindow(const WindowSpec& spec) = 0;
    // Switches the existing window to another mode, position or size in
    // place, keeping it (and what draws into it) alive.
    virtual void SetWindowMode(WindowHandle window, const WindowSpec& spec) = 0;
    // Resizes the client area, keeping its top-left corner.
    virtual void ResizeClient(WindowHandle window, int width, int height) = 0;
    virtual void DestroyWindow(WindowHandle window) = 0;
    // The drawable window behind a handle, for the graphics device; null
    // when there is none.
    virtual Window* GetWindow(WindowHandle window) = 0;
    virtual void SetTitle(WindowHandle window, const std::string& title) = 0;
    // Shows the window normally, raises it and gives it the keyboard focus.
    virtual void ShowAndFocus(WindowHandle window) = 0;
    virtual void Hide(WindowHandle window) = 0;
    virtual void MoveWindow(WindowHandle window, int x, int y) = 0;
    // The client area: its top-left corner in desktop coordinates and its size.
    virtual IntRect ClientRect(WindowHandle window) = 0;
    virtual bool IsMinimized(WindowHandle window) = 0;
    virtual bool HasFocus(WindowHandle window) = 0;

    // Posts a Timer message for the window every periodMs milliseconds
    // (the shortest period the platform allows when 0).
    virtual void StartTimer(WindowHandle window, uint32_t periodMs) = 0;

    // The touch contacts a Touch message refers to; false when there are
    // none to be had.
    virtual bool GetTouchInputs(int64_t handle, int count, std::vector<TouchInput>& inputs) = 0;
    virtual void CloseTouchInputs(int64_t handle) = 0;

    // Lets the screen saver and the display's power saving start while the
    // program runs (the platform's usual way), or keeps them off.
    virtual void AllowScreenSaver(bool allowed) = 0;
    // Whether they may start.
    virtual bool IsScreenSaverAllowed() = 0;

    virtual void SetCursor(CursorKind kind) = 0;
    // While captured, the window keeps receiving mouse input outside itself.
    virtual void CaptureMouse(bool capture) = 0;
    // The cursor in desktop coordinates; false when unknown.
    virtual bool CursorPosition(int& x, int& y) = 0;
    // The window under the cursor, null when none of ours.
    virtual WindowHandle WindowUnderCursor() = 0;
};

// The process's desktop.
Desktop& SystemDesktop();

} // namespace Platform
