#pragma once

#include "appframework/appbase.h"
#include "appframework/console.h"

#include <memory>

namespace AppLib {

// The game's application object: names the product, prepares the system
// manager's window and display settings, opens the data archive, reads the
// resource manifest, loads the "Init" group on the main thread and the
// "Game" group on the loading thread, and keeps the developer console.
class GameApp : public AppBase, public Console::Listener {
public:
    GameApp();
    ~GameApp() override;

    void Init() override;
    void LoadingThreadProc() override;
    void LoadingThreadCompleted() override;
    // The base's settings, then the console's history.
    void SaveSettings() override;
    void BeginShutdown() override;

    // "dumpleaks": writes the tracked allocations still held.
    bool HandleCommand(const std::vector<std::string>& words) override;
    void PrintHelp() override;

    // The game's virtual resolution.
    static constexpr int kScreenHeight = 768;
    static constexpr int kWideScreenWidth = 1366;
    static constexpr int kNarrowScreenWidth = 1024;

private:
    std::unique_ptr<Console> mConsole;
};

// The application, from its construction to its destruction.
extern GameApp* gGameApp;

} // namespace AppLib
