#include "src/shellstore.h"

namespace AppLib {

ShellStore::ShellStore(GameApp* app)
    : PlaceholderScreen(app, u"SHELL SHOP", Color(80, 40, 70))
{
}

} // namespace AppLib
