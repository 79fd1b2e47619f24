/*
 * Tests ImageLib::LoadPNG and SavePNG. Bitmap pixels are 0xAARRGGBB words, and the drawing offsets
 * and cel grid travel in tEXt chunks whose keywords are a letter followed by a number. Files come
 * either from SavePNG or from the support fixtures: EncodePng builds a file from a PngFixture,
 * PackRows packs samples at a given bit depth, and WithPngChunk and WithPngSize edit a valid file.
 * Every supported colour type, bit depth, transparency form and interlacing is checked against
 * expected pixels. Truncated, damaged, oversized or foreign input must give null.
 */
#include "appframework/pngfile.h"

#include "appframework/bitmap.h"
#include "support/file_layer.h"
#include "support/image_fixtures.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <climits>

namespace TEST_FILE_SCOPE {

using ImageLib::Bitmap;

// Fills the Bitmap's fields directly. pixels must hold width * height values; nothing here checks
// that.
std::unique_ptr<Bitmap> MakeBitmap(int32_t width, int32_t height, const std::vector<uint32_t>& pixels)
{
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->mWidth = width;
    bitmap->mHeight = height;
    bitmap->mBits = std::make_unique<uint32_t[]>(pixels.size());
    std::copy(pixels.begin(), pixels.end(), bitmap->mBits.get());
    return bitmap;
}

std::vector<uint32_t> PixelsOf(const Bitmap& bitmap)
{
    // Copies exactly width * height words from GetBits, in row order.
    return std::vector<uint32_t>(bitmap.GetBits(), bitmap.GetBits() + size_t(bitmap.mWidth) * bitmap.mHeight);
}

template <typename Case> std::string CaseName(const ::testing::TestParamInfo<Case>& test)
{
    // Uses the case's name field as the test-name suffix, as in
    // EveryLayout/PngLayoutTest.ReadsAsArgbPixels/gray1.
    return test.param.name;
}

// An RGBA file of the pixels 0xAARRGGBB, rows from the top.
PngFixture RgbaFixture(uint32_t width, uint32_t height, const std::vector<uint32_t>& pixels)
{
    std::vector<uint16_t> samples;
    for (uint32_t pixel : pixels) {
        // The shifts 16, 8, 0, 24 emit the bytes as R, G, B, A. For example, 0x11223344 becomes
        // the bytes 0x22, 0x33, 0x44, 0x11.
        for (int shift : { 16, 8, 0, 24 })
            samples.push_back(static_cast<uint16_t>((pixel >> shift) & 0xFF));
    }
    PngFixture fixture;
    fixture.width = width;
    fixture.height = height;
    // Each row holds four 8-bit samples per pixel.
    fixture.rows = PackRows(samples, width * 4, 8);
    return fixture;
}

// Each test gets its own temporary folder and a ScopedFileLayer. LoadPNG gives null without the
// file layer, as NothingLoadsWithoutTheFileLayer shows.
class PngFileTest : public ::testing::Test {
protected:
    // Writes the bytes to a file and reads it with LoadPNG.
    std::unique_ptr<Bitmap> LoadBytes(const std::string& bytes)
    {
        return ImageLib::LoadPNG(mDir.Write("image.png", bytes));
    }

    TempDir mDir;
    ScopedFileLayer mLayer;
};

TEST_F(PngFileTest, RoundTripKeepsPixelsOffsetsAndCelGrid)
{
    const std::vector<uint32_t> pixels
        = { 0xFF102030, 0x80800000, 0x00000000, 0x7F7F7F7F, 0x01020304, 0xFFFFFFFF };
    auto bitmap = MakeBitmap(3, 2, pixels);
    bitmap->mOffsetX = 3;
    bitmap->mOffsetY = -4;
    bitmap->mColumns = 5;
    bitmap->mRows = 2;
    bitmap->mPremultiplied = true;
    bitmap->mName = "ui/Title";
    const std::string path = mDir.File("out.png");
    ASSERT_TRUE(ImageLib::SavePNG(path, *bitmap));

    const auto loaded = ImageLib::LoadPNG(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetWidth(), 3);
    EXPECT_EQ(loaded->GetHeight(), 2);
    EXPECT_EQ(PixelsOf(*loaded), pixels);
    EXPECT_EQ(loaded->mOffsetX, 3);
    EXPECT_EQ(loaded->mOffsetY, -4);
    EXPECT_EQ(loaded->mColumns, 5);
    EXPECT_EQ(loaded->mRows, 2);
    // Pixel words come back exactly as written, but the premultiplied flag and the name are not
    // stored, so they load as false and empty.
    EXPECT_FALSE(loaded->mPremultiplied);
    EXPECT_EQ(loaded->mName, "");
}

TEST_F(PngFileTest, WritesEightBitRgbaWithTheTextEntriesInOrderBeforeTheImage)
{
    auto bitmap = MakeBitmap(1, 1, { 0xFF000000 });
    bitmap->mOffsetX = 3;
    bitmap->mOffsetY = -4;
    bitmap->mColumns = 5;
    bitmap->mRows = 2;
    const std::string path = mDir.File("out.png");
    ASSERT_TRUE(ImageLib::SavePNG(path, *bitmap));
    const std::string bytes = ReadFileBytes(path);

    // Bytes 24, 25 and 28 are the bit depth, colour type and interlace method fields of the IHDR
    // chunk that follows the 8-byte signature. Each keyword chunk is searched as "tEXt", then the
    // keyword, then a NUL. They must appear in the order x, y, c, r, with the last one before the
    // first IDAT.
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(bytes[24], 8) << "bit depth";
    EXPECT_EQ(bytes[25], 6) << "colour type RGB with alpha";
    EXPECT_EQ(bytes[28], 0) << "no interlace";
    EXPECT_NE(bytes.find(std::string("sBIT\x08\x08\x08\x08", 8)), std::string::npos);
    size_t previous = 0;
    for (const char* keyword : { "x3", "y-4", "c5", "r2" }) {
        const size_t at = bytes.find(std::string("tEXt") + keyword + '\0');
        ASSERT_NE(at, std::string::npos) << keyword;
        EXPECT_GT(at, previous) << keyword;
        previous = at;
    }
    EXPECT_LT(previous, bytes.find("IDAT"));
}

TEST_F(PngFileTest, ReadsChannelsInFileOrderAsArgbPixels)
{
    const std::vector<uint32_t> pixels = { 0x11223344, 0xFF0000FF, 0x80FF0000, 0x00ABCDEF };
    // The fixture stores R, G, B, A bytes, so getting back the same words shows the loader
    // reorders channels to ARGB.
    const auto loaded = LoadBytes(EncodePng(RgbaFixture(2, 2, pixels)));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(PixelsOf(*loaded), pixels);
}

// One layout a PNG file may have, read from a 9 x 7 picture (large enough
// for every pass of an interlaced file).
struct PngLayout {
    const char* name;
    // PNG colour type codes: 0 gray, 2 RGB, 3 palette, 4 gray with alpha, 6 RGBA.
    int colorType;
    int bitDepth;
    bool interlaced;
    // Adds a tRNS chunk. For colour type 3 it is a palette alpha table; for the other types it is
    // one transparent colour.
    bool transparency;
};

std::ostream& operator<<(std::ostream& out, const PngLayout& layout)
{
    return out << layout.name;
}

constexpr uint32_t kLayoutWidth = 9;
constexpr uint32_t kLayoutHeight = 7;

int ChannelsOf(int colorType)
{
    // Number of samples per pixel for a colour type. Gray (0) and palette (3) fall to the default
    // of one sample, the gray level or the palette index.
    switch (colorType) {
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 1;
    }
}

// The PNG file of a layout and the pixels a reader must make of it.
class LayoutPicture {
public:
    explicit LayoutPicture(const PngLayout& layout)
        : mLayout(layout)
        , mMaxSample((1u << layout.bitDepth) - 1)
    {
        mFixture.width = kLayoutWidth;
        mFixture.height = kLayoutHeight;
        mFixture.colorType = layout.colorType;
        mFixture.bitDepth = layout.bitDepth;
        mFixture.interlaced = layout.interlaced;
        // The palette must exist before any samples are made, because Sample limits palette
        // indices to its size.
        if (layout.colorType == 3)
            MakePalette();
        const int channels = ChannelsOf(layout.colorType);
        std::vector<uint16_t> samples;
        for (uint32_t y = 0; y < kLayoutHeight; ++y) {
            for (uint32_t x = 0; x < kLayoutWidth; ++x) {
                for (int c = 0; c < channels; ++c)
                    samples.push_back(Sample(x, y, c));
            }
        }
        if (layout.transparency && layout.colorType != 3) {
            // The colour of the first pixel is the transparent one.
            mFixture.transparentColor.assign(samples.begin(), samples.begin() + channels);
        }
        for (size_t i = 0; i < samples.size(); i += size_t(channels))
            mExpected.push_back(ExpectedPixel(&samples[i]));
        // Each row holds width * channels samples packed at the layout's bit depth.
        mFixture.rows = PackRows(samples, kLayoutWidth * size_t(channels), layout.bitDepth);
    }

    const PngFixture& Fixture() const { return mFixture; }
    const std::vector<uint32_t>& Expected() const { return mExpected; }

private:
    uint16_t Sample(uint32_t x, uint32_t y, int channel) const
    {
        // Keeps samples in range: below the palette size for palette layouts, otherwise at most
        // mMaxSample. At 8 bits, x=1, y=0, channel 0 gives (37 + 13) % 256 = 50.
        const uint32_t limit = mLayout.colorType == 3 ? uint32_t(mFixture.palette.size()) : mMaxSample + 1;
        return static_cast<uint16_t>((x * 37 + y * 71 + uint32_t(channel) * 101 + 13) % limit);
    }

    void MakePalette()
    {
        // A 1-bit palette has 2 entries, a 4-bit one 16, and an 8-bit one stops at 20. Colours are
        // stored as 0x00RRGGBB.
        const uint32_t entries = std::min<uint32_t>(mMaxSample + 1, 20);
        for (uint32_t i = 0; i < entries; ++i)
            mFixture.palette.push_back(
                (i * 53 % 256) << 16 | ((i * 97 + 11) % 256) << 8 | (i * 29 + 200) % 256);
        if (mLayout.transparency) {
            // Shorter than the palette: the last entry stays opaque.
            for (uint32_t i = 0; i + 1 < entries; ++i)
                mFixture.paletteAlpha.push_back(static_cast<uint8_t>(i * 67 % 256));
        }
    }

    uint32_t To8Bits(uint16_t sample) const
    {
        // 16-bit samples keep their high byte. Lower depths scale to 0..255; for example, a 2-bit
        // sample of 2 gives 2 * 255 / 3 = 170, and a 4-bit sample of 7 gives 1785 / 15 = 119.
        if (mLayout.bitDepth == 16)
            return sample >> 8;
        return sample * 255u / mMaxSample;
    }

    uint32_t ExpectedPixel(const uint16_t* samples) const
    {
        if (mLayout.colorType == 3) {
            const uint16_t index = samples[0];
            // Indices past the end of the alpha table are opaque, which covers the last palette
            // entry.
            const uint32_t alpha = index < mFixture.paletteAlpha.size() ? mFixture.paletteAlpha[index] : 255;
            return alpha << 24 | mFixture.palette[index];
        }
        const int channels = ChannelsOf(mLayout.colorType);
        const bool colour = mLayout.colorType == 2 || mLayout.colorType == 6;
        const uint32_t red = To8Bits(samples[0]);
        // Gray layouts repeat the one level into red, green and blue.
        const uint32_t green = colour ? To8Bits(samples[1]) : red;
        const uint32_t blue = colour ? To8Bits(samples[2]) : red;
        uint32_t alpha = 255;
        if (mLayout.colorType == 4 || mLayout.colorType == 6)
            alpha = To8Bits(samples[channels - 1]);
        // The transparent colour is compared on the raw samples at full depth. A 16-bit colour
        // that differs only in its low byte therefore stays opaque even though it scales to the
        // same 8 bits.
        if (!mFixture.transparentColor.empty()
            && std::equal(samples, samples + channels, mFixture.transparentColor.begin()))
            alpha = 0;
        return alpha << 24 | red << 16 | green << 8 | blue;
    }

    PngLayout mLayout;
    uint32_t mMaxSample;
    PngFixture mFixture;
    std::vector<uint32_t> mExpected;
};

// Each parameter runs with the temporary folder and file layer of PngFileTest.
class PngLayoutTest : public PngFileTest, public ::testing::WithParamInterface<PngLayout> { };

TEST_P(PngLayoutTest, ReadsAsArgbPixels)
{
    const LayoutPicture picture(GetParam());
    const std::string bytes = EncodePng(picture.Fixture());
    ASSERT_FALSE(bytes.empty());

    const auto loaded = LoadBytes(bytes);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetWidth(), int32_t(kLayoutWidth));
    EXPECT_EQ(loaded->GetHeight(), int32_t(kLayoutHeight));
    EXPECT_EQ(PixelsOf(*loaded), picture.Expected());
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, PngLayoutTest,
    ::testing::Values(PngLayout { "gray1", 0, 1, false, false }, PngLayout { "gray2", 0, 2, false, false },
        PngLayout { "gray4", 0, 4, false, false }, PngLayout { "gray8", 0, 8, false, false },
        PngLayout { "gray16", 0, 16, false, false }, PngLayout { "gray8_trns", 0, 8, false, true },
        PngLayout { "gray2_trns", 0, 2, false, true }, PngLayout { "grayalpha8", 4, 8, false, false },
        PngLayout { "grayalpha16", 4, 16, false, false }, PngLayout { "rgb8", 2, 8, false, false },
        PngLayout { "rgb16", 2, 16, false, false }, PngLayout { "rgb8_trns", 2, 8, false, true },
        PngLayout { "rgb16_trns", 2, 16, false, true }, PngLayout { "palette1", 3, 1, false, false },
        PngLayout { "palette2", 3, 2, false, false }, PngLayout { "palette4", 3, 4, false, false },
        PngLayout { "palette8", 3, 8, false, false }, PngLayout { "palette8_trns", 3, 8, false, true },
        PngLayout { "palette4_trns", 3, 4, false, true }, PngLayout { "rgba8", 6, 8, false, false },
        PngLayout { "rgba16", 6, 16, false, false }, PngLayout { "interlaced_rgba8", 6, 8, true, false },
        PngLayout { "interlaced_rgba16", 6, 16, true, false },
        PngLayout { "interlaced_palette4_trns", 3, 4, true, true },
        PngLayout { "interlaced_gray1", 0, 1, true, false },
        PngLayout { "interlaced_rgb16_trns", 2, 16, true, true }),
    CaseName<PngLayout>);

// Text entries of a file and the offsets and grid they give.
struct TextEntriesCase {
    const char* name;
    std::vector<std::string> keywords;
    // Written as text chunks after the image data instead of before it.
    std::vector<std::string> keywordsAfterImage;
    int32_t offsetX;
    int32_t offsetY;
    int32_t columns;
    int32_t rows;
};

std::ostream& operator<<(std::ostream& out, const TextEntriesCase& entries)
{
    return out << entries.name;
}

class PngTextEntriesTest : public PngFileTest, public ::testing::WithParamInterface<TextEntriesCase> { };

TEST_P(PngTextEntriesTest, SetOffsetsAndCelGrid)
{
    PngFixture fixture = RgbaFixture(1, 1, { 0xFFFFFFFF });
    fixture.keywords = GetParam().keywords;
    fixture.keywordsAfterImage = GetParam().keywordsAfterImage;
    const auto loaded = LoadBytes(EncodePng(fixture));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->mOffsetX, GetParam().offsetX);
    EXPECT_EQ(loaded->mOffsetY, GetParam().offsetY);
    EXPECT_EQ(loaded->mColumns, GetParam().columns);
    EXPECT_EQ(loaded->mRows, GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Keywords, PngTextEntriesTest,
    ::testing::Values(TextEntriesCase { "all_four", { "x12", "y-7", "c3", "r4" }, {}, 12, -7, 3, 4 },
        TextEntriesCase { "letter_alone_reads_zero", { "x", "y" }, {}, 0, 0, 1, 1 },
        TextEntriesCase { "digits_then_text", { "x5abc", "c+6" }, {}, 5, 0, 6, 1 },
        TextEntriesCase { "grid_below_one_keeps_one", { "c0", "r-3" }, {}, 0, 0, 1, 1 },
        TextEntriesCase {
            "other_keywords_ignored", { "Comment", "X5", "Y5", "C5", "R5", "title" }, {}, 0, 0, 1, 1 },
        TextEntriesCase { "out_of_range_held_to_32_bits", { "x99999999999", "y-99999999999" }, {}, INT32_MAX,
            INT32_MIN, 1, 1 },
        TextEntriesCase { "after_the_image_data", { "x1" }, { "x8", "r3" }, 8, 0, 1, 3 }),
    CaseName<TextEntriesCase>);

TEST_F(PngFileTest, EveryTruncationFailsCleanly)
{
    PngFixture fixture = RgbaFixture(4, 3, std::vector<uint32_t>(12, 0x80402010));
    fixture.keywords = { "x1", "c2" };
    const std::string bytes = EncodePng(fixture);
    ASSERT_FALSE(bytes.empty());
    // The whole file is loaded first to show the fixture is valid. Then every shorter prefix,
    // including the empty one, must give null.
    ASSERT_NE(LoadBytes(bytes), nullptr);
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_EQ(LoadBytes(bytes.substr(0, length)), nullptr) << "first " << length << " bytes";
}

TEST_F(PngFileTest, DamagedOrForeignDataFailsCleanly)
{
    std::string damaged = EncodePng(RgbaFixture(4, 3, std::vector<uint32_t>(12, 0x80402010)));
    const size_t imageData = damaged.find("IDAT");
    ASSERT_NE(imageData, std::string::npos);
    // The XOR changes a byte of the compressed image data just after the chunk type, so the image
    // can no longer decode.
    damaged[imageData + 6] ^= 0x55;
    EXPECT_EQ(LoadBytes(damaged), nullptr);
    // Data without the PNG signature must be refused.
    EXPECT_EQ(LoadBytes("\xFF\xD8\xFF\xE0 not a PNG file at all"), nullptr);
}

// libpng reads a text chunk whole into a buffer of the size the chunk
// claims; a claim of gigabytes in a file of a few bytes must not be
// allocated.
TEST_F(PngFileTest, ChunksClaimingMoreThanTheReaderTakesAreRefusedNotAllocated)
{
    const std::string valid = EncodePng(RgbaFixture(1, 1, { 0xFFFFFFFF }));
    const std::string entry("x5\0", 3);
    // A text chunk whose declared length is far more than the bytes the file holds.
    EXPECT_EQ(LoadBytes(WithPngChunk(valid, "tEXt", entry, 0x5F000000u)), nullptr);
    // Over the limit even when the file holds it all; a large chunk below the
    // limit is read.
    EXPECT_EQ(LoadBytes(WithPngChunk(valid, "tEXt", entry + std::string(17 << 20, 'a'))), nullptr);
    // An entry of about 1 MiB is read and its keyword still sets the offset, while the 17 MiB one
    // above is refused.
    const auto kept = LoadBytes(WithPngChunk(valid, "tEXt", entry + std::string(1 << 20, 'a')));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->mOffsetX, 5);
}

TEST_F(PngFileTest, MissingFileGivesNull)
{
    EXPECT_EQ(ImageLib::LoadPNG(mDir.File("missing.png")), nullptr);
}

TEST(PngFileWithoutLayerTest, NothingLoadsWithoutTheFileLayer)
{
    // ScopedNoFileLayer takes the file layer away for this scope, so even a valid file on disk
    // must give null.
    ScopedNoFileLayer noLayer;
    TempDir dir;
    const std::string path = dir.Write("image.png", EncodePng(RgbaFixture(1, 1, { 0xFFFFFFFF })));
    EXPECT_EQ(ImageLib::LoadPNG(path), nullptr);
}

// A declared size that cannot be held must be refused before any pixels are
// allocated: asking for them would fail or run out of memory.
class PngSizeTest : public PngFileTest,
                    public ::testing::WithParamInterface<std::pair<uint32_t, uint32_t>> { };

TEST_P(PngSizeTest, TooManyPixelsAreRefused)
{
    const std::string valid = EncodePng(RgbaFixture(1, 1, { 0xFFFFFFFF }));
    // WithPngSize rewrites only the declared width and height of a valid 1 x 1 file, so the pixel
    // data present stays tiny.
    EXPECT_EQ(LoadBytes(WithPngSize(valid, GetParam().first, GetParam().second)), nullptr);
}

INSTANTIATE_TEST_SUITE_P(DeclaredSizes, PngSizeTest,
    ::testing::Values(std::make_pair(100000u, 100000u), // 40 GB of pixels
        std::make_pair(65536u, 65536u), // the pixel count overflows 32 bits to 0
        std::make_pair(1000000u, 68u), // the widest libpng allows
        std::make_pair(8192u, 8193u))); // one row over the limit

TEST_F(PngFileTest, WritingFailsWithoutPixelsOrWithoutAFolder)
{
    // SavePNG refuses a bitmap with no size or no pixels, and it does not create a missing folder.
    Bitmap empty;
    EXPECT_FALSE(ImageLib::SavePNG(mDir.File("empty.png"), empty));
    Bitmap sizedWithoutPixels;
    sizedWithoutPixels.mWidth = 4;
    sizedWithoutPixels.mHeight = 4;
    EXPECT_FALSE(ImageLib::SavePNG(mDir.File("nopixels.png"), sizedWithoutPixels));
    EXPECT_FALSE(ImageLib::SavePNG(mDir.File("missing/out.png"), *MakeBitmap(1, 1, { 0 })));
}

TEST_F(PngFileTest, WritesThroughBackslashSeparators)
{
    std::filesystem::create_directory(mDir.Path() / "shots");
    // A backslash in the path to SavePNG is treated as a folder separator, so the file lands in
    // shots and loads back with a forward slash.
    ASSERT_TRUE(ImageLib::SavePNG(mDir.File("shots\\one.png"), *MakeBitmap(1, 1, { 0xFF00FF00 })));
    const auto loaded = ImageLib::LoadPNG(mDir.File("shots/one.png"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetBits()[0], 0xFF00FF00u);
}

} // namespace
