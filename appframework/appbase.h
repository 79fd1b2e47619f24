#pragma once

#include "appframework/systemmanager.h"

#include <cstdint>
#include <string>

namespace AppLib {

class Font;
class ResourceManager;
class WidgetManager;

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

    // Reads the process's command line: everything after the program's
    // path goes to ParseCmdLineString.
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

    // The loaded font of a resource id (such as "FONT_CONSOLE"), owned by
    // the resource manager; null when there is none.
    Font* GetFont(const std::string& id);

    // Runs the widget tree's update pass unless the window is minimised.
    void Update() override;
    // Draws the widget tree, then returns the device's origin to (0, 0).
    void Draw(IGraphicsDevice* device) override;
    // The widget tree hears of the window's activity.
    void AppActivated() override;
    void AppDeactivated() override;
    // Runs the shutdown sequence once; later calls do nothing.
    void Shutdown() override;

    // Cursor kind requested by the widgets: 1 over a hand-cursor widget, 0
    // otherwise. The window keeps the arrow cursor.
    void SetCursor(int kind) { mCursor = kind; }

    bool IsRunning() const { return mRunning; }
    bool IsShuttingDown() const { return mShuttingDown; }

    // The root of the widget tree; owned.
    WidgetManager* mWidgetManager = nullptr;
    // The application's resource manager, reached directly by fonts,
    // widgets and animations; null until the application makes it.
    ResourceManager* mResourceManager = nullptr;
    // Tab and the arrow keys move the focus among widgets while set.
    bool mKeyboardNavigation = true;

protected:
    std::string mProductName = "Product";
    std::string mWorkingDir;
    bool mCmdLineParsed = false;
    uint32_t mMainThreadId = 0;
    uint32_t mStartTime = 0;
    bool mInitialized = false;
    bool mRunning = false;
    bool mShuttingDown = false;
    int mCursor = 0;
};

// The application from its construction to its destruction.
extern AppBase* gAppBase;

} // namespace AppLib
