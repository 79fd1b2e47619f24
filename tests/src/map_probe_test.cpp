// The level maps in the running game, on the generated content, under a
// virtual X server of the test's own: the ocean's and the city's, each at
// its level's last sublevel.
#include "support/sample_content.h"
#include "support/shot_share.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace TEST_FILE_SCOPE {

// The sea chart's blues.
bool Sea(int red, int green, int blue)
{
    return blue > red + 40 && blue > green;
}

// The city chart's streets, pale ground and roofs: warm or grey, not blue.
bool Town(int red, int /*green*/, int blue)
{
    return red >= blue && red > 90;
}

// The city route's red: the way travelled and the stops passed.
bool RouteRed(int red, int green, int blue)
{
    return red > 190 && green < 120 && blue < 100;
}

// The creature's violet.
bool Violet(int red, int green, int blue)
{
    return red > green + 20 && blue > red + 20;
}

bool Black(int red, int green, int blue)
{
    return red < 8 && green < 8 && blue < 8;
}

TEST(LevelMapProgram, EachLevelsMapShowsItsRouteToTheLastSublevel)
{
    TempDir folder;
    const ProgramResult result
        = RunOnSampleContent("map_probe", { folder.Path().string() }, folder.Path().string());
    ASSERT_EQ(result.exitStatus, 0) << result.output;

    // Between the titles and the prompt, the map fills the screen.
    const std::string ocean = folder.File("oceanmap.png");
    EXPECT_GT(ShareOf(ocean, 0, 200, 1366, 600, Sea), 0.7) << result.output;
    const std::string city = folder.File("citymap.png");
    EXPECT_GT(ShareOf(city, 0, 200, 1366, 600, Town), 0.7) << result.output;
    EXPECT_LT(ShareOf(city, 0, 200, 1366, 600, Black), 0.05) << result.output;
    // Nearly the whole way travelled, and the creature at the last stop,
    // at the left.
    EXPECT_GT(ShareOf(city, 0, 200, 1366, 600, RouteRed), 0.01) << result.output;
    EXPECT_GT(ShareOf(city, 60, 330, 260, 480, Violet), 0.05) << result.output;
}

} // namespace
