#pragma once

#include "appframework/nullgraphicsdevice.h"
#include "appframework/platform/clock.h"
#include "appframework/platform/desktop.h"
#include "appframework/platform/events.h"
#include "appframework/platform/pads.h"

#include <algorithm>
#include <array>
#include <deque>
#include <string>
#include <vector>

// A clock that only moves when the test moves it.
class FakeClock : public Platform::Clock {
public:
    uint32_t Milliseconds() override { return now; }
    uint32_t now = 5000;
};

// Hands out the messages the test queued in it.
class FakeEvents : public Platform::EventSource {
public:
    bool PollMessage(Platform::WindowMessage& message) override
    {
        if (waiting.empty())
            return false;
        message = waiting.front();
        waiting.pop_front();
        return true;
    }
    std::deque<Platform::WindowMessage> waiting;
};

// A device that can begin frames (or not), counts what it presented and
// keeps the vertical sync it was made with.
class FakeDevice : public NullGraphicsDevice {
public:
    bool Init(Platform::Window*, int, int, bool, bool, bool vsync) override
    {
        mVSync = vsync;
        return true;
    }
    bool Redraw() override { return canDraw; }
    bool Present() override
    {
        ++presents;
        return true;
    }
    Rect GetViewRect() override { return viewRect; }
    bool canDraw = true;
    int presents = 0;
    Rect viewRect;
};

// A desktop without an OS: one window at a time, geometry and pointer set
// by the test, and a record of what the system asked of it.
class FakeDesktop : public Platform::Desktop {
public:
    Platform::IntRect PrimaryScreen() override { return primary; }
    Platform::IntRect VirtualDesktop() override { return desktop; }
    Platform::WindowHandle CreateMainWindow(const Platform::WindowSpec& spec) override
    {
        if (failCreation)
            return nullptr;
        ++created;
        lastSpec = spec;
        client = spec.client;
        return kWindow;
    }
    void SetWindowMode(Platform::WindowHandle, const Platform::WindowSpec& spec) override
    {
        ++modeChanges;
        lastSpec = spec;
        client = spec.client;
    }
    void ResizeClient(Platform::WindowHandle, int width, int height) override
    {
        client.width = width;
        client.height = height;
        ++resizes;
    }
    void DestroyWindow(Platform::WindowHandle) override { ++destroyed; }
    Platform::Window* GetWindow(Platform::WindowHandle) override { return nullptr; }
    void SetTitle(Platform::WindowHandle, const std::string& text) override { title = text; }
    void ShowAndFocus(Platform::WindowHandle) override { shown = true; }
    void Hide(Platform::WindowHandle) override { shown = false; }
    void MoveWindow(Platform::WindowHandle, int x, int y) override
    {
        client.x = x;
        client.y = y;
    }
    Platform::IntRect ClientRect(Platform::WindowHandle) override { return client; }
    bool IsMinimized(Platform::WindowHandle) override { return minimized; }
    bool HasFocus(Platform::WindowHandle) override { return focused; }
    void StartTimer(Platform::WindowHandle, uint32_t) override { timerStarted = true; }
    bool GetTouchInputs(int64_t, int count, std::vector<Platform::TouchInput>& inputs) override
    {
        if (touches.empty())
            return false;
        inputs.assign(touches.begin(), touches.begin() + std::min<size_t>(touches.size(), count));
        return true;
    }
    void CloseTouchInputs(int64_t) override { ++touchCloses; }
    void AllowScreenSaver(bool allowed) override { screenSaverAllowed = allowed; }
    bool IsScreenSaverAllowed() override { return screenSaverAllowed; }
    void SetCursor(Platform::CursorKind kind) override { cursor = kind; }
    void CaptureMouse(bool capture) override { captured = capture; }
    bool CursorPosition(int& x, int& y) override
    {
        x = cursorX;
        y = cursorY;
        return true;
    }
    Platform::WindowHandle WindowUnderCursor() override { return cursorOverWindow ? kWindow : nullptr; }

    static inline Platform::WindowHandle const kWindow = reinterpret_cast<Platform::WindowHandle>(0x1000);

    Platform::IntRect primary { 0, 0, 1920, 1080 };
    Platform::IntRect desktop { 0, 0, 1920, 1080 };
    Platform::IntRect client;
    Platform::WindowSpec lastSpec;
    std::vector<Platform::TouchInput> touches;
    std::string title;
    Platform::CursorKind cursor = Platform::CursorKind::Arrow;
    bool failCreation = false;
    bool minimized = false;
    bool focused = true;
    bool shown = false;
    bool captured = false;
    bool timerStarted = false;
    bool cursorOverWindow = false;
    // Off until the system manager allows it, as on a desktop whose
    // library keeps it off by default.
    bool screenSaverAllowed = false;
    int cursorX = 0;
    int cursorY = 0;
    int created = 0;
    int destroyed = 0;
    int modeChanges = 0;
    int resizes = 0;
    int touchCloses = 0;
};

// Plays back scripted controller states, one array per read; once the
// script is used up, every slot reads empty.
class FakePads : public Platform::PadSource {
public:
    std::array<Platform::PadState, Platform::kPadSlots> Read() override
    {
        ++reads;
        std::array<Platform::PadState, Platform::kPadSlots> pads {};
        if (!script.empty()) {
            pads = script.front();
            script.pop_front();
        }
        return pads;
    }

    // Queues one poll in which pad 0 reads as given.
    void QueuePad0(const Platform::PadState& pad)
    {
        script.emplace_back();
        script.back()[0] = pad;
    }

    std::deque<std::array<Platform::PadState, Platform::kPadSlots>> script;
    int reads = 0;
};
