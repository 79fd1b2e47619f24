#include "src/krelhead.h"

#include "src/gameapp.h"
#include "src/parmstore.h"

namespace AppLib {

void KrelHelmet::LoadParms()
{
    GameObject::LoadParms();
    gGameApp->mParmStore->GetIntParm(GetInfoGroup(), "Price", &mPrice);
}

} // namespace AppLib
