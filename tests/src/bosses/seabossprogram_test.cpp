// The centipede boss in the running game, on the generated content, under
// a virtual X server of the test's own: the sea boss probe plays the
// centipede deep until the large centipede's chain hunts the head and has
// been split, saving its picture, then brings a small one at the console.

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

// The segments' violet armour plates, a colour the blue sea never shows.
bool Violet(int red, int green, int blue)
{
    return red > 50 && red > green + 20 && blue > red + 15;
}

// The glowing red core of a vulnerable segment or an opened head.
bool Core(int red, int green, int blue)
{
    return red > 200 && green < 140 && blue < 110;
}

TEST(SeaBossProgram, TheCentipedesChainHuntsTheHeadAndSplitsWhereASegmentDies)
{
    TempDir folder;
    const ProgramResult result
        = RunOnSampleContent("seaboss_probe", { folder.Path().string() }, folder.Path().string());
    ASSERT_EQ(result.exitStatus, 0) << result.output;
    ScopedFileLayer files;

    const std::unique_ptr<ImageLib::Bitmap> chain = ImageLib::LoadPNG(folder.File("centipede.png"));
    ASSERT_NE(chain, nullptr) << result.output;
    // The chain winds in low over the seabed, left of the boss bar: many
    // armoured segments and the two heads' glowing cores (the player's
    // purple head floats higher, in the middle).
    const double plates = ShareIn(*chain, 0.0, 0.66, 480, 768, Violet);
    const double cores = ShareIn(*chain, 0.0, 0.66, 480, 768, Core);
    EXPECT_GT(plates, 0.03);
    EXPECT_GT(cores, 0.002);
    // Nothing of it up in open water.
    EXPECT_LT(ShareIn(*chain, 0.0, 1.0, 0, 250, Violet), 0.001);
}

} // namespace
