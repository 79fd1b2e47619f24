// The hopper boss in the running game, on the generated content, under a
// virtual X server of the test's own: the hopper probe rolls along the
// hopper heights to the hopper at the street's end, lets a mini hopper
// out, wears the hopper down until its boomerangs fly, kills it and sees
// the level end, saving a picture of each.

#include "program_pictures.h"

#include "appframework/pngfile.h"
#include "support/file_layer.h"
#include "support/sample_content.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace TEST_FILE_SCOPE {

// The hopper's teal steel.
bool SteelTeal(int red, int green, int blue)
{
    return green > 90 && green > red + 60 && blue > red + 30;
}

// Its yellow belly door.
bool DoorYellow(int red, int green, int blue)
{
    return red > 170 && green > 100 && blue < 90 && red > green + 30;
}

// The body's rows, from above the head down to the street.
constexpr int kTop = 220;
constexpr int kBottom = 580;

TEST(HopperProgram, TheHopperLetsAMiniHopperOutThrowsItsBoomerangsAndDiesInItsBlast)
{
    TempDir folder;
    const ProgramResult result
        = RunOnSampleContent("hopper_probe", { folder.Path().string() }, folder.Path().string());
    ASSERT_EQ(result.exitStatus, 0) << result.output;
    ScopedFileLayer files;

    // Standing on the street in view, on either side of the head (it may
    // have leapt over it): its steel and the door in its belly.
    const std::unique_ptr<ImageLib::Bitmap> hopper = ImageLib::LoadPNG(folder.File("hopper.png"));
    ASSERT_NE(hopper, nullptr) << result.output;
    EXPECT_GT(ShareIn(*hopper, 0.0, 1.0, kTop, kBottom, SteelTeal), 0.08);
    EXPECT_GT(ShareIn(*hopper, 0.0, 1.0, kTop, kBottom, DoorYellow), 0.003);

    // Worn down, it fights on with a boomerang out.
    const std::unique_ptr<ImageLib::Bitmap> fight = ImageLib::LoadPNG(folder.File("hopperfight.png"));
    ASSERT_NE(fight, nullptr) << result.output;
    const double fightSteel = ShareIn(*fight, 0.0, 1.0, kTop, kBottom, SteelTeal);
    EXPECT_GT(fightSteel, 0.05);

    // Dead: the body is gone, some of its armour flies off in pieces, and
    // the white flash has faded so the sky shows again (the explosions'
    // glow and the chunks may still cover some of the corner; under the
    // flash none of it shows).
    const std::unique_ptr<ImageLib::Bitmap> death = ImageLib::LoadPNG(folder.File("hopperdeath.png"));
    ASSERT_NE(death, nullptr) << result.output;
    EXPECT_LT(ShareIn(*death, 0.0, 1.0, 420, kBottom, SteelTeal), fightSteel / 2);
    EXPECT_GT(ShareIn(*death, 0.0, 1.0, 0, 420, SteelTeal), 0.001) << "the chunks";
    EXPECT_GT(ShareIn(*death, 0.0, 0.3, 0, 150, SkyBlue), 0.05);
}

} // namespace
