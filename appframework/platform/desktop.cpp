/*
 * Puts the desktop and its window messages on SDL2: one object owns the program's windows, answers
 * screen and cursor questions, and turns SDL events into the program's WindowMessage form.
 * PollMessage hands out queued messages first. With the queue empty, it checks the single periodic
 * timer, then pulls one SDL event at a time and translates it into zero or more queued messages.
 * Touch events keep their input under a new handle until CloseTouchInputs. The last known size of
 * each window decides which edge a resize is reported as dragging. SystemDesktop and SystemEvents
 * both return that one object.
 */
#include "appframework/platform/desktop.h"

#include "appframework/platform/keys.h"
#include "appframework/platform/window.h"
#include "appframework/textutil.h"

#include <SDL.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>

namespace Platform {
namespace {

// Maps a key to its virtual-key code; 0 for keys the program has no code for.
int VirtualKeyOf(const SDL_Keysym& key)
{
    const SDL_Keycode code = key.sym;
    // SDL's letter, digit and F1 to F12 codes each run in order, as do the program's, so an offset
    // maps them: SDLK_c gives KeyA + 2.
    if (code >= SDLK_a && code <= SDLK_z)
        return KeyA + (code - SDLK_a);
    if (code >= SDLK_0 && code <= SDLK_9)
        return Key0 + (code - SDLK_0);
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return KeyF1 + (code - SDLK_F1);
    // Keypad 1 to 9 map by offset past KeyNumpad0 (SDLK_KP_3 gives KeyNumpad0 + 3); keypad 0 is
    // matched in the switch below.
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9)
        return KeyNumpad0 + 1 + (code - SDLK_KP_1);
    switch (code) {
    case SDLK_BACKSPACE:
        return KeyBackspace;
    case SDLK_TAB:
        return KeyTab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyReturn;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return KeyShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return KeyControl;
    case SDLK_LALT:
    case SDLK_RALT:
        return KeyAlt;
    case SDLK_PAUSE:
        return KeyPause;
    case SDLK_CAPSLOCK:
        return KeyCapsLock;
    case SDLK_ESCAPE:
        return KeyEscape;
    case SDLK_SPACE:
        return KeySpace;
    case SDLK_PAGEUP:
        return KeyPageUp;
    case SDLK_PAGEDOWN:
        return KeyPageDown;
    case SDLK_END:
        return KeyEnd;
    case SDLK_HOME:
        return KeyHome;
    case SDLK_LEFT:
        return KeyLeft;
    case SDLK_UP:
        return KeyUp;
    case SDLK_RIGHT:
        return KeyRight;
    case SDLK_DOWN:
        return KeyDown;
    case SDLK_PRINTSCREEN:
        return KeyPrintScreen;
    case SDLK_INSERT:
        return KeyInsert;
    case SDLK_DELETE:
        return KeyDelete;
    case SDLK_KP_0:
        return KeyNumpad0;
    case SDLK_KP_MULTIPLY:
        return KeyMultiply;
    case SDLK_KP_PLUS:
        return KeyAdd;
    case SDLK_KP_MINUS:
        return KeySubtract;
    case SDLK_KP_PERIOD:
        return KeyDecimal;
    case SDLK_KP_DIVIDE:
        return KeyDivide;
    case SDLK_NUMLOCKCLEAR:
        return KeyNumLock;
    case SDLK_SCROLLLOCK:
        return KeyScrollLock;
    case SDLK_SEMICOLON:
        return KeySemicolon;
    case SDLK_EQUALS:
        return KeyEquals;
    case SDLK_COMMA:
        return KeyComma;
    case SDLK_MINUS:
        return KeyMinus;
    case SDLK_PERIOD:
        return KeyPeriod;
    case SDLK_SLASH:
        return KeySlash;
    case SDLK_BACKQUOTE:
        return KeyBackquote;
    case SDLK_LEFTBRACKET:
        return KeyLeftBracket;
    case SDLK_BACKSLASH:
        return KeyBackslash;
    case SDLK_RIGHTBRACKET:
        return KeyRightBracket;
    case SDLK_QUOTE:
        return KeyQuote;
    default:
        return 0;
    }
}

// Keys that also type a control character, as the original platform's
// message translation does.
int ControlCharacterOf(int virtualKey)
{
    // Backspace, Tab, Return and Escape give 8, 9, 13 and 27, the ASCII codes they type; 0 for
    // every other key tells TranslateKey to post no Char.
    switch (virtualKey) {
    case KeyBackspace:
        return 8;
    case KeyTab:
        return 9;
    case KeyReturn:
        return 13;
    case KeyEscape:
        return 27;
    default:
        return 0;
    }
}

// The desktop on SDL2, which is also the source of the window messages.
class SdlDesktop final : public Desktop, public EventSource {
public:
    // Only the cursors that SetCursor created lazily need freeing here; the windows in mWindows
    // are released by their owning pointers.
    ~SdlDesktop() override
    {
        for (SDL_Cursor* cursor : { mArrow, mHand })
            if (cursor)
                SDL_FreeCursor(cursor);
    }

    IntRect PrimaryScreen() override
    {
        SDL_DisplayMode mode;
        // Falls back to 1024 by 768 when video cannot start or display 0 reports no mode.
        if (!StartVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0)
            return IntRect { 0, 0, 1024, 768 };
        return IntRect { 0, 0, mode.w, mode.h };
    }

    IntRect VirtualDesktop() override
    {
        if (!StartVideo())
            return PrimaryScreen();
        // The bounds start at zero, so the union always includes the origin: displays at 0,0
        // 1920x1080 and -1280,0 1280x1024 give -1280,0 3200x1080.
        int left = 0, top = 0, right = 0, bottom = 0;
        const int displays = SDL_GetNumVideoDisplays();
        for (int i = 0; i < displays; ++i) {
            SDL_Rect bounds;
            if (SDL_GetDisplayBounds(i, &bounds) != 0)
                continue;
            left = std::min(left, bounds.x);
            top = std::min(top, bounds.y);
            right = std::max(right, bounds.x + bounds.w);
            bottom = std::max(bottom, bounds.y + bounds.h);
        }
        // No display bounds could be read, leaving an empty rectangle.
        if (right <= left || bottom <= top)
            return PrimaryScreen();
        return IntRect { left, top, right - left, bottom - top };
    }

    WindowHandle CreateMainWindow(const WindowSpec& spec) override
    {
        // The window is made at the client size first; SetWindowMode then places it and applies
        // full screen, and a failed creation returns null with nothing stored.
        std::unique_ptr<Window> window
            = Window::Create(spec.title, spec.client.width, spec.client.height, false);
        if (!window)
            return nullptr;
        const WindowHandle handle = window->GetHandle();
        // mWindows owns the window from here on, keyed by its handle; DestroyWindow releases it.
        mWindows[handle] = std::move(window);
        SetWindowMode(handle, spec);
        return handle;
    }

    void SetWindowMode(WindowHandle window, const WindowSpec& spec) override
    {
        SDL_Window* sdlWindow = AsWindow(window);
        if (spec.fullScreen) {
            // Without a window manager nobody carries out the full-screen
            // request, and SDL would report the screen's size for a window
            // that kept its own: the window covers the screen itself first.
            SDL_SetWindowPosition(sdlWindow, spec.client.x, spec.client.y);
            SDL_SetWindowSize(sdlWindow, spec.client.width, spec.client.height);
            SDL_SetWindowFullscreen(sdlWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
            SDL_SetWindowResizable(sdlWindow, SDL_FALSE);
        } else {
            SDL_SetWindowFullscreen(sdlWindow, 0);
            SDL_SetWindowResizable(sdlWindow, SDL_TRUE);
            SDL_SetWindowSize(sdlWindow, spec.client.width, spec.client.height);
            SDL_SetWindowPosition(sdlWindow, spec.client.x, spec.client.y);
        }
        // Forgetting the size makes the next size change only set a new baseline in PostSizing, so
        // the mode change is not reported as the user dragging an edge.
        mKnownSizes.erase(window);
    }

    void ResizeClient(WindowHandle window, int width, int height) override
    {
        SDL_SetWindowSize(AsWindow(window), width, height);
    }

    void DestroyWindow(WindowHandle window) override
    {
        mKnownSizes.erase(window);
        // TimerDue would otherwise keep posting timer messages to the destroyed window.
        if (window == mTimerWindow)
            mTimerWindow = nullptr;
        mWindows.erase(window);
    }

    Window* GetWindow(WindowHandle window) override
    {
        // Null for handles that CreateMainWindow did not make or that were destroyed.
        const auto found = mWindows.find(window);
        return found == mWindows.end() ? nullptr : found->second.get();
    }

    void SetTitle(WindowHandle window, const std::string& title) override
    {
        SDL_SetWindowTitle(AsWindow(window), title.c_str());
    }

    void ShowAndFocus(WindowHandle window) override
    {
        SDL_ShowWindow(AsWindow(window));
        SDL_RaiseWindow(AsWindow(window));
    }

    void Hide(WindowHandle window) override { SDL_HideWindow(AsWindow(window)); }

    void MoveWindow(WindowHandle window, int x, int y) override
    {
        SDL_SetWindowPosition(AsWindow(window), x, y);
    }

    IntRect ClientRect(WindowHandle window) override
    {
        IntRect rect;
        SDL_GetWindowPosition(AsWindow(window), &rect.x, &rect.y);
        SDL_GetWindowSize(AsWindow(window), &rect.width, &rect.height);
        return rect;
    }

    bool IsMinimized(WindowHandle window) override
    {
        return (SDL_GetWindowFlags(AsWindow(window)) & SDL_WINDOW_MINIMIZED) != 0;
    }

    bool HasFocus(WindowHandle window) override
    {
        return (SDL_GetWindowFlags(AsWindow(window)) & SDL_WINDOW_INPUT_FOCUS) != 0;
    }

    void StartTimer(WindowHandle window, uint32_t periodMs) override
    {
        // There is a single timer: a later call replaces its window and period. Periods under 10
        // ms are raised to 10, and counting starts now.
        mTimerWindow = window;
        mTimerPeriodMs = std::max<uint32_t>(periodMs, 10);
        mLastTimerMs = SDL_GetTicks();
    }

    bool GetTouchInputs(int64_t handle, int count, std::vector<TouchInput>& inputs) override
    {
        const auto found = mTouches.find(handle);
        if (found == mTouches.end())
            return false;
        // Copies at most count inputs; TranslateFinger stores one input under each handle.
        inputs.assign(found->second.begin(),
            found->second.begin() + std::min<size_t>(found->second.size(), static_cast<size_t>(count)));
        return true;
    }

    // Stored inputs stay until their handle is closed here.
    void CloseTouchInputs(int64_t handle) override { mTouches.erase(handle); }

    void AllowScreenSaver(bool allowed) override
    {
        // SDL keeps the screen saver off unless told otherwise, from the
        // start of its video system on; the hint covers a later start.
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, allowed ? "1" : "0");
        if (!SDL_WasInit(SDL_INIT_VIDEO))
            return;
        if (allowed)
            SDL_EnableScreenSaver();
        else
            SDL_DisableScreenSaver();
    }

    bool IsScreenSaverAllowed() override
    {
        // Before video starts, the hint set by AllowScreenSaver answers, false when unset.
        if (!SDL_WasInit(SDL_INIT_VIDEO))
            return SDL_GetHintBoolean(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, SDL_FALSE);
        return SDL_IsScreenSaverEnabled() == SDL_TRUE;
    }

    void SetCursor(CursorKind kind) override
    {
        if (!SDL_WasInit(SDL_INIT_VIDEO))
            return;
        if (kind == CursorKind::None) {
            SDL_ShowCursor(SDL_DISABLE);
            return;
        }
        // The arrow and hand cursors are created on first use and kept until the desktop is
        // destroyed; if creation fails the current cursor stays but is still shown.
        SDL_Cursor*& cursor = kind == CursorKind::Hand ? mHand : mArrow;
        if (!cursor)
            cursor = SDL_CreateSystemCursor(
                kind == CursorKind::Hand ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW);
        if (cursor)
            SDL_SetCursor(cursor);
        SDL_ShowCursor(SDL_ENABLE);
    }

    void CaptureMouse(bool capture) override
    {
        if (SDL_WasInit(SDL_INIT_VIDEO))
            SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
    }

    bool CursorPosition(int& x, int& y) override
    {
        if (!SDL_WasInit(SDL_INIT_VIDEO))
            return false;
        SDL_GetGlobalMouseState(&x, &y);
        return true;
    }

    WindowHandle WindowUnderCursor() override
    {
        return SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetMouseFocus() : nullptr;
    }

    bool PollMessage(WindowMessage& message) override
    {
        if (!SDL_WasInit(SDL_INIT_VIDEO))
            return false;
        // Queued messages go out first, in order. Only with the queue empty is the timer checked,
        // once before each SDL event, and its message bypasses the queue. One SDL event may queue
        // several messages or none, so the loop runs until something is queued or SDL has no more
        // events.
        while (mPending.empty()) {
            if (TimerDue(message))
                return true;
            SDL_Event event;
            if (!SDL_PollEvent(&event))
                return false;
            Translate(event);
        }
        message = mPending.front();
        mPending.pop_front();
        return true;
    }

private:
    static SDL_Window* AsWindow(WindowHandle window) { return static_cast<SDL_Window*>(window); }

    bool StartVideo() { return StartVideoSystem(); }

    bool TimerDue(WindowMessage& message)
    {
        if (!mTimerWindow)
            return false;
        const uint32_t now = SDL_GetTicks();
        // Unsigned subtraction survives the wrap of SDL_GetTicks. With period 16 and last 1000, a
        // poll at 1010 posts nothing, and one at 1016 posts and restarts the count from 1016, so a
        // late poll yields one message, not a burst.
        if (now - mLastTimerMs < mTimerPeriodMs)
            return false;
        mLastTimerMs = now;
        message = WindowMessage { mTimerWindow, Msg::Timer, 100, 0, 0 };
        return true;
    }

    void Post(SDL_Window* window, uint32_t id, uint64_t wParam = 0, int64_t lParam = 0)
    {
        mPending.push_back(WindowMessage { window, id, wParam, lParam, 0 });
    }

    void Translate(const SDL_Event& event)
    {
        switch (event.type) {
        case SDL_QUIT:
            // Quitting the application is sent as a close of the timer's window, or of no window
            // when no timer runs.
            Post(mTimerWindow ? AsWindow(mTimerWindow) : nullptr, Msg::Close);
            break;
        case SDL_WINDOWEVENT:
            TranslateWindowEvent(event.window);
            break;
        case SDL_DISPLAYEVENT:
            Post(nullptr, Msg::DisplayChange);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            TranslateKey(event.key);
            break;
        case SDL_TEXTINPUT: {
            // Characters beyond 16 bits (surrogate pairs) cannot be typed
            // into the program's text.
            SDL_Window* window = SDL_GetWindowFromID(event.text.windowID);
            // The UTF-8 text becomes UTF-16 units, each posted as its own Char message.
            for (char16_t unit : Utf8ToWString(event.text.text))
                if (unit < 0xD800 || unit > 0xDFFF)
                    Post(window, Msg::Char, unit);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            TranslateFinger(event.tfinger);
            break;
        case SDL_MOUSEMOTION:
            Post(SDL_GetWindowFromID(event.motion.windowID), Msg::MouseMove, 0,
                PackPoint(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            TranslateButton(event.button);
            break;
        case SDL_MOUSEWHEEL: {
            // Flipped wheels report reversed values; negating restores the usual sign.
            int notches = event.wheel.y;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                notches = -notches;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            // Each notch counts 120, kept as a signed 16-bit value in the high word of wParam: one
            // notch down gives -120, 0xFF88, and wParam 0xFF880000.
            const uint64_t delta = static_cast<uint16_t>(static_cast<int16_t>(notches * 120));
            Post(SDL_GetWindowFromID(event.wheel.windowID), Msg::MouseWheel, delta << 16, PackPoint(x, y));
            break;
        }
        default:
            break;
        }
    }

    void TranslateWindowEvent(const SDL_WindowEvent& event)
    {
        SDL_Window* window = SDL_GetWindowFromID(event.windowID);
        switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            Post(window, Msg::Close);
            break;
        case SDL_WINDOWEVENT_MOVED:
            Post(window, Msg::Move, 0, PackPoint(event.data1, event.data2));
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // A size change may first post Sizing, then always posts Size with the window's
            // current size.
            PostSizing(window, event.data1, event.data2);
            Post(window, Msg::Size, SizeRestored, PackSize(window));
            break;
        case SDL_WINDOWEVENT_RESTORED:
            Post(window, Msg::Size, SizeRestored, PackSize(window));
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // A minimized window reports no size.
            Post(window, Msg::Size, SizeMinimized, 0);
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
            Post(window, Msg::Size, SizeMaximized, PackSize(window));
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Post(window, Msg::ActivateApp, 1);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Post(window, Msg::ActivateApp, 0);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            if (window)
                NoteWindowExposed(window);
            Post(window, Msg::Paint);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            Post(window, Msg::MouseLeave);
            break;
        default:
            break;
        }
    }

    // The user resized the window: the edge that moved leads, as when
    // dragging it (SDL reports the result, not the drag).
    void PostSizing(SDL_Window* window, int width, int height)
    {
        // The first size seen for a window, including the first after SetWindowMode or
        // DestroyWindow forgot it, is only recorded; full-screen windows are recorded but post
        // nothing.
        const auto known = mKnownSizes.find(window);
        const bool hadSize = known != mKnownSizes.end();
        const bool widthChanged = !hadSize || known->second.first != width;
        const bool heightChanged = !hadSize || known->second.second != height;
        mKnownSizes[window] = { width, height };
        if (!hadSize || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            return;
        int x = 0, y = 0;
        SDL_GetWindowPosition(window, &x, &y);
        // Both sides changed gives the bottom-right corner, only the width the right edge,
        // otherwise the bottom edge: 800x600 becoming 1024x600 posts EdgeRight with edges x, y, x
        // + 1024, y + 600.
        const uint64_t edge = widthChanged ? (heightChanged ? EdgeBottomRight : EdgeRight) : EdgeBottom;
        Post(window, Msg::Sizing, edge, PackEdges(ClientEdges { x, y, x + width, y + height }));
    }

    void TranslateFinger(const SDL_TouchFingerEvent& event)
    {
        // Finger events are placed in the window under the mouse; with none they are dropped and
        // do not count toward mFingersDown.
        SDL_Window* window = SDL_GetMouseFocus();
        if (!window)
            return;
        int x = 0, y = 0, width = 0, height = 0;
        SDL_GetWindowPosition(window, &x, &y);
        SDL_GetWindowSize(window, &width, &height);
        TouchInput input;
        input.id = static_cast<int>(event.fingerId);
        // The finger's fractional position is scaled by the window's size and offset by its
        // position, in hundredths: a window at 100,50 sized 800x600 with x 0.5 gives (100 + 400) *
        // 100 = 50000.
        input.x = static_cast<int>((x + event.x * width) * 100.0f);
        input.y = static_cast<int>((y + event.y * height) * 100.0f);
        if (event.type == SDL_FINGERDOWN) {
            input.flags = 0x2;
            // The finger that goes down while no other is down becomes the primary one and keeps
            // that role until the next such finger.
            if (mFingersDown++ == 0)
                mPrimaryFinger = event.fingerId;
        } else if (event.type == SDL_FINGERUP) {
            input.flags = 0x4;
            // Clamped so an up whose down was dropped cannot drive the count below zero.
            mFingersDown = std::max(0, mFingersDown - 1);
        } else {
            input.flags = 0x1;
        }
        if (event.fingerId == mPrimaryFinger)
            input.flags |= 0x10;
        // Every event gets a fresh handle holding a one-element list, posted with wParam 1 and the
        // handle as lParam.
        const int64_t handle = ++mLastTouchHandle;
        mTouches[handle] = { input };
        Post(window, Msg::Touch, 1, handle);
    }

    static int64_t PackSize(SDL_Window* window)
    {
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        return PackPoint(width, height);
    }

    void TranslateKey(const SDL_KeyboardEvent& event)
    {
        const int key = VirtualKeyOf(event.keysym);
        if (key == 0)
            return;
        SDL_Window* window = SDL_GetWindowFromID(event.windowID);
        // Alt held, or the Alt key itself, turns the message into its system-key form.
        const bool alt = (event.keysym.mod & KMOD_ALT) != 0 || key == KeyAlt;
        if (event.type == SDL_KEYDOWN) {
            Post(window, alt ? Msg::SysKeyDown : Msg::KeyDown, static_cast<uint64_t>(key));
            const int character = ControlCharacterOf(key);
            // Control characters follow their KeyDown only without Alt; printable characters come
            // separately from SDL_TEXTINPUT.
            if (character != 0 && !alt)
                Post(window, Msg::Char, static_cast<uint64_t>(character));
        } else {
            Post(window, alt ? Msg::SysKeyUp : Msg::KeyUp, static_cast<uint64_t>(key));
        }
    }

    void TranslateButton(const SDL_MouseButtonEvent& event)
    {
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // Only a second click counts as double: a third gives a plain down, and the middle button
        // never reports one.
        const bool doubleClick = down && event.clicks == 2;
        uint32_t id = 0;
        switch (event.button) {
        case SDL_BUTTON_LEFT:
            id = !down ? Msg::LeftButtonUp : doubleClick ? Msg::LeftButtonDoubleClick : Msg::LeftButtonDown;
            break;
        case SDL_BUTTON_RIGHT:
            id = !down        ? Msg::RightButtonUp
                : doubleClick ? Msg::RightButtonDoubleClick
                              : Msg::RightButtonDown;
            break;
        case SDL_BUTTON_MIDDLE:
            id = down ? Msg::MiddleButtonDown : Msg::MiddleButtonUp;
            break;
        default:
            return;
        }
        WindowMessage message { SDL_GetWindowFromID(event.windowID), id, 0, PackPoint(event.x, event.y), 0 };
        if (event.which == SDL_TOUCH_MOUSEID)
            message.extraInfo = kTouchMouseSignature; // touch arrives through the touch messages
        mPending.push_back(message);
    }

    std::map<WindowHandle, std::unique_ptr<Window>> mWindows;
    // Messages wait here in arrival order until PollMessage hands them out.
    std::deque<WindowMessage> mPending;
    // The last client size seen per window, used by PostSizing to tell which edge moved.
    std::map<WindowHandle, std::pair<int, int>> mKnownSizes;
    std::map<int64_t, std::vector<TouchInput>> mTouches;
    // Touch handles count up from 1 and are never reused.
    int64_t mLastTouchHandle = 0;
    // -1 until a first finger goes down.
    SDL_FingerID mPrimaryFinger = -1;
    int mFingersDown = 0;
    // Null means no timer runs.
    WindowHandle mTimerWindow = nullptr;
    uint32_t mTimerPeriodMs = 10;
    uint32_t mLastTimerMs = 0;
    SDL_Cursor* mArrow = nullptr;
    SDL_Cursor* mHand = nullptr;
};

// A function-local static built on first call, so SystemDesktop and SystemEvents share one object,
// its windows and its message queue.
SdlDesktop& TheDesktop()
{
    static SdlDesktop desktop;
    return desktop;
}

} // namespace

Desktop& SystemDesktop()
{
    return TheDesktop();
}

EventSource& SystemEvents()
{
    return TheDesktop();
}

} // namespace Platform
