#include "src/legs/krelleg.h"

#include "src/gameapp.h"
#include "src/parmstore.h"

namespace AppLib {

void Krelleg::LoadParms()
{
    GameObject::LoadParms();
    gGameApp->mParmStore->GetIntParm(GetInfoGroup(), "Price", &mPrice);
}

} // namespace AppLib
