#include "appframework/appbase.h"

#include "appframework/mtrandom.h"
#include "appframework/resourcemanager.h"

namespace AppLib {

AppBase* gAppBase = nullptr;

AppBase::AppBase()
{
    gAppBase = this;
    mWorkingDir = SYS()->GetCurrentDir();
    mStartTime = SYS()->GetTime();
    SYS()->AddListener(this);
}

AppBase::~AppBase()
{
    SYS()->RemoveListener(this);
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
    SeedRandom(SYS()->GetTickCount());
    SYS()->CreateMainWindow();
    mInitialized = true;
}

void AppBase::LoadSettings() {}

void AppBase::SaveSettings() {}

Font* AppBase::GetFont(const std::string& id)
{
    return mResourceManager != nullptr ? mResourceManager->FindFont(id) : nullptr;
}

void AppBase::Shutdown()
{
    if (mShuttingDown)
        return;
    mShuttingDown = true;
    mRunning = false;
}

} // namespace AppLib
