#include "appframework/drivers/windows/winmain.h"

#include "appframework/appbase.h"
#include "appframework/crashhandler.h"
#include "appframework/systemmanager.h"

#include <cstdio>
#include <exception>

int RunApplication(AppLib::AppBase* (*createApp)())
{
    AppLib::InstallCrashHandler();
    try {
        AppLib::AppBase* app = createApp();
        app->Start();
        SYS()->Run();
        // Only a normal end deletes the application: after an exception its
        // state is unknown, and its destructor would save settings from it.
        delete app;
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Unhandled exception: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "Unhandled exception\n");
    }
    return -1;
}
