/*
 * Registers a mini jelly that turns on enemies once past the player.
 */
#include "src/bosses/pillbugboss/pillbugjelly.h"

#include "src/objectfactory.h"

namespace AppLib {

REGISTER_OBJECT_CLASS(PillbugJelly);

namespace {

constexpr const char* kJellyGroup = "minijelly";

} // namespace

PillbugJelly::PillbugJelly()
{
    mTurnsOnPassing = true;
}

std::string PillbugJelly::GetInfoGroup()
{
    // Both groups use the mini jelly's, so it shares its parameters and names.
    return kJellyGroup;
}

std::string PillbugJelly::GetParmsGroup()
{
    return kJellyGroup;
}

} // namespace AppLib
