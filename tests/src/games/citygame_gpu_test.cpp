// The city level in the running game, on the game's own generated content
// under a virtual X server of the test's own:
// the console starts it, the head walks on and rolls along the street, the
// camera follows, planes and tanks come, a rocket tank's missile dives on
// its bullseye while a drone beams the limbs, people run from the head as it
// nears and the props of the street are crushed, a building shakes, throws
// people out and collapses over its crater, the last building down wins the
// level, the intro street holds its enemies back until its first
// building is struck, and the Tokyo street shows its props and its tower's
// lamp billboard (the program city_probe drives it and checks each step).

#include "appframework/bitmap.h"
#include "appframework/pngfile.h"
#include "appframework/rect.h"
#include "support/file_layer.h"
#include "support/sample_content.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

namespace TEST_FILE_SCOPE {

struct MeanColour {
    double red = 0;
    double green = 0;
    double blue = 0;
};

// The mean colour of the rows from top to bottom (exclusive).
MeanColour MeanOfRows(const ImageLib::Bitmap& picture, int top, int bottom)
{
    MeanColour mean;
    const uint32_t* pixels = picture.GetBits();
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < picture.GetWidth(); ++x) {
            const uint32_t pixel = pixels[y * picture.GetWidth() + x];
            mean.red += (pixel >> 16) & 0xFF;
            mean.green += (pixel >> 8) & 0xFF;
            mean.blue += pixel & 0xFF;
            ++count;
        }
    }
    mean.red /= count;
    mean.green /= count;
    mean.blue /= count;
    return mean;
}

// The pixels of the rows from top to bottom (exclusive) whose colour
// passes the test.
template <typename Test> int PixelsWhere(const ImageLib::Bitmap& picture, int top, int bottom, Test test)
{
    const uint32_t* pixels = picture.GetBits();
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < picture.GetWidth(); ++x) {
            const uint32_t pixel = pixels[y * picture.GetWidth() + x];
            count += test((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF) ? 1 : 0;
        }
    }
    return count;
}

// A colour test passing colours within a small distance of the one given.
auto NearColour(uint32_t colour)
{
    return [colour](uint32_t red, uint32_t green, uint32_t blue) {
        const auto near = [](uint32_t value, uint32_t wanted) { return value + 12 > wanted && value < wanted + 12; };
        return near(red, (colour >> 16) & 0xFF) && near(green, (colour >> 8) & 0xFF) && near(blue, colour & 0xFF);
    };
}

// The pixels of the rows in a strong colour: neither the grey of the road
// nor the white of its marks.
int ColouredPixels(const ImageLib::Bitmap& picture, int top, int bottom)
{
    return PixelsWhere(picture, top, bottom, [](uint32_t red, uint32_t green, uint32_t blue) {
        return std::max({ red, green, blue }) - std::min({ red, green, blue }) > 80;
    });
}

// The pixels of the rows in the brownish near-black of scorched ground
// (darker than the road, and warmer).
int ScorchedPixels(const ImageLib::Bitmap& picture, int top, int bottom)
{
    return PixelsWhere(picture, top, bottom, [](uint32_t red, uint32_t green, uint32_t blue) {
        return std::max({ red, green, blue }) < 60 && red > blue + 3;
    });
}

// Where the program says an object is drawn ("city_probe: <kind> at x y
// width height"); an empty rectangle when it does not.
Rect PlaceOf(const std::string& output, const std::string& kind)
{
    std::istringstream lines(output);
    std::string line;
    const std::string format = "city_probe: " + kind + " at %d %d %d %d";
    Rect place {};
    while (std::getline(lines, line)) {
        if (std::sscanf(line.c_str(), format.c_str(), &place.x, &place.y, &place.width, &place.height) == 4)
            return place;
    }
    return {};
}

// The pixels of the rectangle (clipped to the picture) that the test picks.
template <typename Test> int PixelsIn(const ImageLib::Bitmap& picture, const Rect& place, Test test)
{
    const uint32_t* pixels = picture.GetBits();
    int count = 0;
    for (int y = std::max(0, place.y); y < std::min(picture.GetHeight(), place.y + place.height); ++y) {
        for (int x = std::max(0, place.x); x < std::min(picture.GetWidth(), place.x + place.width); ++x) {
            const uint32_t pixel = pixels[y * picture.GetWidth() + x];
            if (test(static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                    static_cast<int>(pixel & 0xFF)))
                ++count;
        }
    }
    return count;
}

// The missile's bullseye shows its red rings on the street where it lies,
// and the drone's beam glows down from it onto the creature.
void ExpectFliers(const std::string& output, const ImageLib::Bitmap& picture)
{
    const Rect bullseye = PlaceOf(output, "MissileTarget");
    ASSERT_GT(bullseye.width * bullseye.height, 0) << output;
    EXPECT_GT(PixelsIn(picture, bullseye, [](int r, int g, int b) { return r > 180 && g < 90 && b < 90; }),
        bullseye.width * bullseye.height / 8);
    const Rect beam = PlaceOf(output, "DroneBeam");
    ASSERT_GT(beam.width * beam.height, 0) << output;
    EXPECT_GT(PixelsIn(picture, beam, [](int r, int g, int b) { return r > 230 && g > 150 && b > 120; }),
        beam.height);
}

TEST(CityProgram, TheCityLevelWalksOnScrollsBringsVehiclesAndIsWonWhenItsBuildingsAreDown)
{
    TempDir folder;

    const ProgramResult result
        = RunOnSampleContent("city_probe", { folder.Path().string() }, folder.Path().string());

    ASSERT_EQ(result.exitStatus, 0) << result.output;
    for (const char* complaint : { "Unable to find", "unable to load", "unable to create" })
        EXPECT_EQ(result.output.find(complaint), std::string::npos) << result.output;
    ScopedFileLayer files;
    const std::unique_ptr<ImageLib::Bitmap> street = ImageLib::LoadPNG(folder.File("city.png"));
    ASSERT_NE(street, nullptr);
    const int height = street->GetHeight();
    // A blue sky over the street, a grey road under it.
    const MeanColour sky = MeanOfRows(*street, height / 10, height / 5);
    EXPECT_GT(sky.blue, sky.red + 20) << "sky";
    const MeanColour road = MeanOfRows(*street, height * 9 / 10, height);
    EXPECT_LT(road.red, 110) << "road";
    EXPECT_LT(std::abs(road.red - road.blue), 30) << "road";
    // The painted cars, trucks and hydrants (crushed by then) and the
    // people in their colours stand along the kerb, on the grey road
    // between the sidewalk and the lane marks.
    const std::unique_ptr<ImageLib::Bitmap> props = ImageLib::LoadPNG(folder.File("street.png"));
    ASSERT_NE(props, nullptr) << result.output;
    EXPECT_GT(ColouredPixels(*props, props->GetHeight() * 75 / 100, props->GetHeight() * 86 / 100), 2000);
    // The fallen building's crater spreads over the ground line, where no
    // crater lay before a building fell (the settling dust hides more or
    // less of it: 5,500 to 6,300 pixels show, against 2,000 of dark road
    // before).
    const std::unique_ptr<ImageLib::Bitmap> collapse = ImageLib::LoadPNG(folder.File("collapse.png"));
    ASSERT_NE(collapse, nullptr) << result.output;
    const int groundTop = collapse->GetHeight() * 72 / 100;
    const int groundBottom = collapse->GetHeight() * 82 / 100;
    EXPECT_GT(ScorchedPixels(*collapse, groundTop, groundBottom), 4000);
    EXPECT_LT(ScorchedPixels(*street, groundTop, groundBottom), 4000);
    const std::unique_ptr<ImageLib::Bitmap> fliers = ImageLib::LoadPNG(folder.File("fliers.png"));
    ASSERT_NE(fliers, nullptr) << result.output;
    ExpectFliers(result.output, *fliers);
    EXPECT_TRUE(std::filesystem::exists(folder.File("won.png"))) << result.output;

    // The billboard's painted face (blue or green) stands beside the head on
    // the Tokyo street (the program checked the cone and the pole in view).
    const std::unique_ptr<ImageLib::Bitmap> standing = ImageLib::LoadPNG(folder.File("props.png"));
    ASSERT_NE(standing, nullptr) << result.output;
    const int streetTop = standing->GetHeight() / 2;
    EXPECT_GT(PixelsWhere(*standing, streetTop, standing->GetHeight(), NearColour(0x2E6ED8))
            + PixelsWhere(*standing, streetTop, standing->GetHeight(), NearColour(0x2E9A4A)),
        500);
    // The Tokyo tower in its purple, with orange lamps lit on its billboard.
    const std::unique_ptr<ImageLib::Bitmap> tokyo = ImageLib::LoadPNG(folder.File("tokyo.png"));
    ASSERT_NE(tokyo, nullptr) << result.output;
    EXPECT_GT(PixelsWhere(*tokyo, 0, tokyo->GetHeight(), NearColour(0x5A4E7A)), 10000);
    EXPECT_GT(PixelsWhere(*tokyo, 0, tokyo->GetHeight(), [](uint32_t red, uint32_t green, uint32_t blue) {
        return red > 200 && green > 90 && green < 170 && blue < 60;
    }), 50);
    // The checkpoint after its cutscene: the smashed booth's red barrier
    // and its guard's dark blue uniform on the street (the program checked
    // the cutscene's debris and the guard running in view). The guard may
    // be running across the barrier when the picture is taken.
    const std::unique_ptr<ImageLib::Bitmap> booth = ImageLib::LoadPNG(folder.File("booth.png"));
    ASSERT_NE(booth, nullptr) << result.output;
    EXPECT_GT(PixelsWhere(*booth, streetTop, booth->GetHeight(), NearColour(0xD83020)), 40);
    EXPECT_GT(PixelsWhere(*booth, streetTop, booth->GetHeight(), NearColour(0x26406A)), 300);
}

} // namespace
