/*
 * Checks the JPEG reader and writer against data made by a test encoder. A picture saved with
 * SaveJPEG must read back through LoadJPEG. Encoded layouts must load alike from a file and from
 * memory. Four components, spoilt start bytes, cut-off data, oversized declared dimensions and
 * empty or missing files must give null. Each JpegFileTest gets a fresh temporary folder and a
 * scoped file layer, and LoadBytes writes bytes there so the file reader sees exactly what the
 * memory reader sees. Colours are compared within a tolerance because the coding is lossy.
 */
#include "appframework/jpegfile.h"

#include "appframework/bitmap.h"
#include "support/file_layer.h"
#include "support/image_fixtures.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace TEST_FILE_SCOPE {

using ImageLib::Bitmap;

// Reports each parameterised instance by the case's own name field rather than by its index.
template <typename Case> std::string CaseName(const ::testing::TestParamInfo<Case>& test)
{
    return test.param.name;
}

// The pointer stays valid only while the string lives, so callers keep the string alive across the
// reader call.
const uint8_t* BytesOf(const std::string& data)
{
    return reinterpret_cast<const uint8_t*>(data.data());
}

std::vector<uint32_t> PixelsOf(const Bitmap& bitmap)
{
    // Width is widened to size_t before the multiply, so the pixel count is not limited by 32-bit
    // arithmetic.
    return std::vector<uint32_t>(bitmap.GetBits(), bitmap.GetBits() + size_t(bitmap.mWidth) * bitmap.mHeight);
}

// Whether every pixel is opaque and each of its channels within the
// tolerance of the colour 0xRRGGBB (JPEG coding is lossy).
::testing::AssertionResult AllOpaqueNear(const Bitmap& bitmap, uint32_t colour, int tolerance)
{
    for (uint32_t pixel : PixelsOf(bitmap)) {
        // Alpha sits in the top byte, and anything but 0xFF fails at once.
        if (pixel >> 24 != 0xFF)
            return ::testing::AssertionFailure() << std::hex << "pixel " << pixel << " is not opaque";
        // Checks red, green and blue at shifts 16, 8 and 0. For example, colour 0xC04020 with
        // tolerance 4 accepts a red byte from 0xBC to 0xC4.
        for (int shift : { 16, 8, 0 }) {
            const int got = int(pixel >> shift & 0xFF);
            const int wanted = int(colour >> shift & 0xFF);
            if (std::abs(got - wanted) > tolerance)
                return ::testing::AssertionFailure()
                    << std::hex << "pixel " << pixel << " is not near " << colour;
        }
    }
    return ::testing::AssertionSuccess();
}

// Samples of one colour 0xRRGGBB for a picture with 1 (its red as gray), 3
// or 4 components.
std::vector<uint8_t> UniformSamples(uint32_t width, uint32_t height, int components, uint32_t colour)
{
    std::vector<uint8_t> samples;
    // c % 3 picks red, green and blue for c = 0..2 and red again for a fourth component. One
    // component emits only red, so 0x9A9A9A gives gray 0x9A, and 0x102030 with four components
    // gives 10 20 30 10 per pixel.
    for (uint32_t i = 0; i < width * height; ++i) {
        for (int c = 0; c < components; ++c)
            samples.push_back(static_cast<uint8_t>(colour >> (16 - 8 * (c % 3))));
    }
    return samples;
}

class JpegFileTest : public ::testing::Test {
protected:
    std::unique_ptr<Bitmap> LoadBytes(const std::string& bytes)
    {
        // Every call overwrites the same image.jpg, so later loads in one test replace earlier
        // bytes.
        return ImageLib::LoadJPEG(mDir.Write("image.jpg", bytes));
    }

    TempDir mDir;
    ScopedFileLayer mLayer;
};

TEST_F(JpegFileTest, WrittenBitmapReadsBackOpaqueWithoutAlpha)
{
    Bitmap bitmap;
    bitmap.mWidth = 2;
    bitmap.mHeight = 2;
    bitmap.mBits = std::make_unique<uint32_t[]>(4);
    std::fill_n(bitmap.mBits.get(), 4, 0x40C04020u);
    // The last pixel has alpha 0, yet all four must read back opaque: alpha is not kept through
    // JPEG and the reader fills it with 0xFF.
    bitmap.mBits[3] = 0x00C04020u;
    const std::string path = mDir.File("out.jpg");
    ASSERT_TRUE(ImageLib::SaveJPEG(path, bitmap, 90));

    const auto loaded = ImageLib::LoadJPEG(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetWidth(), 2);
    EXPECT_EQ(loaded->GetHeight(), 2);
    EXPECT_TRUE(AllOpaqueNear(*loaded, 0xC04020, 4));
    // Loaded pixels are not premultiplied, and the bitmap carries an empty name.
    EXPECT_FALSE(loaded->mPremultiplied);
    EXPECT_EQ(loaded->mName, "");
}

// One layout of JPEG data a reader accepts.
struct JpegLayout {
    const char* name;
    int components;
    bool progressive;
};

class JpegLayoutTest : public JpegFileTest, public ::testing::WithParamInterface<JpegLayout> { };

TEST_P(JpegLayoutTest, ReadsOpaquePixelsFromAFileAndFromMemoryAlike)
{
    // Gray layouts use a gray colour, so taking only its red byte still matches all three channels
    // after decoding.
    const uint32_t colour = GetParam().components == 1 ? 0x9A9A9A : 0x2080E0;
    const std::string data = EncodeJpeg(24, 16, GetParam().components,
        UniformSamples(24, 16, GetParam().components, colour), GetParam().progressive);
    ASSERT_FALSE(data.empty());

    const auto fromFile = LoadBytes(data);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->GetWidth(), 24);
    EXPECT_EQ(fromFile->GetHeight(), 16);
    EXPECT_TRUE(AllOpaqueNear(*fromFile, colour, 3));
    // One-component data must decode to pixels that repeat the gray value in red, green and blue.
    if (GetParam().components == 1) {
        for (uint32_t pixel : PixelsOf(*fromFile)) {
            EXPECT_EQ(pixel >> 16 & 0xFF, pixel & 0xFF);
            EXPECT_EQ(pixel >> 8 & 0xFF, pixel & 0xFF);
        }
    }

    // The memory reader must give pixel-for-pixel the same result as the file reader for the same
    // bytes.
    const auto fromMemory = ImageLib::LoadJPEGFromMemory(BytesOf(data), data.size());
    ASSERT_NE(fromMemory, nullptr);
    EXPECT_EQ(PixelsOf(*fromMemory), PixelsOf(*fromFile));
}

INSTANTIATE_TEST_SUITE_P(Layouts, JpegLayoutTest,
    ::testing::Values(JpegLayout { "gray", 1, false }, JpegLayout { "colour", 3, false },
        JpegLayout { "progressive_gray", 1, true }, JpegLayout { "progressive_colour", 3, true }),
    CaseName<JpegLayout>);

TEST_F(JpegFileTest, FourComponentDataIsRefused)
{
    const std::string cmyk = EncodeJpeg(8, 8, 4, UniformSamples(8, 8, 4, 0x102030));
    ASSERT_FALSE(cmyk.empty());
    // Both readers refuse four-component data instead of converting it.
    EXPECT_EQ(LoadBytes(cmyk), nullptr);
    EXPECT_EQ(ImageLib::LoadJPEGFromMemory(BytesOf(cmyk), cmyk.size()), nullptr);
}

TEST_F(JpegFileTest, MemoryWithoutTheStartMarkerGivesNull)
{
    std::string data = EncodeJpeg(8, 8, 3, UniformSamples(8, 8, 3, 0x102030));
    ASSERT_NE(ImageLib::LoadJPEGFromMemory(BytesOf(data), data.size()), nullptr);
    // A null pointer with size 0, and a single byte, are too short to hold the start marker.
    EXPECT_EQ(ImageLib::LoadJPEGFromMemory(nullptr, 0), nullptr);
    EXPECT_EQ(ImageLib::LoadJPEGFromMemory(BytesOf(data), 1), nullptr);
    // Zeroing either of the first two bytes spoils the start marker, and each case must be refused
    // on its own.
    for (size_t at : { 0, 1 }) {
        std::string changed = data;
        changed[at] = 0x00;
        EXPECT_EQ(ImageLib::LoadJPEGFromMemory(BytesOf(changed), changed.size()), nullptr) << "byte " << at;
    }
    // A short signature of another format is refused too.
    const std::string png = "\x89PNG\r\n\x1a\n";
    EXPECT_EQ(ImageLib::LoadJPEGFromMemory(BytesOf(png), png.size()), nullptr);
}

// Data cut short before the scan header fails; from the image data on it is
// closed with an end-of-image marker and yields the picture as far as it was
// decoded, at its full size. Whatever the cut, the file and memory readers
// agree, and nothing is read or written out of bounds.
TEST_F(JpegFileTest, EveryTruncationFailsCleanlyOrYieldsAFullSizePicture)
{
    const std::string data = EncodeJpeg(16, 16, 3, UniformSamples(16, 16, 3, 0x2080E0));
    // The two bytes after the start-of-scan marker give the big-endian header length, which counts
    // those bytes but not the marker. A length of 12 thus puts the image data 14 bytes past the
    // marker.
    const size_t scanHeader = data.find("\xFF\xDA");
    ASSERT_NE(scanHeader, std::string::npos);
    const size_t imageData
        = scanHeader + 2 + (uint8_t(data[scanHeader + 2]) << 8 | uint8_t(data[scanHeader + 3]));

    // Tries every prefix, from empty up to one byte short of the whole file.
    for (size_t length = 0; length < data.size(); ++length) {
        SCOPED_TRACE("first " + std::to_string(length) + " bytes");
        const std::string cut = data.substr(0, length);
        const auto fromMemory = ImageLib::LoadJPEGFromMemory(BytesOf(cut), cut.size());
        const auto fromFile = LoadBytes(cut);
        // Both readers must succeed or fail together for every prefix.
        ASSERT_EQ(fromMemory == nullptr, fromFile == nullptr);
        // A prefix that stops before the scan marker must fail. Between the marker and the image
        // data either outcome is allowed.
        if (length <= scanHeader) {
            EXPECT_EQ(fromFile, nullptr);
        }
        // From the first byte of image data on, a picture must come back.
        if (length >= imageData) {
            EXPECT_NE(fromFile, nullptr);
        }
        if (fromFile != nullptr) {
            EXPECT_EQ(fromFile->GetWidth(), 16);
            EXPECT_EQ(fromFile->GetHeight(), 16);
            EXPECT_EQ(PixelsOf(*fromMemory), PixelsOf(*fromFile));
        }
    }
}

TEST_F(JpegFileTest, EmptyOrMissingFileGivesNull)
{
    EXPECT_EQ(LoadBytes(""), nullptr);
    EXPECT_EQ(ImageLib::LoadJPEG(mDir.File("missing.jpg")), nullptr);
}

class JpegSizeTest : public JpegFileTest,
                     public ::testing::WithParamInterface<std::pair<uint16_t, uint16_t>> { };

// A declared size that cannot be held is refused before the decoder or the
// pixels take any memory for it.
TEST_P(JpegSizeTest, TooManyPixelsAreRefused)
{
    const std::string valid = EncodeJpeg(8, 8, 3, UniformSamples(8, 8, 3, 0x102030));
    // The pair from the parameter becomes the declared size, and both readers must refuse it.
    const std::string huge = WithJpegSize(valid, GetParam().first, GetParam().second);
    EXPECT_EQ(ImageLib::LoadJPEGFromMemory(BytesOf(huge), huge.size()), nullptr);
    EXPECT_EQ(LoadBytes(huge), nullptr);
}

INSTANTIATE_TEST_SUITE_P(DeclaredSizes, JpegSizeTest,
    ::testing::Values(std::make_pair(uint16_t(65500), uint16_t(65500)), // the largest JPEG: 17 GB of pixels
        std::make_pair(uint16_t(65500), uint16_t(1025)),
        std::make_pair(uint16_t(8192), uint16_t(8193)))); // one row over the limit

TEST_F(JpegFileTest, WritingFailsWithoutPixelsOrWithoutAFolder)
{
    Bitmap empty;
    // A default bitmap has neither size nor pixels, and a 1 by 1 bitmap without a pixel buffer
    // also fails.
    EXPECT_FALSE(ImageLib::SaveJPEG(mDir.File("empty.jpg"), empty, 90));
    Bitmap bitmap;
    bitmap.mWidth = 1;
    bitmap.mHeight = 1;
    EXPECT_FALSE(ImageLib::SaveJPEG(mDir.File("nopixels.jpg"), bitmap, 90));
    bitmap.mBits = std::make_unique<uint32_t[]>(1);
    // Once the pixel buffer exists (one zero pixel), only the missing subfolder makes saving fail;
    // the same bitmap saves into the existing folder.
    EXPECT_FALSE(ImageLib::SaveJPEG(mDir.File("missing/out.jpg"), bitmap, 90));
    EXPECT_TRUE(ImageLib::SaveJPEG(mDir.File("out.jpg"), bitmap, 90));
}

} // namespace
