// The screens between levels in the running game, on the generated
// content, under a virtual X server of the test's own: the enemy chooser
// of a new run, the lives screen after a death, The Deep's cutscene.
#include "support/run_program.h"
#include "support/sample_content.h"
#include "support/shot_share.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace TEST_FILE_SCOPE {

bool Black(int red, int green, int blue)
{
    return red < 8 && green < 8 && blue < 8;
}

bool Violet(int red, int green, int blue)
{
    return red > green + 20 && blue > red + 20;
}

// The huge font's cream.
bool Bright(int red, int green, int /*blue*/)
{
    return red > 200 && green > 180;
}

// A vehicle's picture: lit, where the question marks of the places still
// to choose are a dim grey (no channel above 68) on black.
bool Pictured(int red, int green, int blue)
{
    return std::max({ red, green, blue }) > 110;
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
    EXPECT_GT(ShareOf(chooser, 480, 420, 760, 520, Pictured), 0.05) << result.output;
    EXPECT_EQ(ShareOf(chooser, 760, 420, 960, 520, Pictured), 0.0) << result.output;
    EXPECT_GT(ShareOf(chooser, 0, 600, 1366, 768, Black), 0.95) << result.output;

    // The lives screen: the head left of the middle, the number swollen
    // white beside it.
    const std::string lives = folder.File("lives.png");
    EXPECT_GT(ShareOf(lives, 600, 330, 630, 360, Violet), 0.3) << result.output;
    EXPECT_GT(ShareOf(lives, 700, 300, 830, 460, Bright), 0.05) << result.output;

    // The Deep's stage is narrower than the screen: black bars beside it,
    // the skip button shown in the corner over the stage.
    const std::string cutscene = folder.File("cutscene.png");
    EXPECT_GT(ShareOf(cutscene, 0, 0, 160, 768, Black), 0.99) << result.output;
    EXPECT_GT(ShareOf(cutscene, 1210, 0, 1366, 600, Black), 0.99) << result.output;
    EXPECT_LT(ShareOf(cutscene, 400, 0, 960, 300, Black), 0.5) << result.output;
    EXPECT_LT(ShareOf(cutscene, 1200, 675, 1340, 730, Black), 0.5) << result.output;
}

} // namespace TEST_FILE_SCOPE
