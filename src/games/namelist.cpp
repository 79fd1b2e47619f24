/*
 * Helpers for comma-separated name lists: split them, lower-case them, test membership, and take
 * out a random entry.
 */
#include "src/games/namelist.h"

#include "appframework/mtrandom.h"
#include "appframework/textutil.h"

#include <algorithm>
#include <cstdint>

namespace AppLib {

std::vector<std::string> SplitNameList(const std::string& text)
{
    std::vector<std::string> names;
    SplitString(text, names, ",");
    return names;
}

std::vector<std::string> LowerNameList(const std::string& text)
{
    std::vector<std::string> names = SplitNameList(text);
    for (std::string& name : names)
        name = StringToLower(name);
    return names;
}

bool HasName(const std::vector<std::string>& names, const std::string& name)
{
    // The match is exact and case-sensitive. A list from LowerNameList therefore needs a
    // lower-cased query.
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string TakeRandomName(std::vector<std::string>& names)
{
    // The index comes from RandomInt over the list's size. The entry is copied out before erase
    // shifts the rest down.
    const auto at = names.begin() + RandomInt(static_cast<uint32_t>(names.size()));
    std::string taken = *at;
    names.erase(at);
    return taken;
}

} // namespace AppLib
