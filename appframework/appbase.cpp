#include "appframework/appbase.h"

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
