#pragma once

#include "appframework/logfile.h"
#include "appframework/platform/desktop.h"
#include "appframework/platform/events.h"
#include "appframework/systemmanager.h"

#include <cstdarg>
#include <deque>
#include <map>
#include <memory>

namespace Platform {
class AudioOutput;
class Clock;
class PadSource;
} // namespace Platform

// The system manager on this platform: owns the drivers and the window,
// pumps the platform's messages and runs the fixed-step main loop.
class WinSystemManager : public SystemManager {
public:
    // What the system manager stands on. The references must outlive it;
    // the audio output and the device become its own.
    struct PlatformServices {
        Platform::Clock& clock;
        Platform::EventSource& events;
        Platform::Desktop& desktop;
        Platform::PadSource& pads;
        std::unique_ptr<Platform::AudioOutput> audio;
        IGraphicsDevice* device;
    };

    // The real platform: the system clock, desktop, controllers, sound card
    // and graphics device.
    WinSystemManager();
    // Explicit platform services, for tests.
    explicit WinSystemManager(PlatformServices services);
    ~WinSystemManager() override;
    WinSystemManager(const WinSystemManager&) = delete;
    WinSystemManager& operator=(const WinSystemManager&) = delete;

    bool Run() override;
    // One pass of the main loop: pump, dispatch one queued message, then the
    // fixed-step updates that are due and at most one frame. A pass with no
    // update due sleeps until one is.
    void RunPass();
    void Redraw();
    // The least time between two drawn frames, in milliseconds: a pass whose
    // frame would come sooner runs its updates only. 0, the default, draws a
    // frame in every pass that updates. The device's frame pacing (with
    // vertical sync on, where the driver does not wait for the display)
    // may ask for more.
    void SetFrameInterval(uint32_t milliseconds) { mFrameInterval = milliseconds; }
    void Quit() override;
    bool IsQuitting() const { return mQuit; }
    Platform::WindowHandle GetMainWindow() const { return mHwnd; }

    // The window procedure: handles a message at once or queues it.
    int64_t WindowProc(const Platform::WindowMessage& message);
    // Handles queued messages from the front, only the first when onlyOne;
    // true when messages remain.
    bool DispatchQueuedMessages(bool onlyOne);
    void UpdateActiveState();
    // Turns one touch contact (client coordinates) into listener calls.
    void TouchEvent(int id, int x, int y, unsigned flags);
    // The windowed style: pop-up, clip-children, caption, system menu,
    // sizing border and minimise box.
    uint32_t GetWindowStyle() const { return 0x82CE0000u; }

    std::string GetCommandLine() override;
    bool DoFileNameDialong(const std::string& initialFolder, const std::vector<std::string>& descriptions,
        const std::vector<std::string>& extensions, Listener* listener) override;
    bool SubmitText(const std::string& text) override;
    void SetClipboardText(const std::string& text) override;
    std::string GetClipboardText() override;
    void PlayClickSound() override;
    std::string GetCurrentDir() override;
    uint32_t GetTime() override;
    uint32_t GetTickCount() override;
    uint32_t GetServerRealTime() override;
    void SetUseCloud(bool useCloud) override { mUseCloud = useCloud; }
    bool GetUseCloud() override { return mUseCloud; }
    int GetSettingInt(const std::string& key, int defaultValue) override;
    bool GetSettingBool(const std::string& key, bool defaultValue) override;
    std::string GetSettingString(const std::string& key, const std::string& defaultValue) override;
    bool SetSettingInt(const std::string& key, int value) override;
    bool SetSettingBool(const std::string& key, bool value) override;
    bool SetSettingString(const std::string& key, const std::string& value) override;
    void SetRegistryKey(const std::string& key) override;
    std::string GetRegistryKey() override { return mRegistryKey; }
    void SaveSettings() override;
    void LoadSettings() override;
    std::string GetAppDataFolder() override;
    void NoOp() override { }
    void ResetTimers() override;
    void ShowMessageW(const std::u16string& text) override;
    void ShowMessage(const std::string& text) override;
    void TakeScreenshot() override;
    bool WriteFile(const std::string& path, const void* bytes, uint32_t length) override;
    bool FileExists(const std::string& path) override;
    bool CopyFile(const std::string& source, const std::string& destination) override;
    bool DeleteFile(const std::string& path) override;
    bool DeleteCloudFile(const std::string& path) override;
    bool Deltree(const std::string& folder) override;
    FileTimeRecord GetFileTime(const std::string& path) override;
    bool MkDir(const std::string& path) override;
    int64_t GetFileModTime(const std::string& path) override;
    std::string GetWorkingDir() override;
    bool ChangeDir(const std::string& path) override;
    bool AddPakFile(const std::string& path) override;
    bool WriteBuffer(const std::string& path, AppLib::Buffer& buffer) override;
    bool ReadFileToBuffer(const std::string& path, AppLib::Buffer& buffer, bool archiveFirst) override;
    bool ReadCloudFileToBuffer(const std::string& path, AppLib::Buffer& buffer) override;
    void ClientToGame(int& x, int& y) override;
    void SetViewport(int x, int y, int width, int height) override;
    void SetFullscreen(bool fullscreen) override { mWindowed = !fullscreen; }
    void CreateMainWindow() override;
    void SetScreenMode(bool windowed, bool use32BitColor, bool force) override;
    int GetScreenWidth() override { return mScreenWidth; }
    int GetScreenHeight() override { return mScreenHeight; }
    void SetScreenSize(int width, int height) override;
    void GetWindowRect(int& x, int& y, int& width, int& height) override;
    void SetWindowRect(int x, int y, int width, int height) override;
    IGraphicsDevice* GetGraphicsDevice() override { return mGraphicsDevice; }
    bool IsKeyDown(int virtualKey) override;
    void ClearKeyStates() override;
    bool IsMinimized() override { return mMinimized; }
    bool IsWindowed() override { return mWindowed; }
    bool Is32BitColor() override { return mUse32BitColor; }
    bool IsActive() override { return mHasFocus; }
    int GetFPS() override { return mFps; }
    void SetScreenSaverAllowed(bool allowed) override;
    bool IsScreenSaverAllowed() override { return mScreenSaverAllowed; }
    void SetWindowTitleW(const std::u16string& title) override { mTitleW = title; }
    float GetUpdateInterval() override { return mUpdateInterval; }
    JoystickManager* GetJoystickManager() override { return mJoystickManager; }
    AppLib::SoundManager* GetSoundManager() override { return mSoundManager; }
    AppLib::MusicInterface* GetMusicInterface() override { return mMusicInterface; }
    std::string GetBuildString() override { return mBuildString; }
    void SetBuildString(const std::string& text) override;
    AppLib::IFileDriver* GetFileDriver() override { return mFileDriver; }
    uint32_t GetCurrentThreadId() override;
    std::string GetDropboxFolder() override;
    std::string FindFolder(const std::string& folder, const std::string& name) override;
    void SetCrashReportFolder(const std::string& folder) override;
    void SetUpdatesPerSecond(int updatesPerSecond) override;
    int GetUpdatesPerSecond() override;
    void ResetFrameTimer() override;
    void OpenLogFile() override;
    void CloseLogFile() override;
    void LogLine(const char* format, ...) override __attribute__((format(printf, 2, 3)));
    void StartTimedLog(const char* format, ...) override __attribute__((format(printf, 2, 3)));
    void EndTimedLog() override;
    void SetWindowTitle(const std::string& title) override;
    GraphicsPixelShader* CreatePixelShader() override;
    GraphicsVertexShader* CreateVertexShader() override;
    bool IsAppActive() override { return mActive; }
    void SetSwapMouseButtons(bool swap) override { mSwapMouseButtons = swap; }
    bool GetSwapMouseButtons() override { return mSwapMouseButtons; }
    bool IsTouchReady() override;
    bool IsMultiTouchReady() override;
    void Sleep(uint32_t milliseconds) override;

    // Takes three words and answers 0; nothing calls them.
    int Reserved1(uint32_t, uint32_t, uint32_t) { return 0; }
    int Reserved2(uint32_t, uint32_t, uint32_t) { return 0; }

    // The file name the next screenshot in folder (ending in "/") takes.
    static std::string NextScreenshotPath(const std::string& folder);

    // Milliseconds of time not yet consumed by update steps.
    uint32_t GetUpdateAccumulator() const { return mUpdateAccumulator; }
    size_t GetQueuedMessageCount() const { return mMessageQueue.size(); }

private:
    static constexpr int kKeyCount = 256;
    static constexpr int kMinWindowWidth = 320;
    static constexpr int kMinWindowHeight = 180;

    void PumpMessages();
    int64_t QueueMessage(const Platform::WindowMessage& message);
    bool ShouldQueue(const Platform::WindowMessage& message) const;
    int64_t DefaultWindowProc(const Platform::WindowMessage& message);
    void DispatchMessage(const Platform::WindowMessage& message);
    void DispatchSize(const Platform::WindowMessage& message, bool mainWindow);
    void DispatchKeyDown(const Platform::WindowMessage& message);
    void DispatchMouse(const Platform::WindowMessage& message);
    void PollMouseInside();
    void HandleTouchMessage(const Platform::WindowMessage& message);
    void HandleSizing(const Platform::WindowMessage& message);
    bool LoggingRequested();
    void SetKeyState(int virtualKey, bool down);
    void UpdateViewport();
    void PlaceWindowedClient(Platform::WindowSpec& spec);
    void DestroyMainWindow();
    // Crash reports name the settings key and the build.
    void UpdateCrashReportComment();

    // The graphics device's part in window creation and mouse mapping.
    bool InitDevice();
    Platform::IntRect DesktopMode();
    Platform::IntRect DeviceViewRect();
    Platform::IntRect DeviceScreenRect();
    bool DeviceIsWindowed();
    void UpdateDeviceViewRect();
    uint32_t DeviceFramePacing();
    // Step length in whole milliseconds, never below 1.
    uint32_t StepMilliseconds() const;
    void RunUpdateStep();
    // The message at the front of the queue releases a key or mouse button
    // whose press no update has seen yet.
    bool ReleaseWaitsForUpdate() const;
    void ForgetUnseenPresses();
    // The frame could not begin: tries to get a working device back.
    // False when the frame is not to be counted.
    bool HandleLostFrame();

    Platform::Clock& mClock;
    Platform::EventSource& mEvents;
    Platform::Desktop& mDesktop;

    JoystickManager* mJoystickManager = nullptr;
    AppLib::MusicInterface* mMusicInterface = nullptr;
    AppLib::SoundManager* mSoundManager = nullptr;
    IGraphicsDevice* mGraphicsDevice = nullptr;
    std::string mBuildString;
    bool mWindowed = true;
    bool mMinimized = false;
    bool mCreatedWindowed = false;
    bool mScreenSaverAllowed = true;
    bool mWindowedFailed = false;
    Platform::WindowHandle mHwnd = nullptr;
    // The window is bound to this object: from the end of its creation
    // until it is destroyed. Unbound windows queue no messages.
    bool mWindowBound = false;
    std::deque<Platform::WindowMessage> mMessageQueue;
    std::string mRegistryKey;
    Platform::IntRect mGameRect;
    Platform::IntRect mViewport;
    bool mMouseInside = false;
    bool mKeyStates[kKeyCount] = {};
    // Keys and mouse buttons (kMouseLeft, kMouseRight, kMouseMiddle bits)
    // pressed since the last update step.
    bool mKeysUnseen[kKeyCount] = {};
    int mButtonsUnseen = 0;
    // Frames wait for the display's refresh: on unless the settings say
    // otherwise.
    bool mVSyncSetting = true;
    bool mUse32BitColor = true;
    int mScreenWidth = 100;
    int mScreenHeight = 100;
    int mWindowX = -1;
    int mWindowY = -1;
    int mWindowWidth = 100;
    int mWindowHeight = 100;
    bool mHasFocus = true;
    bool mSizeMinimized = false;
    bool mWindowDisabled = false;
    bool mActive = true;
    bool mQuit = false;
    uint32_t mFpsStartTime = 0;
    int mFrameCount = 0;
    int mFps = 0;
    std::u16string mTitleW;
    float mUpdateInterval = 0.01f;
    AppLib::IFileDriver* mFileDriver = nullptr;
    uint32_t mUpdateAccumulator = 0;
    uint32_t mLastUpdateTime = 0;
    uint32_t mFrameInterval = 0;
    // When the last frame was drawn (GetTime).
    uint32_t mLastFrameTime = 0;
    std::map<std::string, std::string> mSettings;
    // The player has been told that the settings cannot be written.
    bool mSettingsUnwritableReported = false;
    bool mSwapMouseButtons = false;
    bool mUseCloud = false;
    std::string mTitle;
    // This object made the process's file layer (and so removes it).
    bool mOwnsPakInterface = false;

    LogFile mLog;

    // Lost-device bookkeeping of the frame draw.
    bool mLostFrame = false;
    uint32_t mLastLostCheck = 0;
    int mLostFrameFailures = 0;
};
