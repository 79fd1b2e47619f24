/*
 * Checks Color construction, its packed 32-bit form, channel-wise multiplication and scaling,
 * using table-driven cases compared as four-int arrays. In the packed form alpha is the top byte,
 * followed by red, green and blue, as the 0x11223344 case shows. Channels are plain int32_t, so
 * the cases also pin down results for values outside 0..255.
 */
#include "appframework/color.h"

#include <gtest/gtest.h>

#include <array>

namespace TEST_FILE_SCOPE {

// Gathers r, g, b and a into one array, so a whole color is compared in one EXPECT_EQ and every
// channel prints on failure.
std::array<int32_t, 4> Channels(const Color& c)
{
    return { c.r, c.g, c.b, c.a };
}

using Channels4 = std::array<int32_t, 4>;

TEST(Color, Construction)
{
    const int32_t rgb[3] = { 10, 20, 30 };
    struct Case {
        const char* name;
        Color color;
        Channels4 channels;
    };
    const Case cases[] = {
        { "default is opaque black", Color(), { 0, 0, 0, 255 } },
        { "three channels are opaque", Color(1, 2, 3), { 1, 2, 3, 255 } },
        { "four channels", Color(1, 2, 3, 4), { 1, 2, 3, 4 } },
        { "packed", Color(0x80FF0000u), { 255, 0, 0, 128 } },
        { "packed order", Color(0x11223344u), { 0x22, 0x33, 0x44, 0x11 } },
        { "array of three", Color(rgb), { 10, 20, 30, 255 } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Channels(c.color), c.channels) << c.name;
    }
    const Color translucent(1, 2, 3, 4);
    const Color copy = translucent;
    EXPECT_EQ(Channels(copy), (Channels4 { 1, 2, 3, 4 }));
}

TEST(Color, PackedRoundTrip)
{
    for (uint32_t packed : { 0x80FF0000u, 0xFFFFFFFFu, 0x00000000u, 0x12345678u }) {
        EXPECT_EQ(Color(packed).ToInt(), packed);
    }
    // ToInt does not clamp. A red of 300 shifted to bit 16 reaches into the alpha byte's position,
    // and that value comes back unchanged.
    EXPECT_EQ(Color(300, 0, 0, 0).ToInt(), 300u << 16);
}

TEST(Color, MultiplicationTable)
{
    struct Case {
        Color left;
        Color right;
        Channels4 product;
    };
    // Each expected channel equals left*right/255 truncated toward zero: 254*254 = 64516 and
    // 64516/255 gives 253; 128*128/255 gives 64; -255*1/255 gives -1; 10*25/255 gives 0.
    const Case cases[] = {
        { Color(255, 128, 0, 255), Color(128, 128, 128, 255), { 128, 64, 0, 255 } },
        { Color(254, 254, 254, 254), Color(254, 254, 254, 254), { 253, 253, 253, 253 } },
        { Color(255, 255, 255, 255), Color(0, 1, 254, 255), { 0, 1, 254, 255 } },
        { Color(-255, 10, 0, 255), Color(1, 25, 0, 0), { -1, 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Channels(c.left * c.right), c.product);
    }
    // Modulate takes the other color as separate channels and must give the same result as
    // operator*.
    Color modulated(255, 255, 255, 255);
    modulated.Modulate(128, 64, 0, 255);
    EXPECT_EQ(Channels(modulated), (Channels4 { 128, 64, 0, 255 }));
}

TEST(Color, ScaleAffectsAlphaAndTruncates)
{
    struct Case {
        Color color;
        float factor;
        Channels4 scaled;
    };
    // Scale multiplies all four channels, alpha included, and truncates toward zero: 255*0.5 =
    // 127.5 becomes 127, and -3*0.5 = -1.5 becomes -1.
    const Case cases[] = {
        { Color(255, 255, 255, 255), 0.5f, { 127, 127, 127, 127 } },
        { Color(10, 20, 30, 40), 0.0f, { 0, 0, 0, 0 } },
        { Color(100, 100, 100, 100), 2.0f, { 200, 200, 200, 200 } },
        { Color(-3, 3, 0, 255), 0.5f, { -1, 1, 0, 127 } },
    };
    for (const Case& c : cases) {
        Color color = c.color;
        color.Scale(c.factor);
        EXPECT_EQ(Channels(color), c.scaled) << c.factor;
    }
}

} // namespace
