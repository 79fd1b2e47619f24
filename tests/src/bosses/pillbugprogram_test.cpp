// The pillbug boss in the running game, on the generated content, under a
// virtual X server of the test's own: the pillbug probe fights it in the
// pillbug lair and saves a picture of each step.

#include "appframework/bitmap.h"
#include "appframework/pngfile.h"
#include "support/file_layer.h"
#include "support/probe_places.h"
#include "support/sample_content.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The share of the pixels of the rows from top to bottom (rows of a
// 768-pixel-high screen, scaled to the picture) that the test accepts.
template <typename Accepts> double ShareOfRows(const ImageLib::Bitmap& shot, int top, int bottom, Accepts accepts)
{
    const double scale = shot.GetHeight() / 768.0;
    ProbePlace rows;
    rows.y = static_cast<int>(top * scale);
    rows.width = shot.GetWidth();
    rows.height = static_cast<int>((bottom - top) * scale);
    const int total = rows.width * rows.height;
    return total > 0 ? static_cast<double>(CountPixelsIn(shot, rows, accepts)) / total : 0.0;
}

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

// The boss's steel plates: a grey the blue sea never shows.
bool Steel(uint32_t pixel)
{
    return Red(pixel) > 50 && Red(pixel) < 200 && std::abs(Red(pixel) - Green(pixel)) < 20
        && std::abs(Green(pixel) - Blue(pixel)) < 25;
}

// Its red eye.
bool EyeRed(uint32_t pixel)
{
    return Red(pixel) > 200 && Green(pixel) < 90 && Blue(pixel) < 90;
}

// The banner's warm red-to-yellow lettering.
bool Warm(uint32_t pixel)
{
    return Red(pixel) > 200 && Red(pixel) > Blue(pixel) + 60;
}

// The death blast's white-hot and orange burst.
bool Fire(uint32_t pixel)
{
    return Red(pixel) > 230 && Green(pixel) > 150 && Blue(pixel) < 140;
}

TEST(PillbugProgram, ThePillbugDescendsRollsUpIsShockedOpenByItsJellyAndBlastsApart)
{
    TempDir folder;
    const ProgramResult result
        = RunOnSampleContent("pillbug_probe", { folder.Path().string() }, folder.Path().string());
    ASSERT_EQ(result.exitStatus, 0) << result.output;
    ScopedFileLayer files;

    const std::unique_ptr<ImageLib::Bitmap> banner = ImageLib::LoadPNG(folder.File("pillbugbanner.png"));
    ASSERT_NE(banner, nullptr) << result.output;
    // "giganticenemy" across the upper water.
    EXPECT_GT(ShareOfRows(*banner, 150, 230, Warm), 0.02);

    const std::unique_ptr<ImageLib::Bitmap> fight = ImageLib::LoadPNG(folder.File("pillbug.png"));
    ASSERT_NE(fight, nullptr) << result.output;
    // Circling the head above the seabed: its plates and its eye.
    EXPECT_GT(ShareOfRows(*fight, 0, 560, Steel), 0.02);
    EXPECT_GT(ShareOfRows(*fight, 0, 560, EyeRed), 0.0002);

    const std::unique_ptr<ImageLib::Bitmap> ball = ImageLib::LoadPNG(folder.File("pillbugball.png"));
    ASSERT_NE(ball, nullptr) << result.output;
    // Rolled up, it covers less water than swimming.
    const double balled = ShareOfRows(*ball, 0, 560, Steel);
    EXPECT_GT(balled, 0.01);
    EXPECT_LT(balled, ShareOfRows(*fight, 0, 560, Steel));

    const std::unique_ptr<ImageLib::Bitmap> shocked = ImageLib::LoadPNG(folder.File("pillbugshocked.png"));
    ASSERT_NE(shocked, nullptr) << result.output;
    EXPECT_GT(ShareOfRows(*shocked, 0, 640, Steel), 0.02);

    const std::unique_ptr<ImageLib::Bitmap> blast = ImageLib::LoadPNG(folder.File("pillbugblast.png"));
    ASSERT_NE(blast, nullptr) << result.output;
    // The burst glows low in the view, where it sank, and not at the top.
    EXPECT_GT(ShareOfRows(*blast, 450, 768, Fire), 0.01);
    EXPECT_LT(ShareOfRows(*blast, 0, 300, Fire), 0.001);
}

} // namespace
