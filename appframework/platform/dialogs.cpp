#include "appframework/platform/dialogs.h"

#include "appframework/platform/process.h"
#include "appframework/platform/window.h"

#include <SDL.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace Platform {
namespace {

// SDL shows a message box in a process of its own (a helper program or a
// copy of this one) that the showing thread forks and then waits for. Each
// fork made while a box is being shown sends the new process's id back
// through a pipe, so that a request to quit can end the box: the showing
// thread would otherwise wait for a click that may never come.
std::mutex gBoxLock;
thread_local bool tShowingBox = false;
int gForkPipe[2] = { -1, -1 };
pid_t gBoxParent = 0;
std::atomic<pid_t> gBoxProcess { 0 };

void CloseDescriptor(int& descriptor)
{
    if (descriptor >= 0)
        close(descriptor);
    descriptor = -1;
}

void BeforeFork()
{
    if (tShowingBox && pipe2(gForkPipe, O_CLOEXEC) != 0)
        gForkPipe[0] = gForkPipe[1] = -1;
}

void AfterForkInBox()
{
    if (!tShowingBox)
        return;
    // The box never outlives the program, however that ends; the setting
    // holds across the start of a helper program.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != gBoxParent)
        _exit(1);
    const pid_t self = getpid();
    if (gForkPipe[1] >= 0 && write(gForkPipe[1], &self, sizeof(self)) != sizeof(self))
        _exit(1);
    CloseDescriptor(gForkPipe[0]);
    CloseDescriptor(gForkPipe[1]);
}

void AfterForkOfBox()
{
    if (!tShowingBox || gForkPipe[0] < 0)
        return;
    CloseDescriptor(gForkPipe[1]);
    pid_t box = 0;
    ssize_t got = 0;
    do
        got = read(gForkPipe[0], &box, sizeof(box));
    while (got < 0 && errno == EINTR);
    CloseDescriptor(gForkPipe[0]);
    if (got != sizeof(box))
        return;
    gBoxProcess = box;
    // A request that came before the box's id was known.
    if (QuitRequested())
        CloseMessageBoxForQuit();
}

// False when the box could not be shown or did not close by the player's
// hand.
bool ShowBoxUntilClosed(const std::string& caption, const std::string& text)
{
    static std::once_flag watchForks;
    std::call_once(watchForks, [] { pthread_atfork(BeforeFork, AfterForkOfBox, AfterForkInBox); });
    std::lock_guard<std::mutex> hold(gBoxLock);
    gBoxParent = getpid();
    tShowingBox = true;
    const bool closed
        = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(), nullptr) == 0;
    tShowingBox = false;
    gBoxProcess = 0;
    // Left open when the fork failed.
    CloseDescriptor(gForkPipe[0]);
    CloseDescriptor(gForkPipe[1]);
    return closed;
}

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
    if (HasDisplay() && !QuitRequested() && ShowBoxUntilClosed(caption, text))
        return;
    std::fprintf(stderr, "%s%s%s\n", caption.c_str(), caption.empty() ? "" : ": ", text.c_str());
}

void CloseMessageBoxForQuit()
{
    const pid_t box = gBoxProcess;
    if (box > 0)
        kill(box, SIGKILL);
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
