#include "src/credits.h"

namespace AppLib {

CreditsScreen::CreditsScreen(GameApp* app)
    : PlaceholderScreen(app, u"CREDITS", Color(10, 10, 30))
{
}

} // namespace AppLib
