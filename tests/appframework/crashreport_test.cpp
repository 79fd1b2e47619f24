/*
 * Builds Platform::CrashInfo values by hand and checks the text that AppLib::CrashReport composes
 * from them, with no real crash involved. A report is the exception line, then the module and
 * logical address, a blank line, the stack and the register block, each line ending in CRLF. The
 * stack lists unwound frames when there are any. With no frames it shows the walk error if one is
 * set, and otherwise walks the saved frame pointers starting from rip and rbp. The tests cover
 * symbol naming in linked and readable forms, parameter words, and each way a walk stops.
 */
#include "appframework/crashreport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace TEST_FILE_SCOPE {

using Platform::CrashInfo;

// Symbols default to the linked form, which prints mangled names.
std::string Compose(const CrashInfo& info, AppLib::SymbolForm symbols = AppLib::SymbolForm::Linked)
{
    AppLib::CrashReportText text;
    AppLib::CrashReport(info, symbols).Compose(text);
    return text.CStr();
}

std::string FirstLine(const std::string& report)
{
    // Keeps the first line including its CRLF, so expected values can end in \r\n.
    return report.substr(0, report.find("\r\n") + 2);
}

// The stack text: after the empty line that ends the fault's place, up to
// the registers.
std::string StackPart(const std::string& report)
{
    // The stack starts after the first blank line, which ends the module and logical address
    // block, and stops just before RAX:.
    const size_t start = report.find("\r\n\r\n") + 4;
    return report.substr(start, report.find("RAX:") - start);
}

std::string Hex(uintptr_t value)
{
    char text[32];
    // Upper-case hex zero-padded to at least eight digits, the width the report uses for addresses
    // and frames.
    std::snprintf(text, sizeof(text), "%08lX", static_cast<unsigned long>(value));
    return text;
}

uintptr_t AddressOf(const void* pointer)
{
    return reinterpret_cast<uintptr_t>(pointer);
}

struct ExceptionLineCase {
    uint32_t code;
    uintptr_t address;
    uint32_t thread;
    const char* expected;
};

TEST(CrashReport, ExceptionLineNamesKnownCodes)
{
    // Named codes print "Exception:" with their name, and code 0 has a name too. Codes without a
    // name switch to the "Unknown exception:" form. The code is lower-case hex without padding,
    // the address upper-case and padded to eight digits but wider when needed, and the thread id
    // upper-case without padding.
    const ExceptionLineCase cases[] = {
        { 0xC0000005, 0x401000, 0x1A,
            "Exception: Access Violation (code 0xc0000005) at address 00401000 in thread 1A\r\n" },
        { 0xC0000094, 0x7FFD12345678, 1,
            "Exception: Integer Divide by Zero (code 0xc0000094) at address 7FFD12345678 in thread 1\r\n" },
        { 0xC000008E, 0x10, 2,
            "Exception: Divide by Zero (code 0xc000008e) at address 00000010 in thread 2\r\n" },
        { 0xC00000FD, 0, 3,
            "Exception: Stack Overflow (code 0xc00000fd) at address 00000000 in thread 3\r\n" },
        { 0x00000000, 0xABC, 0xFF, "Exception: Wait 0 (code 0x0) at address 00000ABC in thread FF\r\n" },
        { 0xC000013A, 1, 4, "Exception: Ctrl+C Exit (code 0xc000013a) at address 00000001 in thread 4\r\n" },
        { 0xE06D7363, 0x401000, 0x1A,
            "Unknown exception: (code 0xe06d7363) at address 00401000 in thread 1A\r\n" },
        { 0x40000015, 0x20, 5, "Unknown exception: (code 0x40000015) at address 00000020 in thread 5\r\n" },
        { 0xFFFFFFFF, 0x20, 5, "Unknown exception: (code 0xffffffff) at address 00000020 in thread 5\r\n" },
    };
    for (const ExceptionLineCase& c : cases) {
        CrashInfo info;
        info.code = c.code;
        info.address = c.address;
        info.threadId = c.thread;
        EXPECT_EQ(FirstLine(Compose(info)), c.expected);
    }
}

TEST(CrashReport, AddressOutsideEveryModuleHasNoLogicalAddress)
{
    CrashInfo info;
    info.code = 0xC0000005;
    info.address = 0x10;
    const std::string report = Compose(info);
    // An address in no loaded module gives an empty module name and logical address 0000:00000000.
    const std::string place = "Module: \r\nLogical Address: 0000:00000000\r\n\r\n";
    EXPECT_EQ(report.substr(FirstLine(report).size(), place.size()), place);
}

TEST(CrashReport, AddressInTheProgramGivesItsModuleAndOffset)
{
    CrashInfo info;
    // A function in this test binary lies in section 0001 of the appframework_tests module.
    info.address = AddressOf(reinterpret_cast<const void*>(&AppLib::GetExceptionName));
    const std::string report = Compose(info);
    EXPECT_NE(report.find("\r\nModule: appframework_tests\r\nLogical Address: 0001:"), std::string::npos)
        << report;
}

TEST(CrashReport, RegistersKeepTheirLayout)
{
    CrashInfo info;
    Platform::CpuRegisters& r = info.registers;
    r.rax = 0x1;
    r.rbx = 0x2;
    r.rcx = 0x3;
    r.rdx = 0x4;
    r.rsi = 0x5;
    r.rdi = 0x6;
    r.r8 = 0x8;
    r.r9 = 0x9;
    r.r10 = 0xA;
    r.r11 = 0xB;
    r.r12 = 0xC;
    r.r13 = 0xD;
    r.r14 = 0xE;
    r.r15 = 0xFFFFFFFFFFFFFFFF;
    r.rip = 0x10;
    r.rsp = 0x7FFD00001000;
    r.rbp = 0x12;
    r.cs = 0x33;
    r.ss = 0x2B;
    r.ds = 1;
    r.es = 2;
    r.fs = 3;
    r.gs = 4;
    r.flags = 0x10246;
    const std::string report = Compose(info);
    // General registers print as 16 hex digits, segment registers as 4 and flags as 8. RSP is
    // followed by two spaces.
    EXPECT_EQ(report.substr(report.find("RAX:")),
        "RAX:0000000000000001 RBX:0000000000000002 RCX:0000000000000003 RDX:0000000000000004 "
        "RSI:0000000000000005 RDI:0000000000000006\r\n"
        "R8:0000000000000008 R9:0000000000000009 R10:000000000000000A R11:000000000000000B "
        "R12:000000000000000C R13:000000000000000D R14:000000000000000E R15:FFFFFFFFFFFFFFFF\r\n"
        "RIP:0000000000000010 RSP:00007FFD00001000  RBP:0000000000000012\r\n"
        "CS:0033 SS:002B DS:0001 ES:0002 FS:0003 GS:0004\r\n"
        "Flags:00010246\r\n"
        "\r\n");
}

TEST(CrashReport, UnwoundFramesGiveSymbolDisplacementAndParameters)
{
    // The four words at this frame's address are printed as its parameters, each padded to at
    // least eight digits.
    alignas(16) const uint64_t frameWords[4] = { 0xB, 0x16, 0x21, 0x7FFD00000000 };
    const uintptr_t function = AddressOf(reinterpret_cast<const void*>(&AppLib::GetExceptionName));
    CrashInfo info;
    info.frames[0] = { function + 4, AddressOf(frameWords), false };
    info.frames[1] = { function + 0x10, 0x10, true }; // its parameters cannot be read
    info.frameCount = 2;

    const std::string firstParams = "Params: 0000000B 00000016 00000021 7FFD00000000\r\n\r\n";
    const std::string secondParams = "Params: 00000000 00000000 00000000 00000000\r\n\r\n";
    // Each frame line gives the frame address, the program counter, and the symbol plus its hex
    // displacement without 0x. Linked shows the mangled name and Readable the demangled one.
    EXPECT_EQ(StackPart(Compose(info, AppLib::SymbolForm::Linked)),
        Hex(AddressOf(frameWords)) + " " + Hex(function + 4) + " _ZN6AppLib16GetExceptionNameEj+4\r\n"
            + firstParams + "00000010 " + Hex(function + 0x10) + " _ZN6AppLib16GetExceptionNameEj+10\r\n"
            + secondParams + "\r\n");
    EXPECT_EQ(StackPart(Compose(info, AppLib::SymbolForm::Readable)),
        Hex(AddressOf(frameWords)) + " " + Hex(function + 4) + " AppLib::GetExceptionName(unsigned int)+4\r\n"
            + firstParams + "00000010 " + Hex(function + 0x10)
            + " AppLib::GetExceptionName(unsigned int)+10\r\n" + secondParams + "\r\n");
}

TEST(CrashReport, FrameWithoutSymbolGivesItsLogicalAddress)
{
    CrashInfo info;
    // pc 0x30 lies in no module, so the symbol column falls back to the 0000:00000000 logical
    // address.
    info.frames[0] = { 0x30, 0x10, false };
    info.frameCount = 1;
    EXPECT_EQ(StackPart(Compose(info)),
        "00000010 00000030 0000:00000000 \r\nParams: 00000000 00000000 00000000 00000000\r\n\r\n\r\n");
}

TEST(CrashReport, UnwoundStackStopsAtAZeroFrameOrProgramCounter)
{
    // A frame whose pc or frame is 0 ends the stack: only the first frame prints, and the walk
    // error is not reported after such an end.
    for (const Platform::StackFrame& end :
        { Platform::StackFrame { 0, 0x18, false }, Platform::StackFrame { 0x40, 0, false } }) {
        CrashInfo info;
        info.frames[0] = { 0x30, 0x10, false };
        info.frames[1] = end;
        info.frames[2] = { 0x50, 0x20, false };
        info.frameCount = 3;
        info.walkError = 3;
        EXPECT_EQ(StackPart(Compose(info)),
            "00000010 00000030 0000:00000000 \r\nParams: 00000000 00000000 00000000 00000000\r\n\r\n\r\n");
    }
}

TEST(CrashReport, FailedUnwindEndsTheStackAndReplacesTheFrameChain)
{
    CrashInfo info;
    info.registers.rip = 0x30; // a frame chain walk would start here
    info.walkError = 3;
    // With no frames and a walk error, the error line is the whole stack, and no frame-chain walk
    // from rip happens.
    EXPECT_EQ(StackPart(Compose(info)), "StackWalk failed (error 3)\r\n\r\n");

    info.frames[0] = { 0x30, 0x10, false };
    info.frameCount = 1;
    // Unwound frames print before the error line.
    EXPECT_EQ(StackPart(Compose(info)),
        "00000010 00000030 0000:00000000 \r\nParams: 00000000 00000000 00000000 "
        "00000000\r\n\r\nStackWalk failed (error 3)\r\n\r\n");
}

// Frame-chain lines separate pc and frame with two spaces, unlike the single space in unwound
// frame lines.
std::string ChainLine(uintptr_t pc, const void* frame)
{
    return Hex(pc) + "  " + Hex(AddressOf(frame)) + "  0000:00000000 \r\n";
}

TEST(CrashReport, WithoutUnwoundFramesTheSavedFramePointersGiveTheStack)
{
    // Each frame holds the caller's frame address, then the return address.
    alignas(16) uintptr_t chain[8] = {};
    // Frames sit at chain[0], chain[2] and chain[4]. The first two link onward with return
    // addresses 0x20 and 0x30, and each case sets the last frame's link in chain[4].
    chain[0] = AddressOf(&chain[2]);
    chain[1] = 0x20;
    chain[2] = AddressOf(&chain[4]);
    chain[3] = 0x30;
    chain[5] = 0x40;
    chain[6] = AddressOf(&chain[0]);

    struct EndCase {
        uintptr_t nextOfLast; // what the last frame names as its caller's frame
        const char* why;
    };
    // The walk stops when the next frame is not above the current one, is misaligned, or cannot be
    // read. The last frame's return address, 0x40, is then never printed.
    const EndCase ends[] = {
        { AddressOf(&chain[0]), "below the frame" },
        { AddressOf(&chain[4]), "the frame itself" },
        { AddressOf(&chain[6]) + 1, "misaligned" },
        { 0x10, "unreadable" },
    };
    for (const EndCase& end : ends) {
        chain[4] = end.nextOfLast;
        CrashInfo info;
        info.registers.rip = 0x10;
        info.registers.rbp = AddressOf(&chain[0]);
        EXPECT_EQ(StackPart(Compose(info)),
            ChainLine(0x10, &chain[0]) + ChainLine(0x20, &chain[2]) + ChainLine(0x30, &chain[4]) + "\r\n")
            << end.why;
    }
}

TEST(CrashReport, FrameChainFromAnUnreadableFrameHasOneLine)
{
    CrashInfo info;
    info.registers.rip = 0x10;
    // rbp 0x18 cannot be read, so only the line for the starting rip and rbp prints.
    info.registers.rbp = 0x18;
    EXPECT_EQ(StackPart(Compose(info)), "00000010  00000018  0000:00000000 \r\n\r\n");
}

TEST(CrashReport, ExceptionNamesComeFromTheTable)
{
    // Names are looked up by code. Codes with no entry give null, which is when the report uses
    // the "Unknown exception:" form.
    EXPECT_STREQ(AppLib::GetExceptionName(0xC0000005), "Access Violation");
    EXPECT_STREQ(AppLib::GetExceptionName(0x80000002), "Data Type Misalignment");
    EXPECT_STREQ(AppLib::GetExceptionName(0xC0000096), "Privileged Instruction");
    EXPECT_EQ(AppLib::GetExceptionName(0xE06D7363), nullptr);
    EXPECT_EQ(AppLib::GetExceptionName(0xFFFFFFFF), nullptr);
}

} // namespace
