#include "appframework/pakwriter.h"
#include "appframework/platform/instancelock.h"
#include "appframework/platform/process.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Packs a data archive holding one small file into the folder.
void WriteSmallArchive(TempDir& folder)
{
    folder.Write("content/readme.txt", "x");
    Pak::PakSourceFolder root;
    std::vector<std::string> skipped;
    std::string error;
    ASSERT_TRUE(Pak::ScanPakSourceFolder(folder.File("content"), root, skipped, error)) << error;
    ASSERT_TRUE(Pak::WritePakArchive(root, folder.File("data.qzd"), 0, error)) << error;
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

namespace {

TEST(ProcessEntry, CrashSwitchLeavesACrashReport)
{
    TempDir folder;

    const ProgramResult result = RunBuiltProgram("process_probe", { "-crash" }, folder.Path().string());

    EXPECT_NE(result.exitStatus, 0) << result.output;
    std::ifstream report(folder.File("data/ProcessProbe/" + Platform::LoginName() + "_crash0.txt"));
    ASSERT_TRUE(report) << result.output;
    std::string firstLine;
    std::getline(report, firstLine);
    EXPECT_EQ(firstLine.rfind("Exception: Access Violation (code 0xc0000005)", 0), 0u) << firstLine;
}

} // namespace

namespace {

TEST(ProcessEntry, ASecondCopyLeavesAtOnceWithoutTouchingTheSettings)
{
    TempDir folder;
    WriteSmallArchive(folder);
    // The running copy: this test holds the lock in the data folder
    // (RunBuiltProgram roots the data folders at "data").
    const std::string dataFolder = folder.File("data/Krelstorm");
    folder.Write("data/Krelstorm/settings.txt", "MUSICVOLUME=12\r\n");
    Platform::InstanceLock running;
    ASSERT_EQ(running.Acquire(dataFolder + "/instance.lock"), Platform::InstanceLock::Result::Acquired);

    const ProgramResult result = RunBuiltProgram("krelstorm", {}, folder.Path().string());
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_NE(result.output.find("already running"), std::string::npos) << result.output;
    EXPECT_EQ(ReadFileBytes(folder.File("data/Krelstorm/settings.txt")), "MUSICVOLUME=12\r\n");
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder)) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 2) << "nothing but the settings and the lock";
}

} // namespace
