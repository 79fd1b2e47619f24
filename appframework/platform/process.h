#pragma once

#include <string>

namespace Platform {

// The process's whole command line: the program and its arguments joined by
// blanks, an argument that holds a blank in double quotes.
std::string CommandLine();

// The name the user logged in with; "user" when none can be found.
std::string LoginName();

} // namespace Platform
