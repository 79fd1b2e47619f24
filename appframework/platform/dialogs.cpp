#include "appframework/platform/dialogs.h"

#include "appframework/platform/window.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace Platform {
namespace {

bool HasDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// The clipboard needs the video subsystem.
bool StartVideo()
{
    return HasDisplay() && StartVideoSystem();
}

} // namespace

void ShowMessageBox(const std::string& caption, const std::string& text)
{
    if (HasDisplay()
        && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(), nullptr) == 0)
        return;
    std::fprintf(stderr, "%s%s%s\n", caption.c_str(), caption.empty() ? "" : ": ", text.c_str());
}

void SetClipboardText(const std::string& text)
{
    if (StartVideo())
        SDL_SetClipboardText(text.c_str());
}

std::string GetClipboardText()
{
    if (!StartVideo() || !SDL_HasClipboardText())
        return std::string();
    char* text = SDL_GetClipboardText();
    const std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

} // namespace Platform
