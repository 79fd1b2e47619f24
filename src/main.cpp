/*
 * Entry point: RunApplication gets a factory that makes the GameApp.
 */
#include "appframework/drivers/windows/winmain.h"
#include "src/gameapp.h"

int main()
{
    return RunApplication([]() -> AppLib::AppBase* { return new AppLib::GameApp(); });
}
