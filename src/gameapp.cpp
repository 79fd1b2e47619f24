#include "src/gameapp.h"

#include "appframework/pakinterface.h"
#include "appframework/tuning.h"

#include <cstdlib>

namespace AppLib {

GameApp* gGameApp = nullptr;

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
    LoadSettings();

    // Keep the window's shape that of the virtual screen.
    int x = 0, y = 0, windowWidth = 0, windowHeight = 0;
    SYS()->GetWindowRect(x, y, windowWidth, windowHeight);
    const float aspect = static_cast<float>(SYS()->GetScreenWidth()) / static_cast<float>(SYS()->GetScreenHeight());
    SYS()->SetWindowRect(x, y, windowWidth, static_cast<int>(windowWidth / aspect));
}

GameApp::~GameApp()
{
    SaveSettings();
    if (gGameApp == this)
        gGameApp = nullptr;
}

void GameApp::Init()
{
    AppBase::Init();
}

void GameApp::Update()
{
    AppBase::Update();
}

void GameApp::LoadSettings()
{
    AppBase::LoadSettings();
}

void GameApp::SaveSettings()
{
    AppBase::SaveSettings();
}

void GameApp::Shutdown()
{
    AppBase::Shutdown();
}

} // namespace AppLib
