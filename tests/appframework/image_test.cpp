/*
 * Checks Image against two devices: a NullGraphicsDevice, where pixels stay only in memory, and a
 * FakeGpuDevice whose textures the tests read back to compare with the image's own copy. The tests
 * follow the dirty flag between MarkBitsDirty and UploadBits. They also check when a texture is
 * reused or created anew, how Init and InitRenderTarget discard pixels of another size, and how
 * ReadBackBits refreshes memory from a render target. The atlas tests pack images of known sizes
 * and colours through Image::BuildAtlas, then check the atlas sizes, each image's texture
 * coordinates and where its pixels land.
 */
#include "appframework/image.h"

#include "appframework/drivers/windows/graphicstexture.h"
#include "appframework/nullgraphicsdevice.h"
#include "support/fake_gpu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace TEST_FILE_SCOPE {

// Fixture giving each test a FakeGpuDevice that is initialised before the test body; images made
// on it get textures, serials and creation numbers the tests compare.
class ImageTest : public ::testing::Test {
protected:
    // ASSERT in SetUp stops the test when the fake device fails to start, so no test body runs
    // against an uninitialised device.
    void SetUp() override { ASSERT_TRUE(fake.Init(16, 8)); }

    // A new image of the device filled with the colour.
    std::unique_ptr<Image> MakeImage(int width, int height, uint32_t color)
    {
        auto image = std::make_unique<Image>(&fake.device);
        // The pixel count is computed in int before the cast, so width and height are expected to
        // be small and non-negative.
        const std::vector<uint32_t> pixels(static_cast<size_t>(width * height), color);
        // EXPECT rather than ASSERT: a failed SetBits is reported, yet the image is still returned
        // so the caller's own checks go on.
        EXPECT_TRUE(image->SetBits(pixels.data(), width, height, false));
        return image;
    }

    static int CreationNumber(const Image& image)
    {
        // Answers 0 when the image has no texture or it is not a GraphicsTexture; tests compare
        // the number before and after a call, and a larger value means the fake created a new
        // texture.
        auto* texture = dynamic_cast<GraphicsTexture*>(image.GetTexture());
        return texture ? texture->GetCreationNumber() : 0;
    }

    FakeGpuDevice fake;
};

// Uses a NullGraphicsDevice, so nothing here depends on texture creation; the serial of -1
// contrasts with RegisteredImageGetsASerial, where the fake device gives a positive serial.
TEST(ImageDefaultsTest, NewImageHasOneCelFullCornersAndNoSerialUntilRegistered)
{
    NullGraphicsDevice device;
    Image image(&device);
    EXPECT_EQ(image.GetRows(), 1);
    EXPECT_EQ(image.GetColumns(), 1);
    const float corners[8] = { 0, 0, 1, 0, 1, 1, 0, 1 };
    EXPECT_TRUE(std::equal(corners, corners + 8, image.GetTexCoords()));
    EXPECT_EQ(image.GetFormat(), 5);
    EXPECT_EQ(image.GetSerial(), -1);
    EXPECT_EQ(image.GetWidth(), 0);
    EXPECT_EQ(image.GetTexture(), nullptr);
    EXPECT_EQ(image.GetAtlas(), nullptr);
    EXPECT_EQ(image.GetOffsetX(), 0);
    EXPECT_EQ(image.GetFlags(), 0);
    EXPECT_FALSE(image.IsBitsDirty());
}

// SetBits answers false because this device makes no texture, yet the memory copy is kept, and
// UploadBits then leaves the dirty flag set since nothing could be uploaded.
TEST(ImageDefaultsTest, DeviceWithoutTexturesLeavesThePixelsInMemory)
{
    NullGraphicsDevice device;
    Image image(&device);
    const std::vector<uint32_t> pixels = { 1, 2 };
    EXPECT_FALSE(image.SetBits(pixels.data(), 2, 1, false));
    EXPECT_EQ(image.GetBits(), pixels);
    image.MarkBitsDirty();
    image.UploadBits();
    EXPECT_TRUE(image.IsBitsDirty());
    EXPECT_EQ(image.GetTexture(), nullptr);
}

TEST_F(ImageTest, RegisteredImageGetsASerial)
{
    Image image(&fake.device);
    EXPECT_GT(image.GetSerial(), 0);
}

TEST_F(ImageTest, SetBitsKeepsACopyAndUploadsIt)
{
    std::vector<uint32_t> pixels = { 1, 2, 3, 4, 5, 6 };
    Image image(&fake.device);
    ASSERT_TRUE(image.SetBits(pixels.data(), 3, 2, false));
    const std::vector<uint32_t> original = pixels;
    // Changing the caller's vector after SetBits must reach neither the image nor its texture,
    // which shows SetBits copied the pixels instead of keeping the pointer.
    pixels[0] = 99;
    EXPECT_EQ(image.GetBits(), original);
    EXPECT_EQ(fake.TexturePixels(&image), original);
    EXPECT_EQ(image.GetWidth(), 3);
    EXPECT_EQ(image.GetHeight(), 2);
    EXPECT_EQ(image.GetFormat(), 0) << "32-bit colour";
    EXPECT_FALSE(image.GetTexture()->IsRenderTarget());
}

TEST_F(ImageTest, SetBitsOfTheSameSizeKeepsTheTexture)
{
    auto image = MakeImage(4, 4, 0xFF000000);
    const IGraphicsTexture* texture = image->GetTexture();
    const int number = CreationNumber(*image);
    const std::vector<uint32_t> next(16, 0xFFFFFFFF);
    // Same 4 x 4 size: the texture pointer and its creation number stay the same, and only its
    // pixels change.
    ASSERT_TRUE(image->SetBits(next.data(), 4, 4, true));
    EXPECT_EQ(image->GetTexture(), texture);
    EXPECT_EQ(CreationNumber(*image), number);
    EXPECT_EQ(fake.TexturePixels(image.get()), next);

    // 2 x 8 has the same 16 pixels as 4 x 4 but another shape, and that alone is enough to get a
    // new texture.
    ASSERT_TRUE(image->SetBits(next.data(), 2, 8, false));
    EXPECT_GT(CreationNumber(*image), number) << "a new size makes a new texture";
    EXPECT_EQ(image->GetTexture()->GetWidth(), 2);
    EXPECT_EQ(image->GetTexture()->GetHeight(), 8);
}

TEST_F(ImageTest, SixteenBitColourGivesFormatOne)
{
    // Re-initialises the fake device with these arguments before any image is made; the image made
    // afterwards is expected to report format 1 instead of the 0 seen in
    // SetBitsKeepsACopyAndUploadsIt.
    fake.device.Init(nullptr, 16, 8, true, false, false);
    auto image = MakeImage(1, 1, 0);
    EXPECT_EQ(image->GetFormat(), 1);
}

TEST_F(ImageTest, UploadWithoutSizeOrPixelsChangesNothing)
{
    // This image never had SetBits and so has width 0; neither its stored pixels nor the pointer
    // passed to UploadBits get uploaded, and the dirty flag survives both calls.
    Image image(&fake.device);
    image.MarkBitsDirty();
    image.UploadBits();
    EXPECT_TRUE(image.IsBitsDirty());
    EXPECT_EQ(image.GetTexture(), nullptr);
    const uint32_t pixel = 5;
    image.UploadBits(&pixel);
    EXPECT_TRUE(image.IsBitsDirty()) << "an image of width 0 uploads nothing";
    EXPECT_EQ(image.GetTexture(), nullptr);
}

TEST_F(ImageTest, UploadRemakesAReleasedTextureFromMemory)
{
    auto image = MakeImage(2, 2, 0xFF336699);
    // ReleaseTexture drops only the texture; UploadBits builds a new one from the memory copy kept
    // by SetBits, which also clears the dirty flag.
    image->ReleaseTexture();
    image->MarkBitsDirty();
    EXPECT_EQ(image->GetTexture(), nullptr);
    image->UploadBits();
    EXPECT_FALSE(image->IsBitsDirty());
    EXPECT_EQ(fake.TexturePixels(image.get()), std::vector<uint32_t>(4, 0xFF336699));
}

TEST_F(ImageTest, ResizingDropsPixelsOfTheOldSizeSoNoUploadReadsPastThem)
{
    auto image = MakeImage(2, 2, 0xFF336699);
    // Init to 8 x 8 discards the 2 x 2 pixels, because uploading 4 pixels into a 64-pixel texture
    // would read past them; the image then stays dirty with nothing to upload.
    ASSERT_TRUE(image->Init(8, 8, false));
    EXPECT_TRUE(image->GetBits().empty());
    image->MarkBitsDirty();
    image->UploadBits();
    EXPECT_TRUE(image->IsBitsDirty()) << "nothing of the right size to upload";

    auto target = MakeImage(2, 2, 0xFF336699);
    // InitRenderTarget to 4 x 4 discards the 2 x 2 pixels as well; once the texture is released,
    // UploadBits has no pixels and makes no texture instead of one of the wrong size.
    ASSERT_TRUE(target->InitRenderTarget(4, 4, true));
    EXPECT_TRUE(target->GetBits().empty());
    target->ReleaseTexture();
    target->UploadBits(); // a device re-creation uploads every image again
    EXPECT_EQ(target->GetTexture(), nullptr);

    // Pixels that still fit the size stay.
    auto same = MakeImage(2, 2, 0xFF336699);
    ASSERT_TRUE(same->Init(2, 2, false));
    EXPECT_EQ(same->GetBits(), std::vector<uint32_t>(4, 0xFF336699));
}

TEST_F(ImageTest, FailedUploadLeavesThePixelsNewerThanTheTexture)
{
    auto image = MakeImage(2, 2, 0xFF336699);
    image->MarkBitsDirty();
    // Makes the fake's texture writes fail; UploadBits must then keep the dirty flag, so that the
    // retry after the setting is reset is what clears it.
    fake.settings.textureWritesFail = true;
    image->UploadBits();
    EXPECT_TRUE(image->IsBitsDirty());
    fake.settings.textureWritesFail = false;
    image->UploadBits();
    EXPECT_FALSE(image->IsBitsDirty());
}

TEST_F(ImageTest, NameGoesToTheTexture)
{
    Image image(&fake.device);
    // The name is set while the image has no texture yet; the texture that SetBits creates must
    // pick it up, and a later SetName renames the existing texture.
    image.SetName("images/bubble.png");
    const uint32_t pixel = 0;
    ASSERT_TRUE(image.SetBits(&pixel, 1, 1, false));
    EXPECT_EQ(image.GetTexture()->GetName(), "images/bubble.png");
    image.SetName("other");
    EXPECT_EQ(image.GetTexture()->GetName(), "other");
}

TEST_F(ImageTest, RenderTargetIsClearedAndThePreviousTargetRestored)
{
    // The device's current target is saved so the test can check that InitRenderTarget, which
    // clears the new target, leaves the device pointing back at it.
    Image* screen = fake.device.GetRenderTarget();
    Image target(&fake.device);
    ASSERT_TRUE(target.InitRenderTarget(3, 2, true));
    EXPECT_TRUE(target.GetFlags() & Image::kRenderTarget);
    EXPECT_TRUE(target.GetTexture()->IsRenderTarget());
    // With the last argument true, all six pixels of the 3 x 2 target read back as 0.
    EXPECT_EQ(fake.TexturePixels(&target), std::vector<uint32_t>(6, 0));
    EXPECT_EQ(fake.device.GetRenderTarget(), screen);

    Image unclear(&fake.device);
    // With false no clear happens, so the texture holds whatever the fake device fills new
    // textures with.
    ASSERT_TRUE(unclear.InitRenderTarget(2, 1, false));
    EXPECT_EQ(fake.TexturePixels(&unclear), std::vector<uint32_t>(2, 0xDEADBEEF))
        << "left as the GPU made it";
}

TEST_F(ImageTest, ReadBackCopiesARenderTargetsPixelsUnlessMemoryIsNewer)
{
    Image target(&fake.device);
    ASSERT_TRUE(target.InitRenderTarget(2, 2, true));
    // Clear acts on the device's current target, so the target is made current first; ReadBackBits
    // then copies the cleared texture into memory.
    ASSERT_TRUE(fake.device.SetRenderTarget(&target));
    fake.device.Clear(0xFF0000FF);
    target.ReadBackBits();
    EXPECT_EQ(target.GetBits(), std::vector<uint32_t>(4, 0xFF0000FF));

    fake.device.Clear(0xFF00FF00);
    // A dirty image holds pixels newer than its texture, so ReadBackBits must not overwrite them
    // with the second clear colour.
    target.MarkBitsDirty();
    target.ReadBackBits();
    EXPECT_EQ(target.GetBits(), std::vector<uint32_t>(4, 0xFF0000FF)) << "dirty pixels stay";

    auto picture = MakeImage(2, 2, 0xFF111111);
    // An ordinary image made by SetBits is not a render target; even though the device clears its
    // texture, ReadBackBits keeps the memory copy of 0xFF111111.
    ASSERT_TRUE(fake.device.SetRenderTarget(picture.get()));
    fake.device.Clear(0xFF222222);
    picture->ReadBackBits();
    EXPECT_EQ(picture->GetBits(), std::vector<uint32_t>(4, 0xFF111111)) << "not a render target";
}

TEST_F(ImageTest, CelGridNeverFallsBelowOne)
{
    Image image(&fake.device);
    struct Case {
        int rows;
        int columns;
        int expectedRows;
        int expectedColumns;
    };
    // Rows or columns of zero or below become 1, each on its own: (0, 3) gives (1, 3) and (-4, 0)
    // gives (1, 1). The same image is reused, so each case overwrites the grid of the previous
    // one.
    for (const Case& test : { Case { 2, 5, 2, 5 }, Case { 0, 3, 1, 3 }, Case { -4, 0, 1, 1 } }) {
        image.SetCelGrid(test.rows, test.columns);
        EXPECT_EQ(image.GetRows(), test.expectedRows);
        EXPECT_EQ(image.GetColumns(), test.expectedColumns);
    }
}

TEST_F(ImageTest, NegativeSizeIsRefused)
{
    Image image(&fake.device);
    const uint32_t pixel = 0;
    // Both a negative width and a null pixel pointer make SetBits answer false without creating a
    // texture.
    EXPECT_FALSE(image.SetBits(&pixel, -1, 4, false));
    EXPECT_FALSE(image.SetBits(nullptr, 2, 2, false));
    EXPECT_EQ(image.GetTexture(), nullptr);
}

TEST_F(ImageTest, SizeBeyondTheTextureLimitEndsTheProgramWithAMessage)
{
    // EXPECT_EXIT runs the block in a child process; Init with one more than the fake's
    // maxTextureSize must end it with exit code 255 and a message naming the size, here 4097 x 4.
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            Image image(&fake.device);
            image.Init(fake.settings.maxTextureSize + 1, 4, false);
        },
        ::testing::ExitedWithCode(255), "Image::Init: Unable to create image of size 4097 x 4");
}

// ---------------------------------------------------------------------------
// Atlases

class AtlasTest : public ImageTest {
protected:
    // BuildAtlas hands the atlases it creates to the caller, so the fixture deletes them; the
    // source images are owned by the unique_ptrs in images.
    void TearDown() override
    {
        for (Image* atlas : atlases)
            delete atlas;
    }

    // Builds atlases from images made of the given sizes.
    void Build(const std::vector<std::pair<int, int>>& sizes)
    {
        // Each image gets its own colour, 0xFF000001 for the first, 0xFF000002 for the second and
        // so on, so a pixel read from an atlas tells which image it came from.
        for (size_t i = 0; i < sizes.size(); ++i)
            images.push_back(
                MakeImage(sizes[i].first, sizes[i].second, 0xFF000000 + static_cast<uint32_t>(i + 1)));
        // The list keeps the order of sizes, so index i in images, sizes and colours all refer to
        // the same image.
        std::vector<Image*> list;
        for (auto& image : images)
            list.push_back(image.get());
        Image::BuildAtlas(list, atlases, entries);
    }

    std::vector<std::unique_ptr<Image>> images;
    std::vector<Image*> atlases;
    // Keyed by source image; an image missing from the map was not packed.
    std::map<Image*, AtlasEntry> entries;
};

TEST_F(AtlasTest, ThreeSmallImagesShareOneAtlasInsideTransparentBorders)
{
    // Each 30 x 30 image needs a 32 x 32 cell with a one-pixel transparent border, so three cells
    // fit in 64 x 64: two on the first row and one on the second.
    Build({ { 30, 30 }, { 30, 30 }, { 30, 30 } });
    ASSERT_EQ(atlases.size(), 1u);
    Image* atlas = atlases[0];
    EXPECT_EQ(atlas->GetName(), "atlas");
    EXPECT_EQ(atlas->GetWidth(), 64);
    EXPECT_EQ(atlas->GetHeight(), 64);
    ASSERT_EQ(entries.size(), 3u);

    const float first[8]
        = { 1 / 64.0f, 1 / 64.0f, 30 / 64.0f, 1 / 64.0f, 30 / 64.0f, 30 / 64.0f, 1 / 64.0f, 30 / 64.0f };
    // The image's own texture coordinates are rewritten to its place in the atlas and match its
    // entry; the first image starts at 1/64, and its right and bottom coordinates are expected at
    // 30/64.
    EXPECT_TRUE(std::equal(first, first + 8, images[0]->GetTexCoords()));
    EXPECT_TRUE(std::equal(first, first + 8, entries[images[0].get()].texCoords));
    EXPECT_EQ(entries[images[0].get()].atlas, atlas);
    // Cells at (0, 0), (32, 0) and (0, 32).
    EXPECT_FLOAT_EQ(images[1]->GetTexCoords()[0], 33 / 64.0f);
    EXPECT_FLOAT_EQ(images[1]->GetTexCoords()[1], 1 / 64.0f);
    EXPECT_FLOAT_EQ(images[2]->GetTexCoords()[0], 1 / 64.0f);
    EXPECT_FLOAT_EQ(images[2]->GetTexCoords()[1], 33 / 64.0f);

    const std::vector<uint32_t>& pixels = atlas->GetBits();
    const auto at = [&pixels](int x, int y) { return pixels[y * 64 + x]; };
    // (0, 0) and (31, 30) are border pixels left at 0, and (40, 40) lies in the unused fourth
    // cell.
    EXPECT_EQ(at(0, 0), 0u);
    EXPECT_EQ(at(1, 1), 0xFF000001u);
    EXPECT_EQ(at(30, 30), 0xFF000001u);
    EXPECT_EQ(at(31, 30), 0u);
    EXPECT_EQ(at(33, 1), 0xFF000002u);
    EXPECT_EQ(at(1, 33), 0xFF000003u);
    EXPECT_EQ(at(40, 40), 0u);
    EXPECT_EQ(fake.TexturePixels(atlas), pixels) << "the atlas is uploaded";

    // The packed images keep everything else.
    EXPECT_EQ(images[0]->GetAtlas(), nullptr);
    // 900 = 30 x 30: packing copies the pixels into the atlas but leaves each image's own pixels
    // and texture in place, with GetAtlas still null.
    EXPECT_EQ(images[0]->GetBits().size(), 900u);
    EXPECT_NE(images[0]->GetTexture(), nullptr);
}

TEST_F(AtlasTest, EmptyListBuildsNothing)
{
    Build({});
    EXPECT_TRUE(atlases.empty());
    EXPECT_TRUE(entries.empty());
}

TEST_F(AtlasTest, AtlasGrowsFromTheLargestImage)
{
    // The 100 x 20 image needs a 102 x 22 cell and the 10 x 70 image a 12 x 72 cell; the second
    // cell starts at x 102, so its pixels begin at 103 of 128.
    Build({ { 100, 20 }, { 10, 70 } });
    ASSERT_EQ(atlases.size(), 1u);
    // Width 128 (from 100), height 96 (from 70); both cells fit side by side.
    EXPECT_EQ(atlases[0]->GetWidth(), 128);
    EXPECT_EQ(atlases[0]->GetHeight(), 96);
    EXPECT_FLOAT_EQ(images[1]->GetTexCoords()[0], 103 / 128.0f);
}

TEST_F(AtlasTest, ImagesThatDoNotFitStartANewAtlas)
{
    // Four cells of 1002 x 1002 fill a 2048 x 2048 atlas; the fifth goes
    // into a second atlas that starts small again.
    Build({ { 1000, 1000 }, { 1000, 1000 }, { 1000, 1000 }, { 1000, 1000 }, { 1000, 1000 } });
    ASSERT_EQ(atlases.size(), 2u);
    EXPECT_EQ(atlases[0]->GetWidth(), 2048);
    EXPECT_EQ(atlases[0]->GetHeight(), 2048);
    EXPECT_EQ(atlases[1]->GetWidth(), 1024);
    EXPECT_EQ(atlases[1]->GetHeight(), 1024);
    EXPECT_EQ(entries.size(), 5u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(entries[images[i].get()].atlas, atlases[0]);
    EXPECT_EQ(entries[images[4].get()].atlas, atlases[1]);
    // The fourth image's cell sits at (1002, 1002) in the 2 x 2 grid, so its pixels start at 1003
    // / 2048 in both directions.
    EXPECT_FLOAT_EQ(images[3]->GetTexCoords()[0], 1003 / 2048.0f);
    EXPECT_FLOAT_EQ(images[3]->GetTexCoords()[1], 1003 / 2048.0f);
}

TEST_F(AtlasTest, ImagesWithoutRoomForABorderAreNotPacked)
{
    // The 2048 x 10 and 10 x 2046 images are left out of the entries and keep the whole-texture
    // coordinates, while the 2045 x 8 image is packed beside the 20 x 20 one in a single 2048-wide
    // atlas.
    Build({ { 2048, 10 }, { 10, 2046 }, { 2045, 8 }, { 20, 20 } });
    ASSERT_EQ(atlases.size(), 1u);
    EXPECT_EQ(entries.count(images[0].get()), 0u);
    EXPECT_EQ(entries.count(images[1].get()), 0u);
    EXPECT_EQ(entries.count(images[2].get()), 1u);
    EXPECT_EQ(entries.count(images[3].get()), 1u);
    const float whole[8] = { 0, 0, 1, 0, 1, 1, 0, 1 };
    EXPECT_TRUE(std::equal(whole, whole + 8, images[0]->GetTexCoords()));
    EXPECT_EQ(atlases[0]->GetWidth(), 2048);
    // The widest packed image ends inside the atlas, before its border.
    EXPECT_FLOAT_EQ(images[2]->GetTexCoords()[2], 2045 / 2048.0f);
}

} // namespace
