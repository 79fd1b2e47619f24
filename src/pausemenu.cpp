#include "src/pausemenu.h"

#include "src/gameapp.h"

PauseMenu::PauseMenu(AppLib::GameApp* app)
    : PlaceholderScreen(app, u"PAUSED", Color(0, 0, 0, 160))
{
}

void PauseMenu::Finish()
{
    mFinished = false;
    mApp->KillPauseMenu();
}
