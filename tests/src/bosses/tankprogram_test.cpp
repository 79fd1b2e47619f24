// The tank boss and the Eiffel tower in the running game, on the generated
// content, under a virtual X server of the test's own: the tank probe
// meets the tank on its boulevard, sees a hatchet fall, wears the tank
// down (a slam and a volley), kills it and sees the level end, then hits
// and topples the Eiffel tower, saving a picture of each.

#include "program_pictures.h"

#include "appframework/pngfile.h"
#include "support/file_layer.h"
#include "support/sample_content.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace TEST_FILE_SCOPE {

// The tank's olive steel (its hull, cabin, arm and armour pieces), also
// in the orange light of the explosions.
bool Olive(int red, int green, int blue)
{
    return green > blue + 40 && green > 80 && red > 55 && red < 200;
}

// The bullseye's red rings on the street.
bool BullseyeRed(int red, int green, int blue)
{
    return red > 190 && green < 110 && blue < 110;
}

// The Eiffel tower's brown iron.
bool Iron(int red, int green, int blue)
{
    return red > 90 && red < 150 && green > 60 && green < 110 && blue < 80 && red > blue + 40;
}

TEST(TankProgram, TheTankThrowsSlamsDiesInItsBlastAndTheEiffelTowerStands)
{
    TempDir folder;
    const ProgramResult result = RunOnSampleContent("tank_probe", { folder.Path().string() }, folder.Path().string());
    ASSERT_EQ(result.exitStatus, 0) << result.output;
    ScopedFileLayer files;

    // The tank on the right of the view with its treads on the street; a
    // hatchet falling on its bullseye left of it.
    const std::unique_ptr<ImageLib::Bitmap> tank = ImageLib::LoadPNG(folder.File("tank.png"));
    ASSERT_NE(tank, nullptr) << result.output;
    const double hull = ShareIn(*tank, 0.5, 0.9, 460, 580, Olive);
    EXPECT_GT(hull, 0.2);
    EXPECT_LT(ShareIn(*tank, 0.0, 0.3, 300, 540, Olive), 0.005) << "nothing of it on the left";
    EXPECT_GT(ShareIn(*tank, 0.0, 0.6, 570, 620, BullseyeRed), 0.01) << "the falling hatchet's bullseye";

    // Worn down, it fights on where it stood.
    const std::unique_ptr<ImageLib::Bitmap> fight = ImageLib::LoadPNG(folder.File("tankfight.png"));
    ASSERT_NE(fight, nullptr) << result.output;
    EXPECT_GT(ShareIn(*fight, 0.5, 0.9, 460, 580, Olive), 0.2);

    // Dead: the hull is a wreck washed out by the blast's flash.
    const std::unique_ptr<ImageLib::Bitmap> death = ImageLib::LoadPNG(folder.File("tankdeath.png"));
    ASSERT_NE(death, nullptr) << result.output;
    EXPECT_LT(ShareIn(*death, 0.5, 0.9, 460, 580, Olive), hull / 2);

    // The tower at the square's end, its lattice on the right of the view.
    const std::unique_ptr<ImageLib::Bitmap> eiffel = ImageLib::LoadPNG(folder.File("eiffel.png"));
    ASSERT_NE(eiffel, nullptr) << result.output;
    EXPECT_GT(ShareIn(*eiffel, 0.7, 1.0, 50, 580, Iron), 0.02);
    EXPECT_LT(ShareIn(*eiffel, 0.0, 0.4, 50, 580, Iron), 0.005);
}

} // namespace
