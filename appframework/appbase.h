#pragma once

#include "appframework/buttonwidget.h"
#include "appframework/dialog.h"
#include "appframework/imageref.h"
#include "appframework/systemmanager.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Platform {
class Thread;
}

namespace AppLib {

class Font;
class ResourceManager;
class SoundInstance;
class Widget;
class WidgetManager;

// The framework's application object. It ties the system manager, the
// widget tree, the resource manager and the sound layer together: it
// registers itself with the system manager on construction, forwards the
// loop's notifications to the widget tree and to its own hooks, loads
// resources on a background loading thread while the loop runs, keeps the
// dialogs by id, deletes widgets at a safe point, and keeps the volumes and
// mutes in the settings. A program derives its own application from it.
// Main thread only, except where an operation says otherwise.
class AppBase : public ButtonListener, public DialogListener, public SystemManager::Listener {
public:
    // Works on the process's system manager.
    AppBase();
    // Works on the given system manager, which must outlive the application.
    explicit AppBase(SystemManager& system);
    // Runs the shutdown sequence if it has not run, deletes the dialogs, the
    // widget manager and the resource manager, and waits for the loading
    // thread.
    ~AppBase() override;
    AppBase(const AppBase&) = delete;
    AppBase& operator=(const AppBase&) = delete;

    // Init, then the loading thread when loading in the background; from
    // then on the application is running.
    void Start();

    // Loads the settings, reads the command line, changes into the working
    // folder, seeds the random numbers, creates the main window and the
    // resource manager and applies the volumes.
    virtual void Init();
    // One application update: the widget tree, then the deferred deletions.
    // Nothing while the window is minimised.
    void Update() override;
    // Main thread, once, after the loading thread finished.
    virtual void LoadingThreadCompleted() { }
    // Deletes the widget now; null is ignored.
    virtual void SafeDeleteWidget(Widget* widget);
    virtual void InitDone() { }
    virtual void BeginShutdown() { }
    virtual void EndShutdown() { }
    // The body of the loading thread; counts mResourcesLoaded up as it goes.
    virtual void LoadingThreadProc() { }
    virtual void SaveSettings();
    virtual void LoadSettings();
    // A dialog with neither dialog nor button image.
    virtual Dialog* NewDialog(int id, bool modal, const std::u16string& header, const std::u16string& lines,
        const std::u16string& footer, int buttonMode);
    // Called by Init just before the main window is created.
    virtual void BeforeCreateWindow() { }
    // Queues the widget for deletion after the next update; null is ignored.
    virtual void DeferDeleteWidget(Widget* widget);

    // Reads the process's command line: everything after the program's
    // path goes to ParseCmdLineString. A path opened with a double quote
    // and never closed leaves the line unread.
    virtual void ParseCommandLine();
    // Splits name[=value] words (double quotes keep blanks and are dropped)
    // and hands each named word to HandleCmdLineParam.
    virtual void ParseCmdLineString(const std::string& text);
    // "-changedir" sets the working folder; "-crash" makes the process fault
    // on purpose, to exercise the crash report. Names compare exactly.
    virtual void HandleCmdLineParam(const std::string& name, const std::string& value);
    // A chance to change into the folder some other way; false lets Init
    // change into it.
    virtual bool HandleChangeDir(const std::string& folder);

    // Sound playing. Every play answers null without a sound manager.

    // Plays a resource id (such as "SOUND_CLICK") or a sound file path,
    // loading it on first use, at the given volume.
    virtual SoundInstance* PlaySound(
        const std::string& name, float volume, bool loop, bool autoRelease, bool force);
    virtual SoundInstance* PlaySoundFile(const std::string& name, float pan, float pitch, float volume,
        bool loop, bool autoRelease, bool force);
    // Plays the sound id, unless it was played less than the replay
    // interval ago and force is clear. Pan -1 (left) to 1 (right), as for
    // SoundInstance::SetPan; pitch in semitones. An instance played without
    // auto-release belongs to the caller, who releases it.
    virtual SoundInstance* PlaySoundId(
        int id, float pan, float pitch, float volume, bool loop, bool autoRelease, bool force);
    // The same with a whole-number pan (-1, 0 or 1), passed on to the form
    // above.
    virtual SoundInstance* PlaySoundId(
        int id, int pan, float pitch, float volume, bool loop, bool autoRelease, bool force);
    virtual SoundInstance* PlaySoundIdSimple(int id, bool loop, bool autoRelease);
    virtual SoundInstance* GetSoundInstanceByPath(const std::string& path);
    virtual SoundInstance* GetSoundInstance(int id);
    // The sound id of a resource id or path, loaded on first use; -1 when it
    // does not load.
    int GetSoundIdByPath(const std::string& path);

    // Volumes, 0 to 1.
    virtual double GetMasterVolume();
    virtual double GetMusicVolume() { return mMusicVolume; }
    virtual double GetSfxVolume() { return mSfxVolume; }
    virtual bool IsMuted() { return mMuteCount > 0; }
    virtual bool IsSoundsMuted() { return mSoundsMuted; }
    virtual bool IsMusicMuted() { return mMusicMuted; }
    // Sets the sound-effect volume and the mixer's master gain.
    virtual void SetMasterVolume(float volume);
    // Stores the volume and applies it, or 0 while that kind is muted.
    virtual void SetMusicVolume(float volume);
    virtual void SetSfxVolume(float volume);
    virtual void MuteMusic();
    virtual void MuteSounds();
    virtual void UnmuteMusic();
    virtual void UnmuteSounds();
    // Counts mutes; automatic ones come from the window losing activity and
    // are not saved.
    virtual void Mute(bool automatic);
    virtual void Unmute(bool automatic);

    // 0 before the loading thread starts, loaded / total while it runs (at
    // most 1), 1 once the main thread has taken over its results.
    virtual float GetLoadingProgress();

    // Dialogs by id.

    // Replaces any dialog of the id with a new one, added to the tree.
    virtual Dialog* DoDialog(int id, bool modal, const std::u16string& header, const std::u16string& lines,
        const std::u16string& footer, int buttonMode);
    virtual Dialog* GetDialog(int id);
    virtual void AddDialog(Dialog* dialog);
    // Kills any dialog of the id first. A dialog without a size is sized
    // half the screen wide at a fifth of the screen's height, centred.
    virtual void AddDialogWithId(int id, Dialog* dialog);
    virtual void KillDialog(Dialog* dialog);
    virtual bool KillDialogById(int id);
    // Forgets the dialog of the id (its result becomes 0 when no button was
    // chosen), removing it from the tree and deleting it after the next
    // update as asked. False when no dialog has the id.
    virtual bool KillDialogEx(int id, bool removeFromTree, bool deleteDialog);
    virtual int GetDialogCount();
    // Called when a modal dialog was added.
    virtual void ModalDialogAdded() { }

    // Keys: HandleKeyDown first; HandleDebugKey only while mDebugKeys is set
    // and HandleKeyDown did not take the key.
    virtual bool HandleDebugKey(int /*key*/) { return false; }
    virtual bool HandleKeyDown(int /*key*/) { return false; }

    // Draws "FPS: n" at (x, y) and the largest texture size a line lower,
    // in the device's current font and colour.
    virtual void DrawFPS(IGraphicsDevice* device, int x, int y);
    // Drawn over the widget tree every frame.
    virtual void DrawOverlay(IGraphicsDevice* /*device*/) { }
    // Called at the start of Init.
    virtual void PreInit() { }

    // Dialog buttons 1000 and 1001 of dialog n reach the button listener as
    // ids n + 2000 and n + 3000.
    void DialogButtonPress(int dialogId, int buttonId) override;
    void DialogButtonClick(int dialogId, int buttonId) override;

    void AppActivated() override;
    void AppDeactivated() override;
    // The shutdown sequence. From a thread other than the one that ran
    // Init it only asks the main thread to quit.
    void Shutdown() override;
    void Draw(IGraphicsDevice* device) override;
    void KeyDown(int key) override;

    // The image of a path; with languageVariant, the image of path + "_" +
    // language code when there is one.
    ImageRef& GetImage(ImageRef& image, const std::string& path, bool fatal, bool languageVariant);
    ImageRef& GetImageCStr(ImageRef& image, const char* path, bool flag, bool fatal);
    // The image of a path (no language variant), loaded on first use; an
    // empty handle when it does not load, or before Init. Unlike GetImage
    // with fatal set, a missing image never ends the process.
    ImageRef GetImageIfPresent(const std::string& path);
    // The loaded font of a resource id (such as "FONT_CONSOLE"), owned by
    // the resource manager; null when there is none.
    Font* GetFont(const std::string& id);
    bool UnloadImage(const std::string& path, bool languageVariant);
    // Reads "properties\resources.xml"; on failure shows the error and
    // quits.
    void LoadResourceManifest();
    // Shows the resource manager's error and quits when asked. Any thread:
    // from another thread the message waits for the main thread's next
    // update, which shows it and quits.
    void ShowResourceError(bool quit);
    // Starts the loading thread once.
    void StartLoadingThread();
    // Waits until a started loading thread is done.
    void WaitForLoadingThread();
    void DoDeferredDeletes();
    // Cursor kind requested by the widgets: 1 over a hand-cursor widget, 2
    // while a slider is dragged, 0 otherwise. The window keeps the arrow
    // cursor.
    void SetCursor(int kind) { mCursor = kind; }

    // The system manager the application runs on.
    SystemManager& GetSystem() { return mSystem; }

    bool IsRunning() const { return mRunning; }
    bool IsShuttingDown() const { return mShuttingDown; }
    bool IsInitialized() const { return mInitialized; }

    // The root of the widget tree; owned.
    WidgetManager* mWidgetManager = nullptr;
    // The application's resource manager, reached directly by fonts,
    // widgets and animations; owned; null until Init.
    ResourceManager* mResourceManager = nullptr;
    // Tab and the arrow keys move the focus among widgets while set.
    bool mKeyboardNavigation = true;
    // Lets HandleDebugKey see keys.
    bool mDebugKeys = false;

protected:
    // Written by the loading thread (counted up per item loaded), read by
    // the main thread.
    std::atomic<int> mResourcesLoaded { 0 };
    // The number of items the loading thread will load.
    std::atomic<int> mNumLoadingThreadTasks { 0 };
    // A quit the next update on the main thread carries out; any thread.
    std::atomic<bool> mQuitRequested { false };
    // Start starts the loading thread only while set.
    bool mLoadInBackground = true;

    std::string mProductName = "Product";
    std::string mWorkingDir;
    double mMusicVolume = 0.85;
    double mSfxVolume = 0.85;
    bool mCmdLineParsed = false;
    uint32_t mMinReplayInterval = 250;
    bool mMuteOnDeactivate = true;
    SystemManager& mSystem;

private:
    void RunShutdownSequence();
    void HandOverLoadingResults();
    void ShowPendingError();
    bool OnMainThread();
    void ApplyVolumes();

    uint32_t mMainThreadId = 0; // 0 until Init runs
    bool mInitialized = false;
    bool mRunning = false;
    bool mShuttingDown = false;
    bool mShutdownStarted = false;
    bool mSettingsLoaded = false;
    int mMuteCount = 0;
    int mAutoMuteCount = 0;
    bool mMusicMuted = false;
    bool mSoundsMuted = false;
    int mCursor = 0;

    std::map<int, Dialog*> mDialogs;
    std::list<Dialog*> mDialogList;
    std::list<Widget*> mDeferredDeletes;
    std::map<int, uint32_t> mLastPlayed;

    std::unique_ptr<Platform::Thread> mLoadingThread;
    std::atomic<bool> mLoaderStarted { false };
    std::atomic<bool> mLoaderDone { false };
    bool mLoadingComplete = false;
    // An error the loading thread met, shown by the main thread.
    std::mutex mPendingErrorLock;
    std::string mPendingError;
};

// The application from its construction to its destruction.
extern AppBase* gAppBase;

} // namespace AppLib
