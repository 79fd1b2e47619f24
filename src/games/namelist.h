#pragma once

#include <string>
#include <vector>

namespace AppLib {

// Lists of class names as the levels data writes them: comma-separated,
// empty pieces dropped.

// The names as written.
std::vector<std::string> SplitNameList(const std::string& text);
// The names, lower-cased.
std::vector<std::string> LowerNameList(const std::string& text);
bool HasName(const std::vector<std::string>& names, const std::string& name);
// Takes an entry at a uniformly random index out of the list and hands it
// over; the list must not be empty.
std::string TakeRandomName(std::vector<std::string>& names);

} // namespace AppLib
