/*
 * Runs the crash_probe program with a named fault and settings such as folder=, root=, data= and
 * lock=. The tests then check the report it writes, its exit status of 255 and its output. Reports
 * are named after the login name and a crash number, and each crash takes the first free number.
 * The cases cover where the report lands with and without configured folders, the report's first
 * line for each fault, and how the stack is recovered. They also check that the process still ends
 * and frees its instance lock when the message box's display never answers.
 */
#include "appframework/crashhandler.h"
#include "appframework/platform/instancelock.h"
#include "appframework/platform/process.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <filesystem>
#include <netinet/in.h>
#include <regex>
#include <sys/socket.h>
#include <unistd.h>

namespace TEST_FILE_SCOPE {

std::string ReportName(int number)
{
    // Names follow the pattern <login>_crash<number>.txt.
    return Platform::LoginName() + "_crash" + std::to_string(number) + ".txt";
}

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Runs the crash probe with a fault, writing its report into folder.
ProgramResult Crash(const std::string& fault, const TempDir& folder, std::vector<std::string> settings = {})
{
    // The fault name comes first, followed by the key=value settings.
    std::vector<std::string> arguments = { fault };
    arguments.insert(arguments.end(), settings.begin(), settings.end());
    // The temp folder is also the working folder, so relative files such as a map file are found
    // there.
    return RunBuiltProgram("crash_probe", arguments, folder.Path().string());
}

TEST(CrashHandler, NullWriteLeavesAnAccessViolationReportAndFails)
{
    TempDir folder;
    // folder= names a subfolder that does not exist yet, so the handler has to create it before
    // writing.
    const ProgramResult result = Crash("null", folder, { "folder=" + folder.File("reports") });

    EXPECT_EQ(result.exitStatus, 255) << result.output;
    const std::string report = ReadFileBytes(folder.File("reports/" + ReportName(0)));
    // The first line holds the exception text and the faulting address. The module name and its
    // section:offset logical address follow.
    EXPECT_TRUE(StartsWith(report, "Exception: Access Violation (code 0xc0000005) at address ")) << report;
    EXPECT_TRUE(Contains(report, "\r\nModule: crash_probe\r\nLogical Address: 0001:")) << report;
    // The stack names the faulting function and its callers, readable.
    EXPECT_TRUE(Contains(report, " AppLib::TriggerDeliberateCrash()+")) << report;
    EXPECT_TRUE(Contains(report, " main+")) << report;
    EXPECT_TRUE(Contains(report, "\r\nParams: ")) << report;
    EXPECT_TRUE(Contains(report, "\r\nRIP:")) << report;
    EXPECT_TRUE(Contains(report, "\r\nFlags:")) << report;
    // The same report is shown; without a display it goes to standard error.
    EXPECT_TRUE(Contains(result.output, "Fatal error: Exception: Access Violation")) << result.output;
}

// A display server that takes connections and never answers them: a
// client opening it waits for ever, as one does on a display whose lock the
// faulting code holds.
class SilentDisplay {
public:
    // Tries display numbers 100 to 399 on loopback until bind and listen both succeed. If the
    // socket cannot be created or every number fails, Name stays empty, which the test asserts
    // against.
    SilentDisplay()
    {
        // SOCK_CLOEXEC keeps the listening socket out of the probe process started later.
        mSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        for (int number = 100; mSocket >= 0 && number < 400; ++number) {
            sockaddr_in address = {};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<uint16_t>(kDisplayBasePort + number));
            if (bind(mSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0
                && listen(mSocket, 8) == 0) {
                // The host:number form is what DISPLAY expects, and X clients then connect to port
                // 6000 plus the number.
                mName = "127.0.0.1:" + std::to_string(number);
                return;
            }
        }
    }
    // Closing the socket breaks the connections still waiting.
    ~SilentDisplay()
    {
        if (mSocket >= 0)
            close(mSocket);
    }
    const std::string& Name() const { return mName; }

private:
    // Display number n is served on TCP port 6000 + n.
    static constexpr int kDisplayBasePort = 6000;
    int mSocket = -1;
    std::string mName;
};

TEST(CrashHandler, AMessageBoxThatNeverOpensStillEndsTheProcessAndFreesTheLock)
{
    TempDir folder;
    SilentDisplay display;
    ASSERT_FALSE(display.Name().empty());
    ProgramRun run("crash_probe",
        { "null", "folder=" + folder.File("reports"), "lock=" + folder.File("instance.lock") },
        folder.Path().string(), Display::Hidden, { { "DISPLAY", display.Name() } });
    // The report is saved, the box waits on the display for ever, and the
    // process ends in a fixed time all the same.
    const bool ended = run.WaitForExit(std::chrono::seconds(AppLib::kCrashShowSeconds + 30));
    const ProgramResult result = run.Result();
    ASSERT_TRUE(ended) << "still waiting on the message box";
    EXPECT_EQ(result.exitStatus, 255) << result.output;
    EXPECT_TRUE(
        StartsWith(ReadFileBytes(folder.File("reports/" + ReportName(0))), "Exception: Access Violation"));
    // The box's own process may still wait; it does not hold the lock.
    Platform::InstanceLock lock;
    // Acquiring the same lock file shows that the crashed process released it.
    EXPECT_EQ(lock.Acquire(folder.File("instance.lock")), Platform::InstanceLock::Result::Acquired);
}

// Pairs a fault name passed to crash_probe with the expected start of its report.
struct FaultCase {
    const char* fault;
    const char* firstLine; // how the report starts
};

class CrashHandlerFault : public testing::TestWithParam<FaultCase> { };

TEST_P(CrashHandlerFault, ReportStartsWithTheFaultsLine)
{
    TempDir folder;
    // folder= is the temp folder itself, so the report lands at its top level.
    const ProgramResult result = Crash(GetParam().fault, folder, { "folder=" + folder.Path().string() });

    EXPECT_EQ(result.exitStatus, 255) << result.output;
    const std::string report = ReadFileBytes(folder.File(ReportName(0)));
    EXPECT_TRUE(StartsWith(report, GetParam().firstLine)) << report;
    EXPECT_TRUE(Contains(report, "\r\nModule: ")) << report;
    EXPECT_TRUE(Contains(report, "\r\nCS:")) << report;
    // One crash writes one report, so number 1 must not exist.
    EXPECT_FALSE(std::filesystem::exists(folder.File(ReportName(1))));
}

// Thrown exceptions, whether in the main thread or another, share a code the handler has no name
// for, so they print as an unknown exception. The call through null faults at address 0. The
// lambda names each instance after its fault.
INSTANTIATE_TEST_SUITE_P(Faults, CrashHandlerFault,
    testing::Values(FaultCase { "divide", "Exception: Integer Divide by Zero (code 0xc0000094) at address " },
        FaultCase { "throw", "Unknown exception: (code 0xe06d7363) at address " },
        FaultCase { "threadthrow", "Unknown exception: (code 0xe06d7363) at address " },
        FaultCase { "overflow", "Exception: Stack Overflow (code 0xc00000fd) at address " },
        FaultCase { "nullcall", "Exception: Access Violation (code 0xc0000005) at address 00000000 " }),
    [](const testing::TestParamInfo<FaultCase>& param) { return std::string(param.param.fault); });

TEST(CrashHandler, UncaughtExceptionStackReachesTheThrowingCode)
{
    TempDir folder;
    Crash("throw", folder, { "folder=" + folder.Path().string() });

    const std::string report = ReadFileBytes(folder.File(ReportName(0)));
    // Innermost frames come first, so std::terminate must appear before __cxa_throw, and the
    // probe's own frames must follow the throw.
    const size_t terminate = report.find(" std::terminate()+");
    const size_t thrown = report.find(" __cxa_throw+");
    ASSERT_NE(terminate, std::string::npos) << report;
    ASSERT_NE(thrown, std::string::npos) << report;
    EXPECT_LT(terminate, thrown) << report;
    // Below the throw: the probe's own code.
    EXPECT_NE(report.find(" crash_probe\r\n", thrown), std::string::npos) << report;
}

TEST(CrashHandler, CallThroughNullFollowsTheFrameChain)
{
    TempDir folder;
    Crash("nullcall", folder, { "folder=" + folder.Path().string() });

    // The unwinder cannot step out of address 0, so the stack comes from the
    // saved frame pointers: program counter, two blanks, frame, two blanks.
    const std::string report = ReadFileBytes(folder.File(ReportName(0)));
    EXPECT_TRUE(std::regex_search(report, std::regex("\r\n\r\n00000000  [0-9A-F]{8,}  0000:00000000 \r\n")))
        << report;
}

TEST(CrashHandler, NextReportTakesTheFirstFreeNumber)
{
    TempDir folder;
    // Reports 0 and 1 already exist, so the new report must take number 2 and leave both
    // untouched.
    folder.Write(ReportName(0), "first");
    folder.Write(ReportName(1), "second");

    const ProgramResult result = Crash("null", folder, { "folder=" + folder.Path().string() });

    EXPECT_EQ(result.exitStatus, 255) << result.output;
    EXPECT_EQ(ReadFileBytes(folder.File(ReportName(0))), "first");
    EXPECT_EQ(ReadFileBytes(folder.File(ReportName(1))), "second");
    EXPECT_TRUE(StartsWith(ReadFileBytes(folder.File(ReportName(2))), "Exception: Access Violation"));
    EXPECT_FALSE(std::filesystem::exists(folder.File(ReportName(3))));
}

TEST(CrashHandler, WithoutFoldersTheReportGoesToTheUsersDataRoot)
{
    TempDir folder;
    const std::string root = folder.File("home/share");

    // With only root= given, the report goes straight into that folder, which has to be created.
    const ProgramResult result = Crash("null", folder, { "root=" + root });

    EXPECT_EQ(result.exitStatus, 255) << result.output;
    EXPECT_TRUE(StartsWith(ReadFileBytes(root + "/" + ReportName(0)), "Exception: Access Violation"));
}

TEST(CrashHandler, DataFolderIsCreatedAndUsedWhenNoReportFolderIsSet)
{
    TempDir folder;
    const std::string data = folder.File("share/Krelstorm");

    // With data= and no folder=, the data folder receives the report, and the root folder is never
    // created.
    Crash("null", folder, { "root=" + folder.File("elsewhere"), "data=" + data });

    EXPECT_TRUE(StartsWith(ReadFileBytes(data + "/" + ReportName(0)), "Exception: Access Violation"));
    EXPECT_FALSE(std::filesystem::exists(folder.File("elsewhere")));
}

TEST(CrashHandler, ReportFolderWinsOverTheDataFolder)
{
    TempDir folder;
    // The backslash in folder= becomes a directory level, as the check for reports/crashes shows,
    // and the data folder is left uncreated.
    Crash("null", folder, { "data=" + folder.File("data"), "folder=" + folder.File("reports\\crashes") });

    EXPECT_TRUE(std::filesystem::exists(folder.File("reports/crashes/" + ReportName(0))));
    EXPECT_FALSE(std::filesystem::exists(folder.File("data")));
}

TEST(CrashHandler, MapFileInTheWorkingFolderNamesLogicalAddresses)
{
    TempDir folder;
    // One symbol at the start of section 1 covers every logical address.
    folder.Write(
        "probe.map", " 0001:00000000       _Z10WholeProbev                00401000 f   probe.obj\r\n");

    Crash("null", folder, { "folder=" + folder.Path().string() });

    const std::string report = ReadFileBytes(folder.File(ReportName(0)));
    // The mangled name from the map file is shown demangled with a hex offset, in place of the
    // numeric section:offset form.
    EXPECT_TRUE(Contains(report, "\r\nLogical Address: WholeProbe()+0x")) << report;
    EXPECT_FALSE(Contains(report, "Logical Address: 0001:")) << report;
}

} // namespace
