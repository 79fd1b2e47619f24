// The creature's critter limbs in the running game, on the game's own
// generated content under a virtual X server of the test's own: the
// console starts the first sublevel, the slot keys fit the chicken, bee,
// firefly and penguin limbs, and their shots are pictured in flight; then
// the frog's tongue catches a submarine; then the melee limbs, with a spat
// ship and running saws; then the guard limbs, with coins spat and the
// snapping turtle in its shell (the program creature_probe drives it and
// waits for each).

#include "appframework/bitmap.h"
#include "appframework/pngfile.h"
#include "support/file_layer.h"
#include "support/sample_content.h"
#include "support/shot_share.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace TEST_FILE_SCOPE {

// The tongue's pink.
bool TonguePink(int red, int green, int blue)
{
    return red > 150 && red > green + 50 && red > blue + 20;
}

// The pixels of the tongue's pink within 4 pixels of the point.
int PinkNear(const ImageLib::Bitmap& picture, int x, int y)
{
    return CountIn(picture, BoxAt(x - 4, y - 4, 9, 9), TonguePink);
}

TEST(CreatureProgram, TheCritterLimbsLayEggsThatBurstSendBeesAndTrailSparkles)
{
    TempDir folder;

    const ProgramResult result
        = RunOnSampleContent("creature_probe", { folder.Path().string() }, folder.Path().string());

    ASSERT_EQ(result.exitStatus, 0) << result.output;
    for (const char* complaint : { "Unable to find", "unable to load", "unable to create" })
        EXPECT_EQ(result.output.find(complaint), std::string::npos) << result.output;
    ScopedFileLayer files;
    const std::unique_ptr<ImageLib::Bitmap> shots = ImageLib::LoadPNG(folder.File("limbs-shots.png"));
    ASSERT_NE(shots, nullptr) << result.output;
    // The splash's egg white over the blue water.
    EXPECT_GT(
        CountIn(*shots, WholeOf(*shots), [](int r, int g, int b) { return r > 235 && g > 235 && b > 215; }),
        300)
        << "egg white";
    // What flew when the picture was taken, as the program counted it.
    EXPECT_NE(result.output.find("creature_probe: splashes "), std::string::npos) << result.output;

    // The frog's pink tongue out across the water where the program says
    // its middle is, holding the copy of the submarine it caught.
    const std::unique_ptr<ImageLib::Bitmap> frog = ImageLib::LoadPNG(folder.File("limbs-frog.png"));
    ASSERT_NE(frog, nullptr) << result.output;
    const size_t said = result.output.find("creature_probe: the frog's tongue holds its catch");
    ASSERT_NE(said, std::string::npos) << result.output;
    int x = -1;
    int y = -1;
    const char* middle = result.output.c_str() + result.output.find("its middle at", said);
    ASSERT_EQ(std::sscanf(middle, "its middle at %d,%d", &x, &y), 2) << result.output;
    EXPECT_GT(PinkNear(*frog, x, y), 10) << "the tongue at " << x << "," << y;

    // The melee limbs: a spat ship and both saws running as the program
    // counted them, the pelican's yellow bill and the lobster's red shell.
    const std::unique_ptr<ImageLib::Bitmap> melee = ImageLib::LoadPNG(folder.File("limbs-melee.png"));
    ASSERT_NE(melee, nullptr) << result.output;
    EXPECT_NE(result.output.find("creature_probe: melee ships "), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("running saws 2"), std::string::npos) << result.output;
    EXPECT_GT(CountIn(*melee, WholeOf(*melee),
                  [](int r, int g, int b) { return r > 230 && g > 180 && g < 215 && b < 110; }),
        40)
        << "pelican bill";
    EXPECT_GT(
        CountIn(*melee, WholeOf(*melee), [](int r, int g, int b) { return r > 180 && g < 70 && b < 70; }),
        100)
        << "lobster shell";

    // The dragon's flame, its white-hot yellow core over the water (a few
    // thousand pixels more than anything else shows), once it burns its
    // submarine, the elephant blows and the narwhal stabbed.
    const std::unique_ptr<ImageLib::Bitmap> flame = ImageLib::LoadPNG(folder.File("limbs-flame.png"));
    ASSERT_NE(flame, nullptr) << result.output;
    EXPECT_GT(CountIn(*flame, WholeOf(*flame),
                  [](int r, int g, int b) { return r > 250 && g > 200 && b > 100 && b < 235; }),
        5000)
        << "fire";
    EXPECT_NE(result.output.find("creature_probe: flame "), std::string::npos) << result.output;

    // The guard limbs: coins on their way and the turtle in its shell (3 to
    // 5) as the program counted them, the goldfish's orange and the
    // turtle's brown shell.
    const std::unique_ptr<ImageLib::Bitmap> guard = ImageLib::LoadPNG(folder.File("limbs-guard.png"));
    ASSERT_NE(guard, nullptr) << result.output;
    const size_t guardSaid = result.output.find("creature_probe: guard coins ");
    ASSERT_NE(guardSaid, std::string::npos) << result.output;
    int coins = 0;
    int turtleState = -1;
    int bubbles = 0;
    ASSERT_EQ(std::sscanf(result.output.c_str() + guardSaid,
                  "creature_probe: guard coins %d, turtle state %d, coin bubbles %d", &coins, &turtleState,
                  &bubbles),
        3)
        << result.output;
    EXPECT_GT(coins, 0);
    EXPECT_GE(turtleState, 3);
    EXPECT_LE(turtleState, 5);
    EXPECT_GT(bubbles, 0);
    const int orange = CountIn(
        *guard, WholeOf(*guard), [](int r, int g, int b) { return r > 220 && g > 100 && g < 190 && b < 90; });
    EXPECT_GT(orange, 400) << "goldfish";
    const int shell = CountIn(*guard, WholeOf(*guard), [](int r, int g, int b) {
        return r > 85 && r < 150 && g > 70 && g < 130 && b > 25 && b < 80 && r > b + 40;
    });
    EXPECT_GT(shell, 300) << "turtle shell";
}

} // namespace TEST_FILE_SCOPE
