#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Platform {

// Fatal faults, named by the exception codes the crash report prints.
namespace CrashCode {
constexpr uint32_t kDataTypeMisalignment = 0x80000002;
constexpr uint32_t kAccessViolation = 0xC0000005;
constexpr uint32_t kInPageError = 0xC0000006;
constexpr uint32_t kIllegalInstruction = 0xC000001D;
constexpr uint32_t kArrayBoundsExceeded = 0xC000008C;
constexpr uint32_t kFloatDivideByZero = 0xC000008E;
constexpr uint32_t kFloatInexactResult = 0xC000008F;
constexpr uint32_t kFloatInvalidOperation = 0xC0000090;
constexpr uint32_t kFloatOverflow = 0xC0000091;
constexpr uint32_t kFloatUnderflow = 0xC0000093;
constexpr uint32_t kIntegerDivideByZero = 0xC0000094;
constexpr uint32_t kIntegerOverflow = 0xC0000095;
constexpr uint32_t kPrivilegedInstruction = 0xC0000096;
constexpr uint32_t kStackOverflow = 0xC00000FD;
// The program ended itself (abort).
constexpr uint32_t kFatalAppExit = 0x40000015;
// A C++ exception that no handler caught.
constexpr uint32_t kCppException = 0xE06D7363;
} // namespace CrashCode

// The x86-64 registers at the fault.
struct CpuRegisters {
    uint64_t rax = 0, rbx = 0, rcx = 0, rdx = 0, rsi = 0, rdi = 0;
    uint64_t r8 = 0, r9 = 0, r10 = 0, r11 = 0, r12 = 0, r13 = 0, r14 = 0, r15 = 0;
    uint64_t rip = 0, rsp = 0, rbp = 0;
    uint64_t flags = 0;
    uint16_t cs = 0, ss = 0, ds = 0, es = 0, fs = 0, gs = 0;
};

// One frame of the faulting thread's stack.
struct StackFrame {
    uintptr_t pc = 0; // the instruction the frame is at
    uintptr_t frame = 0; // the frame's address (the caller's stack pointer before the call)
    bool returnAddress = false; // pc is a return address: the call itself lies just before it
};

// What the crash handler found out about a fatal fault. Filled in on the
// faulting thread without allocating memory.
struct CrashInfo {
    static constexpr int kMaxFrames = 64;

    uint32_t code = 0; // a CrashCode
    uintptr_t address = 0; // where the fault happened
    uint32_t threadId = 0; // the faulting thread, as CurrentThreadId gives it
    CpuRegisters registers;
    StackFrame frames[kMaxFrames]; // from the faulting frame outwards
    int frameCount = 0;
    int walkError = 0; // non-zero when unwinding the stack failed: the unwinder's reason
};

// Called on the faulting thread; it should end the process. A handler that
// returns ends it with status 255. It runs inside a signal handler (on an
// alternate stack for faults) or inside std::terminate for C++ exceptions.
using CrashHandler = void (*)(const CrashInfo& info);

// Sends fatal signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) and C++
// exceptions that nothing catches to handler. Faults are handled on an
// alternate stack of the calling thread, so a stack overflow of that thread is
// reported too. Keeps the handlers that were installed before. Call it on the
// main thread at start-up, after the sanitizer runtimes have set up theirs.
void InstallCrashHandler(CrashHandler handler);
// Puts back the handlers that were installed before InstallCrashHandler.
void RemoveCrashHandler();

// The loaded module (program or shared library) that holds an address.
struct ModuleInfo {
    const char* path = nullptr; // the module's file as it was loaded
    uintptr_t base = 0; // where the module is loaded
    const char* symbol = nullptr; // the exported symbol at or before the address (linker form), or null
    uintptr_t symbolAddress = 0;
};

// Finds the module that holds address; false when no module does.
bool FindModule(uintptr_t address, ModuleInfo& module);

// Copies size bytes from this process's memory at address; false (and
// nothing copied) when any of them cannot be read. Safe on any address.
bool ReadMemory(uintptr_t address, void* bytes, size_t size);

// The readable form of a linker symbol name ("_Z4Bootv" gives "Boot()");
// the name itself when it is not a mangled C++ name. Allocates.
std::string DemangleSymbol(const char* name);

// Files for the crash report. These use only calls that are safe inside a
// signal handler.
enum class NewFile { Created, Exists, Failed };
// Creates path for writing only when no file of that name exists yet.
NewFile CreateNewFile(const char* path, int& descriptor);
// Writes all bytes to a descriptor and closes it; false when any step failed.
bool WriteAndClose(int descriptor, const char* bytes, size_t size);
// Replaces the contents of an existing file.
bool OverwriteFile(const char* path, const char* bytes, size_t size);
// Creates the folder and every missing folder above it (up to 4095
// characters); true when it exists afterwards.
bool MakeFolders(const char* path);

// Ends the process at once with status 255, running no exit handlers.
[[noreturn]] void EndCrashedProcess();
// Makes sure the process ends within the given number of seconds from now,
// whatever the calling thread then waits on: after that time it ends as
// EndCrashedProcess does. For a crash handler whose remaining work (showing
// the report) could block on a lock the faulting code held. Safe inside a
// signal handler.
void EndCrashedProcessAfter(unsigned seconds);

} // namespace Platform
