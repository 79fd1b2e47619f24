#include "src/medalsscreen.h"

namespace AppLib {

MedalsScreen::MedalsScreen(GameApp* app)
    : PlaceholderScreen(app, u"MEDALS", Color(60, 50, 20))
{
}

} // namespace AppLib
