// The bosses' pieces in the running game, on the generated content, under
// a virtual X server of the test's own: the boss probe shows them on the
// first ocean sublevel's playing field and saves their pictures.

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

// The share of the pixels of the rows from top to bottom (screen rows of a
// 768-pixel-high screen, scaled to the picture) that pass the test.
double ShareOf(
    const ImageLib::Bitmap& shot, int top, int bottom, const std::function<bool(int, int, int)>& test)
{
    const double scale = shot.GetHeight() / 768.0;
    const int first = static_cast<int>(top * scale);
    const int last = static_cast<int>(bottom * scale);
    int passed = 0;
    int total = 0;
    for (int y = first; y <= last && y < shot.GetHeight(); ++y) {
        for (int x = 0; x < shot.GetWidth(); ++x) {
            const uint32_t pixel = shot.GetBits()[y * shot.GetWidth() + x];
            passed += test((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF) ? 1 : 0;
            ++total;
        }
    }
    return total > 0 ? static_cast<double>(passed) / total : 0.0;
}

bool Yellow(int red, int green, int blue)
{
    return red > 200 && green > 200 && blue < 90;
}

// The warm red-to-yellow shading of the warning word and the boss's name
// (brightened while the word flashes), which the cool sea never shows.
bool Warm(int red, int /*green*/, int blue)
{
    return red > 200 && red > blue + 60;
}

TEST(BossProgram, TheWarningBannerShowsItsTapesAndShadedTextsOverTheOceanBoard)
{
    TempDir folder;
    const ProgramResult result
        = RunOnSampleContent("boss_probe", { folder.Path().string() }, folder.Path().string());
    ASSERT_EQ(result.exitStatus, 0) << result.output;

    ScopedFileLayer files;
    const std::unique_ptr<ImageLib::Bitmap> shot = ImageLib::LoadPNG(folder.File("bosswarning.png"));
    ASSERT_NE(shot, nullptr) << result.output;
    // The two tapes span the whole width, yellow above their text.
    EXPECT_GT(ShareOf(*shot, 231, 234, Yellow), 0.95);
    EXPECT_GT(ShareOf(*shot, 501, 504, Yellow), 0.95);
    // The warning word above the tapes, the boss's name between them.
    EXPECT_GT(ShareOf(*shot, 90, 190, Warm), 0.02);
    EXPECT_GT(ShareOf(*shot, 410, 450, Warm), 0.02);
}

} // namespace
