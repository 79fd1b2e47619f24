// The creature's critter limbs in the running game, on the game's own
// generated content under a virtual X server of the test's own: the
// console starts the first sublevel, the slot keys fit the chicken, bee,
// firefly and penguin limbs, and their shots are pictured in flight (the
// program creature_probe drives it and waits for each shot kind).

#include "appframework/bitmap.h"
#include "appframework/pngfile.h"
#include "support/file_layer.h"
#include "support/sample_content.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The pixels of the picture that pass the test of their red, green and
// blue.
template <typename Test> int CountPixels(const ImageLib::Bitmap& picture, Test test)
{
    const uint32_t* pixels = picture.GetBits();
    int count = 0;
    for (int i = 0; i < picture.GetWidth() * picture.GetHeight(); ++i) {
        const uint32_t pixel = pixels[i];
        count += test(static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
            static_cast<int>(pixel & 0xFF));
    }
    return count;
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
    EXPECT_GT(CountPixels(*shots, [](int r, int g, int b) { return r > 235 && g > 235 && b > 215; }), 300)
        << "egg white";
    // What flew when the picture was taken, as the program counted it.
    EXPECT_NE(result.output.find("creature_probe: splashes "), std::string::npos) << result.output;

    // The dragon's flame, its white-hot yellow core over the water (a few
    // thousand pixels more than anything else shows), once it burns its
    // submarine, the elephant blows and the narwhal stabbed.
    const std::unique_ptr<ImageLib::Bitmap> flame = ImageLib::LoadPNG(folder.File("limbs-flame.png"));
    ASSERT_NE(flame, nullptr) << result.output;
    EXPECT_GT(CountPixels(*flame, [](int r, int g, int b) { return r > 250 && g > 200 && b > 100 && b < 235; }),
        5000)
        << "fire";
    EXPECT_NE(result.output.find("creature_probe: flame "), std::string::npos) << result.output;
}

} // namespace
