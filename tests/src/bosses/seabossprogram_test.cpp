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
    // Both chains in the field above the HUD: many armoured segments (the
    // player's violet head alone covers about a hundredth of it) and the
    // two heads' glowing cores. Where the chains wind depends on every
    // random draw of the run before, so the check takes the whole field.
    EXPECT_GT(ShareIn(*chain, 0.0, 1.0, 0, 640, Violet), 0.03);
    EXPECT_GT(ShareIn(*chain, 0.0, 1.0, 0, 640, Core), 0.0015);
}

} // namespace
