#include "support/virtual_display.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Xvfb starts in well under a second; a sanitized test machine under load
// gets far more.
constexpr int kStartLimitMs = 20000;
constexpr std::chrono::seconds kStopLimit(5);

} // namespace

VirtualDisplay::VirtualDisplay()
{
    int ends[2];
    if (pipe(ends) != 0)
        return;
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        // Xvfb picks a free display number itself and writes it to the
        // descriptor once it accepts connections.
        const std::string descriptor = std::to_string(ends[1]);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execlp("Xvfb", "Xvfb", "-displayfd", descriptor.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
            "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ends[1]);
    if (child < 0) {
        close(ends[0]);
        return;
    }
    mPid = child;

    std::string number;
    pollfd wait = { ends[0], POLLIN, 0 };
    while (poll(&wait, 1, kStartLimitMs) > 0) {
        char c = 0;
        if (read(ends[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    close(ends[0]);
    if (number.empty())
        Kill();
    else
        mName = ":" + number;
}

VirtualDisplay::~VirtualDisplay()
{
    Kill();
}

void VirtualDisplay::Kill()
{
    if (mPid <= 0)
        return;
    // Told to end, the server drops every connection and removes its lock
    // and socket files; one that does not end in time is killed.
    kill(mPid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kStopLimit;
    int status = 0;
    while (waitpid(mPid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(mPid, SIGKILL);
            while (waitpid(mPid, &status, 0) < 0 && errno == EINTR) { }
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    mPid = -1;
}

ProgramEnvironment OnDisplay(const VirtualDisplay& display)
{
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    return { { "DISPLAY", display.Name() },
        { "ASAN_OPTIONS", std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0" } };
}
