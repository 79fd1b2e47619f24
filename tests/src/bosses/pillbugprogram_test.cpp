// The pillbug boss in the running game, on the generated content, under a
// virtual X server of the test's own: the pillbug probe fights it in the
// pillbug lair and saves a picture of each step.

#include "appframework/bitmap.h"
#include "appframework/pngfile.h"
#include "support/file_layer.h"
#include "support/sample_content.h"
#include "support/shot_share.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace TEST_FILE_SCOPE {

// The boss's steel plates: a grey the blue sea never shows.
bool Steel(int red, int green, int blue)
{
    return red > 50 && red < 200 && std::abs(red - green) < 20 && std::abs(green - blue) < 25;
}

// Its red eye.
bool EyeRed(int red, int green, int blue)
{
    return red > 200 && green < 90 && blue < 90;
}

// The banner's warm red-to-yellow lettering.
bool Warm(int red, int /*green*/, int blue)
{
    return red > 200 && red > blue + 60;
}

// The death blast's white-hot and orange burst.
bool Fire(int red, int green, int blue)
{
    return red > 230 && green > 150 && blue < 140;
}

TEST(PillbugProgram, ThePillbugDescendsRollsUpIsShockedOpenByItsJellyAndBlastsApart)
{
    TempDir folder;
    const ProgramResult result
        = RunOnSampleContent("pillbug_probe", { folder.Path().string() }, folder.Path().string());
    ASSERT_EQ(result.exitStatus, 0) << result.output;
    ScopedFileLayer files;
    const auto picture = [&](const std::string& name) {
        std::unique_ptr<ImageLib::Bitmap> shot = ImageLib::LoadPNG(folder.File(name));
        EXPECT_NE(shot, nullptr) << name << "\n" << result.output;
        return shot;
    };

    const std::unique_ptr<ImageLib::Bitmap> banner = picture("pillbugbanner.png");
    ASSERT_NE(banner, nullptr);
    // "giganticenemy" across the upper water.
    EXPECT_GT(ShareIn(*banner, 0.0, 1.0, 150, 230, Warm), 0.02);

    const std::unique_ptr<ImageLib::Bitmap> fight = picture("pillbug.png");
    ASSERT_NE(fight, nullptr);
    // Circling the head above the seabed: its plates and its eye.
    EXPECT_GT(ShareIn(*fight, 0.0, 1.0, 0, 560, Steel), 0.02);
    EXPECT_GT(ShareIn(*fight, 0.0, 1.0, 0, 560, EyeRed), 0.0002);

    const std::unique_ptr<ImageLib::Bitmap> ball = picture("pillbugball.png");
    ASSERT_NE(ball, nullptr);
    // Rolled up, it covers less water than swimming.
    const double balled = ShareIn(*ball, 0.0, 1.0, 0, 560, Steel);
    EXPECT_GT(balled, 0.01);
    EXPECT_LT(balled, ShareIn(*fight, 0.0, 1.0, 0, 560, Steel));

    const std::unique_ptr<ImageLib::Bitmap> shocked = picture("pillbugshocked.png");
    ASSERT_NE(shocked, nullptr);
    EXPECT_GT(ShareIn(*shocked, 0.0, 1.0, 0, 640, Steel), 0.02);

    const std::unique_ptr<ImageLib::Bitmap> blast = picture("pillbugblast.png");
    ASSERT_NE(blast, nullptr);
    // The burst glows low in the view, where it sank, and not at the top.
    EXPECT_GT(ShareIn(*blast, 0.0, 1.0, 450, 768, Fire), 0.01);
    EXPECT_LT(ShareIn(*blast, 0.0, 1.0, 0, 300, Fire), 0.001);
}

} // namespace TEST_FILE_SCOPE
