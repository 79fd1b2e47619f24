/*
 * Runs the desktop system manager, which owns the platform services, the graphics device, the file
 * driver and the sound, music and joystick managers. Each main-loop pass polls window messages:
 * WindowProc answers some of them at once and QueueMessage stores the rest in mMessageQueue. While
 * messages are queued, one is dispatched to the listeners per pass and that pass's updates wait.
 * After that, fixed-step updates run from a millisecond accumulator, and a redraw runs when the
 * frame interval allows. The manager also creates the main window and re-creates it for mode
 * changes, maps client positions to game positions through mViewport and mGameRect, and reads and
 * writes the settings file in the data folder.
 */
#include "appframework/drivers/windows/winsystem.h"

#include "appframework/buffer.h"
#include "appframework/crashhandler.h"
#include "appframework/drivers/windows/dsoundmanager.h"
#include "appframework/drivers/windows/graphicsdriver.h"
#include "appframework/drivers/windows/graphicspixelshader.h"
#include "appframework/drivers/windows/graphicsvertexshader.h"
#include "appframework/drivers/windows/windowgeometry.h"
#include "appframework/drivers/windows/windowsfiledriver.h"
#include "appframework/joystickmanager.h"
#include "appframework/musicinterface.h"
#include "appframework/numparse.h"
#include "appframework/pakinterface.h"
#include "appframework/pathutil.h"
#include "appframework/platform/audio.h"
#include "appframework/platform/clock.h"
#include "appframework/platform/desktop.h"
#include "appframework/platform/dialogs.h"
#include "appframework/platform/files.h"
#include "appframework/platform/keys.h"
#include "appframework/platform/pads.h"
#include "appframework/platform/process.h"
#include "appframework/platform/store.h"
#include "appframework/platform/threads.h"
#include "appframework/textutil.h"
#include "appframework/tuning.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <json/json.h>

namespace {

// UTF-8 text as bytes (one character a byte): characters above 255 have no
// byte and are dropped.
std::string Utf8ToBytes(const std::string& text)
{
    std::string bytes;
    // Each UTF-16 unit is tested on its own, so both halves of a surrogate pair are above 0xFF and
    // are dropped too.
    for (char16_t unit : Utf8ToWString(text))
        if (unit <= 0xFF)
            bytes.push_back(static_cast<char>(unit));
    return bytes;
}

} // namespace

SystemManager* SYS()
{
    // This is a function-local static, so it is made on the first call, every caller shares it,
    // and it is destroyed at program exit.
    static WinSystemManager system;
    return &system;
}

// The default services are the platform's own; the graphics device is created here, and this
// manager deletes it in its destructor.
WinSystemManager::WinSystemManager()
    : WinSystemManager(
        PlatformServices { Platform::SystemClock(), Platform::SystemEvents(), Platform::SystemDesktop(),
            Platform::SystemPads(), Platform::CreateAudioDevice(), new GraphicsDevice() })
{
}

WinSystemManager::WinSystemManager(PlatformServices services)
    : mClock(services.clock)
    , mEvents(services.events)
    , mDesktop(services.desktop)
    , mGraphicsDevice(services.device)
    , mLog(services.clock)
{
    mJoystickManager = new JoystickManager(*this, services.pads);
    // Sound errors reach the player through ShowMessage on this manager.
    mSoundManager = new DSoundManager(
        std::move(services.audio), mClock, [this](const std::string& text) { ShowMessage(text); });
    mMusicInterface = new AppLib::MusicInterface(mSoundManager, this);
    // The driver asks for the data folder through this callback only when FindUserDataPath runs,
    // so a registry key set after construction still counts.
    mFileDriver = new WindowsFileDriver([this] { return GetAppDataFolder(); });
    // An archive layer that already exists is left to whoever made it; only one created here over
    // this file driver is destroyed here.
    if (!Pak::GetPakInterface()) {
        Pak::CreatePakInterface(mFileDriver);
        mOwnsPakInterface = true;
    }
    mFpsStartTime = GetTickCount();
    // Starting one millisecond behind gives the first pass a nonzero elapsed time.
    mLastUpdateTime = GetTime() - 1;
}

WinSystemManager::~WinSystemManager()
{
    delete mJoystickManager;
    delete mMusicInterface;
    delete mSoundManager;
    delete mGraphicsDevice;
    // The archive layer was made over the file driver, so it goes before the driver does.
    if (mOwnsPakInterface)
        Pak::DestroyPakInterface();
    delete mFileDriver;
    DestroyMainWindow();
    Platform::GetStore().Shutdown();
}

// ---------------------------------------------------------------------------
// Main loop

bool WinSystemManager::Run()
{
    // Logging is switched on by a marker file and is checked once per Run.
    if (LoggingRequested())
        OpenLogFile();
    LogLine("\n\nSYS::Run() begins");
    LogLine("-----------------------");
    // At least one pass runs, even when a quit was requested before Run started.
    do {
        RunPass();
    } while (!mQuit);
    LogLine("-----------------------");
    LogLine("SYS().Run() ends\n\n");
    CloseLogFile();
    return true;
}

bool WinSystemManager::LoggingRequested()
{
    // Looked for on disk, beside the program's working folder and in the
    // data folder: the data archive never holds it.
    const auto exists = [](const std::string& path) {
        Platform::FileStat stat;
        return Platform::StatPath(path, stat);
    };
    return exists("dologging.txt") || exists(GetAppDataFolder() + "/dologging.txt");
}

void WinSystemManager::RunPass()
{
    // A signal asking the program to end (its terminal closed, a log-out)
    // quits as closing the window does.
    if (Platform::TakeQuitRequest() && !mQuit)
        Quit();
    // Every pending platform message is handled first; WindowProc puts most of them in the queue.
    PumpMessages();
    // Drain the queue one message per pass; updates wait until it is empty,
    // except for a release that waits for an update.
    if (!ReleaseWaitsForUpdate() && DispatchQueuedMessages(true))
        return;

    const uint32_t now = GetTime();
    const uint32_t step = StepMilliseconds();
    uint32_t elapsed = now - mLastUpdateTime;
    // Example: with a cap of 100 and a 10 ms step, a 2-second stall counts as 100 ms, which gives
    // 10 due updates before the update limit applies.
    const uint32_t maxElapsed = static_cast<uint32_t>(GetTuningInt(0, TUNING_KEY, 100));
    if (elapsed > maxElapsed) {
        // A long stall (a window drag, a debugger) counts as one capped pass
        // and forgets what had accumulated, so it never causes a catch-up
        // spiral.
        elapsed = maxElapsed;
        mUpdateAccumulator = 0;
    }
    mUpdateAccumulator += elapsed;
    mLastUpdateTime = now;
    const uint32_t maxUpdates = static_cast<uint32_t>(GetTuningInt(0, TUNING_KEY, 5));
    // Example: a 16 ms step with 40 ms accumulated and a limit of 5 gives 2 updates, and 8 ms
    // carries over.
    const uint32_t due = std::min(mUpdateAccumulator / step, maxUpdates);
    if (due == 0) {
        // Nothing to do before the next step: the time goes to the rest of
        // the system rather than to asking the clock again.
        Platform::SleepMilliseconds(step - mUpdateAccumulator);
        return;
    }

    // One update runs, then at most one redraw, then the remaining due updates, so each drawn
    // frame follows at least one update.
    RunUpdateStep();
    mUpdateAccumulator -= step;
    // Frames never come faster than the display shows them, where the
    // device does not hold them back itself.
    const uint32_t frameInterval = std::max(mFrameInterval, DeviceFramePacing());
    // The unsigned difference stays right when the millisecond clock wraps.
    if (now - mLastFrameTime >= frameInterval) {
        mLastFrameTime = now;
        Redraw();
    }
    // The count starts at 1 because the first due update has already run.
    for (uint32_t i = 1; i < due; ++i) {
        RunUpdateStep();
        mUpdateAccumulator -= step;
    }
    // A backlog beyond the update limit is dropped; only the fraction of a
    // step carries over.
    mUpdateAccumulator %= step;
}

uint32_t WinSystemManager::StepMilliseconds() const
{
    // Float arithmetic as the interval is stored: 0.01 s gives 10 ms and
    // 1/60 s gives 16 ms. A rate above 1000 per second would give 0 ms,
    // which the loop cannot divide by, so the step is at least 1 ms.
    const uint32_t step = static_cast<uint32_t>(mUpdateInterval * 1000.0f);
    return std::max<uint32_t>(step, 1);
}

void WinSystemManager::RunUpdateStep()
{
    // Every update clears the unseen marks, which lets a held-back release through on the next
    // pass.
    ForEachListener([](Listener* listener) { listener->Update(); });
    ForgetUnseenPresses();
}

bool WinSystemManager::ReleaseWaitsForUpdate() const
{
    // The game reads held keys and buttons in its updates: a press and
    // release that both come before the next update (at a low frame rate)
    // would never be seen held. The release waits in the queue, in its
    // place, until an update has run.
    if (mMessageQueue.empty())
        return false;
    const Platform::WindowMessage& front = mMessageQueue.front();
    switch (front.message) {
    case Platform::Msg::KeyUp:
    case Platform::Msg::SysKeyUp:
        // A key code outside the table never holds its release back.
        return front.wParam < kKeyCount && mKeysUnseen[front.wParam];
    case Platform::Msg::LeftButtonUp:
        return (mButtonsUnseen & kMouseLeft) != 0;
    case Platform::Msg::RightButtonUp:
        return (mButtonsUnseen & kMouseRight) != 0;
    case Platform::Msg::MiddleButtonUp:
        return (mButtonsUnseen & kMouseMiddle) != 0;
    default:
        return false;
    }
}

void WinSystemManager::ForgetUnseenPresses()
{
    std::fill(std::begin(mKeysUnseen), std::end(mKeysUnseen), false);
    mButtonsUnseen = 0;
}

void WinSystemManager::PumpMessages()
{
    Platform::WindowMessage message;
    // Polling stops as soon as a quit is set, and any messages still pending are left unpolled.
    while (!mQuit && mEvents.PollMessage(message))
        WindowProc(message);
}

void WinSystemManager::Redraw()
{
    const uint32_t ticks = GetTickCount();
    const uint32_t sinceFpsStart = ticks - mFpsStartTime;
    // Frames per second over the last second or more: 90 frames in 1500 ms gives 60.
    if (sinceFpsStart >= 1000) {
        mFps = static_cast<int>(mFrameCount / (sinceFpsStart / 1000.0));
        mFrameCount = 0;
        mFpsStartTime = ticks;
    }
    // Once quitting, the count still rolls over but nothing is drawn.
    if (mQuit)
        return;

    IGraphicsDevice* device = mGraphicsDevice;
    // The device origin is reset each frame before any listener draws.
    device->mOriginX = 0;
    device->mOriginY = 0;
    if (device->Redraw()) {
        // The first good frame after a lost one clears the failure count and the check timer.
        if (mLostFrame) {
            mLostFrame = false;
            mLostFrameFailures = 0;
            mLastLostCheck = 0;
        }
        ForEachListener([device](Listener* listener) { listener->Draw(device); });
        device->Present();
    } else if (!HandleLostFrame()) {
        return;
    }
    ++mFrameCount;
}

bool WinSystemManager::HandleLostFrame()
{
    mLostFrame = true;
    const uint32_t now = GetTickCount();
    // Without focus, the recovery below runs only for a window created windowed, and at most once
    // a second.
    if (!mHasFocus && !(now - mLastLostCheck > 1000 && mCreatedWindowed))
        return true;
    // A minimised window is left alone; its frames are lost because nothing can be shown.
    if ((mHwnd && mDesktop.IsMinimized(mHwnd)) || mSizeMinimized)
        return true;
    // The time of this check is what limits the unfocused checks above to one a second.
    mLastLostCheck = now;

    const Platform::IntRect screen = mDesktop.PrimaryScreen();
    if (mWindowWidth >= screen.width || mWindowHeight >= screen.height) {
        // A window as large as the screen: try full screen instead.
        if (mWindowed) {
            SetScreenMode(false, mUse32BitColor, false);
            // False tells Redraw not to count this frame, because the window has just been rebuilt
            // in full screen.
            return false;
        }
    } else if (++mLostFrameFailures > GetTuningInt(0, TUNING_KEY, 3)) {
        // Repeated failures in a window: make the windowed device again.
        mLostFrameFailures = 0;
        SetScreenMode(true, mUse32BitColor, false);
    }
    return true;
}

void WinSystemManager::Quit()
{
    // Listeners are told before the flag is set. After that the current pass finishes, Run stops
    // looping, and Redraw draws nothing.
    ForEachListener([](Listener* listener) { listener->Shutdown(); });
    mQuit = true;
    if (mMusicInterface)
        mMusicInterface->StopAllMusic();
    // The window is hidden but stays until DestroyMainWindow runs.
    if (mHwnd)
        mDesktop.Hide(mHwnd);
}

void WinSystemManager::ResetTimers()
{
    ForEachListener([](Listener* listener) { listener->ResetTimer(); });
    // Held keys and unseen presses are cleared with the timers, so no key counts as held across a
    // reset.
    ClearKeyStates();
}

void WinSystemManager::UpdateActiveState()
{
    // Active means focused and not minimised, and listeners hear only changes of that state.
    const bool active = mHasFocus && !mSizeMinimized;
    if (active == mActive)
        return;
    mActive = active;
    if (active) {
        ForEachListener([](Listener* listener) { listener->AppActivated(); });
    } else {
        ForEachListener([](Listener* listener) { listener->AppDeactivated(); });
        // Clearing the keys on deactivation means a key held when focus was lost does not stay
        // down.
        ClearKeyStates();
    }
}

void WinSystemManager::SetUpdatesPerSecond(int updatesPerSecond)
{
    // Zero or a negative rate stores a zero interval, which StepMilliseconds raises to a 1 ms
    // step.
    mUpdateInterval = updatesPerSecond > 0 ? 1.0f / static_cast<float>(updatesPerSecond) : 0.0f;
}

int WinSystemManager::GetUpdatesPerSecond()
{
    // Example: 60 per second is stored as about 0.016667 s, and 1 divided by that rounds back to
    // 60.
    return mUpdateInterval > 0.0f ? static_cast<int>(std::lround(1.0f / mUpdateInterval)) : 0;
}

void WinSystemManager::ResetFrameTimer()
{
    // Accumulated time is dropped, so the next pass measures from now with no catch-up.
    mUpdateAccumulator = 0;
    mLastUpdateTime = GetTime();
}

// ---------------------------------------------------------------------------
// Messages and input

int64_t WinSystemManager::WindowProc(const Platform::WindowMessage& message)
{
    using namespace Platform;
    // Each message is either answered here or handed to QueueMessage, which returns at once;
    // queued messages reach the listeners later, through DispatchQueuedMessages in the main loop.
    switch (message.message) {
    case Msg::Create:
        return 0;
    case Msg::Paint:
        // Keeps the picture alive while a drag or a modal loop holds the
        // main loop.
        Redraw();
        return 0;
    case Msg::EraseBackground:
        // Answering 1 reports the background as erased, so nothing is painted over the picture.
        return 1;
    case Msg::Enable:
        // mWindowBound is set once the window is made, so these filters only act on the game's own
        // window.
        if (mWindowBound)
            mWindowDisabled = message.wParam == 0;
        return DefaultWindowProc(message);
    case Msg::QueryOpen:
        if (mWindowBound && mWindowDisabled)
            return 0;
        return DefaultWindowProc(message);
    case Msg::EndSession:
        // The end of the session quits the game before the default handling runs.
        Quit();
        return DefaultWindowProc(message);
    case Msg::SysChar: {
        // Alt+Enter and Alt+R make no sound.
        const uint64_t character = message.wParam;
        if (mWindowBound && (character == '\r' || character == 'r' || character == 'R'))
            return 0;
        return DefaultWindowProc(message);
    }
    case Msg::SysCommand:
        // Requests to start the screen saver or power the monitor down are swallowed unless the
        // screen saver is allowed.
        if (mWindowBound && !IsScreenSaverAllowed()
            && (message.wParam == SysCommandScreenSave || message.wParam == SysCommandMonitorPower))
            return 0;
        return DefaultWindowProc(message);
    case Msg::Touch:
        HandleTouchMessage(message);
        return DefaultWindowProc(message);
    case Msg::Sizing:
        HandleSizing(message);
        return DefaultWindowProc(message);
    case Msg::MouseLeave:
        mDesktop.SetCursor(CursorKind::Arrow);
        return DefaultWindowProc(message);
    case Msg::Move:
    case Msg::Size:
    case Msg::Close:
    case Msg::SysColorChange:
    case Msg::ActivateApp:
    case Msg::DisplayChange:
    case Msg::RawInput:
    case Msg::KeyDown:
    case Msg::KeyUp:
    case Msg::Char:
    case Msg::SysKeyDown:
    case Msg::SysKeyUp:
    case Msg::Timer:
    case Msg::MouseMove:
    case Msg::LeftButtonDown:
    case Msg::LeftButtonUp:
    case Msg::LeftButtonDoubleClick:
    case Msg::RightButtonDown:
    case Msg::RightButtonUp:
    case Msg::RightButtonDoubleClick:
    case Msg::MiddleButtonDown:
    case Msg::MiddleButtonUp:
    case Msg::MouseWheel:
        // Input, window and timer messages go through the queue, so listeners see them from the
        // main loop in their arrival order.
        return QueueMessage(message);
    default:
        return DefaultWindowProc(message);
    }
}

int64_t WinSystemManager::QueueMessage(const Platform::WindowMessage& message)
{
    using namespace Platform;
    const bool buttonDown = message.message == Msg::LeftButtonDown || message.message == Msg::RightButtonDown;
    if (buttonDown && (message.extraInfo & kTouchMouseMask) == kTouchMouseSignature)
        return 0; // made from touch input, which arrives through the touch calls
    // Before the window is bound nothing is queued; the default handling answers instead.
    if (!mWindowBound)
        return DefaultWindowProc(message);
    // Focus is tracked when the message arrives, not when it is dispatched, so mHasFocus is
    // current even while the message waits in the queue.
    if (message.message == Msg::ActivateApp && message.window == mHwnd)
        mHasFocus = message.wParam != 0;

    // A timer refused by ShouldQueue goes straight to default handling, while other refused
    // messages still get their answer from the switch below.
    if (ShouldQueue(message)) {
        mMessageQueue.push_back(message);
    } else if (message.message == Msg::Timer) {
        return DefaultWindowProc(message);
    }

    switch (message.message) {
    case Msg::Size:
        // mMinimized is kept in step with every size message, even one that was not queued.
        mMinimized = message.wParam == SizeMinimized;
        return DefaultWindowProc(message);
    case Msg::SysKeyDown:
        // Alt+F4 still closes; no other Alt combination opens a menu.
        return message.wParam == KeyF4 ? DefaultWindowProc(message) : 0;
    case Msg::Close:
        return 0; // the dispatcher quits; the window is not destroyed here
    default:
        return DefaultWindowProc(message);
    }
}

bool WinSystemManager::ShouldQueue(const Platform::WindowMessage& message) const
{
    using namespace Platform;
    // An empty queue accepts any message.
    if (mMessageQueue.empty())
        return true;
    // Once a close is last in the queue nothing else goes in.
    if (mMessageQueue.back().message == Msg::Close)
        return false;
    // Timers do not pile up: a timer is queued only when the message before it is not a timer.
    if (message.message == Msg::Timer)
        return mMessageQueue.back().message != Msg::Timer;
    const auto isDisplayNotice = [](const WindowMessage& queued) {
        return queued.message == Msg::SysColorChange || queued.message == Msg::DisplayChange;
    };
    // At most one display notice, a colour or mode change, waits in the queue at a time.
    if (isDisplayNotice(message))
        return std::none_of(mMessageQueue.begin(), mMessageQueue.end(), isDisplayNotice);
    return true;
}

int64_t WinSystemManager::DefaultWindowProc(const Platform::WindowMessage& message)
{
    // The one default action the program relies on: Alt+F4 asks to close.
    if (message.message == Platform::Msg::SysKeyDown && message.wParam == Platform::KeyF4) {
        // Alt+F4 becomes a Close sent back through WindowProc, which queues it; when it is
        // dispatched, DispatchMessage quits for the main window.
        Platform::WindowMessage close = message;
        close.message = Platform::Msg::Close;
        close.wParam = 0;
        close.lParam = 0;
        WindowProc(close);
    }
    // Every message, the Alt+F4 one included, is answered with 0.
    return 0;
}

bool WinSystemManager::DispatchQueuedMessages(bool onlyOne)
{
    while (!mMessageQueue.empty()) {
        // The message is copied out because pop_front destroys the front element.
        const Platform::WindowMessage message = mMessageQueue.front();
        mMessageQueue.pop_front();
        DispatchMessage(message);
        if (onlyOne)
            break;
    }
    // True while messages remain, and RunPass then skips this pass's updates.
    return !mMessageQueue.empty();
}

void WinSystemManager::DispatchMessage(const Platform::WindowMessage& message)
{
    using namespace Platform;
    // Only messages for the current main window change focus, position or the quit state.
    const bool mainWindow = message.window == mHwnd && mHwnd != nullptr;
    switch (message.message) {
    case Msg::ActivateApp:
        if (mainWindow && !mQuit)
            UpdateActiveState();
        break;
    case Msg::Size:
        DispatchSize(message, mainWindow);
        break;
    case Msg::Move:
        // The saved position follows the client area only while the game is windowed and not
        // minimised.
        if (mainWindow && mWindowed && !mDesktop.IsMinimized(mHwnd)) {
            const IntRect client = mDesktop.ClientRect(mHwnd);
            mWindowX = client.x;
            mWindowY = client.y;
        }
        break;
    case Msg::KeyDown:
    case Msg::SysKeyDown:
        DispatchKeyDown(message);
        break;
    case Msg::KeyUp:
    case Msg::SysKeyUp: {
        const int key = static_cast<int>(message.wParam);
        ForEachListener([key](Listener* listener) { listener->KeyUp(key); });
        // Listeners hear the release before the key state clears, so IsKeyDown still answers true
        // inside KeyUp.
        SetKeyState(key, false);
        break;
    }
    case Msg::Char: {
        const int character = static_cast<int>(message.wParam);
        ForEachListener([character](Listener* listener) { listener->KeyChar(character); });
        break;
    }
    case Msg::Timer:
        // Each dispatched timer message checks whether the mouse has entered or left the picture.
        PollMouseInside();
        break;
    case Msg::MouseWheel: {
        // Whole notches of 120, truncated toward zero, as a signed byte.
        const int delta = static_cast<int16_t>(static_cast<uint16_t>(message.wParam >> 16));
        // Example: a delta of -240 gives -2 notches and a delta of 90 gives 0.
        const int notches = static_cast<int8_t>(static_cast<uint8_t>(delta / 120));
        ForEachListener([notches](Listener* listener) { listener->MouseWheel(notches); });
        break;
    }
    case Msg::Close:
        if (mainWindow)
            Quit();
        break;
    default:
        // The range test relies on the mouse messages lying in Msg between MouseMove and
        // MiddleButtonUp; the wheel has already been handled above.
        if (message.message >= Msg::MouseMove && message.message <= Msg::MiddleButtonUp)
            DispatchMouse(message);
        break;
    }
}

void WinSystemManager::DispatchSize(const Platform::WindowMessage& message, bool mainWindow)
{
    // Every size message sets the None cursor; PollMouseInside sets the arrow again when the mouse
    // enters.
    mDesktop.SetCursor(Platform::CursorKind::None);
    const bool minimized = message.wParam == Platform::SizeMinimized;
    // Listeners hear a change of minimised state directly, and UpdateActiveState then settles the
    // combined active state.
    if (mainWindow && !mQuit && minimized != mSizeMinimized) {
        mSizeMinimized = minimized;
        if (minimized)
            ForEachListener([](Listener* listener) { listener->AppDeactivated(); });
        else
            ForEachListener([](Listener* listener) { listener->AppActivated(); });
    }
    UpdateActiveState();
    // Maximising a window switches the game to full screen.
    if (message.wParam == Platform::SizeMaximized)
        SetScreenMode(false, mUse32BitColor, false);
    // The viewport is recomputed after any mode change above, so it matches the client area as it
    // now is.
    UpdateViewport();
}

void WinSystemManager::DispatchKeyDown(const Platform::WindowMessage& message)
{
    const int key = static_cast<int>(message.wParam);
    // Once windowed mode has failed, full screen is the only mode, so Alt+Enter passes through as
    // an ordinary key.
    if (message.message == Platform::Msg::SysKeyDown && key == Platform::KeyReturn && !mWindowedFailed) {
        // Alt+Enter toggles windowed and full screen; no listener sees it.
        SetScreenMode(!mWindowed, mUse32BitColor, false);
        // The mode change re-creates the window, and the held keys are cleared along with it.
        ClearKeyStates();
        return;
    }
    ForEachListener([key](Listener* listener) { listener->KeyDown(key); });
    SetKeyState(key, true);
    // Marking the key unseen holds its release in the queue until an update has run.
    if (key >= 0 && key < kKeyCount)
        mKeysUnseen[key] = true;
}

void WinSystemManager::DispatchMouse(const Platform::WindowMessage& message)
{
    using namespace Platform;
    int x = PointX(message.lParam);
    int y = PointY(message.lParam);
    // The client position becomes game coordinates, which are then made relative to the device's
    // screen rectangle.
    ClientToGame(x, y);
    const IntRect screen = DeviceScreenRect();
    x -= screen.x;
    y -= screen.y;

    // Every mouse message, button messages included, first reports a move to the new position.
    ForEachListener([x, y](Listener* listener) { listener->MouseMove(x, y); });
    // Capture is taken on each press and released on each release, so a drag that leaves the
    // window keeps reporting.
    const auto down = [this, x, y](int button, int clicks) {
        mDesktop.CaptureMouse(true);
        ForEachListener([=](Listener* listener) { listener->MouseDown(x, y, button, clicks); });
    };
    const auto up = [this, x, y](int button) {
        mDesktop.CaptureMouse(false);
        ForEachListener([=](Listener* listener) { listener->MouseUp(x, y, button); });
    };
    // Which physical button went down, whatever code it reaches the
    // listeners with.
    switch (message.message) {
    case Msg::LeftButtonDown:
    case Msg::LeftButtonDoubleClick:
        mButtonsUnseen |= kMouseLeft;
        break;
    case Msg::RightButtonDown:
    case Msg::RightButtonDoubleClick:
        mButtonsUnseen |= kMouseRight;
        break;
    case Msg::MiddleButtonDown:
        mButtonsUnseen |= kMouseMiddle;
        break;
    default:
        break;
    }
    // The swap applies to single-click downs only.
    switch (message.message) {
    case Msg::LeftButtonDown:
        // Example: with swapped buttons, a left press reaches the listeners as a right-button
        // down.
        down(mSwapMouseButtons ? kMouseRight : kMouseLeft, 1);
        break;
    case Msg::RightButtonDown:
        down(mSwapMouseButtons ? kMouseLeft : kMouseRight, 1);
        break;
    case Msg::MiddleButtonDown:
        down(kMouseMiddle, 1);
        break;
    case Msg::LeftButtonDoubleClick:
        down(kMouseLeft, 2);
        break;
    case Msg::RightButtonDoubleClick:
        down(kMouseRight, 2);
        break;
    case Msg::LeftButtonUp:
        up(kMouseLeft);
        break;
    case Msg::RightButtonUp:
        up(kMouseRight);
        break;
    case Msg::MiddleButtonUp:
        up(kMouseMiddle);
        break;
    default:
        break;
    }
}

void WinSystemManager::PollMouseInside()
{
    if (!mHwnd)
        return;
    // The picture's area is measured from the client origin with the width and height of the
    // device's view.
    const Platform::IntRect client = mDesktop.ClientRect(mHwnd);
    const Platform::IntRect view = DeviceViewRect();
    int cursorX = 0;
    int cursorY = 0;
    if (!mDesktop.CursorPosition(cursorX, cursorY))
        return;
    // The cursor counts as inside only when this window is the one under it and it lies within
    // that area.
    const bool inside = mDesktop.WindowUnderCursor() == mHwnd && cursorX >= client.x && cursorY >= client.y
        && cursorX < client.x + view.width && cursorY < client.y + view.height;
    // Only changes are reported; most timer ticks end here.
    if (inside == mMouseInside)
        return;
    int x = cursorX - client.x;
    int y = cursorY - client.y;
    ClientToGame(x, y);
    if (inside) {
        ForEachListener([x, y](Listener* listener) { listener->MouseEnter(x, y); });
        // The arrow cursor is set only on entering, which undoes the None cursor set by
        // DispatchSize.
        mDesktop.SetCursor(Platform::CursorKind::Arrow);
    } else {
        ForEachListener([x, y](Listener* listener) { listener->MouseLeave(x, y); });
    }
    mMouseInside = inside;
}

void WinSystemManager::HandleTouchMessage(const Platform::WindowMessage& message)
{
    // The low 16 bits of wParam give the number of touch points.
    const int count = static_cast<int>(message.wParam & 0xFFFF);
    std::vector<Platform::TouchInput> inputs;
    if (!mDesktop.GetTouchInputs(message.lParam, count, inputs))
        return;
    const Platform::IntRect client = mHwnd ? mDesktop.ClientRect(mHwnd) : Platform::IntRect();
    for (const Platform::TouchInput& input : inputs)
        TouchEvent(input.id, input.x / 100 - client.x, input.y / 100 - client.y, input.flags);
    mDesktop.CloseTouchInputs(message.lParam);
}

void WinSystemManager::HandleSizing(const Platform::WindowMessage& message)
{
    if (!mWindowBound)
        return;
    // Only a window created windowed snaps to the aspect; full screen passes through unchanged.
    if (!mCreatedWindowed)
        return;
    // Saving the snapped rectangle keeps SaveSettings and later window creation using the size the
    // player dragged to.
    const ClientEdges proposed = Platform::UnpackEdges(message.lParam);
    const ClientEdges snapped = SnapClientToAspect(message.wParam, proposed, mScreenWidth, mScreenHeight);
    mWindowX = snapped.left;
    mWindowY = snapped.top;
    mWindowWidth = snapped.right - snapped.left;
    mWindowHeight = snapped.bottom - snapped.top;
    // The window is moved and resized only when snapping changed the proposed rectangle.
    if (!(snapped == proposed)) {
        mDesktop.MoveWindow(mHwnd, snapped.left, snapped.top);
        mDesktop.ResizeClient(mHwnd, mWindowWidth, mWindowHeight);
    }
    UpdateDeviceViewRect();
    // Drawing right away keeps the picture following the drag while the main loop is held.
    Redraw();
}

void WinSystemManager::TouchEvent(int id, int x, int y, unsigned flags)
{
    // Without a viewport area there is nothing to scale by, so the touch is dropped.
    if (mViewport.width <= 0 || mViewport.height <= 0)
        return;
    const bool primary = (flags & 0x10) != 0;
    // Scaled by the viewport only; its origin is not subtracted.
    const int gameX = static_cast<int>(static_cast<float>(mGameRect.width) / mViewport.width * x);
    // Example: a game 600 high in a 1200-high viewport maps y 300 to 150.
    const int gameY = static_cast<int>(static_cast<float>(mGameRect.height) / mViewport.height * y);
    // One input can carry several flags; down, up and move are sent in that order.
    if (flags & 0x2)
        ForEachListener([=](Listener* listener) { listener->TouchDown(id, gameX, gameY, primary); });
    if (flags & 0x4)
        ForEachListener([=](Listener* listener) { listener->TouchUp(id, gameX, gameY, primary); });
    if (flags & 0x1)
        ForEachListener([=](Listener* listener) { listener->TouchMove(id, gameX, gameY, primary); });
}

void WinSystemManager::SetKeyState(int virtualKey, bool down)
{
    // Key codes outside the table are ignored.
    if (virtualKey >= 0 && virtualKey < kKeyCount)
        mKeyStates[virtualKey] = down;
}

bool WinSystemManager::IsKeyDown(int virtualKey)
{
    return virtualKey >= 0 && virtualKey < kKeyCount && mKeyStates[virtualKey];
}

void WinSystemManager::ClearKeyStates()
{
    std::fill(std::begin(mKeyStates), std::end(mKeyStates), false);
    ForgetUnseenPresses();
    // Any mouse capture taken by a press is released along with the keys.
    mDesktop.CaptureMouse(false);
}

void WinSystemManager::ClientToGame(int& x, int& y)
{
    // Single precision, multiplication before division, truncated toward
    // zero. A viewport without area (a minimised window) maps nothing.
    if (mViewport.width <= 0 || mViewport.height <= 0)
        return;
    // Example: with a viewport at x 160 and 960 wide and a game 800 wide starting at 0, client x
    // 640 gives 480 * 800 / 960 = 400.
    x = static_cast<int>(static_cast<float>(x - mViewport.x) * static_cast<float>(mGameRect.width)
            / static_cast<float>(mViewport.width)
        + static_cast<float>(mGameRect.x));
    y = static_cast<int>(static_cast<float>(y - mViewport.y) * static_cast<float>(mGameRect.height)
            / static_cast<float>(mViewport.height)
        + static_cast<float>(mGameRect.y));
}

void WinSystemManager::SetViewport(int x, int y, int width, int height)
{
    mViewport = { x, y, width, height };
}

// ---------------------------------------------------------------------------
// Timing and threads

uint32_t WinSystemManager::GetTime()
{
    // The clock counts milliseconds in 32 bits and wraps after about 49.7 days; the unsigned
    // differences in RunPass and Redraw tolerate the wrap.
    return mClock.Milliseconds();
}

uint32_t WinSystemManager::GetTickCount()
{
    return mClock.Milliseconds();
}

uint32_t WinSystemManager::GetCurrentThreadId()
{
    return Platform::CurrentThreadId();
}

void WinSystemManager::Sleep(uint32_t milliseconds)
{
    Platform::SleepMilliseconds(milliseconds);
}

// ---------------------------------------------------------------------------
// Window and display mode

void WinSystemManager::CreateMainWindow()
{
    // Joysticks are stopped while the window changes and are started again at the end.
    mJoystickManager->Stop();

    if (mWindowed) {
        // A saved window as large as the screen would not fit: start at
        // half the screen's width with the game's shape.
        const Platform::IntRect screen = mDesktop.PrimaryScreen();
        if (screen.width <= mWindowWidth || screen.height <= mWindowHeight) {
            mWindowWidth = screen.width / 2;
            // Example: on a 1920x1080 screen with a saved width of 1920 and an 800x600 game, the
            // window becomes 960x720.
            mWindowHeight = static_cast<int>(static_cast<float>(mWindowWidth)
                * static_cast<float>(GetScreenHeight()) / static_cast<float>(GetScreenWidth()));
        }
    }

    // The colour depth and screen-saver choice are applied before the window is made.
    mGraphicsDevice->Set32BitColor(mUse32BitColor);
    mDesktop.AllowScreenSaver(mScreenSaverAllowed);
    Platform::WindowSpec spec;
    spec.title = WStringToUtf8(mTitleW);
    spec.fullScreen = !mWindowed;
    if (mWindowed) {
        PlaceWindowedClient(spec);
    } else {
        const Platform::IntRect mode = DesktopMode();
        // Full screen uses the desktop mode's size, or the primary screen's when the device
        // reports no mode.
        spec.client = { 0, 0, mode.width, mode.height };
    }
    // An existing window is changed in place, so its handle stays what the sound manager and the
    // device were given.
    if (mHwnd) {
        // The window and what draws into it stay; only the mode changes.
        mDesktop.SetWindowMode(mHwnd, spec);
    } else {
        mHwnd = mDesktop.CreateMainWindow(spec);
        if (!mHwnd) {
            // Without a window (no display) the program cannot go on.
            ShowMessage("The game window could not be opened.");
            // The start is marked failed and the game quits, so RunApplication ends with the
            // failed-start status.
            SetStartFailed();
            Quit();
            return;
        }
    }
    // mCreatedWindowed records the mode the window really has; mWindowed may change before the
    // next creation.
    mCreatedWindowed = mWindowed;
    if (mWindowed && mWindowX == -1) {
        // Centred horizontally, at 38.2 % of the free height.
        const Platform::IntRect desktop = mDesktop.VirtualDesktop();
        // Example: a 1080-high desktop and a 720-high client put the top 137 rows down.
        mDesktop.MoveWindow(mHwnd, desktop.x + (desktop.width - spec.client.width) / 2,
            desktop.y + static_cast<int>(0.382 * (desktop.height - spec.client.height)));
    }
    if (!mTitle.empty())
        SetWindowTitle(mTitle);
    // From here on, WindowProc's filters apply and messages are queued.
    mWindowBound = true;
    mSoundManager->Init(mHwnd, mWindowed);

    // A failed full-screen device falls back to windowed. A failed windowed device makes windowed
    // mode unavailable and switches to full screen, which calls this method again.
    if (!InitDevice()) {
        if (!mCreatedWindowed) {
            SetScreenMode(true, mUse32BitColor, false);
        } else {
            mWindowedFailed = true;
            SetScreenMode(false, mUse32BitColor, false);
            return;
        }
    }

    // The focus is read fresh, since the focus messages sent during creation may have arrived
    // before the window was bound.
    mHasFocus = mDesktop.HasFocus(mHwnd);
    mMinimized = false;
    if (mSizeMinimized) {
        mSizeMinimized = false;
        UpdateActiveState();
    }
    // The timer's messages are what drive PollMouseInside.
    mDesktop.StartTimer(mHwnd, 0);
    mDesktop.ShowAndFocus(mHwnd);
    mDesktop.SetCursor(Platform::CursorKind::Arrow);
    mJoystickManager->Start();
}

void WinSystemManager::SetScreenSaverAllowed(bool allowed)
{
    mScreenSaverAllowed = allowed;
    mDesktop.AllowScreenSaver(allowed);
}

void WinSystemManager::PlaceWindowedClient(Platform::WindowSpec& spec)
{
    const Platform::IntRect desktop = mDesktop.VirtualDesktop();
    const int right = desktop.x + desktop.width;
    const int bottom = desktop.y + desktop.height;
    // With no saved position (an x of -1), the window opens at 64,64.
    int x = 64;
    int y = 64;
    if (mWindowX != -1) {
        // Keep the whole window 4 pixels inside the desktop.
        x = std::max(mWindowX, desktop.x + 4);
        y = std::max(mWindowY, desktop.y + 4);
        if (x + mWindowWidth >= right - 4)
            x = right - 4 - mWindowWidth;
        if (y + mWindowHeight >= bottom - 4)
            y = bottom - 4 - mWindowHeight;
    }
    spec.client = { x, y, mWindowWidth, mWindowHeight };
}

void WinSystemManager::DestroyMainWindow()
{
    if (!mHwnd)
        return;
    // Unbinding first means messages that arrive during destruction go to default handling instead
    // of the queue.
    mWindowBound = false;
    mDesktop.DestroyWindow(mHwnd);
    mHwnd = nullptr;
}

void WinSystemManager::SetScreenMode(bool windowed, bool use32BitColor, bool force)
{
    // Once windowed mode has failed, every request becomes a full-screen request.
    if (mWindowedFailed)
        windowed = false;
    // force re-creates the window even when nothing has changed.
    if (windowed == mWindowed && use32BitColor == mUse32BitColor && !force)
        return;
    mWindowed = windowed;
    mUse32BitColor = use32BitColor;
    CreateMainWindow();
    if (mHwnd)
        mDesktop.ShowAndFocus(mHwnd);
}

void WinSystemManager::UpdateViewport()
{
    if (!mHwnd)
        return;
    // The picture fills the client height and is centred horizontally.
    const Platform::IntRect client = mDesktop.ClientRect(mHwnd);
    // Example: an 800x600 game in a 1920x1080 client gets a 1440-wide picture starting at x 240.
    const int width = static_cast<int>(static_cast<float>(mScreenWidth) / static_cast<float>(mScreenHeight)
        * static_cast<float>(client.height));
    mViewport = { (client.width - width) / 2, 0, width, client.height };
    mGameRect = { 0, 0, mScreenWidth, mScreenHeight };
    // The saved window size follows the picture only in windowed mode; full-screen sizes are never
    // stored.
    if (DeviceIsWindowed()) {
        mWindowWidth = width;
        mWindowHeight = client.height;
    }
    UpdateDeviceViewRect();
}

void WinSystemManager::SetScreenSize(int width, int height)
{
    mScreenWidth = width;
    mScreenHeight = height;
    // Setting the game size also resets the game rectangle that ClientToGame maps onto.
    mGameRect = { 0, 0, width, height };
}

void WinSystemManager::GetWindowRect(int& x, int& y, int& width, int& height)
{
    x = mWindowX;
    y = mWindowY;
    width = mWindowWidth;
    height = mWindowHeight;
}

void WinSystemManager::SetWindowRect(int x, int y, int width, int height)
{
    mWindowX = x;
    mWindowY = y;
    mWindowWidth = width;
    mWindowHeight = height;
}

void WinSystemManager::SetWindowTitle(const std::string& title)
{
    mTitle = title;
    if (mHwnd)
        mDesktop.SetTitle(mHwnd, title);
}

// ---------------------------------------------------------------------------
// Graphics device

namespace {

Platform::IntRect ToIntRect(const Rect& rect)
{
    return Platform::IntRect { rect.x, rect.y, rect.width, rect.height };
}

} // namespace

bool WinSystemManager::InitDevice()
{
    // The device gets the mode the window was actually created in, not the requested one.
    const bool ready = mGraphicsDevice->Init(mDesktop.GetWindow(mHwnd), mScreenWidth, mScreenHeight,
        mCreatedWindowed, mUse32BitColor, mVSyncSetting);
    // The viewport starts as the device's view, until UpdateViewport recomputes it from the client
    // area.
    mViewport = ToIntRect(mGraphicsDevice->GetViewRect());
    mGameRect = { 0, 0, mScreenWidth, mScreenHeight };
    return ready;
}

Platform::IntRect WinSystemManager::DesktopMode()
{
    int width = 0, height = 0, refreshRate = 0;
    mGraphicsDevice->GetDesktopMode(width, height, refreshRate);
    // If the device reports no usable mode, the primary screen's size is used instead.
    if (width <= 0 || height <= 0)
        return mDesktop.PrimaryScreen();
    return Platform::IntRect { 0, 0, width, height };
}

Platform::IntRect WinSystemManager::DeviceViewRect()
{
    return ToIntRect(mGraphicsDevice->GetViewRect());
}

Platform::IntRect WinSystemManager::DeviceScreenRect()
{
    Rect rect;
    mGraphicsDevice->GetScreenRect(rect);
    return ToIntRect(rect);
}

bool WinSystemManager::DeviceIsWindowed()
{
    return mGraphicsDevice->IsWindowed();
}

uint32_t WinSystemManager::DeviceFramePacing()
{
    // Only the real device shows frames on a display.
    auto* device = dynamic_cast<GraphicsDevice*>(mGraphicsDevice);
    // Other devices report 0, which leaves only mFrameInterval to pace frames.
    return device ? device->GetFramePacing() : 0;
}

void WinSystemManager::UpdateDeviceViewRect()
{
    // Only the real device follows the window's client area.
    if (auto* device = dynamic_cast<GraphicsDevice*>(mGraphicsDevice))
        device->UpdateViewRect();
}

// ---------------------------------------------------------------------------
// Settings

int WinSystemManager::GetSettingInt(const std::string& key, int defaultValue)
{
    // Keys are looked up upper-cased, which is the form SetSettingString stores and SaveSettings
    // writes back.
    const auto found = mSettings.find(StringToUpper(key));
    return found == mSettings.end() ? defaultValue : LeadingInt(found->second);
}

bool WinSystemManager::GetSettingBool(const std::string& key, bool defaultValue)
{
    const auto found = mSettings.find(StringToUpper(key));
    // Any stored text whose leading number is nonzero reads as true.
    return found == mSettings.end() ? defaultValue : LeadingInt(found->second) != 0;
}

std::string WinSystemManager::GetSettingString(const std::string& key, const std::string& defaultValue)
{
    const auto found = mSettings.find(StringToUpper(key));
    return found == mSettings.end() ? defaultValue : found->second;
}

bool WinSystemManager::SetSettingInt(const std::string& key, int value)
{
    return SetSettingString(key, std::to_string(value));
}

bool WinSystemManager::SetSettingBool(const std::string& key, bool value)
{
    // Booleans are stored as "1" and "0".
    return SetSettingString(key, value ? "1" : "0");
}

bool WinSystemManager::SetSettingString(const std::string& key, const std::string& value)
{
    mSettings[StringToUpper(key)] = value;
    return true;
}

void WinSystemManager::LoadSettings()
{
    std::string text;
    // Only a file on disk is read, never one from an archive; any result other than not-found is
    // parsed.
    if (Pak::ReadWholeFile(GetAppDataFolder() + "/settings.txt", Pak::SOURCE_DISK_ONLY, text)
        != Pak::READ_WHOLE_NOT_FOUND) {
        size_t lineStart = 0;
        size_t lineEnd;
        // A last line without a line break is ignored.
        while ((lineEnd = text.find('\n', lineStart)) != std::string::npos) {
            const std::string line = text.substr(lineStart, lineEnd - lineStart);
            lineStart = lineEnd + 1;
            // Each line splits at its first '=', and the value is trimmed but the key is not.
            const size_t equals = line.find('=');
            if (equals != std::string::npos)
                mSettings[line.substr(0, equals)] = StringTrim(line.substr(equals + 1));
        }
    }
    mWindowX = GetSettingInt("X", mWindowX);
    mWindowY = GetSettingInt("Y", mWindowY);
    // A size from the file is kept within what a window can sensibly be.
    const Platform::IntRect screen = mDesktop.PrimaryScreen();
    // A width beyond the screen's is cut down to the screen's; the max keeps the clamp range valid
    // on a screen narrower than the minimum.
    mWindowWidth = std::clamp(
        GetSettingInt("Width", mWindowWidth), kMinWindowWidth, std::max(kMinWindowWidth, screen.width));
    mWindowHeight = std::clamp(
        GetSettingInt("Height", mWindowHeight), kMinWindowHeight, std::max(kMinWindowHeight, screen.height));
    mVSyncSetting = GetSettingBool("VSync", mVSyncSetting);
    mWindowed = GetSettingBool("Windowed", mWindowed);
}

void WinSystemManager::SaveSettings()
{
    // The window and video fields go into the map first, so the file always holds their current
    // values.
    SetSettingBool("Windowed", mWindowed);
    SetSettingInt("X", mWindowX);
    SetSettingInt("Y", mWindowY);
    SetSettingBool("VSync", mVSyncSetting);
    SetSettingInt("Width", mWindowWidth);
    SetSettingInt("Height", mWindowHeight);

    std::string text;
    // Every setting becomes one key=value line ending in "\r\n".
    for (const auto& [key, value] : mSettings)
        text += key + "=" + value + "\r\n";

    const std::string folder = GetAppDataFolder();
    const std::string path = folder + "/settings.txt";
    // Written whole or not at all: a crash mid-write keeps the old settings.
    if (MkDir(folder) && Platform::WriteFileAtomic(path, text.data(), text.size()))
        return;
    // A data folder that cannot be written (read-only, full) loses the
    // changes; the player is told once, and the game goes on.
    if (mSettingsUnwritableReported)
        return;
    // The flag is set before reporting, so a failure is reported only once for the whole run.
    mSettingsUnwritableReported = true;
    LogLine("SaveSettings: cannot write %s", path.c_str());
    std::fprintf(stderr, "Cannot write the settings to %s: changes to them are not kept.\n", path.c_str());
}

void WinSystemManager::SetRegistryKey(const std::string& key)
{
    // The key names the data folder, so the crash-report folder and comment are recomputed from
    // it.
    mRegistryKey = key;
    // Crash reports go to the data folder unless a folder is set for them.
    AppLib::SetCrashReportDataFolder(GetAppDataFolder());
    UpdateCrashReportComment();
}

void WinSystemManager::SetBuildString(const std::string& text)
{
    mBuildString = text;
    UpdateCrashReportComment();
}

void WinSystemManager::UpdateCrashReportComment()
{
    // Example: the key "Game" with the build "1.2" gives "Game minidump info: 1.2".
    AppLib::SetCrashReportComment(mRegistryKey + " minidump info: " + mBuildString);
}

std::string WinSystemManager::GetAppDataFolder()
{
    // Without a key, the data root itself is the folder.
    std::string folder = Platform::UserDataRoot();
    if (!mRegistryKey.empty())
        folder += "/" + mRegistryKey;
    return folder;
}

// ---------------------------------------------------------------------------
// Files

namespace {

// The file time of 1 January 1970 on the original platform's clock.
constexpr uint64_t kFileTimeOf1970 = 116444736000000000ull;

} // namespace

bool WinSystemManager::WriteFile(const std::string& path, const void* bytes, uint32_t length)
{
    // The file's folder is made first, and a failure there shows up as a failed write.
    const std::string folder = GetFileDir(path);
    if (!folder.empty())
        MkDir(folder);
    // The old file stays whole until the new one is completely on disk.
    if (!Platform::WriteFileAtomic(Platform::FindOnDisk(path), bytes, length))
        return false;
    // The cloud keeps a copy under the bare file name, only of what was
    // saved here: a cloud copy newer than the local file would win on the
    // next machine. A failed cloud write leaves the local file as it is.
    Platform::Store& store = Platform::GetStore();
    // The cloud call takes a signed 32-bit length, so larger files are kept locally only.
    if (mUseCloud && store.IsRunning() && length <= static_cast<uint32_t>(INT32_MAX))
        store.CloudWrite(GetFileName(path), bytes, static_cast<int32_t>(length));
    return true;
}

bool WinSystemManager::FileExists(const std::string& path)
{
    // With the archive layer, a path exists when the layer can open it for reading. Without the
    // layer, only a plain file on disk counts.
    Pak::PakInterface* files = Pak::GetPakInterface();
    if (!files) {
        Platform::FileStat stat;
        return Platform::StatPath(path, stat) && !stat.isFolder;
    }
    Pak::PFileHandle* file = files->FOpen(path, "rb");
    if (!file)
        return false;
    files->FClose(file);
    return true;
}

bool WinSystemManager::CopyFile(const std::string& source, const std::string& destination)
{
    return Platform::CopyFile(Platform::FindOnDisk(source), Platform::FindOnDisk(destination));
}

bool WinSystemManager::DeleteFile(const std::string& path)
{
    return Platform::RemoveFile(Platform::FindOnDisk(path));
}

bool WinSystemManager::DeleteCloudFile(const std::string& path)
{
    Platform::Store& store = Platform::GetStore();
    return store.IsRunning() && store.CloudDelete(GetFileName(path));
}

bool WinSystemManager::Deltree(const std::string& folder)
{
    if (folder.size() < 2)
        return false;
    const std::string native = Platform::FindOnDisk(folder);
    // A trailing '/' lets entry names be appended directly.
    const std::string prefix = native.back() == '/' ? native : native + "/";
    std::vector<Platform::FolderEntry> entries;
    if (!Platform::ListFolder(prefix + "*.*", entries))
        return false;
    bool ok = true;
    for (const Platform::FolderEntry& entry : entries) {
        // Links are removed, never followed.
        if (entry.isFolder)
            ok = Deltree(prefix + entry.name) && ok;
        else
            ok = Platform::RemoveFile(prefix + entry.name) && ok;
    }
    // The folder goes last, after its content; a failure anywhere makes the result false, but
    // removal carries on.
    return Platform::RemoveFolder(native) && ok;
}

FileTimeRecord WinSystemManager::GetFileTime(const std::string& path)
{
    FileTimeRecord record;
    Platform::FileStat stat;
    if (!Platform::StatPath(path, stat))
        return record;
    // 100-nanosecond intervals since 1601, as the saved files expect.
    const auto toFileTime
        = [](int64_t seconds) { return static_cast<uint64_t>(seconds) * 10000000u + kFileTimeOf1970; };
    // Example: a write time of 0 seconds gives exactly kFileTimeOf1970, and each further second
    // adds 10000000.
    const uint64_t lastWrite = toFileTime(stat.writeTime);
    const uint64_t creation = toFileTime(stat.creationTime);
    // Each 64-bit time is split into its low and high 32-bit halves.
    record.lastWriteLow = static_cast<uint32_t>(lastWrite);
    record.lastWriteHigh = static_cast<uint32_t>(lastWrite >> 32);
    record.creationLow = static_cast<uint32_t>(creation);
    record.creationHigh = static_cast<uint32_t>(creation >> 32);
    return record;
}

int64_t WinSystemManager::GetFileModTime(const std::string& path)
{
    Platform::FileStat stat;
    return Platform::StatPath(path, stat) ? stat.writeTime : 0;
}

bool WinSystemManager::MkDir(const std::string& folder)
{
    // Content and callers may write "\" between folders (the user's data
    // root is taken as it is).
    const std::string path = Platform::NativePath(folder);
    // Example: "c:/a/b" skips "c:", makes "c:/a" and then the whole path; "/x/y" skips the empty
    // root and makes "/x".
    for (size_t separator = path.find('/'); separator != std::string::npos;
         separator = path.find('/', separator + 1)) {
        // The root of an absolute path and a drive ("c:") already exist.
        const std::string prefix = path.substr(0, separator);
        if (prefix.empty() || prefix.back() == ':')
            continue;
        // Any folder that MakeFolder reports as failed ends the walk with false.
        if (!Platform::MakeFolder(prefix))
            return false;
    }
    return Platform::MakeFolder(path);
}

std::string WinSystemManager::GetCurrentDir()
{
    const std::string folder = Platform::GetCurrentFolder();
    // Folders longer than 511 characters come back as an empty string.
    return folder.size() <= 511 ? folder : std::string();
}

std::string WinSystemManager::GetWorkingDir()
{
    const std::string folder = Platform::GetCurrentFolder();
    // The limit here is 255 characters; a longer folder comes back as an empty string.
    return folder.size() <= 255 ? folder : std::string();
}

bool WinSystemManager::ChangeDir(const std::string& path)
{
    return Platform::SetCurrentFolder(Platform::FindOnDisk(path));
}

bool WinSystemManager::AddPakFile(const std::string& path)
{
    Pak::PakInterface* files = Pak::GetPakInterface();
    if (!files)
        return false;
    if (files->AddArchive(path, false))
        return true;
    // The archive layer's own error text goes to the log.
    LogLine("AddPakFile: %s", files->GetArchiveErrorText().c_str());
    return false;
}

bool WinSystemManager::WriteBuffer(const std::string& path, AppLib::Buffer& buffer)
{
    return WriteFile(path, buffer.GetDataPtr(), static_cast<uint32_t>(buffer.GetDataLen()));
}

bool WinSystemManager::ReadFileToBuffer(const std::string& path, AppLib::Buffer& buffer, bool archiveFirst)
{
    std::string bytes;
    // archiveFirst lets the archive answer before the disk; otherwise only the disk is read.
    const int policy = archiveFirst ? Pak::SOURCE_ARCHIVE_FIRST : Pak::SOURCE_DISK_ONLY;
    // Buffer takes a signed 32-bit length, so larger files are refused.
    if (Pak::ReadWholeFile(path, policy, bytes) != Pak::READ_WHOLE_OK
        || bytes.size() > static_cast<size_t>(INT32_MAX))
        return false;
    buffer.Clear();
    // An empty file answers true with the buffer cleared.
    if (!bytes.empty())
        buffer.SetData(bytes.data(), static_cast<int32_t>(bytes.size()));
    return true;
}

bool WinSystemManager::ReadCloudFileToBuffer(const std::string& path, AppLib::Buffer& buffer)
{
    if (ReadFileToBuffer(path, buffer, false))
        return true;
    // The cloud is asked only when the local read failed and cloud use is on.
    if (!mUseCloud)
        return false;
    // The local copy is missing: the cloud's copy stands in. The local store
    // starts synchronously, so one that is not running now will not be
    // running a moment later: there is nothing to wait for.
    Platform::Store& store = Platform::GetStore();
    const std::string name = GetFileName(path);
    if (!store.IsRunning() || !store.CloudExists(name))
        return false;
    // A negative cloud size counts as 0, which then fails below.
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max(0, store.CloudSize(name))));
    const int32_t read
        = bytes.empty() ? 0 : store.CloudRead(name, bytes.data(), static_cast<int32_t>(bytes.size()));
    // An empty or failed cloud read leaves the buffer untouched and answers false.
    if (read <= 0)
        return false;
    buffer.Clear();
    buffer.SetData(bytes.data(), read);
    return true;
}

uint32_t WinSystemManager::GetServerRealTime()
{
    return Platform::GetStore().GetServerTime();
}

std::string WinSystemManager::GetDropboxFolder()
{
    // The desktop client keeps its settings in ~/.dropbox/info.json.
    const char* home = std::getenv("HOME");
    // With no home folder the answer is empty, as it is for every failure below.
    if (!home || !*home)
        return std::string();
    std::ifstream in(std::string(home) + "/.dropbox/info.json", std::ios::binary);
    if (!in)
        return std::string();
    Json::Value root;
    Json::CharReaderBuilder reader;
    // The sync client's file may hold comments, so the parser accepts them.
    reader["allowComments"] = true;
    std::string errors;
    // The answer is the string at personal.path in the top-level object.
    if (!Json::parseFromStream(reader, in, &root, &errors) || !root.isObject())
        return std::string();
    const Json::Value& personal = root["personal"];
    if (!personal.isObject() || !personal["path"].isString())
        return std::string();
    return personal["path"].asString();
}

std::string WinSystemManager::FindFolder(const std::string& folder, const std::string& name)
{
    std::vector<Platform::FolderEntry> entries;
    if (folder.empty() || !Platform::ListFolder(folder + "/*.*", entries))
        return std::string();
    for (const Platform::FolderEntry& entry : entries) {
        // Files and names starting with '.' are skipped, which also skips "." and "..".
        if (!entry.isFolder || entry.name.empty() || entry.name[0] == '.')
            continue;
        const std::string sub = folder + "/" + entry.name;
        // The search is depth-first in listing order: a match deep inside an earlier subfolder
        // wins over a later sibling with the name.
        if (entry.name == name)
            return sub;
        std::string found = FindFolder(sub, name);
        if (!found.empty())
            return found;
    }
    return std::string();
}

// ---------------------------------------------------------------------------
// Log and desktop services

namespace {

std::string FormatLogText(const char* format, va_list arguments)
{
    char text[LogFile::kMaxText + 1];
    // Longer text is cut at kMaxText characters, and the result always ends in a zero.
    std::vsnprintf(text, sizeof(text), format, arguments);
    return text;
}

} // namespace

void WinSystemManager::OpenLogFile()
{
    // Logs collect in the shared builds folder when there is one, otherwise
    // in the application's data folder.
    std::string folder = FindFolder(GetDropboxFolder(), "Krelstorm Builds");
    if (folder.empty()) {
        folder = GetAppDataFolder();
        MkDir(folder);
    }
    // The log is named after the login name, so several players can share one builds folder.
    mLog.Open(folder + "/" + Platform::LoginName() + "_newbuild_log.txt");
}

void WinSystemManager::CloseLogFile()
{
    mLog.Close();
}

void WinSystemManager::LogLine(const char* format, ...)
{
    // Nothing is formatted while no log is open.
    if (!mLog.IsOpen())
        return;
    va_list arguments;
    va_start(arguments, format);
    mLog.WriteLine(FormatLogText(format, arguments));
    va_end(arguments);
}

void WinSystemManager::StartTimedLog(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    mLog.StartTimed(FormatLogText(format, arguments));
    va_end(arguments);
}

void WinSystemManager::EndTimedLog()
{
    mLog.EndTimed();
}

void WinSystemManager::ShowMessage(const std::string& text)
{
    // Each byte becomes one character before the text goes out as UTF-8.
    ShowMessageW(StringToWString(text));
}

void WinSystemManager::ShowMessageW(const std::u16string& text)
{
    Platform::ShowMessageBox(std::string(), WStringToUtf8(text));
}

std::string WinSystemManager::GetCommandLine()
{
    return Platform::CommandLine();
}

bool WinSystemManager::DoFileNameDialong(
    const std::string&, const std::vector<std::string>&, const std::vector<std::string>&, Listener* listener)
{
    // This desktop offers no open-file dialog: it counts as cancelled.
    LogLine("::DoFileNameDialong: no file dialog on this platform");
    // The listener is told that the dialog was cancelled, with an empty name.
    if (listener)
        listener->FileDialogDone(false, std::string());
    return false;
}

bool WinSystemManager::SubmitText(const std::string&)
{
    // Does nothing and answers true.
    return true;
}

void WinSystemManager::SetClipboardText(const std::string& text)
{
    // Each byte is one character code (0-255), as the clipboard's 16-bit
    // text has it.
    Platform::SetClipboardText(WStringToUtf8(StringToWString(text)));
}

std::string WinSystemManager::GetClipboardText()
{
    // This is the reverse of SetClipboardText: characters above 255 are dropped.
    return Utf8ToBytes(Platform::GetClipboardText());
}

void WinSystemManager::PlayClickSound() { }

bool WinSystemManager::IsTouchReady()
{
    return false;
}

bool WinSystemManager::IsMultiTouchReady()
{
    return false;
}

void WinSystemManager::TakeScreenshot()
{
    if (!mGraphicsDevice)
        return;
    const std::string folder = Platform::NativePath(GetAppDataDir() + "_screenshots");
    MkDir(folder);
    const std::string path = NextScreenshotPath(folder + "/");
    // A failed write is only logged.
    if (!mGraphicsDevice->SaveScreenshot(path))
        LogLine("TakeScreenshot: could not write %s", path.c_str());
}

std::string WinSystemManager::NextScreenshotPath(const std::string& folder)
{
    // "image<n>.png" with n one above the largest number already there.
    int largest = 0;
    std::vector<Platform::FolderEntry> entries;
    Platform::ListFolder(folder + "*.png", entries);
    for (const Platform::FolderEntry& entry : entries) {
        const std::string& name = entry.name;
        // digits is used only after the test below shows the name is longer than "image.png".
        const size_t digits = name.size() - std::string("image.png").size();
        if (name.size() <= 9 || name.compare(0, 5, "image") != 0
            || name.compare(name.size() - 4, 4, ".png") != 0)
            continue;
        // Decimal digits only: "image0x10.png" is no numbered screenshot.
        const std::string number = name.substr(5, digits);
        if (!std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        int value = 0;
        // Example: with image7.png and image12.png present, the next name is image13.png; a folder
        // with none gives image1.png.
        if (ParseInt(number, value) && value > largest)
            largest = value;
    }
    return folder + "image" + std::to_string(largest + 1) + ".png";
}

void WinSystemManager::SetCrashReportFolder(const std::string& folder)
{
    AppLib::SetCrashReportFolder(folder);
}

GraphicsPixelShader* WinSystemManager::CreatePixelShader()
{
    // The caller owns the new shader.
    return new GraphicsPixelShader();
}

GraphicsVertexShader* WinSystemManager::CreateVertexShader()
{
    return new GraphicsVertexShader();
}
