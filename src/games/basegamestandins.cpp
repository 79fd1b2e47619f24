// The operations of the parts of the playing field that are still to be
// built, in their least form: most do nothing or give the base answer.
// Each group moves to a file of its own when its part is built.

#include "src/games/basegame.h"

#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/playerprofile.h"

namespace AppLib {

// ---------------------------------------------------------------------------
// Debug displays

void BaseGame::DrawObjectDebugInfo(IGraphicsDevice* /*device*/) { }
void BaseGame::DrawDebugInfo(IGraphicsDevice* /*device*/) { }

} // namespace AppLib
