#pragma once

#include "appframework/platform/events.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Platform {

// A top-level window that OpenGL 3.3 core can draw into: double-buffered,
// no depth or stencil buffer, no high-density scaling (so its client size
// and its back-buffer size in pixels are the same). The GPU facility makes
// the GL context on it. Main thread only.
class Window {
public:
    // A new window of the given client size in pixels, shown or hidden.
    // Null when the video system or the window cannot be had; error then
    // says why (when given).
    static std::unique_ptr<Window> Create(
        const std::string& title, int width, int height, bool visible, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The handle that window messages carry for this window.
    WindowHandle GetHandle() const { return mHandle; }

    // Size of the client area in pixels.
    void GetClientSize(int& width, int& height) const;
    // Size of the back buffer in pixels.
    void GetDrawableSize(int& width, int& height) const;
    // Shows the back buffer; the GL context of the window must be current.
    void Swap();
    // How many times the system has asked for the window's picture again
    // (it was uncovered or resized): a picture kept on screen is then lost
    // and must be shown anew.
    uint32_t GetExposures() const;

private:
    explicit Window(WindowHandle handle)
        : mHandle(handle)
    {
    }

    WindowHandle mHandle;
};

// Counts one more request for the window's picture (see GetExposures).
void NoteWindowExposed(WindowHandle handle);

// Starts the video system (and its events) on first use; it then stays up
// for the life of the process. False when there is no display to be had.
// Main thread.
bool StartVideoSystem();

// Called once when the connection to the display breaks (the X server went
// away), on the thread that found out. It must not use the display. When it
// returns, the process ends at once with status 1, running no destructors
// (they would use the dead connection). Null for none. Set it before the
// video system starts.
void SetDisplayLostHandler(void (*handler)());

// The primary display's current mode: size in pixels and refresh rate in
// hertz (0 when unknown). False, with all three 0, without a display.
bool GetDesktopDisplayMode(int& width, int& height, int& refreshRate);

} // namespace Platform
