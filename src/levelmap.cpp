#include "src/levelmap.h"

namespace AppLib {

LevelMap::LevelMap(GameApp* app)
    : PlaceholderScreen(app, u"LEVEL MAP", Color(20, 50, 90))
{
}

} // namespace AppLib
