#include "appframework/platform/window.h"

#include <SDL.h>

#include <atomic>
#include <dlfcn.h>
#include <unistd.h>

namespace Platform {
namespace {

constexpr int kDisplayLostStatus = 1;
// The window's count of exposures, kept with the window itself.
constexpr const char* kExposuresKey = "exposures";

void (*gDisplayLostHandler)() = nullptr;
std::atomic<bool> gDisplayLost { false };

// The X library's handler of a broken connection. Its own default prints a
// line and calls exit(), whose destructors then talk to the dead server and
// never finish; this one ends the process itself.
int OnDisplayConnectionBroken(void* /*display*/)
{
    if (!gDisplayLost.exchange(true) && gDisplayLostHandler)
        gDisplayLostHandler();
    _exit(kDisplayLostStatus);
}

// SDL loads the X library at run time, when it uses X at all; the handler
// is installed in that same library.
void WatchDisplayConnection()
{
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!x11)
        return;
    using IOErrorHandler = int (*)(void*);
    using SetIOErrorHandler = IOErrorHandler (*)(IOErrorHandler);
    if (auto set = reinterpret_cast<SetIOErrorHandler>(dlsym(x11, "XSetIOErrorHandler")))
        set(OnDisplayConnectionBroken);
    dlclose(x11);
}

bool StartVideo()
{
    return StartVideoSystem();
}

SDL_Window* SdlWindow(WindowHandle handle)
{
    return static_cast<SDL_Window*>(handle);
}

// Asks for what the GPU facility needs of every window's back buffer.
void RequestGlSurface()
{
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

} // namespace

// Shutting the video system down would close the display connection and
// unload the GL driver with every last window, only to load it again for the
// next one.
bool StartVideoSystem()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return false;
    WatchDisplayConnection();
    return true;
}

void SetDisplayLostHandler(void (*handler)())
{
    gDisplayLostHandler = handler;
}

std::unique_ptr<Window> Window::Create(
    const std::string& title, int width, int height, bool visible, std::string* error)
{
    if (!StartVideo()) {
        if (error)
            *error = SDL_GetError();
        return nullptr;
    }
    RequestGlSurface();
    const Uint32 flags = SDL_WINDOW_OPENGL | (visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    SDL_Window* window = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, flags);
    if (!window) {
        if (error)
            *error = SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<Window>(new Window(window));
}

Window::~Window()
{
    SDL_DestroyWindow(SdlWindow(mHandle));
}

void Window::GetClientSize(int& width, int& height) const
{
    SDL_GetWindowSize(SdlWindow(mHandle), &width, &height);
}

void Window::GetDrawableSize(int& width, int& height) const
{
    SDL_GL_GetDrawableSize(SdlWindow(mHandle), &width, &height);
}

void Window::Swap()
{
    SDL_GL_SwapWindow(SdlWindow(mHandle));
}

uint32_t Window::GetExposures() const
{
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(SDL_GetWindowData(SdlWindow(mHandle), kExposuresKey)));
}

void NoteWindowExposed(WindowHandle handle)
{
    SDL_Window* window = SdlWindow(handle);
    const auto count = reinterpret_cast<uintptr_t>(SDL_GetWindowData(window, kExposuresKey));
    SDL_SetWindowData(window, kExposuresKey, reinterpret_cast<void*>(count + 1));
}

bool GetDesktopDisplayMode(int& width, int& height, int& refreshRate)
{
    width = height = refreshRate = 0;
    if (!StartVideo())
        return false;
    SDL_DisplayMode mode;
    const bool found = SDL_GetDesktopDisplayMode(0, &mode) == 0;
    if (found) {
        width = mode.w;
        height = mode.h;
        refreshRate = mode.refresh_rate;
    }
    return found;
}

} // namespace Platform
