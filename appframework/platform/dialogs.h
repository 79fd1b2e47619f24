#pragma once

#include <string>

namespace Platform {

// Shows a modal message box with an OK button and returns when it is
// closed. Without a display the text goes to standard error instead.
// Text is UTF-8.
void ShowMessageBox(const std::string& caption, const std::string& text);

// Puts text (UTF-8) on the clipboard; nothing happens without a display.
void SetClipboardText(const std::string& text);
// The clipboard's text (UTF-8); empty without a display or text.
std::string GetClipboardText();

} // namespace Platform
