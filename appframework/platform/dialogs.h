#pragma once

#include <string>

namespace Platform {

// Shows a modal message box with an OK button and returns when it is
// closed, or when a request to quit closes it (InstallQuitSignals). Without
// a display, once a quit has been requested, or when the box could not be
// shown to the end, the text goes to standard error instead. Text is UTF-8.
void ShowMessageBox(const std::string& caption, const std::string& text);
// Closes the message box that is up, if any; ShowMessageBox then returns.
// Safe inside a signal handler.
void CloseMessageBoxForQuit();

// Puts text (UTF-8) on the clipboard; nothing happens without a display.
void SetClipboardText(const std::string& text);
// The clipboard's text (UTF-8); empty without a display or text.
std::string GetClipboardText();

} // namespace Platform
