#pragma once

#include "appframework/systemmanager.h"

#include <cstdint>
#include <string>

namespace AppLib {

class ResourceManager;

// The framework's application object. It registers itself with the system
// manager on construction and receives the loop's notifications; a program
// derives its own application from it and overrides the hooks.
class AppBase : public SystemManager::Listener {
public:
    AppBase();
    virtual ~AppBase();
    AppBase(const AppBase&) = delete;
    AppBase& operator=(const AppBase&) = delete;

    // Initialises the application; afterwards it is running.
    void Start();

    virtual void Init();
    virtual void LoadSettings();
    virtual void SaveSettings();

    void Update() override {}
    // Runs the shutdown sequence once; later calls do nothing.
    void Shutdown() override;

    bool IsRunning() const { return mRunning; }
    bool IsShuttingDown() const { return mShuttingDown; }

    // The application's resource manager, reached directly by fonts,
    // widgets and animations; null until the application makes it.
    ResourceManager* mResourceManager = nullptr;

protected:
    std::string mProductName = "Product";
    std::string mWorkingDir;
    uint32_t mMainThreadId = 0;
    uint32_t mStartTime = 0;
    bool mInitialized = false;
    bool mRunning = false;
    bool mShuttingDown = false;
};

// The application from its construction to its destruction.
extern AppBase* gAppBase;

} // namespace AppLib
