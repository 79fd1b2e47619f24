#include "appframework/drivers/windows/winmain.h"

#include "appframework/achievementmanager.h"
#include "appframework/appbase.h"
#include "appframework/crashhandler.h"
#include "appframework/platform/dialogs.h"
#include "appframework/platform/files.h"
#include "appframework/platform/instancelock.h"
#include "appframework/platform/process.h"
#include "appframework/platform/window.h"
#include "appframework/systemmanager.h"

#include <cstdio>
#include <exception>

namespace {

// Product settings of the store platform: the game's application id, its
// store-side table (read through the file layer, the data archive first,
// beside the game's other "properties/" files; format in
// platform/storeconfig.h) and the name of the
// player's data folder, the game's registry key, under which the store keeps
// its state.
constexpr const char* kStoreAppId = "1193046";
constexpr const char* kStoreConfigFile = "properties/store.txt";
constexpr const char* kStoreDataKey = "Krelstorm";
// Held by the running copy, in the same data folder.
constexpr const char* kInstanceLockFile = "instance.lock";
// The exit status of a start that could not go on.
constexpr int kStartFailedStatus = -1;
constexpr const char* kAlreadyRunningMessage = "Another copy of the game is already running.";

// The application from the end of its start to its deletion, for the
// display-loss handler.
AppLib::AppBase* gRunningApp = nullptr;

// The display went away under the running game: the window and everything
// drawn are gone, but the settings can still be written. Before the
// application has started they may not have been read yet, and writing
// them would replace the player's with the defaults.
void SaveSettingsOnDisplayLoss()
{
    std::fprintf(stderr, "The connection to the display was lost; the game ends.\n");
    if (!gRunningApp)
        return;
    gRunningApp->SaveSettings();
    SYS()->SaveSettings();
}

} // namespace

int RunApplication(AppLib::AppBase* (*createApp)())
{
    AppLib::InstallCrashHandler();
    Platform::InstallQuitSignals();
    // One copy at a time: a second copy leaves before it reads or writes
    // any settings or saves the running copy owns. The player is told in
    // the box that shows every failed start; the drivers are not started
    // for it.
    Platform::InstanceLock instanceLock;
    const std::string lockPath = Platform::UserDataFolder(kStoreDataKey) + kInstanceLockFile;
    if (instanceLock.Acquire(lockPath) == Platform::InstanceLock::Result::HeldElsewhere) {
        Platform::ShowMessageBox(std::string(), kAlreadyRunningMessage);
        return kStartFailedStatus;
    }
    Platform::SetDisplayLostHandler(SaveSettingsOnDisplayLoss);
    try {
        AppLib::AchievementManager* achievements = AppLib::AchievementManager::Get();
        achievements->Init(kStoreAppId);
        if (!achievements->Register())
            return -1;
        AppLib::AppBase* app = createApp();
        // The store's table is content: it is read once the application has
        // opened the data archive. Without it the store stays stopped and
        // the game goes on.
        achievements->InitStore(kStoreConfigFile, Platform::UserDataFolder(kStoreDataKey));
        app->Start();
        gRunningApp = app;
        SYS()->Run();
        // Only a normal end deletes the application: after an exception its
        // state is unknown, and its destructor would save settings from it.
        gRunningApp = nullptr;
        delete app;
        return SYS()->HasStartFailed() ? kStartFailedStatus : 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Unhandled exception: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "Unhandled exception\n");
    }
    return -1;
}
