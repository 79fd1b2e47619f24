/*
 * Registers CloakedCentipedeBoss, a centipede boss whose constructor turns cloaking on.
 */
#include "src/bosses/cloakedcentipedeboss.h"

#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(CloakedCentipedeBoss);

CloakedCentipedeBoss::CloakedCentipedeBoss()
{
    mCloaked = true;
}

} // namespace AppLib
