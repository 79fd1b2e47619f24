// The crab boss in the running game, on the generated content, under a
// virtual X server of the test's own: the city boss probe rolls along the
// crab alley to the crab at the street's end, lets its beam fire, wears it
// down, kills it and sees the level end, saving a picture of each.

#include "program_pictures.h"

#include "appframework/pngfile.h"
#include "support/file_layer.h"
#include "support/sample_content.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace TEST_FILE_SCOPE {

// The crab's red steel shell and legs.
bool ShellRed(int red, int green, int blue)
{
    return red > 150 && green < 90 && blue < 70;
}

// The beam's white-hot core, drawn additively over the street.
bool BeamWhite(int red, int green, int blue)
{
    return red > 235 && green > 200 && blue > 235;
}

TEST(CityBossProgram, TheCrabFiresItsBeamFightsOnAndDiesInItsBlast)
{
    TempDir folder;
    const ProgramResult result
        = RunOnSampleContent("cityboss_probe", { folder.Path().string() }, folder.Path().string());
    ASSERT_EQ(result.exitStatus, 0) << result.output;
    ScopedFileLayer files;

    const std::unique_ptr<ImageLib::Bitmap> crab = ImageLib::LoadPNG(folder.File("crab.png"));
    ASSERT_NE(crab, nullptr) << result.output;
    // Its shell at the right edge of the view (it keeps half a screen
    // ahead of the head), its legs down to the street.
    EXPECT_GT(ShareIn(*crab, 0.85, 1.0, 220, 440, ShellRed), 0.1);
    EXPECT_GT(ShareIn(*crab, 0.65, 1.0, 540, 590, ShellRed), 0.01);
    EXPECT_LT(ShareIn(*crab, 0.0, 0.5, 220, 440, ShellRed), 0.01) << "nothing of it on the left";
    // The beam across the street at the eye's height, a white line the
    // rows below it do not have.
    EXPECT_GT(ShareIn(*crab, 0.3, 0.7, 296, 304, BeamWhite), 0.5);
    EXPECT_LT(ShareIn(*crab, 0.3, 0.7, 340, 348, BeamWhite), 0.1);

    // Worn down past two thirds, it fights on in the right part of the view
    // (its shell glows and smokes, and planes may cross it: the band is
    // wide).
    const std::unique_ptr<ImageLib::Bitmap> fight = ImageLib::LoadPNG(folder.File("crabfight.png"));
    ASSERT_NE(fight, nullptr) << result.output;
    const double fightShell = ShareIn(*fight, 0.7, 1.0, 220, 440, ShellRed);
    EXPECT_GT(fightShell, 0.1);
    EXPECT_LT(ShareIn(*fight, 0.0, 0.5, 220, 440, ShellRed), 0.01);

    // Dead: the crab is gone, some of its shell flies off in pieces, and
    // the white flash has faded so the sky shows again.
    const std::unique_ptr<ImageLib::Bitmap> death = ImageLib::LoadPNG(folder.File("crabdeath.png"));
    ASSERT_NE(death, nullptr) << result.output;
    EXPECT_LT(ShareIn(*death, 0.7, 1.0, 220, 440, ShellRed), fightShell / 2);
    EXPECT_GT(ShareIn(*death, 0.0, 0.5, 0, 150, SkyBlue), 0.3);
}

} // namespace
