#include "src/enemychooserscreen.h"

namespace AppLib {

EnemyChooserScreen::EnemyChooserScreen(GameApp* app)
    : PlaceholderScreen(app, u"ENEMY CHOOSER", Color(70, 30, 30))
{
}

} // namespace AppLib
