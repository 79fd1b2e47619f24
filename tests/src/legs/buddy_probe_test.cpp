// The creature's buddies in the running game, on its own generated
// content: the buddy program gives the creature the puffer at the console
// and pictures it blown up against a sub, pictures the eel's shock, has
// the urchin fire its quills all round, and pictures the nautilus's whirlpool holding subs.

#include "appframework/bitmap.h"
#include "appframework/pngfile.h"
#include "support/file_layer.h"
#include "support/probe_places.h"
#include "support/sample_content.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace TEST_FILE_SCOPE {

// The puffer's yellow body: no colour of the sea or of a sub.
bool PufferYellow(uint32_t pixel)
{
    const int red = static_cast<int>((pixel >> 16) & 0xFF);
    const int green = static_cast<int>((pixel >> 8) & 0xFF);
    const int blue = static_cast<int>(pixel & 0xFF);
    return red > 180 && green > 120 && blue < 130 && red > blue + 80;
}

// The eel's bolts: pale cyan to white, far brighter in blue than any sea
// under the fading flash.
bool BoltBlue(uint32_t pixel)
{
    const int red = static_cast<int>((pixel >> 16) & 0xFF);
    const int green = static_cast<int>((pixel >> 8) & 0xFF);
    const int blue = static_cast<int>(pixel & 0xFF);
    return blue > 235 && green > 200 && red > 150;
}

// A pixel lit well above the dark sea: the screen's white flash.
bool Flashed(uint32_t pixel)
{
    const int red = static_cast<int>((pixel >> 16) & 0xFF);
    return red > 100;
}

TEST(BuddyProgram, ThePufferGivenAtTheConsoleBlowsUpAgainstASub)
{
    TempDir folder;
    const ProgramResult result = RunOnSampleContent("buddy_probe", { folder.Path().string() }, folder.Path().string());
    ASSERT_EQ(result.exitStatus, 0) << result.output;
    const std::map<std::string, ProbePlace> places = ProbePlacesIn(result.output, "buddy_probe");
    const auto puffer = places.find("PufferBuddy");
    ASSERT_NE(puffer, places.end()) << result.output;

    ScopedFileLayer files;
    const std::unique_ptr<ImageLib::Bitmap> shot = ImageLib::LoadPNG(folder.File("buddy.png"));
    ASSERT_NE(shot, nullptr);
    // Blown up, the body covers far more than the resting fish's disc of
    // about 2100 pixels.
    EXPECT_GT(CountPixelsIn(*shot, puffer->second, PufferYellow), 5000) << result.output;

    // The eel's shock: the whole field still bright from the flash, and
    // bolts about the eel.
    const auto eel = places.find("EelBuddy");
    ASSERT_NE(eel, places.end()) << result.output;
    const std::unique_ptr<ImageLib::Bitmap> eelShot = ImageLib::LoadPNG(folder.File("buddy-eel.png"));
    ASSERT_NE(eelShot, nullptr);
    const ProbePlace whole { 0, 0, eelShot->GetWidth(), eelShot->GetHeight() };
    EXPECT_GT(CountPixelsIn(*eelShot, whole, Flashed), whole.width * whole.height * 9 / 10) << result.output;
    EXPECT_GT(CountPixelsIn(*eelShot, eel->second, BoltBlue), 300) << result.output;

    // The whirlpool has pulled the subs in about the nautilus: their yellow
    // hulls crowd its square, more than one sub alone covers (about 1500
    // pixels), though the bolts of the eel's next shock, which woke with
    // the same attack, cross them.
    const auto nautilus = places.find("NautilusBuddy");
    ASSERT_NE(nautilus, places.end()) << result.output;
    const std::unique_ptr<ImageLib::Bitmap> whirlpool = ImageLib::LoadPNG(folder.File("buddy-nautilus.png"));
    ASSERT_NE(whirlpool, nullptr);
    EXPECT_GT(CountPixelsIn(*whirlpool, nautilus->second, PufferYellow), 1800) << result.output;
}

} // namespace
