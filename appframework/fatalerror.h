#pragma once

#include <string>

// Shows the message through the system manager and ends the process with
// exit code -1. For resources the program cannot run without.
[[noreturn]] void ExitWithMessage(const std::u16string& text);
