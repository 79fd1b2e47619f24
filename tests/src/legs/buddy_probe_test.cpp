// The creature's buddies in the running game, on its own generated
// content: the buddy program gives the creature the puffer at the console
// and pictures it swimming under water without its dry-land bubble, then
// blown up against a sub, pictures the eel's shock, has the urchin fire its
// quills all round, and pictures the nautilus's whirlpool holding subs.

#include "appframework/bitmap.h"
#include "appframework/pngfile.h"
#include "support/file_layer.h"
#include "support/probe_places.h"
#include "support/sample_content.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace TEST_FILE_SCOPE {

// The puffer's yellow body: no colour of the sea or of a sub.
bool PufferYellow(int red, int green, int blue)
{
    return red > 180 && green > 120 && blue < 130 && red > blue + 80;
}

// The rim of the bubble a buddy wears on dry land: pale blue-white, far
// lighter than the sea under it.
bool BubbleRim(int red, int green, int blue)
{
    return red > 170 && green > 200 && blue > 220;
}

// Of the directions all round the place's centre, in steps of five
// degrees, the number in which a pixel between the radii passes the test:
// a ring round the centre (a bubble's rim) shows in every direction, a
// limb or a shot crossing the space in a few.
template <typename Accepts>
int DirectionsCrossing(
    const ImageLib::Bitmap& picture, const ProbePlace& place, int inner, int outer, Accepts accepts)
{
    constexpr int kDirections = 72;
    const double centreX = place.x + place.width / 2.0;
    const double centreY = place.y + place.height / 2.0;
    int crossing = 0;
    for (int direction = 0; direction < kDirections; ++direction) {
        const double angle = direction * 2.0 * M_PI / kDirections;
        for (int radius = inner; radius <= outer; ++radius) {
            const int x = static_cast<int>(std::lround(centreX + radius * std::cos(angle)));
            const int y = static_cast<int>(std::lround(centreY + radius * std::sin(angle)));
            if (CountIn(picture, BoxAt(x, y, 1, 1), accepts) > 0) {
                ++crossing;
                break;
            }
        }
    }
    return crossing;
}

// The eel's bolts: pale cyan to white, far brighter in blue than any sea
// under the fading flash.
bool BoltBlue(int red, int green, int blue)
{
    return blue > 235 && green > 200 && red > 150;
}

// A pixel lit well above the dark sea: the screen's white flash.
bool Flashed(int red, int /*green*/, int /*blue*/)
{
    return red > 100;
}

TEST(BuddyProgram, ThePufferGivenAtTheConsoleBlowsUpAgainstASub)
{
    TempDir folder;
    const ProgramResult result
        = RunOnSampleContent("buddy_probe", { folder.Path().string() }, folder.Path().string());
    ASSERT_EQ(result.exitStatus, 0) << result.output;
    const std::map<std::string, ProbePlace> places = ProbePlacesIn(result.output, "buddy_probe");
    const auto puffer = places.find("PufferBuddy");
    ASSERT_NE(puffer, places.end()) << result.output;

    ScopedFileLayer files;
    // Under water the swimming puffer shows without its dry-land bubble,
    // whose rim would ring it in all 72 directions.
    const auto swimming = places.find("PufferSwimming");
    ASSERT_NE(swimming, places.end()) << result.output;
    const std::unique_ptr<ImageLib::Bitmap> swim = ImageLib::LoadPNG(folder.File("buddy-swim.png"));
    ASSERT_NE(swim, nullptr);
    EXPECT_GT(CountIn(*swim, BoxOf(swimming->second), PufferYellow), 1000) << result.output;
    EXPECT_LT(DirectionsCrossing(*swim, swimming->second, 40, 75, BubbleRim), 24) << result.output;

    const std::unique_ptr<ImageLib::Bitmap> shot = ImageLib::LoadPNG(folder.File("buddy.png"));
    ASSERT_NE(shot, nullptr);
    // Blown up, the body covers far more than the resting fish's disc of
    // about 2100 pixels.
    EXPECT_GT(CountIn(*shot, BoxOf(puffer->second), PufferYellow), 5000) << result.output;

    // The eel's shock: the whole field still bright from the flash, and
    // bolts about the eel.
    const auto eel = places.find("EelBuddy");
    ASSERT_NE(eel, places.end()) << result.output;
    const std::unique_ptr<ImageLib::Bitmap> eelShot = ImageLib::LoadPNG(folder.File("buddy-eel.png"));
    ASSERT_NE(eelShot, nullptr);
    const ProbePlace whole { 0, 0, eelShot->GetWidth(), eelShot->GetHeight() };
    EXPECT_GT(CountIn(*eelShot, BoxOf(whole), Flashed), whole.width * whole.height * 9 / 10) << result.output;
    EXPECT_GT(CountIn(*eelShot, BoxOf(eel->second), BoltBlue), 300) << result.output;

    // The whirlpool has pulled the subs in about the nautilus: their yellow
    // hulls crowd its square, more than one sub alone covers (about 1500
    // pixels), though the bolts of the eel's next shock, which woke with
    // the same attack, cross them.
    const auto nautilus = places.find("NautilusBuddy");
    ASSERT_NE(nautilus, places.end()) << result.output;
    const std::unique_ptr<ImageLib::Bitmap> whirlpool = ImageLib::LoadPNG(folder.File("buddy-nautilus.png"));
    ASSERT_NE(whirlpool, nullptr);
    EXPECT_GT(CountIn(*whirlpool, BoxOf(nautilus->second), PufferYellow), 1800) << result.output;
}

} // namespace TEST_FILE_SCOPE
