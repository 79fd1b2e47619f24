#include "src/legs/playerbuddy.h"

#include "src/gameapp.h"
#include "src/parmstore.h"

namespace AppLib {

void PlayerBuddy::LoadParms()
{
    GameObject::LoadParms();
    gGameApp->mParmStore->GetIntParm(GetInfoGroup(), "Price", &mPrice);
}

} // namespace AppLib
