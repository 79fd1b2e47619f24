#include "appframework/pakwriter.h"
#include "appframework/platform/instancelock.h"
#include "appframework/platform/process.h"
#include "support/image_fixtures.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/virtual_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace TEST_FILE_SCOPE {

// Writes the images the game fetches at start-up and after loading, and
// cannot go on without, into the folder's "content" folder: 1 x 1 white
// pictures.
void WriteStartupImages(TempDir& folder)
{
    PngFixture white;
    white.rows = PackRows({ 255, 255, 255, 255 }, 4, 8);
    const std::string png = EncodePng(white);
    for (const char* image :
        { "images/shaders/sketch", "images/ui/paper", "images/ui/360_a", "images/ui/360_b" })
        folder.Write(std::string("content/") + image + ".png", png);
}

// Packs what the folder's "content" folder holds into its data archive.
void PackContent(TempDir& folder)
{
    Pak::PakSourceFolder root;
    std::vector<Pak::PakSkippedEntry> skipped;
    std::string error;
    ASSERT_TRUE(Pak::ScanPakSourceFolder(folder.File("content"), root, skipped, error)) << error;
    ASSERT_TRUE(Pak::WritePakArchive(root, folder.File("data.qzd"), 0, error)) << error;
}

// Packs a data archive holding one small file into the folder.
void WriteSmallArchive(TempDir& folder)
{
    folder.Write("content/readme.txt", "x");
    PackContent(folder);
}

TEST(ProcessEntry, NormalQuitExitsWithZero)
{
    TempDir folder;
    const ProgramResult result = RunBuiltProgram("process_probe", { "quit" }, folder.Path().string());
    EXPECT_EQ(result.exitStatus, 0) << result.output;
}

TEST(ProcessEntry, EscapedExceptionExitsWithMinusOne)
{
    TempDir folder;
    const ProgramResult result = RunBuiltProgram("process_probe", { "throw" }, folder.Path().string());
    EXPECT_EQ(result.exitStatus, 255) << result.output;
    EXPECT_NE(result.output.find("probe failure"), std::string::npos) << result.output;
}

TEST(ProcessEntry, GameWithoutItsDataArchiveSaysSoAndFails)
{
    TempDir folder;
    const ProgramResult result = RunBuiltProgram("krelstorm", {}, folder.Path().string());
    EXPECT_EQ(result.exitStatus, 1) << result.output;
    EXPECT_NE(result.output.find("Error loading main data file"), std::string::npos) << result.output;
}

} // namespace

namespace TEST_FILE_SCOPE {

TEST(ProcessEntry, CrashSwitchLeavesACrashReport)
{
    TempDir folder;

    const ProgramResult result = RunBuiltProgram("process_probe", { "-crash" }, folder.Path().string());

    EXPECT_NE(result.exitStatus, 0) << result.output;
    const std::string text
        = ReadFileBytes(folder.File("data/ProcessProbe/" + Platform::LoginName() + "_crash0.txt"));
    ASSERT_FALSE(text.empty()) << result.output;
    EXPECT_EQ(text.rfind("Exception: Access Violation (code 0xc0000005)", 0), 0u) << text;
    // The report names the settings key and the build.
    EXPECT_NE(text.find("\r\nProcessProbe minidump info: build probe"), std::string::npos) << text;
}

} // namespace

namespace TEST_FILE_SCOPE {

TEST(ProcessEntry, ASecondCopySaysSoAndFailsWithoutTouchingTheSettings)
{
    TempDir folder;
    WriteSmallArchive(folder);
    // The running copy: this test holds the lock in the data folder
    // (RunBuiltProgram roots the data folders at "data").
    const std::string dataFolder = folder.File("data/Krelstorm");
    folder.Write("data/Krelstorm/settings.txt", "MUSICVOLUME=12\r\n");
    Platform::InstanceLock running;
    ASSERT_EQ(running.Acquire(dataFolder + "/instance.lock"), Platform::InstanceLock::Result::Acquired);

    // Without a display the message box's text goes to standard error.
    const ProgramResult result = RunBuiltProgram("krelstorm", {}, folder.Path().string());
    EXPECT_EQ(result.exitStatus, 255) << result.output;
    EXPECT_NE(result.output.find("Another copy of the game is already running."), std::string::npos)
        << result.output;
    EXPECT_EQ(ReadFileBytes(folder.File("data/Krelstorm/settings.txt")), "MUSICVOLUME=12\r\n");
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder)) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 2) << "nothing but the settings and the lock";
}

} // namespace

namespace TEST_FILE_SCOPE {

// The least content the game starts with: a resource manifest whose "Init"
// group is empty.
constexpr const char* kEmptyManifest
    = "<ResourceManifest>\n<Resources id=\"Init\">\n</Resources>\n</ResourceManifest>\n";

// Draws without any display server, where message boxes go to standard
// error instead of waiting for a click. The EGL driver it loads is unloaded
// before the leak check, so what it keeps cannot be told from our own
// allocations by name: the leak check stays off for these runs.
ProgramEnvironment Offscreen()
{
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    return { { "SDL_VIDEODRIVER", "offscreen" },
        { "ASAN_OPTIONS", std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0" } };
}

// Generous for a sanitized build on a loaded machine; the waits end as soon
// as the game gets there.
constexpr std::chrono::seconds kStartLimit(60);
// How soon a game must end once it is told to, or loses its display.
constexpr std::chrono::seconds kEndLimit(15);

class RunningGame : public ::testing::Test {
protected:
    RunningGame()
    {
        mFolder.Write("content/properties/resources.xml", kEmptyManifest);
        WriteStartupImages(mFolder);
        PackContent(mFolder);
        // The log tells when the main loop has begun.
        mFolder.Write("dologging.txt", "");
    }

    std::string DataFile(const std::string& name) const { return mFolder.File("data/Krelstorm/" + name); }

    // Waits until the game's main loop runs; false when it never does.
    bool WaitForMainLoop(ProgramRun& game)
    {
        const std::string log = DataFile(Platform::LoginName() + "_newbuild_log.txt");
        const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (ReadFileBytes(log).find("SYS::Run() begins") != std::string::npos)
                return true;
            if (game.WaitForExit(std::chrono::milliseconds(50)))
                return false;
        }
        return false;
    }

    bool LockIsFree() const
    {
        Platform::InstanceLock lock;
        return lock.Acquire(DataFile("instance.lock")) == Platform::InstanceLock::Result::Acquired;
    }

    TempDir mFolder;
};

TEST_F(RunningGame, LosingTheDisplayEndsTheGameAtOnceSavingTheSettingsAndFreeingTheLock)
{
    VirtualDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "no virtual X server";
    ProgramRun game("krelstorm", {}, mFolder.Path().string(), Display::Hidden, OnDisplay(display));
    ASSERT_TRUE(WaitForMainLoop(game)) << game.Result().output;
    ASSERT_FALSE(LockIsFree());

    display.Kill();
    ASSERT_TRUE(game.WaitForExit(kEndLimit)) << "the game went on without its display";
    const ProgramResult result = game.Result();
    EXPECT_NE(result.exitStatus, 0) << result.output;
    EXPECT_NE(result.output.find("connection to the display was lost"), std::string::npos) << result.output;
    EXPECT_TRUE(LockIsFree());
    EXPECT_NE(ReadFileBytes(DataFile("settings.txt")).find("MUSICVOLUME="), std::string::npos);
}

TEST_F(RunningGame, SignalsToEndQuitTheGameAsClosingTheWindowDoes)
{
    VirtualDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "no virtual X server";
    for (const int signal : { SIGTERM, SIGINT, SIGHUP }) {
        std::filesystem::remove_all(mFolder.File("data"));
        ProgramRun game("krelstorm", {}, mFolder.Path().string(), Display::Hidden, OnDisplay(display));
        ASSERT_TRUE(WaitForMainLoop(game)) << game.Result().output;
        game.Signal(signal);
        ASSERT_TRUE(game.WaitForExit(kEndLimit)) << "signal " << signal;
        const ProgramResult result = game.Result();
        EXPECT_EQ(result.exitStatus, 0) << "signal " << signal << "\n" << result.output;
        // The game's own shutdown ran: the settings and the save are written.
        EXPECT_NE(ReadFileBytes(DataFile("settings.txt")).find("MUSICVOLUME="), std::string::npos)
            << "signal " << signal;
        EXPECT_FALSE(ReadFileBytes(DataFile("krelstorm.sv2")).empty()) << "signal " << signal;
        EXPECT_TRUE(LockIsFree());
    }
}

struct FailedStartCase {
    const char* name;
    const char* manifest; // null for none
    const char* message;
};

class FailedStart : public ::testing::TestWithParam<FailedStartCase> { };

TEST_P(FailedStart, SaysWhyAndExitsWithAFailure)
{
    const FailedStartCase& c = GetParam();
    TempDir folder;
    folder.Write("content/readme.txt", "x");
    WriteStartupImages(folder);
    if (c.manifest)
        folder.Write("content/properties/resources.xml", c.manifest);
    PackContent(folder);
    const ProgramResult result
        = RunBuiltProgram("krelstorm", {}, folder.Path().string(), Display::Hidden, Offscreen());
    EXPECT_EQ(result.exitStatus, 255) << result.output;
    const std::string message = std::string(c.message) == "@" ? "Resource file not found: "
            + std::filesystem::canonical(folder.Path()).string() + "/properties/resources.xml"
                                                              : c.message;
    EXPECT_NE(result.output.find(message), std::string::npos) << result.output;
}

INSTANTIATE_TEST_SUITE_P(ProcessEntry, FailedStart,
    ::testing::Values(FailedStartCase { "NoManifest", nullptr, "@" },
        FailedStartCase { "BrokenManifest", "<Nothing/>\n", "Expecting ResourceManifest tag" },
        FailedStartCase { "MissingInitImage",
            "<ResourceManifest>\n<Resources id=\"Init\">\n<Image id=\"IMAGE_LOGO\" path=\"images/logo\"/>\n"
            "</Resources>\n</ResourceManifest>\n",
            "images/logo" }),
    [](const ::testing::TestParamInfo<FailedStartCase>& testCase) {
        return std::string(testCase.param.name);
    });

} // namespace

namespace TEST_FILE_SCOPE {

// A process that has not ended (a zombie has).
bool ProcessRuns(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(in, stat);
    const size_t commandEnd = stat.rfind(')');
    return commandEnd != std::string::npos && stat.compare(commandEnd, 4, ") Z ") != 0;
}

// The desktop's dialog program, standing in for a message box that nobody
// closes: it waits for good.
void WriteDialogProgramThatNeverCloses(TempDir& folder)
{
    folder.Write("bin/zenity", "#!/bin/sh\nexec sleep 600\n");
    std::filesystem::permissions(folder.File("bin/zenity"), std::filesystem::perms::owner_all);
}

// The game's child process that has stayed up for a second (a box waiting
// for the player); 0 when none comes up in time.
pid_t WaitForLastingChild(ProgramRun& game)
{
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    std::vector<pid_t> earlier;
    while (std::chrono::steady_clock::now() < deadline && !game.WaitForExit(std::chrono::seconds(1))) {
        const std::vector<pid_t> now = game.Children();
        for (pid_t child : now)
            if (std::find(earlier.begin(), earlier.end(), child) != earlier.end())
                return child;
        earlier = now;
    }
    return 0;
}

struct BoxedStartCase {
    const char* name;
    const char* manifest;
    bool startupImages; // the images the game cannot start without are there
    bool anotherCopyRuns; // the test holds the running copy's lock
    int signal;
};

class FailedStartOnADisplay : public ::testing::TestWithParam<BoxedStartCase> { };

// With a display the failed start's message waits in a box for the player;
// a signal to end still ends the game at once, box and all.
TEST_P(FailedStartOnADisplay, ASignalEndsTheGameAndItsMessageBox)
{
    const BoxedStartCase& c = GetParam();
    VirtualDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "no virtual X server";
    TempDir folder;
    folder.Write("content/properties/resources.xml", c.manifest);
    if (c.startupImages)
        WriteStartupImages(folder);
    PackContent(folder);
    WriteDialogProgramThatNeverCloses(folder);
    Platform::InstanceLock running;
    if (c.anotherCopyRuns) {
        ASSERT_EQ(running.Acquire(folder.File("data/Krelstorm/instance.lock")),
            Platform::InstanceLock::Result::Acquired);
    }
    ProgramEnvironment environment = OnDisplay(display);
    environment.emplace_back("PATH", folder.File("bin") + ":" + std::getenv("PATH"));
    ProgramRun game("krelstorm", {}, folder.Path().string(), Display::Hidden, environment);

    const pid_t box = WaitForLastingChild(game);
    ASSERT_NE(box, 0) << "no message box came up\n" << game.Result().output;

    game.Signal(c.signal);
    ASSERT_TRUE(game.WaitForExit(kEndLimit)) << "the game went on waiting for its message box";
    const ProgramResult result = game.Result();
    EXPECT_EQ(result.exitStatus, 255) << result.output;
    const auto boxDeadline = std::chrono::steady_clock::now() + kEndLimit;
    while (ProcessRuns(box) && std::chrono::steady_clock::now() < boxDeadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(ProcessRuns(box)) << "the message box outlived the game";
}

INSTANTIATE_TEST_SUITE_P(ProcessEntry, FailedStartOnADisplay,
    ::testing::Values(BoxedStartCase { "BrokenManifestTerm", "<Nothing/>\n", true, false, SIGTERM },
        BoxedStartCase { "MissingStartupImageTerm", kEmptyManifest, false, false, SIGTERM },
        BoxedStartCase { "MissingStartupImageInterrupt", kEmptyManifest, false, false, SIGINT },
        BoxedStartCase { "SecondCopyTerm", kEmptyManifest, true, true, SIGTERM }),
    [](const ::testing::TestParamInfo<BoxedStartCase>& testCase) {
        return std::string(testCase.param.name);
    });

} // namespace
