#include "support/run_program.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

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
