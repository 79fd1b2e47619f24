// The crab boss in the running game, on the generated content, under a
// virtual X server of the test's own: the city boss probe rolls along the
// crab alley to the crab at the street's end, lets its beam fire and saves
// its picture.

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

// The share of the pixels in the box (left and right as shares of the
// width, top and bottom as rows of a 768-pixel-high screen) that pass the
// test.
double ShareIn(const ImageLib::Bitmap& shot, double left, double right, int top, int bottom,
    const std::function<bool(int, int, int)>& test)
{
    const double scale = shot.GetHeight() / 768.0;
    int passed = 0;
    int total = 0;
    for (int y = static_cast<int>(top * scale); y < static_cast<int>(bottom * scale) && y < shot.GetHeight(); ++y) {
        for (int x = static_cast<int>(left * shot.GetWidth()); x < static_cast<int>(right * shot.GetWidth()); ++x) {
            const uint32_t pixel = shot.GetBits()[y * shot.GetWidth() + x];
            passed += test((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF) ? 1 : 0;
            ++total;
        }
    }
    return total > 0 ? static_cast<double>(passed) / total : 0.0;
}

// The crab's red steel shell and legs.
bool ShellRed(int red, int green, int blue)
{
    return red > 150 && green < 90 && blue < 70;
}

// The beam's hot pink.
bool BeamPink(int red, int green, int blue)
{
    return red > 230 && green < 170 && blue > 170;
}

TEST(CityBossProgram, TheCrabStandsAtTheStreetsEndAndFiresItsBeam)
{
    TempDir folder;
    const ProgramResult result
        = RunOnSampleContent("cityboss_probe", { folder.Path().string() }, folder.Path().string());
    ASSERT_EQ(result.exitStatus, 0) << result.output;
    ScopedFileLayer files;

    const std::unique_ptr<ImageLib::Bitmap> crab = ImageLib::LoadPNG(folder.File("crab.png"));
    ASSERT_NE(crab, nullptr) << result.output;
    // Its shell in the right of the view, its legs down to the street.
    EXPECT_GT(ShareIn(*crab, 0.65, 1.0, 220, 440, ShellRed), 0.2);
    EXPECT_GT(ShareIn(*crab, 0.65, 1.0, 540, 590, ShellRed), 0.01);
    EXPECT_LT(ShareIn(*crab, 0.0, 0.5, 220, 440, ShellRed), 0.01) << "nothing of it on the left";
    // The beam across the street at the eye's height.
    EXPECT_GT(ShareIn(*crab, 0.3, 0.7, 285, 320, BeamPink), 0.05);
}

} // namespace
