// The landmark bosses and the spawner mini-boss in the running game, on the
// generated content, under a virtual X server of the test's own: the
// landmark probe rolls to the opera house, brings it down in its collapse,
// rolls to the statue and brings it down, then meets the spawner mini-boss
// after the last wave of its shoals and strikes it down, saving a picture
// of each.

#include "program_pictures.h"

#include "appframework/pngfile.h"
#include "support/file_layer.h"
#include "support/sample_content.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace TEST_FILE_SCOPE {

// The opera house's white shell roofs.
bool SailWhite(int red, int green, int blue)
{
    return red > 215 && green > 215 && blue > 215;
}

// The fire and dust of a collapse.
bool Fiery(int red, int green, int blue)
{
    return red > 200 && green > 90 && green < 200 && blue < 120;
}

// The statue's copper green.
bool CopperGreen(int red, int green, int blue)
{
    return green > red + 50 && green > blue + 10 && green > 120;
}

// The mini-boss's bright green brood pods.
bool PodGreen(int red, int green, int blue)
{
    return green > 220 && red > 110 && red < 200 && blue < 130;
}

// The boss bar's red health on the heads-up display.
bool BarRed(int red, int green, int blue)
{
    return red > 180 && green < 80 && blue < 80;
}

std::unique_ptr<ImageLib::Bitmap> Picture(const TempDir& folder, const char* name)
{
    return ImageLib::LoadPNG(folder.File(name));
}

TEST(LandmarkProgram, TheOperaHouseAndTheStatueLaunchPlanesAndFallAndTheSpawnerMiniBossIsBeaten)
{
    TempDir folder;
    const ProgramResult result
        = RunOnSampleContent("landmark_probe", { folder.Path().string() }, folder.Path().string());
    ASSERT_EQ(result.exitStatus, 0) << result.output;
    ScopedFileLayer files;

    // The opera house's roofs at the right of the view, over the street.
    const std::unique_ptr<ImageLib::Bitmap> opera = Picture(folder, "operahouse.png");
    ASSERT_NE(opera, nullptr) << result.output;
    const double sails = ShareIn(*opera, 0.75, 1.0, 330, 500, SailWhite);
    EXPECT_GT(sails, 0.2);
    EXPECT_LT(ShareIn(*opera, 0.0, 0.5, 330, 500, SailWhite), 0.02) << "nothing of it on the left";

    // Collapsing: its roofs have mostly come down, and its blasts burn
    // (how much of them shows varies with the moment).
    const std::unique_ptr<ImageLib::Bitmap> collapse = Picture(folder, "collapse.png");
    ASSERT_NE(collapse, nullptr) << result.output;
    EXPECT_LT(ShareIn(*collapse, 0.75, 1.0, 330, 500, SailWhite), sails * 0.5);
    EXPECT_GT(ShareIn(*collapse, 0.7, 1.0, 250, 600, Fiery), 0.005);

    // The statue on its pedestal at the right of the view.
    const std::unique_ptr<ImageLib::Bitmap> statue = Picture(folder, "statue.png");
    ASSERT_NE(statue, nullptr) << result.output;
    EXPECT_GT(ShareIn(*statue, 0.82, 0.97, 150, 370, CopperGreen), 0.15);
    EXPECT_LT(ShareIn(*statue, 0.0, 0.5, 150, 370, CopperGreen), 0.01);

    // The mini-boss fighting: its pods in view and its bar on the display.
    const std::unique_ptr<ImageLib::Bitmap> spawner = Picture(folder, "spawner.png");
    ASSERT_NE(spawner, nullptr) << result.output;
    EXPECT_GT(ShareIn(*spawner, 0.0, 1.0, 0, 560, PodGreen), 0.001);
    EXPECT_GT(ShareIn(*spawner, 0.79, 0.96, 655, 675, BarRed), 0.5);
}

} // namespace
