/*
 * Tests ImageLib loading through the file layer: LoadImageByName choosing PNG or JPEG by a path's
 * extension, premultiplying only when that is turned on, and loading the same pixels and PNG
 * keyword values from a packed data archive as from loose files. Each test runs in a fresh
 * temporary current folder with the file layer over it. It writes its image files with the PNG and
 * JPEG encoders from the test fixtures, then compares bitmaps, names and pixel vectors.
 * Premultiply-on-load is global state, so the fixture resets it on both sides of every test.
 */
#include "appframework/imagelib.h"

#include "appframework/bitmap.h"
#include "appframework/pakformat.h"
#include "appframework/pakinterface.h"
#include "appframework/pakwriter.h"
#include "appframework/platform/files.h"
#include "appframework/pngfile.h"
#include "support/file_layer.h"
#include "support/image_fixtures.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace TEST_FILE_SCOPE {

using ImageLib::Bitmap;

// Uses each case's name field as the test name suffix, so gtest needs it to hold only letters,
// digits and underscores.
template <typename Case> std::string CaseName(const ::testing::TestParamInfo<Case>& test)
{
    return test.param.name;
}

std::vector<uint32_t> PixelsOf(const Bitmap& bitmap)
{
    // Copies width times height pixels from the start of the bits, so it relies on rows being
    // packed with no padding; the size_t cast makes the product in size_t rather than int.
    return std::vector<uint32_t>(bitmap.GetBits(), bitmap.GetBits() + size_t(bitmap.mWidth) * bitmap.mHeight);
}

// A one-row RGBA PNG file of the pixels 0xAARRGGBB.
std::string PngOf(const std::vector<uint32_t>& pixels)
{
    // Samples go out per pixel as R, G, B, A: 0x80FF0000 gives 255, 0, 0, 128.
    std::vector<uint16_t> samples;
    for (uint32_t pixel : pixels) {
        for (int shift : { 16, 8, 0, 24 })
            samples.push_back(static_cast<uint16_t>(pixel >> shift & 0xFF));
    }
    PngFixture fixture;
    fixture.width = static_cast<uint32_t>(pixels.size());
    // A row length of four samples per pixel puts every sample in the one row.
    fixture.rows = PackRows(samples, pixels.size() * 4, 8);
    return EncodePng(fixture);
}

// A gray JPEG of the given width, one row high.
std::string JpegOfWidth(uint32_t width)
{
    return EncodeJpeg(width, 1, 1, std::vector<uint8_t>(width, 0x80));
}

// Runs with a fresh temporary folder as the current folder, so that paths
// are relative as content paths are, and with the file layer over it.
// Premultiply-on-load is off before and after each test.
class ImageLibTest : public ::testing::Test {
protected:
    // mDir is declared before mSavedFolder, so the temporary folder exists before the old folder
    // is read and left.
    ImageLibTest()
        : mSavedFolder(Platform::GetCurrentFolder())
    {
        EXPECT_TRUE(Platform::SetCurrentFolder(mDir.Path().string()));
        ImageLib::SetPremultiplyOnLoad(false);
    }
    // The body runs before any member is destroyed, so the old folder is current again before mDir
    // and mLayer go away.
    ~ImageLibTest() override
    {
        ImageLib::SetPremultiplyOnLoad(false);
        Platform::SetCurrentFolder(mSavedFolder);
    }

    TempDir mDir;
    std::string mSavedFolder;
    ScopedFileLayer mLayer;
};

// A path given to LoadImageByName and the width of the picture it must load
// (0: nothing loads). PNG files are 2 pixels wide, JPEG files 3.
struct NameCase {
    const char* name;
    const char* path;
    int32_t width;
};

class LoadImageByNameTest : public ImageLibTest, public ::testing::WithParamInterface<NameCase> {
protected:
    // Title exists in both formats, so an extensionless name shows which one is tried first;
    // broken holds an unreadable PNG beside a good JPEG; some.dir and pngonly hold one format
    // each, so asking for the other must fail.
    LoadImageByNameTest()
    {
        const std::string png = PngOf({ 0xFFFFFFFF, 0xFF000000 });
        mDir.Write("ui/Title.png", png);
        mDir.Write("ui/Title.jpg", JpegOfWidth(3));
        mDir.Write("some.dir/file.jpg", JpegOfWidth(3));
        mDir.Write("broken/Pic.png", "not a PNG file");
        mDir.Write("broken/Pic.jpg", JpegOfWidth(3));
        mDir.Write("pngonly/Pic.png", png);
    }
};

TEST_P(LoadImageByNameTest, ChoosesTheFileByExtension)
{
    const auto bitmap = ImageLib::LoadImageByName(GetParam().path);
    if (GetParam().width == 0) {
        EXPECT_EQ(bitmap, nullptr);
        return;
    }
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetWidth(), GetParam().width);
    // The bitmap keeps the path exactly as it was asked for, with its extension, case and
    // backslashes.
    EXPECT_EQ(bitmap->mName, GetParam().path);
}

// The extension is the text after the last dot only when no slash or backslash follows it, matched
// without case; .png or .jpg loads only that format, while no extension tries PNG first and falls
// back to JPEG when the PNG is missing or fails.
INSTANTIATE_TEST_SUITE_P(Extensions, LoadImageByNameTest,
    ::testing::Values(NameCase { "none_tries_png_first", "ui/Title", 2 },
        NameCase { "png", "ui/Title.png", 2 }, NameCase { "png_any_case", "ui/Title.PNG", 2 },
        NameCase { "jpg_any_case", "ui/Title.Jpg", 3 }, NameCase { "jpg", "ui/Title.jpg", 3 },
        NameCase { "other_extension", "ui/Title.bmp", 0 }, NameCase { "jpeg_is_other", "ui/Title.jpeg", 0 },
        NameCase { "dot_in_folder_is_no_extension", "some.dir/file", 3 },
        NameCase { "dot_before_backslash_is_no_extension", "some.dir\\file", 3 },
        NameCase { "backslash_separator", "ui\\Title", 2 },
        NameCase { "png_not_found_is_not_tried_as_jpg", "some.dir/file.png", 0 },
        NameCase { "none_falls_back_when_png_fails", "broken/Pic", 3 },
        NameCase { "png_that_fails_is_not_tried_as_jpg", "broken/Pic.png", 0 },
        NameCase { "jpg_not_found_is_not_tried_as_png", "pngonly/Pic.jpg", 0 },
        NameCase { "missing", "ui/Nothing", 0 }),
    CaseName<NameCase>);

// Red 255 at alpha 128 becomes 128 (255 x 128/255); alpha 0 clears every
// channel; alpha 51 scales by 0.2; alpha 255 changes nothing.
const std::vector<uint32_t> kStraightPixels = { 0x80FF0000, 0x00C86432, 0x3364C8FF, 0xFF0A141E };
// Alpha bytes stay as they are; in 0x3364C8FF the channels 100, 200 and 255 times 51/255 give 20,
// 40 and 51, that is 0x14, 0x28 and 0x33.
const std::vector<uint32_t> kPremultipliedPixels = { 0x80800000, 0x00000000, 0x33142833, 0xFF0A141E };

TEST_F(ImageLibTest, PremultipliesOnLoadWhenTurnedOn)
{
    mDir.Write("pic.png", PngOf(kStraightPixels));
    ImageLib::SetPremultiplyOnLoad(true);
    // The flag changes bitmaps loaded through LoadImageByName, which marks them with
    // mPremultiplied.
    const auto bitmap = ImageLib::LoadImageByName("pic");
    ASSERT_NE(bitmap, nullptr);
    EXPECT_TRUE(bitmap->mPremultiplied);
    EXPECT_EQ(PixelsOf(*bitmap), kPremultipliedPixels);
}

TEST_F(ImageLibTest, KeepsFilePixelsWhenPremultiplyIsOff)
{
    mDir.Write("pic.png", PngOf(kStraightPixels));
    const auto bitmap = ImageLib::LoadImageByName("pic.png");
    ASSERT_NE(bitmap, nullptr);
    EXPECT_FALSE(bitmap->mPremultiplied);
    EXPECT_EQ(PixelsOf(*bitmap), kStraightPixels);
}

TEST_F(ImageLibTest, DirectLoadersNeverPremultiply)
{
    mDir.Write("pic.png", PngOf(kStraightPixels));
    ImageLib::SetPremultiplyOnLoad(true);
    const auto bitmap = ImageLib::LoadPNG("pic.png");
    ASSERT_NE(bitmap, nullptr);
    EXPECT_FALSE(bitmap->mPremultiplied);
    EXPECT_EQ(PixelsOf(*bitmap), kStraightPixels);
    // LoadPNG leaves the name empty, unlike LoadImageByName, which sets it to the path asked for.
    EXPECT_EQ(bitmap->mName, "");
}

// How the data archive is written and opened.
struct ArchiveCase {
    const char* name;
    int16_t mode;
    bool preload;
};

class ImageArchiveTest : public ImageLibTest, public ::testing::WithParamInterface<ArchiveCase> { };

// Images packed into an archive load from it exactly as from the disk, with
// the disk copies gone and the layer reading the archive only.
TEST_P(ImageArchiveTest, LoadsFromTheArchiveAsFromTheDisk)
{
    PngFixture fixture;
    fixture.width = 3;
    fixture.height = 2;
    // Three RGBA pixels of 8-bit samples make 12 samples a row, so the 24 samples fill both rows;
    // the first row's alphas 255, 128 and 0 cover opaque, partial and clear.
    fixture.rows = PackRows(
        { 10, 20, 30, 255, 40, 50, 60, 128, 70, 80, 90, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 }, 12, 8);
    // The checks below expect these keywords to come out as mOffsetX 3, mOffsetY -4, mColumns 5
    // and mRows 2.
    fixture.keywords = { "x3", "y-4", "c5", "r2" };
    mDir.Write("pack/ui/Title.png", EncodePng(fixture));
    std::vector<uint8_t> graySamples(16 * 8);
    // A ramp from 0 to 254 in steps of 2 over the 16 by 8 pixels; the last index, 127, times 2
    // still fits a byte.
    for (size_t i = 0; i < graySamples.size(); ++i)
        graySamples[i] = static_cast<uint8_t>(i * 2);
    mDir.Write("pack/ui/Sea.jpg", EncodeJpeg(16, 8, 1, graySamples));

    // These loose-file loads are the reference, taken while the files still exist.
    const auto pngFromDisk = ImageLib::LoadImageByName("pack/ui/Title");
    const auto jpegFromDisk = ImageLib::LoadImageByName("pack/ui/Sea");
    ASSERT_NE(pngFromDisk, nullptr);
    ASSERT_NE(jpegFromDisk, nullptr);

    Pak::PakSourceFolder root;
    std::vector<Pak::PakSkippedEntry> links;
    std::string error;
    // Entry names are taken relative to pack, so in the archive they start at ui, which is how
    // they are asked for below.
    ASSERT_TRUE(Pak::ScanPakSourceFolder(mDir.File("pack"), root, links, error)) << error;
    ASSERT_TRUE(Pak::WritePakArchive(root, mDir.File("data.qzd"), GetParam().mode, error)) << error;
    // With the loose files gone and the layer set to read the archive only, a success below can
    // come only from the archive.
    std::filesystem::remove_all(mDir.Path() / "pack");
    Pak::PakInterface* layer = Pak::GetPakInterface();
    ASSERT_TRUE(layer->AddArchive("data.qzd", GetParam().preload)) << layer->GetArchiveErrorText();
    layer->SetDefaultSource(Pak::SOURCE_ARCHIVE_ONLY);

    const auto png = ImageLib::LoadImageByName("ui/Title");
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->GetWidth(), 3);
    EXPECT_EQ(png->GetHeight(), 2);
    EXPECT_EQ(PixelsOf(*png), PixelsOf(*pngFromDisk));
    EXPECT_EQ(png->mOffsetX, 3);
    EXPECT_EQ(png->mOffsetY, -4);
    EXPECT_EQ(png->mColumns, 5);
    EXPECT_EQ(png->mRows, 2);
    // The name is the one asked for, not the path of the loose file it was packed from.
    EXPECT_EQ(png->mName, "ui/Title");

    const auto jpeg = ImageLib::LoadImageByName("ui/Sea.jpg");
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(PixelsOf(*jpeg), PixelsOf(*jpegFromDisk));
}

INSTANTIATE_TEST_SUITE_P(Archives, ImageArchiveTest,
    ::testing::Values(ArchiveCase { "plain", Pak::ARCHIVE_MODE_PLAIN, false },
        ArchiveCase { "scrambled", Pak::ARCHIVE_MODE_SCRAMBLED, false },
        ArchiveCase { "scrambled_preloaded", Pak::ARCHIVE_MODE_SCRAMBLED, true }),
    CaseName<ArchiveCase>);

} // namespace
