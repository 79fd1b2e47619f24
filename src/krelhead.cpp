#include "src/krelhead.h"

#include "src/gameapp.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(Krelhead);

void KrelHelmet::LoadParms()
{
    GameObject::LoadParms();
    gGameApp->mParmStore->GetIntParm(GetInfoGroup(), "Price", &mPrice);
}

} // namespace AppLib
