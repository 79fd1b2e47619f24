// The ocean's vehicles in the running game, on its own generated content,
// as the real graphics device draws them: the ocean program brings them on
// the second ocean sublevel and saves the field with and without them; then
// the specials: the blimp sign, the looping triplane and the sailor; then
// the shielded kinds.

#include "appframework/bitmap.h"
#include "appframework/pngfile.h"
#include "support/file_layer.h"
#include "support/sample_content.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A channel differing by more than this makes a pixel differ.
constexpr int kChannelTolerance = 24;

struct Place {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The places the program wrote ("ocean_probe: <kind> at x y width
// height"), by kind.
std::map<std::string, Place> PlacesIn(const std::string& output)
{
    std::map<std::string, Place> places;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        char kind[64] = {};
        Place place;
        if (std::sscanf(line.c_str(), "ocean_probe: %63s at %d %d %d %d", kind, &place.x, &place.y,
                &place.width, &place.height)
            == 5)
            places[kind] = place;
    }
    return places;
}

bool Differs(uint32_t a, uint32_t b)
{
    for (const int shift : { 16, 8, 0 }) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF))
            > kChannelTolerance)
            return true;
    }
    return false;
}

// The share of the pixels of the place (within the picture) that differ
// between the two pictures of one size.
double ShareDiffering(const ImageLib::Bitmap& one, const ImageLib::Bitmap& other, const Place& place)
{
    const int left = std::max(0, place.x);
    const int top = std::max(0, place.y);
    const int right = std::min(one.GetWidth(), place.x + place.width);
    const int bottom = std::min(one.GetHeight(), place.y + place.height);
    int differing = 0;
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const int at = y * one.GetWidth() + x;
            differing += Differs(one.GetBits()[at], other.GetBits()[at]);
            ++count;
        }
    }
    return count > 0 ? static_cast<double>(differing) / count : 0.0;
}

// The pixels of the blimp's LED text: bright magenta.
int LedPixels(const ImageLib::Bitmap& picture)
{
    int count = 0;
    for (int at = 0; at < picture.GetWidth() * picture.GetHeight(); ++at) {
        const uint32_t pixel = picture.GetBits()[at];
        const int red = static_cast<int>((pixel >> 16) & 0xFF);
        const int green = static_cast<int>((pixel >> 8) & 0xFF);
        const int blue = static_cast<int>(pixel & 0xFF);
        count += red > 180 && blue > 180 && green < 90;
    }
    return count;
}

class OceanVehiclesPicture : public ::testing::Test {
protected:
    // The picture and the same frame without the kinds, of one size.
    void LoadPair(const char* withKinds, const char* without)
    {
        ScopedFileLayer files;
        shown = ImageLib::LoadPNG(folder.File(withKinds));
        field = ImageLib::LoadPNG(folder.File(without));
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(field, nullptr);
        ASSERT_EQ(shown->GetWidth(), field->GetWidth());
        ASSERT_EQ(shown->GetHeight(), field->GetHeight());
    }
    // Each kind is drawn over a tenth of its place at least: even a slim
    // picture turned in its box covers that much.
    void ExpectDrawnWhereTheyAre(const std::vector<const char*>& kinds)
    {
        for (const char* kind : kinds) {
            SCOPED_TRACE(kind);
            const auto found = places.find(kind);
            ASSERT_NE(found, places.end()) << result.output;
            EXPECT_GT(ShareDiffering(*shown, *field, found->second), 0.1);
        }
    }

    TempDir folder;
    ProgramResult result;
    std::map<std::string, Place> places;
    std::unique_ptr<ImageLib::Bitmap> shown;
    std::unique_ptr<ImageLib::Bitmap> field;
};

TEST_F(OceanVehiclesPicture, EachNewKindAndTheSpecialsAreDrawnWhereTheyMoveOnTheSecondSublevel)
{
    result = RunOnSampleContent("ocean_probe", { folder.Path().string() }, folder.Path().string());
    ASSERT_EQ(result.exitStatus, 0) << result.output;
    places = PlacesIn(result.output);

    LoadPair("movers.png", "field.png");
    ExpectDrawnWhereTheyAre({ "SpeedySub", "SuperfastSub", "PiranhaSub", "CuttleFishHeavy", "SharkSub",
        "HeavySharkSub", "AmbulanceSub" });
    const Place whole { 0, 0, shown->GetWidth(), shown->GetHeight() };
    EXPECT_LT(ShareDiffering(*shown, *field, whole), 0.15) << "the field itself is the same";

    LoadPair("specials.png", "specials_field.png");
    ExpectDrawnWhereTheyAre({ "Triplane", "Sailor" });
    // The blimp's banner shows its scrolling message in magenta LEDs, and
    // nothing else on the field is that colour.
    EXPECT_GT(LedPixels(*shown), 100);
    EXPECT_EQ(LedPixels(*field), 0);

    // The cloaked manta is a faint ripple: it is on the field (the program
    // checked), not necessarily drawn over a tenth of its place.
    LoadPair("shielded.png", "shielded_field.png");
    ExpectDrawnWhereTheyAre({ "ShieldSub", "DoubleShieldSub", "ForceFieldSub", "MiniPillBug", "TurtleSub" });
    EXPECT_NE(places.find("CloakedManta"), places.end());
}

} // namespace
