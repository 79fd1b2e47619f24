#include "appframework/platform/crash.h"

#include "appframework/platform/threads.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <exception>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <ucontext.h>
#include <unistd.h>
#include <unwind.h>

#if !defined(__x86_64__)
#error "The crash handler reads the registers of x86-64 processors only"
#endif

namespace Platform {
namespace {

constexpr int kFatalSignals[] = { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT };
constexpr size_t kFatalSignalCount = sizeof(kFatalSignals) / sizeof(kFatalSignals[0]);

// Room for the handler, the unwinder and the report composition, with the
// sanitizers' larger frames.
constexpr size_t kAltStackSize = 256 * 1024;

// A fault this close to the stack pointer is the stack growing into its guard
// area: no instruction reaches that far from the stack pointer otherwise.
constexpr uintptr_t kStackOverflowReach = 64 * 1024;

// Set on the main thread at start-up, read by the handlers.
CrashHandler gHandler = nullptr;
bool gInstalled = false;
struct sigaction gPreviousActions[kFatalSignalCount];
std::terminate_handler gPreviousTerminate = nullptr;
stack_t gPreviousAltStack;
void* gAltStack = nullptr;

bool IsNearStackPointer(uintptr_t address, uintptr_t stackPointer)
{
    const uintptr_t distance = address > stackPointer ? address - stackPointer : stackPointer - address;
    return distance <= kStackOverflowReach;
}

uint32_t CodeForArithmeticFault(int reason)
{
    switch (reason) {
    case FPE_INTDIV:
        return CrashCode::kIntegerDivideByZero;
    case FPE_INTOVF:
        return CrashCode::kIntegerOverflow;
    case FPE_FLTDIV:
        return CrashCode::kFloatDivideByZero;
    case FPE_FLTOVF:
        return CrashCode::kFloatOverflow;
    case FPE_FLTUND:
        return CrashCode::kFloatUnderflow;
    case FPE_FLTRES:
        return CrashCode::kFloatInexactResult;
    case FPE_FLTSUB:
        return CrashCode::kArrayBoundsExceeded;
    default:
        return CrashCode::kFloatInvalidOperation;
    }
}

uint32_t CodeForSignal(const siginfo_t& signal, uintptr_t stackPointer)
{
    switch (signal.si_signo) {
    case SIGSEGV:
        return IsNearStackPointer(reinterpret_cast<uintptr_t>(signal.si_addr), stackPointer)
            ? CrashCode::kStackOverflow
            : CrashCode::kAccessViolation;
    case SIGBUS:
        return signal.si_code == BUS_ADRALN ? CrashCode::kDataTypeMisalignment : CrashCode::kInPageError;
    case SIGFPE:
        return CodeForArithmeticFault(signal.si_code);
    case SIGILL:
        return signal.si_code == ILL_PRVOPC || signal.si_code == ILL_PRVREG
            ? CrashCode::kPrivilegedInstruction
            : CrashCode::kIllegalInstruction;
    default:
        return CrashCode::kFatalAppExit;
    }
}

// The segment selectors are the same for all user code of the process, so
// they are read where the handler runs.
void ReadSegments(CpuRegisters& registers)
{
    asm volatile("mov %%cs, %0" : "=r"(registers.cs));
    asm volatile("mov %%ss, %0" : "=r"(registers.ss));
    asm volatile("mov %%ds, %0" : "=r"(registers.ds));
    asm volatile("mov %%es, %0" : "=r"(registers.es));
    asm volatile("mov %%fs, %0" : "=r"(registers.fs));
    asm volatile("mov %%gs, %0" : "=r"(registers.gs));
}

uint64_t ReadFlags()
{
    uint64_t flags = 0;
    asm volatile("pushfq\n\tpopq %0" : "=r"(flags));
    return flags;
}

// The registers from a saved context.
void ReadRegisters(const mcontext_t& machine, CpuRegisters& registers)
{
    const auto reg = [&machine](int index) { return static_cast<uint64_t>(machine.gregs[index]); };
    registers.rax = reg(REG_RAX);
    registers.rbx = reg(REG_RBX);
    registers.rcx = reg(REG_RCX);
    registers.rdx = reg(REG_RDX);
    registers.rsi = reg(REG_RSI);
    registers.rdi = reg(REG_RDI);
    registers.r8 = reg(REG_R8);
    registers.r9 = reg(REG_R9);
    registers.r10 = reg(REG_R10);
    registers.r11 = reg(REG_R11);
    registers.r12 = reg(REG_R12);
    registers.r13 = reg(REG_R13);
    registers.r14 = reg(REG_R14);
    registers.r15 = reg(REG_R15);
    registers.rip = reg(REG_RIP);
    registers.rsp = reg(REG_RSP);
    registers.rbp = reg(REG_RBP);
    registers.flags = reg(REG_EFL);
    ReadSegments(registers);
}

struct StackWalk {
    uintptr_t startPc = 0; // frames above the one at this pc belong to the handler
    bool started = false;
    CrashInfo* info = nullptr;
};

_Unwind_Reason_Code CollectFrame(_Unwind_Context* context, void* argument)
{
    StackWalk& walk = *static_cast<StackWalk*>(argument);
    int beforeInstruction = 0;
    const uintptr_t pc = _Unwind_GetIPInfo(context, &beforeInstruction);
    if (!walk.started) {
        if (pc != walk.startPc)
            return _URC_NO_REASON;
        walk.started = true;
    }
    CrashInfo& info = *walk.info;
    if (info.frameCount == CrashInfo::kMaxFrames)
        return _URC_NORMAL_STOP;
    StackFrame& frame = info.frames[info.frameCount++];
    frame.pc = pc;
    frame.frame = _Unwind_GetCFA(context);
    frame.returnAddress = beforeInstruction == 0;
    return _URC_NO_REASON;
}

// Fills the frames from the one at startPc outwards.
void WalkStack(uintptr_t startPc, CrashInfo& info)
{
    StackWalk walk;
    walk.startPc = startPc;
    walk.info = &info;
    const _Unwind_Reason_Code result = _Unwind_Backtrace(CollectFrame, &walk);
    if (result != _URC_END_OF_STACK && result != _URC_NORMAL_STOP)
        info.walkError = result;
}

[[noreturn]] void Report(const CrashInfo& info)
{
    if (gHandler)
        gHandler(info);
    EndCrashedProcess();
}

void OnFatalSignal(int, siginfo_t* signal, void* context)
{
    CrashInfo info;
    ReadRegisters(static_cast<ucontext_t*>(context)->uc_mcontext, info.registers);
    info.address = info.registers.rip;
    info.code = CodeForSignal(*signal, info.registers.rsp);
    info.threadId = CurrentThreadId();
    WalkStack(info.address, info);
    Report(info);
}

// Called by the C++ runtime for an exception nothing caught. The fault
// address is where the runtime called this handler; the stack runs from there
// through the throw to the code that threw.
[[noreturn]] __attribute__((noinline)) void OnTerminate()
{
    CrashInfo info;
    ucontext_t context;
    std::memset(&context, 0, sizeof(context));
    getcontext(&context);
    ReadRegisters(context.uc_mcontext, info.registers);
    info.registers.flags = ReadFlags();
    info.address = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
    info.code = CrashCode::kCppException;
    info.threadId = CurrentThreadId();
    WalkStack(info.address, info);
    Report(info);
}

_Unwind_Reason_Code IgnoreFrame(_Unwind_Context*, void*)
{
    return _URC_NO_REASON;
}

// Gives the calling thread a stack of its own for signal handlers, so a
// handler can run when the thread's stack is used up.
void SetUpAltStack()
{
    if (!gAltStack) {
        gAltStack = mmap(nullptr, kAltStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (gAltStack == MAP_FAILED) {
            gAltStack = nullptr;
            return;
        }
    }
    stack_t altStack = {};
    altStack.ss_sp = gAltStack;
    altStack.ss_size = kAltStackSize;
    sigaltstack(&altStack, &gPreviousAltStack);
}

} // namespace

void InstallCrashHandler(CrashHandler handler)
{
    gHandler = handler;
    if (gInstalled)
        return;
    // The first unwind loads what the unwinder needs; doing it here keeps that
    // work out of the signal handler.
    _Unwind_Backtrace(IgnoreFrame, nullptr);
    SetUpAltStack();

    struct sigaction action = {};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < kFatalSignalCount; ++i)
        sigaction(kFatalSignals[i], &action, &gPreviousActions[i]);
    gPreviousTerminate = std::set_terminate(OnTerminate);
    gInstalled = true;
}

void RemoveCrashHandler()
{
    if (!gInstalled)
        return;
    for (size_t i = 0; i < kFatalSignalCount; ++i)
        sigaction(kFatalSignals[i], &gPreviousActions[i], nullptr);
    std::set_terminate(gPreviousTerminate);
    sigaltstack(&gPreviousAltStack, nullptr);
    gHandler = nullptr;
    gInstalled = false;
}

bool FindModule(uintptr_t address, ModuleInfo& module)
{
    Dl_info found = {};
    if (address == 0 || dladdr(reinterpret_cast<void*>(address), &found) == 0 || !found.dli_fname)
        return false;
    module.path = found.dli_fname;
    module.base = reinterpret_cast<uintptr_t>(found.dli_fbase);
    module.symbol = found.dli_sname;
    module.symbolAddress = reinterpret_cast<uintptr_t>(found.dli_saddr);
    return true;
}

bool ReadMemory(uintptr_t address, void* bytes, size_t size)
{
    // The kernel checks the source range and answers an error for memory
    // that is not mapped, where a plain read would fault.
    iovec local = { bytes, size };
    iovec remote = { reinterpret_cast<void*>(address), size };
    return process_vm_readv(getpid(), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(size);
}

std::string DemangleSymbol(const char* name)
{
    int status = 0;
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    if (status != 0 || !readable)
        return name;
    std::string result = readable;
    std::free(readable);
    return result;
}

NewFile CreateNewFile(const char* path, int& descriptor)
{
    descriptor = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (descriptor >= 0)
        return NewFile::Created;
    return errno == EEXIST ? NewFile::Exists : NewFile::Failed;
}

bool WriteAndClose(int descriptor, const char* bytes, size_t size)
{
    bool written = true;
    while (size > 0) {
        const ssize_t count = write(descriptor, bytes, size);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            written = false;
            break;
        }
        bytes += count;
        size -= static_cast<size_t>(count);
    }
    return close(descriptor) == 0 && written;
}

bool OverwriteFile(const char* path, const char* bytes, size_t size)
{
    const int descriptor = open(path, O_WRONLY | O_TRUNC | O_CLOEXEC);
    return descriptor >= 0 && WriteAndClose(descriptor, bytes, size);
}

bool MakeFolders(const char* path)
{
    char partial[4096];
    const size_t length = std::strlen(path);
    if (length == 0 || length >= sizeof(partial))
        return false;
    std::memcpy(partial, path, length + 1);
    for (size_t i = 1; i < length; ++i) {
        if (partial[i] != '/')
            continue;
        partial[i] = '\0';
        mkdir(partial, 0755);
        partial[i] = '/';
    }
    mkdir(partial, 0755);
    struct stat info;
    return stat(partial, &info) == 0 && S_ISDIR(info.st_mode);
}

void EndCrashedProcess()
{
    _exit(255);
}

namespace {

void OnCrashDeadline(int)
{
    EndCrashedProcess();
}

} // namespace

void EndCrashedProcessAfter(unsigned seconds)
{
    struct sigaction action = {};
    action.sa_handler = OnCrashDeadline;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, nullptr);
    sigset_t alarmOnly;
    sigemptyset(&alarmOnly);
    sigaddset(&alarmOnly, SIGALRM);
    pthread_sigmask(SIG_UNBLOCK, &alarmOnly, nullptr);
    alarm(seconds);
}

} // namespace Platform
