// The buddy minigames in the running game, on the generated content, under
// a virtual X server of the test's own: the minigame probe drops their
// pieces on the sea and saves their pictures.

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

// The heart pickup's red, which the blue sea never shows.
bool HeartRed(int red, int green, int blue)
{
    return red > 170 && green < 80 && blue < 110;
}

// The mine's dark iron: a grey the blue sea never shows.
bool Iron(int red, int green, int blue)
{
    return red > 25 && red < 120 && std::abs(red - green) < 16 && std::abs(green - blue) < 24;
}

// The eel's green, above the seabed's weeds.
bool EelGreen(int red, int green, int blue)
{
    return green > 110 && green > red + 30 && blue < 100;
}

// One run of the probe (it takes a while) shows every step; each picture
// is checked in turn.
TEST(MinigameProgram, PickupsAndHazardsFallAndTheEelPlaysItsMinigame)
{
    TempDir folder;
    const ProgramResult result
        = RunOnSampleContent("minigame_probe", { folder.Path().string() }, folder.Path().string());
    ASSERT_EQ(result.exitStatus, 0) << result.output;
    ScopedFileLayer files;

    const std::unique_ptr<ImageLib::Bitmap> pickups = ImageLib::LoadPNG(folder.File("pickups.png"));
    ASSERT_NE(pickups, nullptr) << result.output;
    // Both fall in the water above the seabed.
    EXPECT_GT(ShareOf(*pickups, 0, 600, HeartRed), 0.0003);
    EXPECT_GT(ShareOf(*pickups, 0, 600, Iron), 0.0005);

    const std::unique_ptr<ImageLib::Bitmap> minigame = ImageLib::LoadPNG(folder.File("minigame.png"));
    ASSERT_NE(minigame, nullptr) << result.output;
    // The heart row's red hearts in the top-left meter, the mines falling
    // in the water, and the eel low above the seabed.
    EXPECT_GT(ShareOf(*minigame, 35, 65, HeartRed), 0.002);
    EXPECT_GT(ShareOf(*minigame, 0, 480, Iron), 0.0005);
    EXPECT_GT(ShareOf(*minigame, 505, 560, EelGreen), 0.005);
}

} // namespace
