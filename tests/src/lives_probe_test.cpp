// The screens between levels in the running game, on the generated
// content, under a virtual X server of the test's own: the enemy chooser
// of a new run, the lives screen after a death, The Deep's cutscene.
#include "appframework/bitmap.h"
#include "appframework/pngfile.h"
#include "support/file_layer.h"
#include "support/run_program.h"
#include "support/sample_content.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace TEST_FILE_SCOPE {

struct Pixel {
    int red;
    int green;
    int blue;
};

// The share of the pixels of the rectangle (right and bottom excluded)
// that pass the test; -1 when the picture does not load.
double Share(const std::string& path, int left, int top, int right, int bottom,
    const std::function<bool(const Pixel&)>& test)
{
    ScopedFileLayer files;
    const std::unique_ptr<ImageLib::Bitmap> shot = ImageLib::LoadPNG(path);
    if (!shot)
        return -1;
    const uint32_t* pixels = shot->GetBits();
    int passed = 0;
    int all = 0;
    for (int y = top; y < bottom && y < shot->GetHeight(); ++y) {
        for (int x = left; x < right && x < shot->GetWidth(); ++x) {
            const uint32_t pixel = pixels[y * shot->GetWidth() + x];
            passed += test({ static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                static_cast<int>(pixel & 0xFF) });
            ++all;
        }
    }
    return all > 0 ? static_cast<double>(passed) / all : -1;
}

bool Black(const Pixel& p)
{
    return p.red < 8 && p.green < 8 && p.blue < 8;
}

bool Violet(const Pixel& p)
{
    return p.red > p.green + 20 && p.blue > p.red + 20;
}

// The huge font's cream.
bool Bright(const Pixel& p)
{
    return p.red > 200 && p.green > 180;
}

// The sub's yellow, the armoured sub's green or the cloaked sub's blue.
bool VehicleColour(const Pixel& p)
{
    const bool yellow = p.red > 150 && p.green > 120 && p.blue < 100;
    const bool green = p.green > p.red + 15 && p.green > p.blue + 15;
    const bool blue = p.blue > p.red + 30 && p.blue > 60;
    return yellow || green || blue;
}

TEST(LivesProgram, TheChooserTheLivesCountAndTheDeepsCutsceneShowAndAnswer)
{
    TempDir folder;
    const ProgramResult result
        = RunOnSampleContent("lives_probe", { folder.Path().string() }, folder.Path().string());
    ASSERT_EQ(result.exitStatus, 0) << result.output;

    // The chooser: two vehicles pictured above the first two numbers, none
    // above the last two, on black.
    const std::string chooser = folder.File("chooser.png");
    EXPECT_GT(Share(chooser, 480, 420, 760, 520, VehicleColour), 0.05) << result.output;
    EXPECT_EQ(Share(chooser, 760, 420, 960, 520, VehicleColour), 0.0) << result.output;
    EXPECT_GT(Share(chooser, 0, 600, 1366, 768, Black), 0.95) << result.output;

    // The lives screen: the head left of the middle, the number swollen
    // white beside it.
    const std::string lives = folder.File("lives.png");
    EXPECT_GT(Share(lives, 600, 330, 630, 360, Violet), 0.3) << result.output;
    EXPECT_GT(Share(lives, 700, 300, 830, 460, Bright), 0.05) << result.output;

    // The Deep's stage is narrower than the screen: black bars beside it,
    // the skip button shown in the corner over the stage.
    const std::string cutscene = folder.File("cutscene.png");
    EXPECT_GT(Share(cutscene, 0, 0, 160, 768, Black), 0.99) << result.output;
    EXPECT_GT(Share(cutscene, 1210, 0, 1366, 600, Black), 0.99) << result.output;
    EXPECT_LT(Share(cutscene, 400, 0, 960, 300, Black), 0.5) << result.output;
    EXPECT_LT(Share(cutscene, 1200, 675, 1340, 730, Black), 0.5) << result.output;
}

} // namespace
