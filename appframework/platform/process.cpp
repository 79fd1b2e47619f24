/*
 * Turns the signals that ask the program to end into flags that the main loop polls, and reads who
 * and what the process is. The handler sets two atomic flags: TakeQuitRequest reads and clears
 * one, and the other stays set for QuitRequested. CommandLine rebuilds the argument string from
 * /proc, and LoginName tries three sources in turn.
 */
#include "appframework/platform/process.h"

#include "appframework/platform/dialogs.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <pwd.h>
#include <unistd.h>

namespace Platform {
namespace {

constexpr int kQuitSignals[] = { SIGHUP, SIGTERM, SIGINT };

std::atomic<bool> gQuitRequested { false };
std::atomic<bool> gQuitEverRequested { false };
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");

void OnQuitSignal(int)
{
    gQuitRequested = true;
    gQuitEverRequested = true;
    // A box waiting for a click would hold the program for as long as
    // nobody comes: it goes, and the program goes on to quit.
    CloseMessageBoxForQuit();
}

} // namespace

void InstallQuitSignals()
{
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by these signals resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : kQuitSignals)
        sigaction(signal, &action, nullptr);
}

bool TakeQuitRequest()
{
    // Reading and clearing in one atomic step means a signal arriving between a read and a clear
    // cannot be lost.
    return gQuitRequested.exchange(false);
}

bool QuitRequested()
{
    return gQuitEverRequested;
}

std::string CommandLine()
{
    // /proc/self/cmdline holds the arguments each ended by a NUL byte; for example "a\0b c\0"
    // becomes a "b c".
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string line;
    size_t start = 0;
    while (start < raw.size()) {
        size_t end = raw.find('\0', start);
        // The last argument may lack its NUL, so it runs to the end of the data.
        if (end == std::string::npos)
            end = raw.size();
        const std::string argument = raw.substr(start, end - start);
        if (!line.empty())
            line += ' ';
        if (argument.find_first_of(" \t") != std::string::npos)
            line += '"' + argument + '"';
        else
            line += argument;
        start = end + 1;
    }
    return line;
}

std::string LoginName()
{
    char name[1001];
    // getlogin_r fails when there is no controlling terminal; the password entry of the real user
    // id and then USER are tried next.
    if (::getlogin_r(name, sizeof(name)) == 0 && name[0] != '\0')
        return name;
    if (const passwd* entry = ::getpwuid(::getuid()))
        return entry->pw_name;
    const char* user = std::getenv("USER");
    return user && *user ? user : "user";
}

} // namespace Platform
