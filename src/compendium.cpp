#include "src/compendium.h"

namespace AppLib {

Compendium::Compendium(GameApp* app)
    : PlaceholderScreen(app, u"COMPENDIUM", Color(40, 40, 70))
{
}

} // namespace AppLib
