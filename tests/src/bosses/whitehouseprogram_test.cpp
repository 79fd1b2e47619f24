// The walking building in the running game, on the generated content,
// under a virtual X server of the test's own: the probe rolls along the
// mansion row, smashes the arena's fence, rolls on until the building
// rises, lets it walk, has it throw its bell (then breaks the bell), wears
// it down (its salvo falls, its head rises out of it), kills it, fights its
// head alone (its beam firing), kills that too and sees the level end,
// saving a picture of each.

#include "program_pictures.h"

#include "appframework/pngfile.h"
#include "support/file_layer.h"
#include "support/sample_content.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace TEST_FILE_SCOPE {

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

// The bell's bronze (not the gold of the eagle, which never comes low).
bool BellBronze(int red, int green, int blue)
{
    return red > 110 && red > green + 35 && green > blue + 50 && blue < 110;
}

// The blue missiles' bullseyes on the street.
bool BullseyeBlue(int red, int green, int blue)
{
    return blue > 220 && red < 90 && green >= 90 && green <= 150;
}

// The fence's gilt spear tips.
bool FenceGilt(int red, int green, int blue)
{
    return red > 180 && green >= 140 && green <= 200 && blue < 90;
}

// The fence's warm stone footing (not the street's neutral grey).
bool FootingStone(int red, int green, int blue)
{
    return red > 130 && green > 120 && red - blue > 15 && red - blue < 45 && std::abs(red - green) < 20;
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

    // The fence smashed: its bars with their gilt tips fly apart over its
    // stone footing, which shows only now.
    const std::unique_ptr<ImageLib::Bitmap> fence = ImageLib::LoadPNG(folder.File("whitehousefence.png"));
    ASSERT_NE(fence, nullptr) << result.output;
    // The tips are small balls: a few tens of pixels, fewer where the
    // flying bars overlap or turn them away.
    EXPECT_GT(ShareIn(*fence, 0.5, 0.75, 500, 600, FenceGilt), 0.0003);
    EXPECT_GT(ShareIn(*fence, 0.5, 0.75, 598, 618, FootingStone), 0.2);

    // Risen and walking: the mansion's white front with its windows on the
    // right of the view above the street, nothing of it on the left.
    const std::unique_ptr<ImageLib::Bitmap> risen = ImageLib::LoadPNG(folder.File("whitehouse.png"));
    ASSERT_NE(risen, nullptr) << result.output;
    EXPECT_GT(ShareIn(*risen, 0.65, 1.0, 360, 520, MansionWhite), 0.3);
    // Where it walks to depends on the fight's random draws: its windows
    // are looked for from the middle of the view on. The bell hanging at
    // rest from its arm covers one of them.
    const double windows = ShareIn(*risen, 0.5, 1.0, 360, 520, WindowBlue);
    EXPECT_GT(windows, 0.03);
    EXPECT_LT(ShareIn(*risen, 0.0, 0.35, 360, 520, WindowBlue), 0.01) << "nothing of it on the left";

    // Thrown: the bell lies on the street well in front of the mansion, on
    // its chain; before the throw it hung on the arm by the mansion.
    const std::unique_ptr<ImageLib::Bitmap> bell = ImageLib::LoadPNG(folder.File("whitehousebell.png"));
    ASSERT_NE(bell, nullptr) << result.output;
    EXPECT_GT(ShareIn(*bell, 0.3, 0.65, 490, 590, BellBronze), 0.04);
    EXPECT_LT(ShareIn(*risen, 0.3, 0.65, 490, 590, BellBronze), 0.005) << "not thrown yet";

    // Worn down past two thirds, it fights on, scorched, where it stood,
    // while its blue missiles dive onto their bullseyes on the street.
    const std::unique_ptr<ImageLib::Bitmap> fight = ImageLib::LoadPNG(folder.File("whitehousefight.png"));
    ASSERT_NE(fight, nullptr) << result.output;
    EXPECT_GT(ShareIn(*fight, 0.65, 1.0, 360, 520, MansionWhite), 0.2);
    EXPECT_GT(ShareIn(*fight, 0.5, 1.0, 360, 520, WindowBlue), windows / 3) << "smoke and scorch on it";
    EXPECT_GT(ShareIn(*fight, 0.0, 0.6, 560, 610, BullseyeBlue), 0.02);
    EXPECT_LT(ShareIn(*risen, 0.0, 0.6, 560, 610, BullseyeBlue), 0.005) << "none before the salvo";

    // Dead: the mansion has gone from the street (its pieces fly in the
    // flash of its blast).
    const std::unique_ptr<ImageLib::Bitmap> death = ImageLib::LoadPNG(folder.File("whitehousedeath.png"));
    ASSERT_NE(death, nullptr) << result.output;
    EXPECT_LT(ShareIn(*death, 0.65, 1.0, 360, 520, WindowBlue), 0.01);

    // Its head fights on alone over the creature in the middle of the view,
    // its red eye (some 270 pixels of it) above the bright column of its
    // beam; the head may have sunk by up to 110 px by then.
    const std::unique_ptr<ImageLib::Bitmap> head = ImageLib::LoadPNG(folder.File("whitehousehead.png"));
    ASSERT_NE(head, nullptr) << result.output;
    EXPECT_GT(ShareIn(*head, 0.3, 0.7, 460, 590, BeamLight), 0.05);
    EXPECT_GT(ShareIn(*head, 0.3, 0.7, 200, 560, EyeRed), 0.0008);
    EXPECT_LT(ShareIn(*risen, 0.3, 0.7, 460, 590, BeamLight), 0.01) << "no beam before";
    EXPECT_LT(ShareIn(*death, 0.3, 0.7, 460, 590, BeamLight), 0.01);
}

} // namespace
