#include "appframework/drivers/windows/winsystem.h"

#include "appframework/drivers/windows/graphicsdriver.h"
#include "appframework/platform/clock.h"
#include "appframework/platform/dialogs.h"
#include "appframework/platform/threads.h"
#include "appframework/tuning.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

SystemManager* SYS()
{
    static WinSystemManager system;
    return &system;
}

WinSystemManager::WinSystemManager()
    : WinSystemManager(Platform::SystemClock(), Platform::SystemEvents(), new GraphicsDevice())
{
}

WinSystemManager::WinSystemManager(Platform::Clock& clock, Platform::EventSource& events,
                                   IGraphicsDevice* device)
    : mClock(clock), mEvents(events), mGraphicsDevice(device)
{
    mFpsStartTime = GetTickCount();
    mLastUpdateTime = GetTime() - 1;
}

WinSystemManager::~WinSystemManager()
{
    delete mGraphicsDevice;
}

// ---------------------------------------------------------------------------
// Main loop

bool WinSystemManager::Run()
{
    if (FileExists("dologging.txt"))
        OpenLogFile();
    LogLine("\n\nSYS::Run() begins");
    LogLine("-----------------------");
    do {
        RunPass();
    } while (!mQuit);
    LogLine("-----------------------");
    LogLine("SYS().Run() ends\n\n");
    CloseLogFile();
    return true;
}

void WinSystemManager::RunPass()
{
    PumpMessages();
    // Drain the queue one message per pass; updates wait until it is empty.
    if (DispatchQueuedMessages(true))
        return;

    const uint32_t now = GetTime();
    const uint32_t step = StepMilliseconds();
    uint32_t elapsed = now - mLastUpdateTime;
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
    const uint32_t due = std::min(mUpdateAccumulator / step, maxUpdates);
    if (due == 0)
        return;

    RunUpdateStep();
    mUpdateAccumulator -= step;
    Redraw();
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
    ForEachListener([](Listener* listener) { listener->Update(); });
}

void WinSystemManager::PumpMessages()
{
    Platform::WindowMessage message;
    while (!mQuit && mEvents.PollMessage(message))
        WindowProc(message);
}

void WinSystemManager::Redraw()
{
    const uint32_t ticks = GetTickCount();
    const uint32_t sinceFpsStart = ticks - mFpsStartTime;
    if (sinceFpsStart >= 1000) {
        mFps = static_cast<int>(mFrameCount / (sinceFpsStart / 1000.0));
        mFrameCount = 0;
        mFpsStartTime = ticks;
    }
    if (mQuit)
        return;

    IGraphicsDevice* device = mGraphicsDevice;
    device->mOriginX = 0;
    device->mOriginY = 0;
    if (device->Redraw()) {
        if (mLostFrame) {
            mLostFrame = false;
            mLostFrameFailures = 0;
            mLastLostCheck = 0;
        }
        ForEachListener([device](Listener* listener) { listener->Draw(device); });
        device->Present();
    } else {
        HandleLostFrame();
    }
    ++mFrameCount;
}

void WinSystemManager::HandleLostFrame()
{
    mLostFrame = true;
    ++mLostFrameFailures;
}

void WinSystemManager::Quit()
{
    ForEachListener([](Listener* listener) { listener->Shutdown(); });
    mQuit = true;
}

void WinSystemManager::ResetTimers()
{
    ForEachListener([](Listener* listener) { listener->ResetTimer(); });
    ClearKeyStates();
}

void WinSystemManager::UpdateActiveState()
{
    const bool active = mHasFocus && !mSizeMinimized;
    if (active == mActive)
        return;
    mActive = active;
    if (active) {
        ForEachListener([](Listener* listener) { listener->AppActivated(); });
    } else {
        ForEachListener([](Listener* listener) { listener->AppDeactivated(); });
        ClearKeyStates();
    }
}

void WinSystemManager::SetUpdatesPerSecond(int updatesPerSecond)
{
    mUpdateInterval = updatesPerSecond > 0 ? 1.0f / static_cast<float>(updatesPerSecond) : 0.0f;
}

int WinSystemManager::GetUpdatesPerSecond()
{
    return mUpdateInterval > 0.0f ? static_cast<int>(std::lround(1.0f / mUpdateInterval)) : 0;
}

void WinSystemManager::ResetFrameTimer()
{
    mUpdateAccumulator = 0;
    mLastUpdateTime = GetTime();
}

// ---------------------------------------------------------------------------
// Messages and input

int64_t WinSystemManager::WindowProc(const Platform::WindowMessage& message)
{
    mMessageQueue.push_back(message);
    return 0;
}

bool WinSystemManager::DispatchQueuedMessages(bool onlyOne)
{
    while (!mMessageQueue.empty()) {
        mMessageQueue.pop_front();
        if (onlyOne)
            break;
    }
    return !mMessageQueue.empty();
}

bool WinSystemManager::IsKeyDown(int virtualKey)
{
    return virtualKey >= 0 && virtualKey < 255 && mKeyStates[virtualKey];
}

void WinSystemManager::ClearKeyStates()
{
    std::fill(std::begin(mKeyStates), std::end(mKeyStates), false);
}

void WinSystemManager::ClientToGame(int&, int&) {}

void WinSystemManager::SetViewport(int x, int y, int width, int height)
{
    mViewport = {x, y, width, height};
}

// ---------------------------------------------------------------------------
// Timing and threads

uint32_t WinSystemManager::GetTime()
{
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

void WinSystemManager::CreateMainWindow() {}

void WinSystemManager::SetScreenMode(bool, bool, bool) {}

void WinSystemManager::SetScreenSize(int width, int height)
{
    mScreenWidth = width;
    mScreenHeight = height;
    mGameRect = {0, 0, width, height};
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
}

// ---------------------------------------------------------------------------
// Settings

int WinSystemManager::GetSettingInt(const std::string&, int defaultValue)
{
    return defaultValue;
}

bool WinSystemManager::GetSettingBool(const std::string&, bool defaultValue)
{
    return defaultValue;
}

std::string WinSystemManager::GetSettingString(const std::string&, const std::string& defaultValue)
{
    return defaultValue;
}

bool WinSystemManager::SetSettingInt(const std::string&, int)
{
    return false;
}

bool WinSystemManager::SetSettingBool(const std::string&, bool)
{
    return false;
}

bool WinSystemManager::SetSettingString(const std::string&, const std::string&)
{
    return false;
}

void WinSystemManager::SaveSettings() {}

void WinSystemManager::LoadSettings() {}

std::string WinSystemManager::GetAppDataFolder()
{
    return std::string();
}

// ---------------------------------------------------------------------------
// Files

bool WinSystemManager::WriteFile(const std::string&, const void*, uint32_t)
{
    return false;
}

bool WinSystemManager::FileExists(const std::string&)
{
    return false;
}

bool WinSystemManager::CopyFile(const std::string&, const std::string&)
{
    return false;
}

bool WinSystemManager::DeleteFile(const std::string&)
{
    return false;
}

bool WinSystemManager::DeleteCloudFile(const std::string&)
{
    return false;
}

bool WinSystemManager::Deltree(const std::string&)
{
    return false;
}

FileTimeRecord WinSystemManager::GetFileTime(const std::string&)
{
    return FileTimeRecord();
}

bool WinSystemManager::MkDir(const std::string&)
{
    return false;
}

int64_t WinSystemManager::GetFileModTime(const std::string&)
{
    return 0;
}

std::string WinSystemManager::GetCurrentDir()
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string() : folder.string();
}

std::string WinSystemManager::GetWorkingDir()
{
    return GetCurrentDir();
}

bool WinSystemManager::ChangeDir(const std::string& path)
{
    std::error_code error;
    std::filesystem::current_path(path, error);
    return !error;
}

bool WinSystemManager::AddPakFile(const std::string&)
{
    return false;
}

bool WinSystemManager::WriteBuffer(const std::string&, AppLib::Buffer&)
{
    return false;
}

bool WinSystemManager::ReadFileToBuffer(const std::string&, AppLib::Buffer&, bool)
{
    return false;
}

bool WinSystemManager::ReadCloudFileToBuffer(const std::string&, AppLib::Buffer&)
{
    return false;
}

uint32_t WinSystemManager::GetServerRealTime()
{
    return 0;
}

std::string WinSystemManager::GetDropboxFolder()
{
    return std::string();
}

std::string WinSystemManager::FindFolder(const std::string&, const std::string&)
{
    return std::string();
}

// ---------------------------------------------------------------------------
// Log and desktop services

void WinSystemManager::OpenLogFile() {}

void WinSystemManager::CloseLogFile() {}

void WinSystemManager::LogLine(const char*, ...) {}

void WinSystemManager::StartTimedLog(const char*, ...) {}

void WinSystemManager::EndTimedLog() {}

void WinSystemManager::ShowMessage(const std::string& text)
{
    std::u16string wide;
    for (unsigned char byte : text)
        wide.push_back(byte);
    ShowMessageW(wide);
}

void WinSystemManager::ShowMessageW(const std::u16string& text)
{
    // Each 16-bit unit is one character code; write it as UTF-8.
    std::string utf8;
    for (char16_t unit : text) {
        if (unit < 0x80) {
            utf8.push_back(static_cast<char>(unit));
        } else if (unit < 0x800) {
            utf8.push_back(static_cast<char>(0xC0 | (unit >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
        } else {
            utf8.push_back(static_cast<char>(0xE0 | (unit >> 12)));
            utf8.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
        }
    }
    Platform::ShowMessageBox(std::string(), utf8);
}

std::string WinSystemManager::GetCommandLine()
{
    return std::string();
}

bool WinSystemManager::DoFileNameDialong(const std::string&, const std::vector<std::string>&,
                                         const std::vector<std::string>&, Listener* listener)
{
    if (listener)
        listener->FileDialogDone(false, std::string());
    return false;
}

bool WinSystemManager::SubmitText(const std::string&)
{
    return true;
}

void WinSystemManager::SetClipboardText(const std::string&) {}

std::string WinSystemManager::GetClipboardText()
{
    return std::string();
}

void WinSystemManager::PlayClickSound() {}

bool WinSystemManager::IsTouchReady()
{
    return false;
}

bool WinSystemManager::IsMultiTouchReady()
{
    return false;
}

void WinSystemManager::TakeScreenshot() {}

void WinSystemManager::SetCrashReportFolder(const std::string&) {}

GraphicsPixelShader* WinSystemManager::CreatePixelShader()
{
    return nullptr;
}

GraphicsVertexShader* WinSystemManager::CreateVertexShader()
{
    return nullptr;
}
