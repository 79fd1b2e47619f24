#pragma once

#include "appframework/fixedtext.h"
#include "appframework/platform/crash.h"

#include <cstdint>

namespace AppLib {

// The text of one crash report; large enough for every frame the handler
// collects, each with a long symbol name.
using CrashReportText = FixedText<64 * 1024>;

// How the stack's symbol names are written.
enum class SymbolForm {
    Linked, // as the linker knows them; composing then allocates nothing
    Readable, // C++ names demangled; allocates
};

// The name of an exception code ("Access Violation" for 0xC0000005); null
// for a code that has no name.
const char* GetExceptionName(uint32_t code);

// Composes the crash report for one fault: the exception line, the module and
// logical address of the fault, the stack, the registers and, when given, a
// comment line naming the program's build, each line ended by "\r\n". A logical address is written
// "SSSS:OOOOOOOO": section 1 and the offset from the start of the module that holds the address.
class CrashReport {
public:
    // The comment (null or empty for none) must outlive the object.
    CrashReport(const Platform::CrashInfo& info, SymbolForm symbols, const char* comment = nullptr);

    // Replaces text with the report.
    void Compose(CrashReportText& text) const;

private:
    void AppendExceptionLine(CrashReportText& text) const;
    void AppendFaultPlace(CrashReportText& text) const;
    void AppendStack(CrashReportText& text) const;
    void AppendUnwoundStack(CrashReportText& text) const;
    void AppendFrameLine(const Platform::StackFrame& frame, CrashReportText& text) const;
    void AppendFrameChain(CrashReportText& text) const;
    void AppendRegisters(CrashReportText& text) const;

    const Platform::CrashInfo& mInfo;
    SymbolForm mSymbols;
    const char* mComment;
};

} // namespace AppLib
