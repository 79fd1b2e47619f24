/*
 * Adds the never-eaten flag to each tread's default flags.
 */
#include "src/bosses/treadsobject.h"

namespace AppLib {

TreadsObject::TreadsObject()
{
    mFlags |= FLAG_NOT_EDIBLE;
}

} // namespace AppLib
