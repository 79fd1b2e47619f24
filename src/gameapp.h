#pragma once

#include "appframework/appbase.h"

namespace AppLib {

// The game's application object: names the product, prepares the system
// manager's window and display settings and opens the data archive.
class GameApp : public AppBase {
public:
    GameApp();
    ~GameApp() override;

    void Init() override;
    void Update() override;
    void LoadSettings() override;
    void SaveSettings() override;
    void Shutdown() override;

    // The game's virtual resolution.
    static constexpr int kScreenHeight = 768;
    static constexpr int kWideScreenWidth = 1366;
    static constexpr int kNarrowScreenWidth = 1024;
};

// The application, from its construction to its destruction.
extern GameApp* gGameApp;

} // namespace AppLib
