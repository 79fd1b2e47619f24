// The centipede boss in the running game, on the generated content, under
// a virtual X server of the test's own: the sea boss probe plays the
// centipede deep until the large centipede's chain hunts the head and has
// been split, saving its picture, then brings a small one at the console.

#include "appframework/bitmap.h"
#include "appframework/pngfile.h"
#include "support/file_layer.h"
#include "support/sample_content.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// The share of the picture's pixels that pass the test.
double ShareOf(const ImageLib::Bitmap& shot, const std::function<bool(int, int, int)>& test)
{
    int passed = 0;
    const int total = shot.GetWidth() * shot.GetHeight();
    for (int i = 0; i < total; ++i) {
        const uint32_t pixel = shot.GetBits()[i];
        passed += test((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF) ? 1 : 0;
    }
    return total > 0 ? static_cast<double>(passed) / total : 0.0;
}

// The segments' violet armour plates, a colour the blue sea never shows.
bool Violet(int red, int green, int blue)
{
    return red > 50 && red > green + 20 && blue > red + 15;
}

// The glowing red core of a vulnerable segment or an opened head.
bool Core(int red, int green, int blue)
{
    return red > 200 && green < 140 && blue < 110;
}

TEST(SeaBossProgram, TheCentipedesChainHuntsTheHeadAndSplitsWhereASegmentDies)
{
    TempDir folder;
    const ProgramResult result
        = RunOnSampleContent("seaboss_probe", { folder.Path().string() }, folder.Path().string());
    ASSERT_EQ(result.exitStatus, 0) << result.output;
    ScopedFileLayer files;

    const std::unique_ptr<ImageLib::Bitmap> chain = ImageLib::LoadPNG(folder.File("centipede.png"));
    ASSERT_NE(chain, nullptr) << result.output;
    // Many armoured segments in view, and the soft cores among them.
    EXPECT_GT(ShareOf(*chain, Violet), 0.02);
    EXPECT_GT(ShareOf(*chain, Core), 0.001);
}

} // namespace
