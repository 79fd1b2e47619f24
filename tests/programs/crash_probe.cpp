// Installs the crash handler, then faults on purpose, so tests can check the
// crash report it leaves. The first argument names the fault:
//   "null"        the deliberate crash: a write through a null pointer;
//   "divide"      an integer division by zero;
//   "throw"       a C++ exception that nothing catches;
//   "threadthrow" the same on another thread;
//   "overflow"    endless recursion until the stack is used up;
//   "nullcall"    a call through a null function pointer.
// Further arguments: "folder=<path>" sets the crash report folder,
// "data=<path>" the application's data folder, "root=<path>" the user's data
// root (as XDG_DATA_HOME, read when the handler is installed); "lock=<path>"
// takes an instance lock on the file first, as the game does.
#include "appframework/crashhandler.h"
#include "appframework/platform/instancelock.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

// Both operands are read at run time, so the compiler can replace the
// division by nothing cheaper.
__attribute__((noinline, no_sanitize("integer-divide-by-zero"))) int DivideByZero()
{
    volatile int dividend = 1;
    volatile int divisor = 0;
    return dividend / divisor;
}

__attribute__((noinline)) int Recurse(int depth)
{
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    if (depth < 0)
        return 0;
    return Recurse(depth + 1) + frame[0];
}

__attribute__((noinline)) void Throw()
{
    throw std::runtime_error("nobody catches this");
}

void Fault(const std::string& fault)
{
    if (fault == "null") {
        AppLib::TriggerDeliberateCrash();
    } else if (fault == "divide") {
        std::printf("%d\n", DivideByZero());
    } else if (fault == "throw") {
        Throw();
    } else if (fault == "threadthrow") {
        std::thread(Throw).join();
    } else if (fault == "overflow") {
        std::printf("%d\n", Recurse(0));
    } else if (fault == "nullcall") {
        void (*volatile function)() = nullptr;
        function();
    }
}

// The text after "name=" when argument starts with it, else null.
const char* ValueOf(const char* argument, const char* name)
{
    const size_t length = std::strlen(name);
    return std::strncmp(argument, name, length) == 0 && argument[length] == '=' ? argument + length + 1
                                                                                : nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    for (int i = 2; i < argc; ++i) {
        if (const char* root = ValueOf(argv[i], "root"))
            setenv("XDG_DATA_HOME", root, 1);
    }
    AppLib::InstallCrashHandler();
    Platform::InstanceLock lock;
    for (int i = 2; i < argc; ++i) {
        if (const char* path = ValueOf(argv[i], "lock"))
            lock.Acquire(path);
        if (const char* folder = ValueOf(argv[i], "folder"))
            AppLib::SetCrashReportFolder(folder);
        if (const char* data = ValueOf(argv[i], "data"))
            AppLib::SetCrashReportDataFolder(data);
    }
    Fault(argv[1]);
    return 3;
}
