#include "src/store.h"

namespace AppLib {

Store::Store(GameApp* app)
    : PlaceholderScreen(app, u"LAB STORE", Color(24, 70, 60))
{
}

} // namespace AppLib
