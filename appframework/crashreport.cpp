/*
 * Turns a Platform::CrashInfo into the text of a crash report. Compose runs the append steps in a
 * fixed order: exception line, fault module and logical address, stack, registers, then the
 * optional comment. The stack comes from the frames the handler already unwound; when those give
 * no line, the chain of saved frame pointers from the saved registers is followed instead. Module
 * and symbol lookups go through Platform::FindModule and Platform::ReadMemory, and all text goes
 * into the fixed-size CrashReportText passed in.
 */
#include "appframework/crashreport.h"

#include <string>

namespace AppLib {
namespace {

struct ExceptionName {
    uint32_t code;
    const char* name;
};

// GetExceptionName searches this table linearly, and the first entry whose code matches wins.
constexpr ExceptionName kExceptionNames[] = {
    { 0x40000005, "Segment Notification" },
    { 0x80000003, "Breakpoint" },
    { 0x80000004, "Single step" },
    { 0x00000000, "Wait 0" },
    { 0x00000080, "Abandoned Wait 0" },
    { 0x000000C0, "User APC" },
    { 0x00000102, "Timeout" },
    { 0x00000103, "Pending" },
    { 0x80000001, "Guard Page Violation" },
    { 0x80000002, "Data Type Misalignment" },
    { 0xC0000005, "Access Violation" },
    { 0xC0000006, "In Page Error" },
    { 0xC0000017, "No Memory" },
    { 0xC000001D, "Illegal Instruction" },
    { 0xC0000025, "Noncontinuable Exception" },
    { 0xC0000026, "Invalid Disposition" },
    { 0xC000008C, "Array Bounds Exceeded" },
    { 0xC000008D, "Float Denormal Operand" },
    { 0xC000008E, "Divide by Zero" },
    { 0xC000008F, "Float Inexact Result" },
    { 0xC0000090, "Float Invalid Operation" },
    { 0xC0000091, "Float Overflow" },
    { 0xC0000092, "Float Stack Check" },
    { 0xC0000093, "Float Underflow" },
    { 0xC0000094, "Integer Divide by Zero" },
    { 0xC0000095, "Integer Overflow" },
    { 0xC0000096, "Privileged Instruction" },
    { 0xC00000FD, "Stack Overflow" },
    { 0xC000013A, "Ctrl+C Exit" },
};

// Symbol names are cut to this many characters.
constexpr size_t kMaxSymbolLength = 512;

// Where an address lies: its module's file name (without folder) and the
// logical address in it. Section and offset are 0 when no module holds it.
struct LogicalAddress {
    const char* module = "";
    uint32_t section = 0;
    uintptr_t offset = 0;
};

// Returns a pointer into the same string, just past its last '/': "lib/app" gives "app", a path
// with no '/' is returned whole, and a path ending in '/' gives an empty name.
const char* FileNameOf(const char* path)
{
    const char* name = path;
    for (const char* c = path; *c != '\0'; ++c) {
        if (*c == '/')
            name = c + 1;
    }
    return name;
}

// The section is always 1 and the offset is counted from the module's base, so an address 0x1234
// above the base is written "0001:00001234".
LogicalAddress FindLogicalAddress(uintptr_t address, const Platform::ModuleInfo& module)
{
    LogicalAddress place;
    place.module = FileNameOf(module.path);
    place.section = 1;
    place.offset = address - module.base;
    return place;
}

// An address that no module holds gives an empty module name and "0000:00000000".
LogicalAddress FindLogicalAddress(uintptr_t address)
{
    Platform::ModuleInfo module;
    return Platform::FindModule(address, module) ? FindLogicalAddress(address, module) : LogicalAddress();
}

void AppendLogicalAddress(const LogicalAddress& place, CrashReportText& text)
{
    text.AppendHex(place.section, 4);
    text.Append(':');
    text.AppendHex(place.offset, 8);
}

void AppendRegister(const char* label, uint64_t value, int digits, CrashReportText& text)
{
    text.Append(label);
    text.AppendHex(value, digits);
}

} // namespace

const char* GetExceptionName(uint32_t code)
{
    for (const ExceptionName& entry : kExceptionNames) {
        if (entry.code == code)
            return entry.name;
    }
    return nullptr;
}

CrashReport::CrashReport(const Platform::CrashInfo& info, SymbolForm symbols, const char* comment)
    : mInfo(info)
    , mSymbols(symbols)
    , mComment(comment)
{
}

void CrashReport::Compose(CrashReportText& text) const
{
    // The text is cleared first, so the same buffer can be composed into again, once per
    // SymbolForm.
    text.Clear();
    AppendExceptionLine(text);
    AppendFaultPlace(text);
    AppendStack(text);
    AppendRegisters(text);
    // The comment line is written only when the comment is non-empty, and it ends with "\r\n" like
    // every other line.
    if (mComment != nullptr && mComment[0] != '\0') {
        text.Append(mComment);
        text.Append("\r\n");
    }
}

void CrashReport::AppendExceptionLine(CrashReportText& text) const
{
    // A code missing from the table still gets its line, with the "Unknown exception" wording.
    if (const char* name = GetExceptionName(mInfo.code)) {
        text.Append("Exception: ");
        text.Append(name);
        text.Append(" (code 0x");
    } else {
        text.Append("Unknown exception: (code 0x");
    }
    text.AppendHex(mInfo.code, 1, false);
    text.Append(") at address ");
    text.AppendHex(mInfo.address, 8);
    text.Append(" in thread ");
    text.AppendHex(mInfo.threadId, 1);
    text.Append("\r\n");
}

void CrashReport::AppendFaultPlace(CrashReportText& text) const
{
    const LogicalAddress place = FindLogicalAddress(mInfo.address);
    text.Append("Module: ");
    text.Append(place.module);
    text.Append("\r\nLogical Address: ");
    AppendLogicalAddress(place, text);
    text.Append("\r\n\r\n");
}

void CrashReport::AppendStack(CrashReportText& text) const
{
    // The size is compared afterwards: when the unwound stack appended nothing, the frame-pointer
    // chain is written instead.
    const size_t start = text.Size();
    AppendUnwoundStack(text);
    if (text.Size() == start)
        AppendFrameChain(text);
    text.Append("\r\n");
}

void CrashReport::AppendUnwoundStack(CrashReportText& text) const
{
    for (int i = 0; i < mInfo.frameCount; ++i) {
        const Platform::StackFrame& frame = mInfo.frames[i];
        // The list stops at the first frame whose frame or pc is zero, and the walk-error line is
        // then skipped. When the very first frame is empty, nothing is appended, so AppendStack
        // falls back to the frame chain.
        if (frame.frame == 0 || frame.pc == 0)
            return;
        AppendFrameLine(frame, text);
    }
    // The walk-error line is reached only after all frameCount frames have been written.
    if (mInfo.walkError != 0) {
        text.Append("StackWalk failed (error ");
        text.AppendDecimal(mInfo.walkError);
        text.Append(")\r\n");
    }
}

void CrashReport::AppendFrameLine(const Platform::StackFrame& frame, CrashReportText& text) const
{
    text.AppendHex(frame.frame, 8);
    text.Append(' ');
    text.AppendHex(frame.pc, 8);
    text.Append(' ');

    // A return address may already lie past the end of the calling function
    // (after a call that never returns), so the call itself is looked up.
    const uintptr_t callSite = frame.returnAddress ? frame.pc - 1 : frame.pc;
    Platform::ModuleInfo module;
    const bool inModule = Platform::FindModule(callSite, module);
    // With a symbol, the name is cut to kMaxSymbolLength and followed by the distance of pc from
    // the symbol's start: a pc of 0x1010 in a symbol at 0x1000 gives "+10".
    if (inModule && module.symbol) {
        if (mSymbols == SymbolForm::Readable)
            text.Append(Platform::DemangleSymbol(module.symbol).c_str(), kMaxSymbolLength);
        else
            text.Append(module.symbol, kMaxSymbolLength);
        text.Append('+');
        text.AppendHex(frame.pc - module.symbolAddress, 1);
    } else {
        // Without a symbol, the logical address of pc and the module's file name are written, or
        // the empty place when no module holds the call site.
        const LogicalAddress place = inModule ? FindLogicalAddress(frame.pc, module) : LogicalAddress();
        AppendLogicalAddress(place, text);
        text.Append(' ');
        text.Append(place.module);
    }
    text.Append("\r\n");

    // The words the caller left just above the frame, where parameters that
    // do not fit in registers are passed.
    uint64_t words[4] = {};
    // A failed read writes zeros, so the Params line always carries four values.
    if (!Platform::ReadMemory(frame.frame, words, sizeof(words)))
        words[0] = words[1] = words[2] = words[3] = 0;
    text.Append("Params:");
    for (uint64_t word : words) {
        text.Append(' ');
        text.AppendHex(word, 8);
    }
    text.Append("\r\n\r\n");
}

// Follows the chain of saved frame pointers from the fault: each frame holds
// the caller's frame pointer, with the return address just above it.
void CrashReport::AppendFrameChain(CrashReportText& text) const
{
    // The walk starts from the faulting instruction and frame pointer saved in the registers.
    uintptr_t pc = mInfo.registers.rip;
    uintptr_t frame = mInfo.registers.rbp;
    for (int step = 0; step < Platform::CrashInfo::kMaxFrames; ++step) {
        text.AppendHex(pc, 8);
        text.Append("  ");
        text.AppendHex(frame, 8);
        text.Append("  ");
        const LogicalAddress place = FindLogicalAddress(pc);
        AppendLogicalAddress(place, text);
        text.Append(' ');
        text.Append(place.module);
        text.Append("\r\n");

        // link[0] is the caller's saved frame pointer, and link[1] is the return address stored
        // just above it.
        uintptr_t link[2];
        if (!Platform::ReadMemory(frame, link, sizeof(link)))
            return;
        const uintptr_t nextFrame = link[0];
        uintptr_t nextLink[2];
        // The walk stops when the next frame is unaligned, not above the current one, or
        // unreadable. Each accepted frame lies strictly higher, so the walk cannot loop, and
        // kMaxFrames bounds it in any case. The line for the current pc is written before this
        // check.
        if (nextFrame % sizeof(uintptr_t) != 0 || nextFrame <= frame
            || !Platform::ReadMemory(nextFrame, nextLink, sizeof(nextLink)))
            return;
        pc = link[1];
        frame = nextFrame;
    }
}

void CrashReport::AppendRegisters(CrashReportText& text) const
{
    // This gives four lines: general registers with 16 hex digits, segment registers with 4, and
    // flags with 8. Each line break is carried inside a label.
    const Platform::CpuRegisters& r = mInfo.registers;
    AppendRegister("RAX:", r.rax, 16, text);
    AppendRegister(" RBX:", r.rbx, 16, text);
    AppendRegister(" RCX:", r.rcx, 16, text);
    AppendRegister(" RDX:", r.rdx, 16, text);
    AppendRegister(" RSI:", r.rsi, 16, text);
    AppendRegister(" RDI:", r.rdi, 16, text);
    AppendRegister("\r\nR8:", r.r8, 16, text);
    AppendRegister(" R9:", r.r9, 16, text);
    AppendRegister(" R10:", r.r10, 16, text);
    AppendRegister(" R11:", r.r11, 16, text);
    AppendRegister(" R12:", r.r12, 16, text);
    AppendRegister(" R13:", r.r13, 16, text);
    AppendRegister(" R14:", r.r14, 16, text);
    AppendRegister(" R15:", r.r15, 16, text);
    AppendRegister("\r\nRIP:", r.rip, 16, text);
    AppendRegister(" RSP:", r.rsp, 16, text);
    AppendRegister("  RBP:", r.rbp, 16, text);
    AppendRegister("\r\nCS:", r.cs, 4, text);
    AppendRegister(" SS:", r.ss, 4, text);
    AppendRegister(" DS:", r.ds, 4, text);
    AppendRegister(" ES:", r.es, 4, text);
    AppendRegister(" FS:", r.fs, 4, text);
    AppendRegister(" GS:", r.gs, 4, text);
    AppendRegister("\r\nFlags:", r.flags, 8, text);
    text.Append("\r\n\r\n");
}

} // namespace AppLib
