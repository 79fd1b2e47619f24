// The walking building in the running game, on the generated content,
// under a virtual X server of the test's own: the probe rolls along the
// mansion row until the building rises, lets it walk, wears it down (its
// salvo falls, its head rises out of it), kills it, fights its head alone
// (its beam firing), kills that too and sees the level end, saving a
// picture of each.

#include "program_pictures.h"

#include "appframework/pngfile.h"
#include "support/file_layer.h"
#include "support/sample_content.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The mansion's white walls and columns (shaded by the street's light).
bool MansionWhite(int red, int green, int blue)
{
    return red > 150 && green > 150 && blue > 140 && red - blue < 40 && blue <= red + 10;
}

// The mansion's slate-blue windows (neither the sky nor the grey
// skyline behind it).
bool WindowBlue(int red, int green, int blue)
{
    return red >= 60 && red <= 120 && green >= 90 && green <= 150 && blue >= 130 && blue <= 190 && blue > red + 50;
}

// The blue missiles' bullseyes on the street.
bool BullseyeBlue(int red, int green, int blue)
{
    return blue > 220 && red < 90 && green >= 90 && green <= 150;
}

// The head's beam, added onto the street: white to pale pink.
bool BeamLight(int red, int green, int blue)
{
    return red >= 250 && blue >= 250 && green >= 180;
}

// The head's red eye.
bool EyeRed(int red, int green, int blue)
{
    return red > 200 && green < 80 && blue < 80;
}

TEST(WhiteHouseProgram, TheBuildingRisesWalksFightsAndDiesInItsBlast)
{
    TempDir folder;
    const ProgramResult result
        = RunOnSampleContent("whitehouse_probe", { folder.Path().string() }, folder.Path().string());
    ASSERT_EQ(result.exitStatus, 0) << result.output;
    ScopedFileLayer files;

    // Risen and walking: the mansion's white front with its windows on the
    // right of the view above the street, nothing of it on the left.
    const std::unique_ptr<ImageLib::Bitmap> risen = ImageLib::LoadPNG(folder.File("whitehouse.png"));
    ASSERT_NE(risen, nullptr) << result.output;
    EXPECT_GT(ShareIn(*risen, 0.65, 1.0, 360, 520, MansionWhite), 0.3);
    const double windows = ShareIn(*risen, 0.65, 1.0, 360, 520, WindowBlue);
    EXPECT_GT(windows, 0.05);
    EXPECT_LT(ShareIn(*risen, 0.0, 0.35, 360, 520, WindowBlue), 0.01) << "nothing of it on the left";

    // Worn down past two thirds, it fights on, scorched, where it stood,
    // while its blue missiles dive onto their bullseyes on the street.
    const std::unique_ptr<ImageLib::Bitmap> fight = ImageLib::LoadPNG(folder.File("whitehousefight.png"));
    ASSERT_NE(fight, nullptr) << result.output;
    EXPECT_GT(ShareIn(*fight, 0.65, 1.0, 360, 520, MansionWhite), 0.2);
    EXPECT_GT(ShareIn(*fight, 0.65, 1.0, 360, 520, WindowBlue), windows / 3) << "smoke and scorch on it";
    EXPECT_GT(ShareIn(*fight, 0.0, 0.6, 560, 610, BullseyeBlue), 0.02);
    EXPECT_LT(ShareIn(*risen, 0.0, 0.6, 560, 610, BullseyeBlue), 0.005) << "none before the salvo";

    // Dead: the mansion has gone from the street (its pieces fly in the
    // flash of its blast).
    const std::unique_ptr<ImageLib::Bitmap> death = ImageLib::LoadPNG(folder.File("whitehousedeath.png"));
    ASSERT_NE(death, nullptr) << result.output;
    EXPECT_LT(ShareIn(*death, 0.65, 1.0, 360, 520, WindowBlue), 0.01);

    // Its head fights on alone over the creature in the middle of the view,
    // its red eye above the bright column of its beam.
    const std::unique_ptr<ImageLib::Bitmap> head = ImageLib::LoadPNG(folder.File("whitehousehead.png"));
    ASSERT_NE(head, nullptr) << result.output;
    EXPECT_GT(ShareIn(*head, 0.3, 0.7, 460, 590, BeamLight), 0.05);
    EXPECT_GT(ShareIn(*head, 0.3, 0.7, 280, 440, EyeRed), 0.002);
    EXPECT_LT(ShareIn(*risen, 0.3, 0.7, 460, 590, BeamLight), 0.01) << "no beam before";
    EXPECT_LT(ShareIn(*death, 0.3, 0.7, 460, 590, BeamLight), 0.01);
}

} // namespace
