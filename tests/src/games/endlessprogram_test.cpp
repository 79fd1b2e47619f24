// The endless mode in the running game, on the generated content, under a
// virtual X server of the test's own: the endless probe unlocks hard mode,
// chooses the endless mode on the title screen, starts and saves the field
// once its first wave is announced.

#include "support/sample_content.h"
#include "support/shot_share.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace TEST_FILE_SCOPE {

// The endless run started from the title screen announces its first wave
// in yellow and green at the top; its wave counter stands in white where
// the progress bar would, and no bar is drawn; the dark lava vents rise
// from Tokyo Bay's sea floor, glowing at their mouths.
TEST(EndlessProgram, TheEndlessRunChosenOnTheTitleAnnouncesItsFirstWaveOverTheLavaVents)
{
    TempDir folder;
    const ProgramResult result
        = RunOnSampleContent("endless_probe", { folder.Path().string() }, folder.Path().string());
    ASSERT_EQ(result.exitStatus, 0) << result.output;
    const std::unique_ptr<ImageLib::Bitmap> endless = LoadShot(folder.File("endless.png"));
    ASSERT_NE(endless, nullptr) << result.output;

    const auto yellowGreen = [](int /*r*/, int g, int b) { return g > 200 && b < 100; };
    EXPECT_GT(CountIn(*endless, BoxAt(500, 90, 366, 90), yellowGreen), 1500) << result.output;
    const auto white = [](int r, int g, int b) { return r > 230 && g > 230 && b > 230; };
    EXPECT_GT(CountIn(*endless, BoxAt(1100, 720, 160, 40), white), 150) << "the wave counter";
    const auto trough = [](int r, int g, int b) { return r < 60 && g < 80 && b < 110; };
    EXPECT_LT(CountIn(*endless, BoxAt(1000, 702, 290, 26), trough), 100) << "no progress bar";
    const auto rock = [](int r, int g, int b) { return r < 90 && g < 60 && b < 60 && r >= g; };
    EXPECT_GT(CountIn(*endless, BoxAt(0, 470, 1366, 110), rock), 20000) << "the lava vents";
    const auto glow = [](int r, int g, int b) { return r > 230 && g > 120 && b < 110; };
    EXPECT_GT(CountIn(*endless, BoxAt(0, 430, 1366, 120), glow), 300) << "the vents' mouths";
}

} // namespace TEST_FILE_SCOPE
