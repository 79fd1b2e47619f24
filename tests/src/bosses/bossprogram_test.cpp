// The bosses in the running game, on the generated content, under a
// virtual X server of the test's own: the boss probe shows the warning
// banner and fights the shooter mini-boss on the sunken fleet's playing
// field, then the robot creature boss on the robot reef's, with a spawn
// its spawner legs launched, saving their pictures.

#include "appframework/bitmap.h"
#include "appframework/pngfile.h"
#include "support/file_layer.h"
#include "support/sample_content.h"
#include "support/shot_share.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace TEST_FILE_SCOPE {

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

// The mini-boss's steel hull: a dark grey the blue sea never shows.
bool Steel(int red, int green, int blue)
{
    return red > 40 && red < 140 && std::abs(red - green) < 20 && std::abs(green - blue) < 30;
}

// The red-orange glow of its portholes.
bool Porthole(int red, int green, int blue)
{
    return red > 200 && green > 60 && green < 130 && blue < 100;
}

// The brass of the robot's little spawns, which neither the sea nor the
// robot's steel shows.
bool Brass(int red, int green, int blue)
{
    return red > 150 && green > 120 && blue < 80 && red > blue + 100;
}

// The death blast's white-hot and orange burst.
bool Fire(int red, int green, int blue)
{
    return red > 230 && green > 150 && blue < 140;
}

// One run of the probe (it takes a while) shows every step; each picture
// is checked in turn.
TEST(BossProgram, TheWarningBannerThenTheShooterMiniBossAndTheRobotFightsTheRobotsSpawnAndTheirDeathBlastsShowOnTheSea)
{
    TempDir folder;
    const ProgramResult result
        = RunOnSampleContent("boss_probe", { folder.Path().string() }, folder.Path().string());
    ASSERT_EQ(result.exitStatus, 0) << result.output;
    ScopedFileLayer files;

    const std::unique_ptr<ImageLib::Bitmap> banner = ImageLib::LoadPNG(folder.File("bosswarning.png"));
    ASSERT_NE(banner, nullptr) << result.output;
    // The two tapes span the whole width, yellow above their text.
    EXPECT_GT(ShareOf(*banner, 231, 234, Yellow), 0.95);
    EXPECT_GT(ShareOf(*banner, 501, 504, Yellow), 0.95);
    // The warning word above the tapes, the boss's name between them.
    EXPECT_GT(ShareOf(*banner, 90, 190, Warm), 0.02);
    EXPECT_GT(ShareOf(*banner, 410, 450, Warm), 0.02);

    const std::unique_ptr<ImageLib::Bitmap> fight = ImageLib::LoadPNG(folder.File("miniboss.png"));
    ASSERT_NE(fight, nullptr) << result.output;
    // Circling the head above the seabed: its hull and its portholes.
    EXPECT_GT(ShareOf(*fight, 0, 560, Steel), 0.02);
    EXPECT_GT(ShareOf(*fight, 0, 560, Porthole), 0.0005);

    const std::unique_ptr<ImageLib::Bitmap> blast = ImageLib::LoadPNG(folder.File("megasplosion.png"));
    ASSERT_NE(blast, nullptr) << result.output;
    // The burst glows low in the view, where it sank (three quarters
    // down), and nowhere near the top; no hull is left up in the water.
    EXPECT_GT(ShareOf(*blast, 400, 700, Fire), 0.01);
    EXPECT_LT(ShareOf(*blast, 0, 300, Fire), 0.001);
    EXPECT_LT(ShareOf(*blast, 0, 380, Steel), 0.01);

    const std::unique_ptr<ImageLib::Bitmap> robot = ImageLib::LoadPNG(folder.File("robot.png"));
    ASSERT_NE(robot, nullptr) << result.output;
    // Circling the head with its spawner legs in the upper part of the
    // view: its steel head and legs in the water. (Its red eyes may lie
    // under its spinning legs.)
    EXPECT_GT(ShareOf(*robot, 0, 560, Steel), 0.004);

    const std::unique_ptr<ImageLib::Bitmap> spawn = ImageLib::LoadPNG(folder.File("robotspawn.png"));
    ASSERT_NE(spawn, nullptr) << result.output;
    // A spawn its spawner legs launched, uncloaked in the water above the
    // heads-up display; the robot alone shows no brass.
    EXPECT_GT(ShareOf(*spawn, 0, 640, Brass), 0.0001);
    EXPECT_LT(ShareOf(*robot, 0, 640, Brass), 0.0001);

    const std::unique_ptr<ImageLib::Bitmap> charge = ImageLib::LoadPNG(folder.File("robotcharge.png"));
    ASSERT_NE(charge, nullptr) << result.output;
    // Rushing back in with its six chainsaws through the upper part of
    // the view.
    EXPECT_GT(ShareOf(*charge, 0, 560, Steel), 0.004);

    const std::unique_ptr<ImageLib::Bitmap> robotBlast = ImageLib::LoadPNG(folder.File("robotblast.png"));
    ASSERT_NE(robotBlast, nullptr) << result.output;
    // Its blast glows warm through the fading white flash.
    EXPECT_GT(ShareOf(*robotBlast, 0, 768, Warm), 0.02);
}

} // namespace
