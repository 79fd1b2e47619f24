#include "src/bosses/bluemissiletarget.h"

#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(BlueMissileTarget);

void BlueMissileTarget::Load()
{
    LoadBullseye("images/bosses/whitehouse/mechforce_bullseye_blue.m5k");
}

} // namespace AppLib
