/*
 * Runs the window_probe program on a kept display in a fresh folder, and passes only when it exits
 * with zero and its output never says "no window" or "still windowed".
 */
#include "support/run_program.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace TEST_FILE_SCOPE {

TEST(MainWindow, OpensSwitchesModeAndQuitsThroughClose)
{
    TempDir folder;
    const ProgramResult result = RunBuiltProgram("window_probe", {}, folder.Path().string(), Display::Kept);
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_EQ(result.output.find("no window"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("still windowed"), std::string::npos) << result.output;
}

} // namespace
