#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class IGraphicsDevice;
class JoystickManager;
class GraphicsPixelShader;
class GraphicsVertexShader;

namespace AppLib {
class Buffer;
class IFileDriver;
class MusicInterface;
class SoundManager;
} // namespace AppLib

// Mouse button codes of listener and widget calls.
constexpr int kMouseLeft = 1;
constexpr int kMouseMiddle = 2;
constexpr int kMouseRight = 4;

// Last-write and creation times of a file as the original platform's
// 100-nanosecond file times, split into 32-bit halves.
struct FileTimeRecord {
    uint32_t lastWriteLow = 0;
    uint32_t lastWriteHigh = 0;
    uint32_t creationLow = 0;
    uint32_t creationHigh = 0;
};

// The one platform object of the process, reached through SYS(). It owns
// the drivers, the window and the main loop, turns window messages into
// listener calls and offers file, settings, log, clipboard and timing
// services. Everything except the timing calls, LogLine and file reads
// belongs to the main thread.
class SystemManager {
public:
    // Receives the system's notifications. Every operation does nothing by
    // default; coordinates are in game coordinates of the virtual resolution
    // and mouse buttons are 1 left, 2 middle, 4 right.
    class Listener {
    public:
        virtual void FileDialogDone(bool /*ok*/, const std::string& /*path*/) { }
        virtual void ResetTimer() { }
        virtual void AppActivated() { }
        virtual void AppDeactivated() { }
        // Quit was called. May run more than once per process; must be safe
        // to run again.
        virtual void Shutdown() { }
        // One fixed update step of GetUpdateInterval() seconds.
        virtual void Update() { }
        // One frame, between the device's frame start and its present.
        virtual void Draw(IGraphicsDevice* /*device*/) { }
        virtual void Reserved() { }
        virtual void MouseDown(int /*x*/, int /*y*/, int /*button*/, int /*clicks*/) { }
        virtual void MouseUp(int /*x*/, int /*y*/, int /*button*/) { }
        virtual void MouseMove(int /*x*/, int /*y*/) { }
        virtual void MouseWheel(int /*notches*/) { }
        virtual void MouseLeave(int /*x*/, int /*y*/) { }
        virtual void MouseEnter(int /*x*/, int /*y*/) { }
        virtual void KeyDown(int /*virtualKey*/) { }
        virtual void KeyUp(int /*virtualKey*/) { }
        virtual void KeyChar(int /*character*/) { }
        virtual void TouchDown(int /*id*/, int /*x*/, int /*y*/, bool /*primary*/) { }
        virtual void TouchUp(int /*id*/, int /*x*/, int /*y*/, bool /*primary*/) { }
        virtual void TouchMove(int /*id*/, int /*x*/, int /*y*/, bool /*primary*/) { }

    protected:
        // Listeners are never deleted through this interface.
        ~Listener() = default;
    };

    virtual ~SystemManager() = default;

    // Appends the listener, first removing an earlier entry of it, so it
    // stands in the list at most once and re-adding moves it to the end.
    void AddListener(Listener* listener);
    // Erases the listener's entry, keeping the order of the rest; an absent
    // listener is ignored.
    void RemoveListener(Listener* listener);

    // The main loop; returns true once Quit has been called.
    virtual bool Run() = 0;
    // Tells every listener to shut down and ends the loop after its pass.
    virtual void Quit() = 0;
    // The program cannot start or go on (no window, no resources): once
    // the loop ends, the process exits with a failure status. Any thread.
    void SetStartFailed() { mStartFailed = true; }
    bool HasStartFailed() const { return mStartFailed; }
    virtual std::string GetCommandLine() = 0;
    virtual bool DoFileNameDialong(const std::string& initialFolder,
        const std::vector<std::string>& descriptions, const std::vector<std::string>& extensions,
        Listener* listener)
        = 0;
    virtual bool SubmitText(const std::string& text) = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
    virtual std::string GetClipboardText() = 0;
    virtual void PlayClickSound() = 0;
    virtual std::string GetCurrentDir() = 0;
    // Milliseconds of the step timer; any thread.
    virtual uint32_t GetTime() = 0;
    // Milliseconds of the frame counter's clock; any thread.
    virtual uint32_t GetTickCount() = 0;
    virtual uint32_t GetServerRealTime() = 0;
    virtual void SetUseCloud(bool useCloud) = 0;
    virtual bool GetUseCloud() = 0;
    virtual int GetSettingInt(const std::string& key, int defaultValue) = 0;
    virtual bool GetSettingBool(const std::string& key, bool defaultValue) = 0;
    virtual std::string GetSettingString(const std::string& key, const std::string& defaultValue) = 0;
    virtual bool SetSettingInt(const std::string& key, int value) = 0;
    virtual bool SetSettingBool(const std::string& key, bool value) = 0;
    virtual bool SetSettingString(const std::string& key, const std::string& value) = 0;
    virtual void SetRegistryKey(const std::string& key) = 0;
    virtual std::string GetRegistryKey() = 0;
    virtual void SaveSettings() = 0;
    virtual void LoadSettings() = 0;
    virtual std::string GetAppDataFolder() = 0;
    virtual void NoOp() = 0;
    // Calls every listener's ResetTimer, then forgets which keys are down.
    virtual void ResetTimers() = 0;
    virtual void ShowMessageW(const std::u16string& text) = 0;
    virtual void ShowMessage(const std::string& text) = 0;
    virtual void TakeScreenshot() = 0;
    virtual bool WriteFile(const std::string& path, const void* bytes, uint32_t length) = 0;
    virtual bool FileExists(const std::string& path) = 0;
    virtual bool CopyFile(const std::string& source, const std::string& destination) = 0;
    virtual bool DeleteFile(const std::string& path) = 0;
    virtual bool DeleteCloudFile(const std::string& path) = 0;
    virtual bool Deltree(const std::string& folder) = 0;
    virtual FileTimeRecord GetFileTime(const std::string& path) = 0;
    virtual bool MkDir(const std::string& path) = 0;
    virtual int64_t GetFileModTime(const std::string& path) = 0;
    virtual std::string GetWorkingDir() = 0;
    virtual bool ChangeDir(const std::string& path) = 0;
    virtual bool AddPakFile(const std::string& path) = 0;
    virtual bool WriteBuffer(const std::string& path, AppLib::Buffer& buffer) = 0;
    virtual bool ReadFileToBuffer(const std::string& path, AppLib::Buffer& buffer, bool archiveFirst) = 0;
    virtual bool ReadCloudFileToBuffer(const std::string& path, AppLib::Buffer& buffer) = 0;
    virtual void ClientToGame(int& x, int& y) = 0;
    virtual void SetViewport(int x, int y, int width, int height) = 0;
    // Takes effect at the next window creation.
    virtual void SetFullscreen(bool fullscreen) = 0;
    virtual void CreateMainWindow() = 0;
    virtual void SetScreenMode(bool windowed, bool use32BitColor, bool force) = 0;
    // The game's virtual resolution.
    virtual int GetScreenWidth() = 0;
    virtual int GetScreenHeight() = 0;
    virtual void SetScreenSize(int width, int height) = 0;
    virtual void GetWindowRect(int& x, int& y, int& width, int& height) = 0;
    virtual void SetWindowRect(int x, int y, int width, int height) = 0;
    virtual IGraphicsDevice* GetGraphicsDevice() = 0;
    virtual bool IsKeyDown(int virtualKey) = 0;
    virtual void ClearKeyStates() = 0;
    virtual bool IsMinimized() = 0;
    virtual bool IsWindowed() = 0;
    virtual bool Is32BitColor() = 0;
    virtual bool IsActive() = 0;
    virtual int GetFPS() = 0;
    virtual void SetScreenSaverAllowed(bool allowed) = 0;
    virtual bool IsScreenSaverAllowed() = 0;
    virtual void SetWindowTitleW(const std::u16string& title) = 0;
    // Length of one fixed update step in seconds.
    virtual float GetUpdateInterval() = 0;
    virtual JoystickManager* GetJoystickManager() = 0;
    virtual AppLib::SoundManager* GetSoundManager() = 0;
    virtual AppLib::MusicInterface* GetMusicInterface() = 0;
    virtual std::string GetBuildString() = 0;
    virtual void SetBuildString(const std::string& text) = 0;
    virtual AppLib::IFileDriver* GetFileDriver() = 0;
    virtual uint32_t GetCurrentThreadId() = 0;
    virtual std::string GetDropboxFolder() = 0;
    virtual std::string FindFolder(const std::string& folder, const std::string& name) = 0;
    virtual void SetCrashReportFolder(const std::string& folder) = 0;
    virtual void SetUpdatesPerSecond(int updatesPerSecond) = 0;
    virtual int GetUpdatesPerSecond() = 0;
    // Starts counting update time afresh from now.
    virtual void ResetFrameTimer() = 0;
    virtual void OpenLogFile() = 0;
    virtual void CloseLogFile() = 0;
    virtual void LogLine(const char* format, ...) = 0;
    virtual void StartTimedLog(const char* format, ...) = 0;
    virtual void EndTimedLog() = 0;
    virtual void SetWindowTitle(const std::string& title) = 0;
    // A new shader owned by the caller.
    virtual GraphicsPixelShader* CreatePixelShader() = 0;
    virtual GraphicsVertexShader* CreateVertexShader() = 0;
    virtual bool IsAppActive() = 0;
    virtual void SetSwapMouseButtons(bool swap) = 0;
    virtual bool GetSwapMouseButtons() = 0;
    virtual bool IsTouchReady() = 0;
    virtual bool IsMultiTouchReady() = 0;
    virtual void Sleep(uint32_t milliseconds) = 0;

protected:
    // Calls fn on every listener in list order. The length is read again
    // after each call, so a listener added during the walk is called too.
    template <typename Fn> void ForEachListener(Fn fn)
    {
        for (size_t i = 0; i < mListeners.size(); ++i)
            fn(mListeners[i]);
    }

    std::vector<Listener*> mListeners;

private:
    std::atomic<bool> mStartFailed { false };
};

// The process's system manager.
SystemManager* SYS();
