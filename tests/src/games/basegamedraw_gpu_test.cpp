// The playing field as the real graphics device draws it, on the game's
// own generated content: the ocean's background layers, the world, a
// cloaked submarine, the water distortion and the heads-up display with a
// banner and the boss panel, compared with a reference picture made the
// same way.
//
// After a deliberate change of the picture, run the test with
// KRELSTORM_WRITE_GOLDEN set: it writes the new reference instead of
// comparing.

#include "appframework/bitmap.h"
#include "appframework/pngfile.h"
#include "support/file_layer.h"
#include "support/sample_content.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace TEST_FILE_SCOPE {

constexpr const char* kGolden = KRELSTORM_GOLDEN_DIR "/board_layers.png";
// A pixel counts as different when a channel differs by more than this;
// the picture matches while few pixels differ and the mean stays small.
constexpr int kChannelTolerance = 24;
constexpr double kDifferentShare = 0.005;
constexpr double kMeanTolerance = 1.5;

int Channel(uint32_t pixel, int shift)
{
    return static_cast<int>((pixel >> shift) & 0xFF);
}

TEST(BoardPictureTest, TheSampleBoardDrawsItsLayersCloakDistortionAndDisplayAsTheReference)
{
    TempDir folder;
    const std::string screenshot = folder.File("board.png");
    const ProgramResult result = RunOnSampleContent("board_probe", { screenshot }, folder.Path().string());
    ASSERT_EQ(result.exitStatus, 0) << result.output;
    for (const char* complaint : { "Unable to find layer anim", "Unknown shader" })
        EXPECT_EQ(result.output.find(complaint), std::string::npos) << result.output;

    if (std::getenv("KRELSTORM_WRITE_GOLDEN")) {
        std::filesystem::copy_file(screenshot, kGolden, std::filesystem::copy_options::overwrite_existing);
        GTEST_SKIP() << "wrote " << kGolden;
    }

    ScopedFileLayer files;
    const std::unique_ptr<ImageLib::Bitmap> shot = ImageLib::LoadPNG(screenshot);
    const std::unique_ptr<ImageLib::Bitmap> golden = ImageLib::LoadPNG(kGolden);
    ASSERT_NE(shot, nullptr) << "no readable screenshot";
    ASSERT_NE(golden, nullptr) << "no reference picture at " << kGolden;
    ASSERT_EQ(shot->GetWidth(), golden->GetWidth());
    ASSERT_EQ(shot->GetHeight(), golden->GetHeight());

    const int count = shot->GetWidth() * shot->GetHeight();
    const uint32_t* actual = shot->GetBits();
    const uint32_t* expected = golden->GetBits();
    int different = 0;
    double total = 0;
    for (int i = 0; i < count; ++i) {
        int largest = 0;
        for (int shift : { 16, 8, 0 }) {
            const int difference = std::abs(Channel(actual[i], shift) - Channel(expected[i], shift));
            largest = std::max(largest, difference);
            total += difference;
        }
        if (largest > kChannelTolerance)
            ++different;
    }
    EXPECT_LE(different, static_cast<int>(count * kDifferentShare)) << "pixels that differ";
    EXPECT_LE(total / (count * 3.0), kMeanTolerance) << "mean difference per channel";
}

} // namespace
