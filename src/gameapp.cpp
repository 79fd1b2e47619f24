#include "src/gameapp.h"

#include "appframework/alloctracker.h"
#include "appframework/font.h"
#include "appframework/pakinterface.h"
#include "appframework/resourcemanager.h"
#include "appframework/tuning.h"

#include <cstdlib>

namespace AppLib {

GameApp* gGameApp = nullptr;

namespace {

// Resource groups: "Init" is loaded before the first frame, "Game" on the
// loading thread while the first screen shows its progress.
constexpr const char* kInitGroup = "Init";
constexpr const char* kGameGroup = "Game";
constexpr int kConsoleListenerPriority = 0;

} // namespace

GameApp::GameApp()
{
    gGameApp = this;
    mProductName = "Krelstorm";
    SYS()->SetBuildString(std::string("build ") + __DATE__ + " " + __TIME__);
    const std::string title = "Krelstorm - " + SYS()->GetBuildString();
    SYS()->SetWindowTitleW(std::u16string(title.begin(), title.end()));
    SYS()->SetRegistryKey("Krelstorm");

    if (GetTuningInt(0, TUNING_KEY, 1) != 0) {
        if (!SYS()->AddPakFile("data.qzd")) {
            SYS()->ShowMessage("Error loading main data file");
            std::exit(1); // a failed start must not look like success to a launcher
        }
        // From now on content comes from the archive alone.
        Pak::GetPakInterface()->SetDefaultSource(Pak::SOURCE_ARCHIVE_ONLY);
    }

    SYS()->SetUseCloud(true);
    const bool wideScreen = GetTuningInt(0, TUNING_KEY, 1) != 0;
    const int width = wideScreen ? kWideScreenWidth : kNarrowScreenWidth;
    SYS()->SetScreenSize(width, kScreenHeight);
    SYS()->SetWindowRect(-1, -1, width, kScreenHeight);
    SYS()->SetFullscreen(true);
    SYS()->LoadSettings();

    // Keep the window's shape that of the virtual screen.
    int x = 0, y = 0, windowWidth = 0, windowHeight = 0;
    SYS()->GetWindowRect(x, y, windowWidth, windowHeight);
    const float aspect
        = static_cast<float>(SYS()->GetScreenWidth()) / static_cast<float>(SYS()->GetScreenHeight());
    SYS()->SetWindowRect(x, y, windowWidth, static_cast<int>(windowWidth / aspect));
}

GameApp::~GameApp()
{
    SYS()->SaveSettings();
    if (mConsole)
        mConsole->RemoveListener(this);
    mConsole.reset();
    if (gGameApp == this)
        gGameApp = nullptr;
}

void GameApp::Init()
{
    // The loading thread starts below, once its work is known.
    mLoadInBackground = false;
    AppBase::Init();
    LoadResourceManifest();
    if (mResourceManager->HadError())
        return;
    if (!mResourceManager->LoadResources(kInitGroup)) {
        mQuitRequested = true;
        ShowResourceError(true);
        return;
    }
    mConsole = std::make_unique<Console>();
    mConsole->LoadHistory();
    mConsole->AddListener(this, kConsoleListenerPriority);
    mNumLoadingThreadTasks = mResourceManager->GetNumResources(kGameGroup);
    StartLoadingThread();
}

void GameApp::LoadingThreadProc()
{
    mResourceManager->StartLoadResources(kGameGroup);
    while (mResourceManager->LoadNextResource())
        ++mResourcesLoaded;
    if (mResourceManager->HadError()) {
        ShowResourceError(true);
        mQuitRequested = true;
    }
}

void GameApp::LoadingThreadCompleted()
{
    if (mQuitRequested)
        return;
    // Images requested by path from now on may be freed when unused.
    mResourceManager->SetMarkNewCleanable(true);
}

void GameApp::SaveSettings()
{
    AppBase::SaveSettings();
    if (mConsole)
        mConsole->SaveHistory();
}

void GameApp::BeginShutdown()
{
    // The named images hold handles into the resource manager, which goes
    // with the application.
    ClearNamedImages();
}

bool GameApp::HandleCommand(const std::vector<std::string>& words)
{
    if (words.empty() || words[0] != "dumpleaks")
        return false;
    DumpMemoryLeaks();
    return true;
}

void GameApp::PrintHelp()
{
    Console::Printf(mConsole.get(), "dumpleaks - dumps unfreed leaked mem info");
}

} // namespace AppLib
