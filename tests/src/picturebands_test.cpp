// The bands of a picture worth drawing: narrowed to the columns that are
// not wholly transparent, with a texel of margin, joined when equal, left
// out when empty, and unknown without memory pixels.

#include "src/picturebands.h"

#include "appframework/image.h"
#include "support/recording_graphics_device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

// A '.' pixel: its colour bytes are set and its top byte is zero, so a band that judged visibility
// by colour rather than by that byte would keep it.
constexpr uint32_t kClear = 0x00FFFFFF;
// A '#' pixel: its colour bytes are zero and only the top byte is set, so it counts as seen
// through that byte alone.
constexpr uint32_t kSeen = 0x01000000;

// A picture from rows of '#' (a pixel with some alpha) and '.' (wholly
// transparent, whatever its colour).
std::vector<uint32_t> Pixels(const std::vector<std::string>& rows)
{
    std::vector<uint32_t> pixels;
    for (const std::string& row : rows) {
        for (char pixel : row)
            pixels.push_back(pixel == '#' ? kSeen : kClear);
    }
    return pixels;
}

// Width comes from the first row, so there must be at least one row and every row must be as long;
// the image gets memory pixels, hence Known must hold.
std::vector<Rect> Bands(const std::vector<std::string>& rows, int bands)
{
    RecordingGraphicsDevice device;
    Image image(&device);
    const std::vector<uint32_t> pixels = Pixels(rows);
    image.SetBits(pixels.data(), static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), false);
    const PictureBands picture(image, bands);
    EXPECT_TRUE(picture.Known());
    return picture.Rects();
}

// One "x,y wxh;" entry per rectangle in order, so an empty result gives the empty string.
std::string Describe(const std::vector<Rect>& rects)
{
    std::string text;
    for (const Rect& rect : rects)
        text += std::to_string(rect.x) + "," + std::to_string(rect.y) + " " + std::to_string(rect.width) + "x"
            + std::to_string(rect.height) + ";";
    return text;
}

TEST(PictureBandsTest, BandsNarrowToTheirVisibleColumnsWithTheRowsAroundAndAMargin)
{
    // Traced for the shaft: eight rows in four bands give two rows each; the third band sees
    // full-width row 3 beside it and so joins the first two as 0,0 12x6, while the last sees only
    // columns 4 to 7 and with a texel each side becomes 3,6 6x2.
    const struct {
        const char* name;
        std::vector<std::string> rows;
        int bands;
        const char* expected;
    } cases[] = {
        { "a shaft narrowing downwards: the rows beside a band count, equal bands join",
            { "############", "############", "############", "############", "....####....", "....####....",
                "....####....", "....####...." },
            4, "0,0 12x6;3,6 6x2;" },
        { "wholly transparent bands are left out",
            { "........", "........", "........", "........", "........", "........", "..##....", "..##...." },
            4, "1,4 4x4;" },
        { "the margin stops at the picture's edges", { "#......#", "#......#" }, 1, "0,0 8x2;" },
        { "a wholly transparent picture has no bands", { "....", "...." }, 2, "" },
        { "more bands than rows", { "..#.", "#..." }, 4, "0,0 4x2;" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(Describe(Bands(test.rows, test.bands)), test.expected);
    }
}

TEST(PictureBandsTest, APictureWithoutMemoryPixelsIsNotKnown)
{
    RecordingGraphicsDevice device;
    Image image(&device);
    // SetSize gives dimensions but no memory pixels, which is the unknown case.
    image.SetSize(16, 16);
    const PictureBands picture(image, 4);
    EXPECT_FALSE(picture.Known());
    EXPECT_TRUE(picture.Rects().empty());
}

} // namespace
