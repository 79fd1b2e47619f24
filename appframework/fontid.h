#pragma once

#include <string>

namespace AppLib {

// The resource id of a font named by a short name: "FONT_" and the name in
// upper case, or the name as it is when it begins with "FONT_".
std::string FontIdOfName(const std::string& name);

} // namespace AppLib
