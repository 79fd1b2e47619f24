/*
 * Tests the application base class on fake system services: command-line parsing into named
 * switches, the loading thread and its progress, the once-only shutdown sequence, dialogs, images,
 * FPS drawing, stored volumes and mutes, and sound playback. A fixture builds a recording system
 * manager over fake clock, events, desktop, pads and device. Each test wraps it in a TestApp whose
 * overridden hooks record what reached them. Gates pause the loading thread at known points so
 * progress and hand-over can be checked from the main thread. Settings tests share one registry
 * key, so values written by one case stay visible to later cases.
 */
#include "appframework/appbase.h"

#include "appframework/dialog.h"
#include "appframework/drivers/windows/dsoundinstance.h"
#include "appframework/drivers/windows/dsoundmanager.h"
#include "appframework/drivers/windows/winsystem.h"
#include "appframework/image.h"
#include "appframework/language.h"
#include "appframework/resourcemanager.h"
#include "appframework/soundinstance.h"
#include "appframework/textutil.h"
#include "appframework/widgetmanager.h"
#include "support/fake_system.h"
#include "support/file_layer.h"
#include "support/fixed_font.h"
#include "support/sound_fixtures.h"
#include "support/temp_dir.h"
#include "support/test_images.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace TEST_FILE_SCOPE {

// A system manager on fakes that notes the messages it shows (and on which
// thread), the quits, and answers a command line the test sets.
class RecordingSystem : public WinSystemManager {
public:
    using WinSystemManager::WinSystemManager;

    struct Shown {
        std::string text;
        uint32_t thread;
    };

    // Records the calling thread with each message, so tests can check that an error raised on the
    // loading thread is shown on the main thread.
    void ShowMessage(const std::string& text) override { shown.push_back({ text, GetCurrentThreadId() }); }
    std::string GetCommandLine() override { return commandLine; }
    void Quit() override
    {
        ++quits;
        // Forwards to the base so the quit still takes effect; IsQuitting and the application's
        // shutdown sequence depend on it.
        WinSystemManager::Quit();
    }

    std::vector<Shown> shown;
    // Default line with only a program path, so a plain ParseCommandLine yields no switches.
    std::string commandLine = "krelstorm";
    int quits = 0;
};

// A one-shot door between two threads.
class Gate {
public:
    void Open()
    {
        // Setting the flag under the lock before notifying means a waiter cannot check the flag
        // and then miss the wake-up.
        std::lock_guard<std::mutex> lock(mMutex);
        mOpen = true;
        mChanged.notify_all();
    }
    void Wait()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        // The predicate makes an Open that came before Wait return at once and ignores spurious
        // wake-ups; the gate never closes again.
        mChanged.wait(lock, [this] { return mOpen; });
    }

private:
    std::mutex mMutex;
    std::condition_variable mChanged;
    bool mOpen = false;
};

// An application whose hooks note what reached them.
class TestApp : public AppLib::AppBase {
public:
    explicit TestApp(SystemManager& system)
        : AppBase(system)
    {
    }

    void HandleCmdLineParam(const std::string& name, const std::string& value) override
    {
        switches.emplace_back(name, value);
        // Forwards to the base so built-in switches such as -changedir still act; the test checks
        // both the recorded pair and the working folder.
        AppBase::HandleCmdLineParam(name, value);
    }
    void LoadingThreadProc() override
    {
        // Runs on the loading thread; tests set the body before StartLoadingThread.
        if (loadingBody)
            loadingBody();
    }
    void LoadingThreadCompleted() override
    {
        ++completions;
        // Notes the thread so a test can prove the hand-over runs inside Update on the main
        // thread, not on the loading thread.
        completionThread = mSystem.GetCurrentThreadId();
    }
    void ButtonPress(int id) override { pressed.push_back(id); }
    void ButtonClick(int id) override { clicked.push_back(id); }
    void BeginShutdown() override { ++shutdowns; }

    // Advances the loaded count that GetLoadingProgress divides by the task count.
    void CountLoaded() { ++mResourcesLoaded; }
    void SetLoadingTasks(int count) { mNumLoadingThreadTasks = count; }
    const std::string& WorkingDir() const { return mWorkingDir; }

    using Switches = std::vector<std::pair<std::string, std::string>>;
    Switches switches;
    std::function<void()> loadingBody;
    int completions = 0;
    uint32_t completionThread = 0;
    std::vector<int> pressed;
    std::vector<int> clicked;
    int shutdowns = 0;
};

class AppBaseTest : public ::testing::Test {
protected:
    AppBaseTest() { system.SetScreenSize(1366, 768); }

    DSoundManager& Sound() { return *static_cast<DSoundManager*>(system.GetSoundManager()); }

    ScopedFileLayer files;
    TempDir dir;
    FakeClock clock;
    FakeEvents events;
    FakeDesktop desktop;
    FakePads pads;
    // Members are built in declaration order, so the fakes passed by reference already exist when
    // the system is built, and they outlive it on destruction.
    RecordingSystem system { FakeServices(clock, events, desktop, pads, new FakeDevice) };
};

// ---------------------------------------------------------------------------
// Command line

TEST_F(AppBaseTest, WordsOfTheArgumentsBecomeNamedSwitches)
{
    const struct {
        const char* text;
        TestApp::Switches expected;
    } cases[] = {
        { "-changedir=\"/home/me/My Games\" -x", { { "-changedir", "/home/me/My Games" }, { "-x", "" } } },
        { "level=3b", { { "level", "3b" } } }, { "level=3 b", { { "level", "3" }, { "b", "" } } },
        { "-a=\"b c", { { "-a", "b c" } } }, // a missing closing quote runs to the end
        { "a==b", { { "a", "b" } } }, // "=" is never kept
        { "  ", {} }, { "\"quoted word\"", { { "quoted word", "" } } },
        { "=v name", {} }, // a value without a name swallows the words after it
    };
    // Each case gets a fresh app so switches from earlier cases do not pile up.
    for (const auto& c : cases) {
        TestApp app(system);
        app.ParseCmdLineString(c.text);
        EXPECT_EQ(app.switches, c.expected) << c.text;
    }
}

TEST_F(AppBaseTest, TheProgramPathIsSkippedBeforeTheArguments)
{
    const struct {
        const char* line;
        TestApp::Switches expected;
    } cases[] = {
        { "\"/opt/my games/krelstorm\" -changedir=\"/srv/a b\" -x",
            { { "-changedir", "/srv/a b" }, { "-x", "" } } },
        { "/opt/krelstorm level=2", { { "level", "2" } } }, { "/opt/krelstorm", {} },
        { "\"/opt/unclosed -x", {} }, // a path whose quote never closes: nothing is read
    };
    for (const auto& c : cases) {
        // Set before the app is built; ParseCommandLine asks the system for the line and drops its
        // first word, quoted or not, as the program path.
        system.commandLine = c.line;
        TestApp app(system);
        app.ParseCommandLine();
        EXPECT_EQ(app.switches, c.expected) << c.line;
    }
}

TEST_F(AppBaseTest, ChangeDirSwitchSetsTheWorkingFolder)
{
    TestApp app(system);
    // The path is quoted in case the temporary folder contains spaces; the unknown switch after it
    // must still reach the hook.
    app.ParseCmdLineString("-changedir=\"" + dir.Path().string() + "\" -unknown=1");
    EXPECT_EQ(app.WorkingDir(), dir.Path().string());
    EXPECT_EQ(app.switches.back(), std::make_pair(std::string("-unknown"), std::string("1")));
}

// ---------------------------------------------------------------------------
// The loading thread

TEST_F(AppBaseTest, ProgressRunsFromZeroThroughTheCountToOneAtTheHandOver)
{
    TestApp app(system);
    app.Init();
    // Zero before any task count is set or any item is loaded.
    EXPECT_EQ(app.GetLoadingProgress(), 0.0f);

    Gate halfway, goOn;
    app.SetLoadingTasks(4);
    // With 4 tasks, two counts give 2/4 = 0.5 at the first gate, and the third gives 3/4 = 0.75
    // once the thread ends.
    app.loadingBody = [&] {
        app.CountLoaded();
        app.CountLoaded();
        halfway.Open();
        goOn.Wait();
        app.CountLoaded();
    };
    app.StartLoadingThread();
    // Blocks until the loading thread has counted two items and is parked on goOn, so the reading
    // below is stable.
    halfway.Wait();
    EXPECT_FLOAT_EQ(app.GetLoadingProgress(), 0.5f);
    goOn.Open();
    app.WaitForLoadingThread();
    EXPECT_FLOAT_EQ(app.GetLoadingProgress(), 0.75f);
    EXPECT_EQ(app.completions, 0) << "the results are handed over by an update";

    // The first update after the thread ends calls LoadingThreadCompleted and sets progress to 1
    // even though only 3 of 4 were counted; a second update must not call it again.
    app.Update();
    EXPECT_EQ(app.completions, 1);
    EXPECT_EQ(app.completionThread, system.GetCurrentThreadId());
    EXPECT_EQ(app.GetLoadingProgress(), 1.0f) << "even though fewer items were counted";
    app.Update();
    EXPECT_EQ(app.completions, 1);
}

TEST_F(AppBaseTest, ProgressNeverPassesOne)
{
    TestApp app(system);
    Gate counted, goOn;
    app.SetLoadingTasks(2);
    app.loadingBody = [&] {
        // Five counts against two tasks would be 2.5; the test expects progress to stay at 1.
        for (int i = 0; i < 5; ++i)
            app.CountLoaded();
        counted.Open();
        goOn.Wait();
    };
    app.StartLoadingThread();
    counted.Wait();
    EXPECT_EQ(app.GetLoadingProgress(), 1.0f);
    goOn.Open();
    app.WaitForLoadingThread();
}

TEST_F(AppBaseTest, ALoadErrorOnTheLoadingThreadIsShownAndQuitsOnTheMainThread)
{
    TestApp app(system);
    app.Init();
    app.loadingBody = [&] {
        // Parsing a missing file leaves an error for ShowResourceError to report.
        app.mResourceManager->ParseResourcesFile(dir.File("missing.xml"));
        app.ShowResourceError(true);
        app.Shutdown(); // as a quit reaching the application from this thread would
    };
    app.StartLoadingThread();
    app.WaitForLoadingThread();
    // Nothing is shown, quit or shut down until the main thread runs an update.
    EXPECT_TRUE(system.shown.empty());
    EXPECT_EQ(system.quits, 0);
    EXPECT_EQ(app.shutdowns, 0) << "the shutdown sequence must not run on the loading thread";

    // The update shows the one message on this thread, quits once and runs the shutdown sequence
    // once.
    app.Update();
    ASSERT_EQ(system.shown.size(), 1u);
    EXPECT_FALSE(system.shown[0].text.empty());
    EXPECT_EQ(system.shown[0].thread, system.GetCurrentThreadId());
    EXPECT_EQ(system.quits, 1);
    EXPECT_TRUE(system.IsQuitting());
    EXPECT_EQ(app.shutdowns, 1);
}

TEST_F(AppBaseTest, TheShutdownSequenceRunsOnceAndSavesTheSettings)
{
    // A settings key is needed for anything to be saved or read.
    system.SetRegistryKey("AppBaseTest");
    {
        TestApp app(system);
        app.Init();
        app.SetMusicVolume(0.4f);
        system.Quit();
        // The second quit must not run the sequence again; saving 0.4 stores 40.
        system.Quit();
        EXPECT_EQ(app.shutdowns, 1);
        EXPECT_FALSE(app.IsRunning());
        EXPECT_EQ(system.GetSettingInt("MusicVolume", -1), 40);
    }
    {
        TestApp neverQuit(system);
        // LoadSettings without Init; the app never quits, yet its destructor saves 0.2 as 20.
        neverQuit.LoadSettings();
        neverQuit.SetSfxVolume(0.2f);
    } // the destructor runs the sequence
    EXPECT_EQ(system.GetSettingInt("SfxVolume", -1), 20);
}

// ---------------------------------------------------------------------------
// Dialogs

// A dialog that notes its deletion.
class TrackedDialog : public AppLib::Dialog {
public:
    TrackedDialog(int id, bool& deleted)
        : Dialog(nullptr, nullptr, id, false, u"Header", u"", u"Footer", Dialog::kOkCancel)
        , mDeleted(deleted)
    {
    }
    ~TrackedDialog() override { mDeleted = true; }

private:
    bool& mDeleted;
};

bool InTree(AppLib::WidgetManager* manager, AppLib::Widget* widget)
{
    // Linear search of the manager's widget list; true only if the exact pointer is present.
    const auto& widgets = manager->mWidgets;
    return std::find(widgets.begin(), widgets.end(), widget) != widgets.end();
}

TEST_F(AppBaseTest, ADialogAddedWithAnIdInUseReplacesTheOldOneWhichGoesAtTheNextUpdate)
{
    // The flags outlive the app, which deletes the dialog it still holds.
    bool firstDeleted = false;
    bool secondDeleted = false;
    TestApp app(system);
    auto* first = new TrackedDialog(7, firstDeleted);
    app.AddDialogWithId(7, first);
    EXPECT_TRUE(InTree(app.mWidgetManager, first));
    // Sized half the screen wide, centred, a fifth of the way down.
    EXPECT_EQ(first->mX, 341);
    EXPECT_EQ(first->mY, 153);
    EXPECT_EQ(first->mWidth, 683);
    EXPECT_EQ(first->mHeight, first->GetPreferredHeight(683));

    auto* second = new TrackedDialog(7, secondDeleted);
    // Same id 7: the first dialog leaves the tree and the id map at once, but is only queued for
    // deletion.
    app.AddDialogWithId(7, second);
    EXPECT_EQ(app.GetDialog(7), second);
    EXPECT_EQ(app.GetDialogCount(), 1);
    EXPECT_FALSE(InTree(app.mWidgetManager, first));
    // Replacement does not set a result on the dialog it pushes out.
    EXPECT_EQ(first->mResult, 0) << "no button was chosen";
    EXPECT_FALSE(firstDeleted) << "deletion waits for the next update";

    // The deferred delete of the first dialog happens here; the second stays held by the app,
    // which deletes it on destruction.
    app.Update();
    EXPECT_TRUE(firstDeleted);
    EXPECT_FALSE(secondDeleted);
}

TEST_F(AppBaseTest, KillingADialogKeepsAChosenResultAndForgetsTheId)
{
    TestApp app(system);
    AppLib::Dialog* dialog = app.DoDialog(5, false, u"Quit?", u"", u"", AppLib::Dialog::kYesNo);
    dialog->ButtonClick(AppLib::Dialog::kSecondButtonId);
    // The second button on dialog 5 reaches the application as 3000 + 5.
    EXPECT_EQ(app.clicked, std::vector<int> { 3005 });
    // Forgets id 5 and keeps the chosen result; a second kill by that id then finds nothing.
    EXPECT_TRUE(app.KillDialogEx(5, false, false));
    EXPECT_EQ(dialog->mResult, AppLib::Dialog::kSecondButtonId);
    EXPECT_EQ(app.GetDialog(5), nullptr);
    EXPECT_FALSE(app.KillDialogById(5));
    // Neither removed nor deleted: the caller keeps it.
    EXPECT_TRUE(InTree(app.mWidgetManager, dialog));
    // The test owns the dialog after the kill, so it must take it out of the tree and delete it
    // itself.
    app.mWidgetManager->RemoveWidget(dialog);
    delete dialog;
}

TEST_F(AppBaseTest, DialogButtonsReachTheApplicationAsOffsetIds)
{
    const struct {
        int button;
        std::vector<int> expected;
    } cases[] = {
        { AppLib::Dialog::kFirstButtonId, { 2009 } },
        { AppLib::Dialog::kSecondButtonId, { 3009 } },
        { 5, {} },
    };
    for (const auto& c : cases) {
        // A fresh app per case keeps the recorded ids apart.
        TestApp app(system);
        app.DialogButtonPress(9, c.button);
        app.DialogButtonClick(9, c.button);
        EXPECT_EQ(app.pressed, c.expected) << c.button;
        EXPECT_EQ(app.clicked, c.expected) << c.button;
    }
}

TEST_F(AppBaseTest, DeferredDeletionIgnoresNullAndDeletesOnce)
{
    TestApp app(system);
    bool deleted = false;
    auto* dialog = new TrackedDialog(1, deleted);
    // Null is ignored, and queuing the same widget twice still deletes it once; a second delete
    // would touch freed memory.
    app.DeferDeleteWidget(nullptr);
    app.DeferDeleteWidget(dialog);
    app.DeferDeleteWidget(dialog);
    app.SafeDeleteWidget(nullptr);
    app.DoDeferredDeletes();
    EXPECT_TRUE(deleted);
}

// ---------------------------------------------------------------------------
// Images

TEST_F(AppBaseTest, TheLanguageVariantOfAnImageIsPreferredWhenThereIsOne)
{
    dir.Write("plain", TestImageFile(2, 2));
    dir.Write("local", TestImageFile(2, 2));
    // The language variant is written 3 wide so a test can tell it from the plain 2-wide images.
    dir.Write("local_" + GetLanguageCode(), TestImageFile(3, 3));
    TestApp app(system);
    app.Init();
    // The resource manager exists only after Init, so the loader is set afterwards.
    app.mResourceManager->SetImageFileLoader(TestImageLoader());

    const struct {
        const char* name;
        bool languageVariant;
        int expectedWidth;
    } cases[] = {
        { "local", true, 3 }, { "local", false, 2 }, { "plain", true, 2 }, // no variant: the image itself
    };
    for (const auto& c : cases) {
        ImageRef image;
        // The last argument asks for the language variant; with none on disk the image itself is
        // returned.
        app.GetImage(image, dir.File(c.name), false, c.languageVariant);
        ASSERT_NE(image.Get(), nullptr) << c.name;
        EXPECT_EQ(image.Get()->GetWidth(), c.expectedWidth) << c.name << c.languageVariant;
    }
}

TEST_F(AppBaseTest, AnImageFetchedIfPresentIsEmptyWhenMissingAndTheProgramGoesOn)
{
    dir.Write("present", TestImageFile(2, 2));
    TestApp app(system);
    // Before Init there is no resource manager, so even a file on disk yields an empty image.
    EXPECT_EQ(app.GetImageIfPresent(dir.File("present")).Get(), nullptr); // no resource manager yet
    app.Init();
    app.mResourceManager->SetImageFileLoader(TestImageLoader());

    EXPECT_EQ(app.GetImageIfPresent(dir.File("missing")).Get(), nullptr);
    const ImageRef present = app.GetImageIfPresent(dir.File("present"));
    ASSERT_NE(present.Get(), nullptr);
    EXPECT_EQ(present.Get()->GetWidth(), 2);
    // A missing image neither shows a message nor quits.
    EXPECT_TRUE(system.shown.empty());
    EXPECT_EQ(system.quits, 0);
}

// ---------------------------------------------------------------------------
// Drawing

// Notes the texts drawn, in the device's font.
class TextDevice : public NullGraphicsDevice {
public:
    AppLib::Font* GetFont() override { return &font; }
    int DrawString(const std::u16string& text, int x, int y) override
    {
        // Records each text with its position so the test can compare exact lines.
        drawn.push_back(WStringToString(text) + " @" + std::to_string(x) + "," + std::to_string(y));
        return 0;
    }
    // The font's line height is 15, so the second FPS line lands at y 20 + 15 = 35.
    FixedFont font { 8, 15 };
    std::vector<std::string> drawn;
};

TEST_F(AppBaseTest, FpsLinesGoOneFontLineApart)
{
    TestApp app(system);
    TextDevice device;
    app.DrawFPS(&device, 10, 20);
    const std::string texmax = "TEXMAX: " + std::to_string(NullGraphicsDevice::kMaxTextureSize) + ","
        + std::to_string(NullGraphicsDevice::kMaxTextureSize);
    EXPECT_EQ(device.drawn,
        (std::vector<std::string> {
            "FPS: " + std::to_string(system.GetFPS()) + " @10,20", texmax + " @10,35" }));
}

// ---------------------------------------------------------------------------
// Settings and volumes

TEST_F(AppBaseTest, StoredVolumesAreReadClampedAndSavedBackUnchanged)
{
    const struct {
        const char* name;
        // The sentinel skips writing; "fresh" runs first, before any key is written under the
        // shared registry key.
        int stored; // -100: no key
        double expectedVolume;
        int savedBack;
    } cases[] = {
        { "fresh", -100, 0.85, 85 },
        { "half", 50, 0.5, 50 },
        { "negative", -5, 0.85, 85 },
        { "twenty-nine", 29, 0.29, 29 },
        { "above", 150, 1.0, 100 },
        { "zero", 0, 0.0, 0 },
    };
    system.SetRegistryKey("AppBaseTest");
    for (const auto& c : cases) {
        if (c.stored != -100) {
            system.SetSettingInt("MusicVolume", c.stored);
            system.SetSettingInt("SfxVolume", c.stored);
        }
        TestApp app(system);
        app.Init(); // reads the settings and applies (narrows) the volumes
        EXPECT_NEAR(app.GetMusicVolume(), c.expectedVolume, 1e-6) << c.name;
        EXPECT_NEAR(app.GetSfxVolume(), c.expectedVolume, 1e-6) << c.name;
        app.SaveSettings();
        EXPECT_EQ(system.GetSettingInt("MusicVolume", -1), c.savedBack) << c.name;
        EXPECT_EQ(system.GetSettingInt("SfxVolume", -1), c.savedBack) << c.name;
        // Saving also writes InProgress as 0.
        EXPECT_EQ(system.GetSettingInt("InProgress", -1), 0) << c.name;
    }
}

TEST_F(AppBaseTest, WithoutASettingsKeyNothingIsRead)
{
    // Written while no settings key is set; LoadSettings then reads nothing and the default 0.85
    // stays.
    system.SetSettingInt("MusicVolume", 10);
    TestApp app(system);
    app.LoadSettings();
    EXPECT_DOUBLE_EQ(app.GetMusicVolume(), 0.85);
}

TEST_F(AppBaseTest, MutesAreCountedAndOnlyThePlayersOwnAreSaved)
{
    const struct {
        const char* name;
        int storedMuted; // -1: no key
        std::function<void(TestApp&)> act;
        bool muted;
        int saved;
    } cases[] = {
        { "fresh", -1, [](TestApp&) {}, false, 0 },
        { "stored count", 3, [](TestApp&) {}, true, 1 },
        { "window lost activity", -1, [](TestApp& app) { app.AppDeactivated(); }, true, 0 },
        { "player's mute", -1, [](TestApp& app) { app.Mute(false); }, true, 1 },
        { "unmute at zero", -1, [](TestApp& app) { app.Unmute(false); }, false, 0 },
        { "activity back", -1,
            [](TestApp& app) {
                app.AppDeactivated();
                app.AppActivated();
            },
            false, 0 },
        { "activity keeps the player's mute", 1, [](TestApp& app) { app.AppActivated(); }, true, 1 },
        { "player unmutes", 1, [](TestApp& app) { app.Unmute(false); }, false, 0 },
    };
    system.SetRegistryKey("AppBaseTest");
    for (const auto& c : cases) {
        // Written before the app is built so LoadSettings sees it; a stored 3 reads as muted and
        // saves back as 1.
        system.SetSettingInt("Muted", c.storedMuted);
        TestApp app(system);
        app.LoadSettings();
        c.act(app);
        EXPECT_EQ(app.IsMuted(), c.muted) << c.name;
        app.SaveSettings();
        EXPECT_EQ(system.GetSettingInt("Muted", -1), c.saved) << c.name;
    }
}

TEST_F(AppBaseTest, MutedKindsPlayAtZeroAndKeepTheirVolume)
{
    TestApp app(system);
    // Muting before setting the volume: the mixer stays at 0 while the app keeps 0.7, which
    // unmuting then applies.
    app.MuteMusic();
    app.SetMusicVolume(0.7f);
    EXPECT_EQ(Sound().GetMusicVolume(), 0.0f);
    EXPECT_NEAR(app.GetMusicVolume(), 0.7, 1e-6);
    app.UnmuteMusic();
    EXPECT_FLOAT_EQ(Sound().GetMusicVolume(), 0.7f);

    app.SetSfxVolume(0.6f);
    app.MuteSounds();
    EXPECT_EQ(Sound().GetEffectsVolume(), 0.0f);
    app.UnmuteSounds();
    EXPECT_FLOAT_EQ(Sound().GetEffectsVolume(), 0.6f);
}

TEST_F(AppBaseTest, TheMasterVolumeIsTheSoundEffectVolume)
{
    system.SetRegistryKey("AppBaseTest");
    TestApp app(system);
    app.SetMasterVolume(0.3f);
    // The float is widened to double, so the comparison is exact.
    EXPECT_EQ(app.GetSfxVolume(), static_cast<double>(0.3f));
    // Read back through the mixer, so only near 0.3.
    EXPECT_NEAR(app.GetMasterVolume(), 0.3, 1e-4); // in the mixer's 16-bit steps
    app.SaveSettings();
    EXPECT_EQ(system.GetSettingInt("SfxVolume", -1), 30);
}

// ---------------------------------------------------------------------------
// Sound playing

TEST_F(AppBaseTest, TheSameSoundIsNotReplayedWithinTheInterval)
{
    dir.Write("beep.wav", SimpleWav(1, 44100, { 100, 200, 300, 400 }));
    TestApp app(system);
    app.Init();
    // The path has no extension; the .wav file on disk is found.
    ASSERT_TRUE(Sound().LoadSound(3, dir.File("beep")));

    const struct {
        uint32_t at;
        bool force;
        bool plays;
    } steps[] = {
        { 10, false, true }, // the first play right after start
        { 259, false, false }, // 249 ms later
        { 259, true, true }, // forced
        { 508, false, false }, { 509, false, true }, // 250 ms after the last accepted play
    };
    for (const auto& step : steps) {
        // The fake clock sets the time each play sees.
        clock.now = step.at;
        AppLib::SoundInstance* instance = app.PlaySoundId(3, 0, 0.0f, 1.0f, false, false, step.force);
        EXPECT_EQ(instance != nullptr, step.plays) << step.at << (step.force ? " forced" : "");
        // Accepted plays hand back an instance that the caller releases.
        if (instance)
            instance->Release();
    }
}

TEST_F(AppBaseTest, PansBetweenTheEdgesReachTheSoundUnrounded)
{
    dir.Write("beep.wav", SimpleWav(1, 44100, { 100, 200, 300, 400 }));
    TestApp app(system);
    app.Init();
    ASSERT_TRUE(Sound().LoadSound(3, dir.File("beep")));

    // Each play is forced past the replay interval. The whole-number form
    // keeps its meaning: -1, 0 and 1.
    const struct {
        const char* form;
        std::function<AppLib::SoundInstance*()> play;
        int hundredths;
    } plays[] = {
        { "id, float pan", [&] { return app.PlaySoundId(3, 0.5f, 0.0f, 1.0f, false, false, true); }, 5000 },
        { "id, int pan", [&] { return app.PlaySoundId(3, -1, 0.0f, 1.0f, false, false, true); }, -10000 },
        { "file", [&] { return app.PlaySoundFile(dir.File("beep"), -0.25f, 0.0f, 1.0f, false, false, true); },
            -2500 },
    };
    for (const auto& play : plays) {
        // Cast to the DirectSound instance to reach its buffer, whose pan the mixer reports as the
        // pan times 10000.
        auto* instance = static_cast<DSoundInstance*>(play.play());
        ASSERT_NE(instance, nullptr) << play.form;
        EXPECT_EQ(Sound().GetMixer().GetPan(instance->GetBuffer()), play.hundredths) << play.form;
        instance->Release();
    }
}

TEST_F(AppBaseTest, SoundsPlayByPathAtTheVolumeGiven)
{
    dir.Write("chime.wav", SimpleWav(1, 44100, { 1, 2, 3, 4 }));
    TestApp app(system);
    app.Init();
    // Plays by path at volume 0.25; a missing file yields no instance and none is registered under
    // its path.
    AppLib::SoundInstance* instance = app.PlaySound(dir.File("chime"), 0.25f, false, false, false);
    ASSERT_NE(instance, nullptr);
    EXPECT_FLOAT_EQ(instance->GetVolume(), 0.25f);
    instance->Release();
    EXPECT_EQ(app.PlaySound(dir.File("missing"), 1.0f, false, false, false), nullptr);
    EXPECT_EQ(app.GetSoundInstanceByPath(dir.File("missing")), nullptr);
}

} // namespace
