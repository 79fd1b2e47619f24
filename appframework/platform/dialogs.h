#pragma once

#include <string>

namespace Platform {

// Shows a modal message box with an OK button and returns when it is
// closed. Without a display the text goes to standard error instead.
// Text is UTF-8.
void ShowMessageBox(const std::string& caption, const std::string& text);

} // namespace Platform
