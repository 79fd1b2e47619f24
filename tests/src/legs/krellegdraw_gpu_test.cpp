// The selection glow as the real graphics device draws it: a selected limb,
// a plain blue square, gets a yellow ring about its edge and keeps its own
// colour inside.

#include "appframework/bitmap.h"
#include "appframework/pngfile.h"
#include "support/file_layer.h"
#include "support/sample_content.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace TEST_FILE_SCOPE {

// The pixel holds red in bits 16 to 23, green in bits 8 to 15 and blue in bits 0 to 7.
int Red(uint32_t pixel)
{
    return static_cast<int>((pixel >> 16) & 0xFF);
}
int Green(uint32_t pixel)
{
    return static_cast<int>((pixel >> 8) & 0xFF);
}
int Blue(uint32_t pixel)
{
    return static_cast<int>(pixel & 0xFF);
}
// Strong blue with weak red: the square's own plain blue.
bool IsSquareBlue(uint32_t pixel)
{
    return Blue(pixel) > 180 && Red(pixel) < 80;
}
bool IsYellowish(uint32_t pixel)
{
    // Red and green both above 60, with blue at least 30 below red: the glow's yellow, which the
    // blue square never matches.
    return Red(pixel) > 60 && Green(pixel) > 60 && Blue(pixel) + 30 < Red(pixel);
}

TEST(LimbGlowPictureTest, ASelectedSquareGetsAYellowRingAndKeepsItsColour)
{
    TempDir folder;
    const std::string screenshot = folder.File("glow.png");
    // Runs the probe program on the sample content with the screenshot path; it must exit with 0
    // and must not report an unknown shader.
    const ProgramResult result = RunOnSampleContent("limb_probe", { screenshot }, folder.Path().string());
    ASSERT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_EQ(result.output.find("Unknown shader"), std::string::npos) << result.output;

    ScopedFileLayer files;
    const std::unique_ptr<ImageLib::Bitmap> shot = ImageLib::LoadPNG(screenshot);
    ASSERT_NE(shot, nullptr) << "no readable screenshot";
    const int width = shot->GetWidth();
    // Only the middle row is scanned, to find where the blue run starts and ends.
    const int row = shot->GetHeight() / 2;
    const uint32_t* line = shot->GetBits() + static_cast<size_t>(row) * static_cast<size_t>(width);
    int first = -1;
    int last = -1;
    for (int x = 0; x < width; ++x) {
        if (IsSquareBlue(line[x])) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    // The square has to start and end more than 40 pixels from the edges, so that the probes 40
    // pixels outside it stay inside the row.
    ASSERT_GT(first, 40) << "no blue square across the middle";
    ASSERT_LT(last, width - 40);
    EXPECT_TRUE(IsSquareBlue(line[(first + last) / 2])) << "the square keeps its colour";
    // The pixels right next to the blue run on either side must be yellowish.
    for (const int x : { first - 1, last + 1 }) {
        const uint32_t pixel = line[x];
        EXPECT_TRUE(IsYellowish(pixel)) << "at " << x << ": " << std::hex << pixel;
    }
    for (const int x : { first - 40, last + 40 })
        EXPECT_FALSE(IsYellowish(line[x])) << "the ring stays close, at " << x;
}

} // namespace
