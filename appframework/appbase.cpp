#include "appframework/appbase.h"

#include "appframework/crashhandler.h"
#include "appframework/graphicsdevice.h"
#include "appframework/mtrandom.h"
#include "appframework/resourcemanager.h"
#include "appframework/widgetmanager.h"

namespace AppLib {

AppBase* gAppBase = nullptr;

AppBase::AppBase()
{
    gAppBase = this;
    mWorkingDir = SYS()->GetCurrentDir();
    mStartTime = SYS()->GetTime();
    mWidgetManager = new WidgetManager(this);
    SYS()->AddListener(this);
}

AppBase::~AppBase()
{
    SYS()->RemoveListener(this);
    delete mWidgetManager;
    if (gAppBase == this)
        gAppBase = nullptr;
}

void AppBase::Start()
{
    Init();
    mRunning = true;
}

void AppBase::Init()
{
    mMainThreadId = SYS()->GetCurrentThreadId();
    LoadSettings();
    if (!mCmdLineParsed)
        ParseCommandLine();
    if (!HandleChangeDir(mWorkingDir))
        SYS()->ChangeDir(mWorkingDir);
    SeedRandom(SYS()->GetTickCount());
    SYS()->CreateMainWindow();
    mInitialized = true;
}

void AppBase::ParseCommandLine()
{
    const std::string line = SYS()->GetCommandLine();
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
    if (name == "-changedir")
        mWorkingDir = value;
    else if (name == "-crash")
        TriggerDeliberateCrash();
}

bool AppBase::HandleChangeDir(const std::string&)
{
    return false;
}

void AppBase::LoadSettings() {}

void AppBase::SaveSettings() {}

Font* AppBase::GetFont(const std::string& id)
{
    return mResourceManager != nullptr ? mResourceManager->FindFont(id) : nullptr;
}

void AppBase::Update()
{
    if (!SYS()->IsMinimized())
        mWidgetManager->UpdateFrame();
}

void AppBase::Draw(IGraphicsDevice* device)
{
    mWidgetManager->DrawScreen(device);
    device->mOriginX = 0;
    device->mOriginY = 0;
}

void AppBase::AppActivated()
{
    mWidgetManager->GotFocus();
}

void AppBase::AppDeactivated()
{
    mWidgetManager->LostFocus();
    mWidgetManager->ReleaseMouseCapture();
}

void AppBase::Shutdown()
{
    if (mShuttingDown)
        return;
    mShuttingDown = true;
    mRunning = false;
}

} // namespace AppLib
