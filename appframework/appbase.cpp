/*
 * Runs the application's life on top of a SystemManager, which it joins as a listener. Start calls
 * Init, which reads settings and the command line, creates the main window and the
 * ResourceManager, and then may start a background loading thread. Each Update shows an error the
 * loading thread queued, carries out a quit it asked for, and hands over its results once it is
 * done. It then updates widgets and runs deferred widget deletions. Dialogs are kept by id in a
 * map and in a list and added to the widget tree, and volumes and mutes are kept here and saved as
 * settings. Sound playing is throttled per sound id, and shutdown runs once, on the main thread.
 */
#include "appframework/appbase.h"

#include "appframework/crashhandler.h"
#include "appframework/font.h"
#include "appframework/graphicsdevice.h"
#include "appframework/language.h"
#include "appframework/mtrandom.h"
#include "appframework/musicinterface.h"
#include "appframework/platform/threads.h"
#include "appframework/resourcemanager.h"
#include "appframework/soundinstance.h"
#include "appframework/soundmanager.h"
#include "appframework/strformat.h"
#include "appframework/textutil.h"
#include "appframework/widgetmanager.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

// Set by the constructor; the destructor clears it only while it still points at this object.
AppBase* gAppBase = nullptr;

namespace {

// Where the resource manifest lives, inside the data.
constexpr const char* kResourceManifest = "properties\\resources.xml";
// Poll interval of the waits for the loading thread.
constexpr uint32_t kLoadingWaitMs = 20;
// Sound manager channels of the two volumes.
constexpr int kMusicChannel = 1;
constexpr int kSfxChannel = 2;
// Dialog button 1000 of dialog n reaches the button listener as n + 2000,
// button 1001 as n + 3000.
constexpr int kFirstDialogButtonOffset = 2000;
constexpr int kSecondDialogButtonOffset = 3000;

// A volume as the whole percent the settings keep.
int VolumePercent(double volume)
{
    // Rounds, then clamps: 0.756 gives 76, 1.3 gives 100 and -0.2 gives 0.
    return std::clamp(static_cast<int>(std::lround(volume * 100.0)), 0, 100);
}

// A stored percent as a volume; false for a missing or negative value,
// which leaves the current volume.
bool StoredVolume(int percent, double& volume)
{
    // The -1 that LoadSettings passes as the default for a missing key is refused here. Values
    // above 100 are capped: 150 gives 1.0, 40 gives 0.4.
    if (percent < 0)
        return false;
    volume = std::min(percent, 100) / 100.0;
    return true;
}

int DialogButtonListenerId(int dialogId, int buttonId)
{
    // Dialog 5's first button reaches the listener as 2005. Any other button gives -1, which both
    // button handlers skip.
    if (buttonId == Dialog::kFirstButtonId)
        return dialogId + kFirstDialogButtonOffset;
    if (buttonId == Dialog::kSecondButtonId)
        return dialogId + kSecondDialogButtonOffset;
    return -1;
}

} // namespace

AppBase::AppBase()
    : AppBase(*SYS())
{
}

// The resource manager is made later, in Init; until then GetFont, GetImageIfPresent and
// GetSoundIdByPath answer null, an empty reference or -1.
AppBase::AppBase(SystemManager& system)
    : mSystem(system)
{
    gAppBase = this;
    mWorkingDir = mSystem.GetCurrentDir();
    mWidgetManager = new WidgetManager(this, mSystem);
    mSystem.AddListener(this);
}

AppBase::~AppBase()
{
    // Shutdown runs here if the system never asked for it. Dialogs still registered are taken out
    // of the widget tree and deleted directly, not deferred.
    if (!mShutdownStarted)
        RunShutdownSequence();
    mSystem.RemoveListener(this);
    DoDeferredDeletes();
    mSystem.Quit();

    for (auto& [id, dialog] : mDialogs) {
        mWidgetManager->RemoveWidget(dialog);
        delete dialog;
    }
    mDialogs.clear();
    mDialogList.clear();

    // The loading thread works on the resource manager: it must be done
    // before the managers go.
    WaitForLoadingThread();
    mLoadingThread.reset();
    delete mWidgetManager;
    mWidgetManager = nullptr;
    delete mResourceManager;
    mResourceManager = nullptr;
    if (gAppBase == this)
        gAppBase = nullptr;
}

// ---------------------------------------------------------------------------
// Start-up

void AppBase::Start()
{
    // A loader already started during Init is not started a second time.
    Init();
    if (mLoadInBackground && !mLoaderStarted)
        StartLoadingThread();
    mRunning = true;
}

void AppBase::Init()
{
    // The main thread's id is recorded first, so OnMainThread holds from here on. Settings load
    // before the command line, and a -changedir parameter replaces the working directory before
    // the directory is changed below.
    mMainThreadId = mSystem.GetCurrentThreadId();
    PreInit();
    LoadSettings();
    if (!mCmdLineParsed)
        ParseCommandLine();
    // An override answering true does the change itself; the default false lets the system manager
    // change it.
    if (!HandleChangeDir(mWorkingDir))
        mSystem.ChangeDir(mWorkingDir);
    SeedRandom(mSystem.GetTickCount());
    BeforeCreateWindow();
    mSystem.CreateMainWindow();

    SoundManager* sound = mSystem.GetSoundManager();
    // A sound manager not yet initialized is asked IsAvailable before it is handed to the resource
    // manager.
    if (sound && !sound->Initialized())
        sound->IsAvailable();
    mResourceManager = new ResourceManager(mSystem.GetGraphicsDevice(), sound);
    // Saved volumes and mutes take effect before the first sound.
    SetSfxVolume(static_cast<float>(mSfxVolume));
    SetMusicVolume(static_cast<float>(mMusicVolume));
    InitDone();
    mInitialized = true;
}

void AppBase::ParseCommandLine()
{
    // The program path is skipped: up to the closing quote when quoted, else up to the first
    // space, and the rest after that space is parsed. With "my app.exe" -crash the parameters are
    // -crash. A quote left open returns without marking the line parsed.
    const std::string line = mSystem.GetCommandLine();
    size_t pathEnd = 0;
    if (!line.empty() && line[0] == '"') {
        pathEnd = line.find('"', 1);
        if (pathEnd == std::string::npos)
            return;
    }
    const size_t blank = line.find(' ', pathEnd);
    if (blank != std::string::npos)
        ParseCmdLineString(line.substr(blank + 1));
    mCmdLineParsed = true;
}

void AppBase::ParseCmdLineString(const std::string& text)
{
    std::string name;
    std::string value;
    bool inValue = false;
    bool inQuotes = false;
    // A word without a name carries its value into the next word.
    const auto endWord = [&] {
        if (name.empty())
            return;
        HandleCmdLineParam(name, value);
        name.clear();
        value.clear();
        inValue = false;
    };
    // Spaces outside quotes and each closing quote end a word. An '=' switches to the value and is
    // never stored, so a=b=c gives name a and value bc, while -changedir="a b" passes the value a
    // b with its space.
    for (char c : text) {
        if (c == '"') {
            inQuotes = !inQuotes;
            if (!inQuotes)
                endWord();
        } else if (c == ' ' && !inQuotes) {
            endWord();
        } else if (c == '=') {
            inValue = true;
        } else {
            (inValue ? value : name).push_back(c);
        }
    }
    endWord();
}

void AppBase::HandleCmdLineParam(const std::string& name, const std::string& value)
{
    // Other names are ignored. -changedir sets the directory that Init moves to next.
    if (name == "-changedir")
        mWorkingDir = value;
    else if (name == "-crash")
        TriggerDeliberateCrash();
}

bool AppBase::HandleChangeDir(const std::string&)
{
    return false;
}

// ---------------------------------------------------------------------------
// The loading thread

void AppBase::StartLoadingThread()
{
    // Only one loading thread is ever started. mLoaderDone is set on the loading thread after
    // LoadingThreadProc returns, and Update reads it on the main thread to hand over the results.
    if (mLoaderStarted)
        return;
    mLoaderStarted = true;
    // The main thread keeps drawing smoothly while the loader works: this
    // platform cannot raise the main thread, so the loader lowers itself.
    mLoadingThread = std::make_unique<Platform::Thread>([this] {
        Platform::SetCurrentThreadPriority(Platform::ThreadPriority::BelowNormal);
        LoadingThreadProc();
        mLoaderDone = true;
    });
}

void AppBase::WaitForLoadingThread()
{
    // Polls every 20 ms and returns at once when no loader was started. Called on the loading
    // thread, it would wait for itself, which is why Shutdown only sets a quit request there.
    while (mLoaderStarted && !mLoaderDone)
        mSystem.Sleep(kLoadingWaitMs);
}

float AppBase::GetLoadingProgress()
{
    // Once the results are handed over this is 1; otherwise it is resources loaded over tasks,
    // capped at 1, so 30 of 120 gives 0.25. No tasks or no loader gives 0.
    if (mLoadingComplete)
        return 1.0f;
    const int total = mNumLoadingThreadTasks;
    if (!mLoaderStarted || total == 0)
        return 0.0f;
    return std::min(1.0f, static_cast<float>(mResourcesLoaded) / static_cast<float>(total));
}

void AppBase::HandOverLoadingResults()
{
    // mLoadingComplete is set first so Update hands over only once. The thread has already set
    // mLoaderDone, so Join waits only for its last steps, and LoadingThreadCompleted then runs on
    // the main thread.
    mLoadingComplete = true;
    mLoadingThread->Join();
    LoadingThreadCompleted();
}

bool AppBase::OnMainThread()
{
    // Before Init records the id it is 0, and then every thread counts as the main thread.
    return mMainThreadId == 0 || mSystem.GetCurrentThreadId() == mMainThreadId;
}

void AppBase::ShowResourceError(bool quit)
{
    // Off the main thread, only the first queued message is kept and a quit is only flagged. The
    // next Update on the main thread shows the message and then quits.
    const std::string text = mResourceManager ? mResourceManager->GetErrorText() : std::string();
    if (!OnMainThread()) {
        // Message boxes and quitting belong to the main thread.
        {
            std::lock_guard<std::mutex> lock(mPendingErrorLock);
            if (mPendingError.empty())
                mPendingError = text;
        }
        if (quit) {
            mSystem.SetStartFailed();
            mQuitRequested = true;
        }
        return;
    }
    mSystem.ShowMessage(text);
    if (quit) {
        mSystem.SetStartFailed();
        mSystem.Quit();
    }
}

void AppBase::ShowPendingError()
{
    std::string text;
    {
        std::lock_guard<std::mutex> lock(mPendingErrorLock);
        // Swapping under the lock empties the queue and lets the message box show without holding
        // the lock.
        text.swap(mPendingError);
    }
    if (!text.empty())
        mSystem.ShowMessage(text);
}

void AppBase::LoadResourceManifest()
{
    // A manifest that fails to parse shows the manager's error, marks the start failed and quits.
    if (mResourceManager->ParseResourcesFile(kResourceManifest))
        return;
    mSystem.ShowMessage(mResourceManager->GetErrorText());
    mSystem.SetStartFailed();
    mSystem.Quit();
}

// ---------------------------------------------------------------------------
// The loop's notifications

void AppBase::Update()
{
    // A queued error is shown before a queued quit is carried out. A minimized window skips the
    // widget update and the deferred deletions.
    ShowPendingError();
    if (mQuitRequested)
        mSystem.Quit();
    if (mLoaderDone && !mLoadingComplete)
        HandOverLoadingResults();
    if (mSystem.IsMinimized())
        return;
    mWidgetManager->UpdateFrame();
    DoDeferredDeletes();
}

void AppBase::Draw(IGraphicsDevice* device)
{
    mWidgetManager->DrawScreen(device);
    // The origin is reset so the overlay draws in screen coordinates, whatever the widgets left
    // set.
    device->mOriginX = 0;
    device->mOriginY = 0;
    DrawOverlay(device);
}

void AppBase::KeyDown(int key)
{
    // Debug keys get only the keys HandleKeyDown does not take, and only while mDebugKeys is set.
    if (!HandleKeyDown(key) && mDebugKeys)
        HandleDebugKey(key);
}

void AppBase::AppActivated()
{
    // Losing and regaining focus pair an automatic Mute with an automatic Unmute, which leaves a
    // mute the player set in place.
    if (mMuteOnDeactivate)
        Unmute(true);
    mWidgetManager->GotFocus();
}

void AppBase::AppDeactivated()
{
    if (mMuteOnDeactivate)
        Mute(true);
    mWidgetManager->LostFocus();
    mWidgetManager->ReleaseMouseCapture();
}

void AppBase::Shutdown()
{
    // A quit asked on the loading thread is carried out by the main thread.
    if (!OnMainThread()) {
        mQuitRequested = true;
        return;
    }
    RunShutdownSequence();
}

void AppBase::RunShutdownSequence()
{
    // The system manager may quit more than once (window closed, then the
    // application deleted); the sequence runs once.
    if (mShutdownStarted)
        return;
    // The flag is set first so a repeated quit returns above. The loader is waited for before and
    // after BeginShutdown, deferred deletes run before it, and mRunning drops between the two
    // hooks. Settings are saved last, only when LoadSettings ran.
    mShutdownStarted = true;
    WaitForLoadingThread();
    DoDeferredDeletes();
    mShuttingDown = true;
    BeginShutdown();
    mRunning = false;
    WaitForLoadingThread();
    EndShutdown();
    if (mSettingsLoaded)
        SaveSettings();
}

void AppBase::DrawFPS(IGraphicsDevice* device, int x, int y)
{
    device->DrawString(StringToWString(StrFormat("FPS: %d", mSystem.GetFPS())), x, y);
    Font* font = device->GetFont();
    // Without a font the line spacing is 0 and the second line draws over the first.
    const int lineY = y + (font ? font->GetLineSpacing() : 0);
    device->DrawString(StringToWString(StrFormat(
                           "TEXMAX: %d,%d", device->GetMaxTextureWidth(), device->GetMaxTextureHeight())),
        x, lineY);
}

// ---------------------------------------------------------------------------
// Widgets and dialogs

void AppBase::SafeDeleteWidget(Widget* widget)
{
    if (!widget)
        return;
    // A widget still in a tree would leave its parent holding a dangling
    // pointer.
    if (widget->mParent)
        widget->mParent->RemoveWidget(widget);
    delete widget;
}

void AppBase::DeferDeleteWidget(Widget* widget)
{
    // A widget queued twice would be deleted twice, so duplicates are ignored; null is ignored
    // too.
    if (!widget
        || std::find(mDeferredDeletes.begin(), mDeferredDeletes.end(), widget) != mDeferredDeletes.end())
        return;
    mDeferredDeletes.push_back(widget);
}

void AppBase::DoDeferredDeletes()
{
    // Each widget is popped before it is deleted, so widgets queued during a deletion are deleted
    // in the same call.
    while (!mDeferredDeletes.empty()) {
        Widget* widget = mDeferredDeletes.front();
        mDeferredDeletes.pop_front();
        SafeDeleteWidget(widget);
    }
}

Dialog* AppBase::NewDialog(int id, bool modal, const std::u16string& header, const std::u16string& lines,
    const std::u16string& footer, int buttonMode)
{
    return new Dialog(nullptr, nullptr, id, modal, header, lines, footer, buttonMode);
}

Dialog* AppBase::DoDialog(int id, bool modal, const std::u16string& header, const std::u16string& lines,
    const std::u16string& footer, int buttonMode)
{
    // A dialog already under this id is removed and its deletion deferred before the new one is
    // made.
    KillDialogById(id);
    Dialog* dialog = NewDialog(id, modal, header, lines, footer, buttonMode);
    AddDialogWithId(id, dialog);
    return dialog;
}

Dialog* AppBase::GetDialog(int id)
{
    const auto found = mDialogs.find(id);
    return found != mDialogs.end() ? found->second : nullptr;
}

void AppBase::AddDialog(Dialog* dialog)
{
    AddDialogWithId(dialog->mId, dialog);
}

void AppBase::AddDialogWithId(int id, Dialog* dialog)
{
    KillDialogById(id);
    // A dialog with no width is laid out half the screen wide, centred, a fifth of the way down,
    // at its preferred height. On 800 by 600 it gets x 200, y 120 and width 400.
    if (dialog->mWidth == 0) {
        const int width = mSystem.GetScreenWidth() / 2;
        const int height = dialog->GetPreferredHeight(width);
        dialog->Resize((mSystem.GetScreenWidth() - width) / 2, mSystem.GetScreenHeight() / 5, width, height);
    }
    // Both the id map and the list hold the dialog until KillDialogEx removes it from both.
    mDialogs[id] = dialog;
    mDialogList.push_back(dialog);
    mWidgetManager->AddWidget(dialog);
    if (dialog->IsModal())
        ModalDialogAdded();
}

void AppBase::KillDialog(Dialog* dialog)
{
    KillDialogById(dialog->mId);
}

bool AppBase::KillDialogById(int id)
{
    return KillDialogEx(id, true, true);
}

bool AppBase::KillDialogEx(int id, bool removeFromTree, bool deleteDialog)
{
    const auto found = mDialogs.find(id);
    if (found == mDialogs.end())
        return false;
    Dialog* dialog = found->second;
    // A dialog with no result gets 0. Deletion is deferred to the next DoDeferredDeletes, so a
    // kill during the widget update is deleted only after UpdateFrame returns.
    if (dialog->mResult == Dialog::kNoResult)
        dialog->mResult = 0;
    mDialogList.remove(dialog);
    mDialogs.erase(found);
    // Deleting a dialog always removes it from the tree first, whatever removeFromTree says.
    if (removeFromTree || deleteDialog)
        mWidgetManager->RemoveWidget(dialog);
    if (deleteDialog)
        DeferDeleteWidget(dialog);
    return true;
}

int AppBase::GetDialogCount()
{
    return static_cast<int>(mDialogs.size());
}

void AppBase::DialogButtonPress(int dialogId, int buttonId)
{
    const int id = DialogButtonListenerId(dialogId, buttonId);
    if (id >= 0)
        ButtonPress(id);
}

void AppBase::DialogButtonClick(int dialogId, int buttonId)
{
    const int id = DialogButtonListenerId(dialogId, buttonId);
    if (id >= 0)
        ButtonClick(id);
}

// ---------------------------------------------------------------------------
// Images and fonts

ImageRef& AppBase::GetImage(ImageRef& image, const std::string& path, bool fatal, bool languageVariant)
{
    // The language variant is tried first, never fatally. For images/title and language code de it
    // looks for images/title_de, then falls back to the plain path with the caller's fatal flag.
    if (languageVariant) {
        ImageRef variant = mResourceManager->GetImage(path + "_" + GetLanguageCode(), true, false);
        if (variant.Get()) {
            image = variant;
            return image;
        }
    }
    image = mResourceManager->GetImage(path, true, fatal);
    return image;
}

ImageRef& AppBase::GetImageCStr(ImageRef& image, const char* path, bool flag, bool fatal)
{
    image = mResourceManager->GetImage(path, flag, fatal);
    return image;
}

ImageRef AppBase::GetImageIfPresent(const std::string& path)
{
    // Before Init there is no resource manager, and this answers an empty reference; a missing
    // image is never fatal here.
    if (!mResourceManager)
        return ImageRef();
    return mResourceManager->GetImage(path, true, false);
}

Font* AppBase::GetFont(const std::string& id)
{
    return mResourceManager ? mResourceManager->FindFont(id) : nullptr;
}

bool AppBase::UnloadImage(const std::string& path, bool languageVariant)
{
    // A language variant that is present is removed instead of the plain image; otherwise the
    // plain path is tried.
    if (languageVariant && mResourceManager->RemoveImage(path + "_" + GetLanguageCode(), false))
        return true;
    return mResourceManager->RemoveImage(path, false);
}

// ---------------------------------------------------------------------------
// Settings and volumes

void AppBase::LoadSettings()
{
    // Set even without a registry key, so SaveSettings still runs at shutdown. Missing values come
    // back as -1 and keep the defaults, and a saved mute becomes one player mute, never an
    // automatic one.
    mSettingsLoaded = true;
    if (mSystem.GetRegistryKey().empty())
        return;
    StoredVolume(mSystem.GetSettingInt("MusicVolume", -1), mMusicVolume);
    StoredVolume(mSystem.GetSettingInt("SfxVolume", -1), mSfxVolume);
    const int muted = mSystem.GetSettingInt("Muted", -1);
    if (muted >= 0)
        mMuteCount = std::min(muted, 1);
    mSoundsMuted = mSystem.GetSettingBool("SoundsMuted", false);
    mMusicMuted = mSystem.GetSettingBool("MusicMuted", false);
}

void AppBase::SaveSettings()
{
    mSystem.SetSettingInt("MusicVolume", VolumePercent(mMusicVolume));
    mSystem.SetSettingInt("SfxVolume", VolumePercent(mSfxVolume));
    // Only the player's own mutes are saved: a count of 2 with 1 automatic saves 1, while a mute
    // from deactivation alone saves 0.
    mSystem.SetSettingInt("Muted", mMuteCount - mAutoMuteCount > 0 ? 1 : 0);
    mSystem.SetSettingBool("SoundsMuted", mSoundsMuted);
    mSystem.SetSettingBool("MusicMuted", mMusicMuted);
    mSystem.SetSettingInt("InProgress", 0);
}

double AppBase::GetMasterVolume()
{
    SoundManager* sound = mSystem.GetSoundManager();
    return sound ? sound->GetMasterVolume() : 0.0;
}

void AppBase::SetMasterVolume(float volume)
{
    mSfxVolume = volume;
    if (SoundManager* sound = mSystem.GetSoundManager())
        sound->SetMasterVolume(volume);
}

void AppBase::SetMusicVolume(float volume)
{
    mMusicVolume = volume;
    // A muted track is set to 0 but its volume is kept, so unmuting restores it. The music
    // interface is used when there is one, else the sound manager's music channel.
    const double applied = mMusicMuted ? 0.0 : mMusicVolume;
    if (MusicInterface* music = mSystem.GetMusicInterface())
        music->SetVolume(applied);
    else if (SoundManager* sound = mSystem.GetSoundManager())
        sound->SetVolume(static_cast<float>(applied), kMusicChannel);
}

void AppBase::SetSfxVolume(float volume)
{
    mSfxVolume = volume;
    // Muted sounds get 0 on the effects channel, and the stored volume stays for unmuting.
    if (SoundManager* sound = mSystem.GetSoundManager())
        sound->SetVolume(mSoundsMuted ? 0.0f : volume, kSfxChannel);
}

void AppBase::ApplyVolumes()
{
    SetMusicVolume(static_cast<float>(mMusicVolume));
    SetSfxVolume(static_cast<float>(mSfxVolume));
}

void AppBase::MuteMusic()
{
    mMusicMuted = true;
    SetMusicVolume(static_cast<float>(mMusicVolume));
}

void AppBase::UnmuteMusic()
{
    mMusicMuted = false;
    SetMusicVolume(static_cast<float>(mMusicVolume));
}

void AppBase::MuteSounds()
{
    mSoundsMuted = true;
    SetSfxVolume(static_cast<float>(mSfxVolume));
}

void AppBase::UnmuteSounds()
{
    mSoundsMuted = false;
    SetSfxVolume(static_cast<float>(mSfxVolume));
}

void AppBase::Mute(bool automatic)
{
    // Each call adds one mute. Automatic ones are also counted apart so Unmute can tell them from
    // the player's.
    ++mMuteCount;
    if (automatic)
        ++mAutoMuteCount;
    ApplyVolumes();
}

void AppBase::Unmute(bool automatic)
{
    // An automatic unmute only takes back an automatic mute: regaining
    // activity must not lift the player's own mute.
    const bool canUnmute = automatic ? mAutoMuteCount > 0 : mMuteCount - mAutoMuteCount > 0;
    // A player mute and then a deactivation give count 2, automatic 1; activation brings them to 1
    // and 0, and the player's mute stays. A manual Unmute with count 1 and automatic 1 changes
    // nothing.
    if (mMuteCount > 0 && canUnmute) {
        --mMuteCount;
        if (automatic)
            --mAutoMuteCount;
    }
    ApplyVolumes();
}

// ---------------------------------------------------------------------------
// Sound playing

SoundInstance* AppBase::PlaySound(
    const std::string& name, float volume, bool loop, bool autoRelease, bool force)
{
    // Plays centred, with pitch 0, and passes the rest through.
    return PlaySoundFile(name, 0.0f, 0.0f, volume, loop, autoRelease, force);
}

SoundInstance* AppBase::PlaySoundFile(
    const std::string& name, float pan, float pitch, float volume, bool loop, bool autoRelease, bool force)
{
    // Without a sound manager nothing is played and the path is not looked up.
    if (!mSystem.GetSoundManager())
        return nullptr;
    return PlaySoundId(GetSoundIdByPath(name), pan, pitch, volume, loop, autoRelease, force);
}

SoundInstance* AppBase::PlaySoundId(
    int id, int pan, float pitch, float volume, bool loop, bool autoRelease, bool force)
{
    // The integer pan is only converted; the float overload does the work.
    return PlaySoundId(id, static_cast<float>(pan), pitch, volume, loop, autoRelease, force);
}

SoundInstance* AppBase::PlaySoundId(
    int id, float pan, float pitch, float volume, bool loop, bool autoRelease, bool force)
{
    SoundManager* sound = mSystem.GetSoundManager();
    if (!sound)
        return nullptr;
    // With an interval of 100, a last play at tick 1000 and now 1050, 50 is below 100 and nothing
    // plays. force skips the check, and the time is recorded only when an instance was found and
    // started.
    const uint32_t now = mSystem.GetTickCount();
    if (!force) {
        // A sound never played before always plays, however early.
        const auto last = mLastPlayed.find(id);
        if (last != mLastPlayed.end() && now - last->second < mMinReplayInterval)
            return nullptr;
    }
    SoundInstance* instance = sound->GetSoundInstance(id);
    if (!instance)
        return nullptr;
    instance->SetPan(pan);
    instance->AdjustPitch(pitch);
    instance->SetVolume(volume);
    instance->Play(loop, autoRelease);
    mLastPlayed[id] = now;
    return instance;
}

SoundInstance* AppBase::PlaySoundIdSimple(int id, bool loop, bool autoRelease)
{
    // Centred, unpitched and at full volume, and still subject to the replay interval.
    return PlaySoundId(id, 0.0f, 0.0f, 1.0f, loop, autoRelease, false);
}

SoundInstance* AppBase::GetSoundInstance(int id)
{
    SoundManager* sound = mSystem.GetSoundManager();
    return sound ? sound->GetSoundInstance(id) : nullptr;
}

SoundInstance* AppBase::GetSoundInstanceByPath(const std::string& path)
{
    const int id = GetSoundIdByPath(path);
    // An id of -1 gives null without asking the sound manager.
    return id == -1 ? nullptr : GetSoundInstance(id);
}

int AppBase::GetSoundIdByPath(const std::string& path)
{
    // Answers -1 until Init creates the resource manager.
    return mResourceManager ? mResourceManager->LoadSoundByPath(path) : -1;
}

} // namespace AppLib
