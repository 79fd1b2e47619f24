#include "src/deathscreen.h"

namespace AppLib {

DeathScreen::DeathScreen(GameApp* app)
    : PlaceholderScreen(app, u"GAME OVER", Color(60, 10, 10))
{
}

LivesScreen::LivesScreen(GameApp* app)
    : PlaceholderScreen(app, u"LIVES", Color(30, 60, 30))
{
}

} // namespace AppLib
