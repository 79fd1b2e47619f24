/*
 * Builds a font resource id, adding the upper-cased "FONT_" form unless the name already starts
 * with it.
 */
#include "appframework/fontid.h"

#include "appframework/textutil.h"

namespace AppLib {

std::string FontIdOfName(const std::string& name)
{
    constexpr const char* kPrefix = "FONT_";
    return name.rfind(kPrefix, 0) == 0 ? name : kPrefix + StringToUpper(name);
}

} // namespace AppLib
