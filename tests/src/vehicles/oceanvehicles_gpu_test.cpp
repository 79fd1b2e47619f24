// The ocean's vehicles in the running game, on its own generated content,
// as the real graphics device draws them: the ocean program brings them on
// the second ocean sublevel and saves the field with and without them.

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

TEST(OceanVehiclesPicture, EachNewKindOfTheSeaIsDrawnWhereItMovesOnTheSecondSublevel)
{
    TempDir folder;
    const ProgramResult result
        = RunOnSampleContent("ocean_probe", { folder.Path().string() }, folder.Path().string());
    ASSERT_EQ(result.exitStatus, 0) << result.output;

    ScopedFileLayer files;
    const std::unique_ptr<ImageLib::Bitmap> movers = ImageLib::LoadPNG(folder.File("movers.png"));
    const std::unique_ptr<ImageLib::Bitmap> field = ImageLib::LoadPNG(folder.File("field.png"));
    ASSERT_NE(movers, nullptr);
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(movers->GetWidth(), field->GetWidth());
    ASSERT_EQ(movers->GetHeight(), field->GetHeight());
    const std::map<std::string, Place> places = PlacesIn(result.output);
    for (const char* kind : { "SpeedySub", "SuperfastSub", "PiranhaSub", "CuttleFishHeavy", "SharkSub",
             "HeavySharkSub", "AmbulanceSub" }) {
        SCOPED_TRACE(kind);
        const auto found = places.find(kind);
        ASSERT_NE(found, places.end()) << result.output;
        // Even a slim picture turned in its box covers a tenth of it.
        EXPECT_GT(ShareDiffering(*movers, *field, found->second), 0.1);
    }
    const Place whole { 0, 0, movers->GetWidth(), movers->GetHeight() };
    EXPECT_LT(ShareDiffering(*movers, *field, whole), 0.15) << "the field itself is the same";
}

} // namespace
