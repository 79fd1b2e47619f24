/*
 * Checks GraphicsTexture against a fake GPU device, which each test sets up in SetUp. Textures
 * come from fake.device.CreateTexture() and get their size from Init. SetBits writes a block of
 * 32-bit pixels and GetBits reads the whole texture back row by row, so tests compare the two.
 * fake.Gpu()->textures counts the GPU textures that are alive, and fake.settings makes later
 * writes or creations fail. One test also covers a texture made on another thread, whose pixels
 * wait until its first use on the main thread.
 */
#include "appframework/drivers/windows/graphicstexture.h"
#include "support/fake_gpu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <numeric>
#include <thread>

namespace TEST_FILE_SCOPE {

class GraphicsTextureTest : public ::testing::Test {
protected:
    // ASSERT inside SetUp stops the test before its body runs if the fake device cannot start.
    void SetUp() override { ASSERT_TRUE(fake.Init(16, 8)); }

    std::unique_ptr<GraphicsTexture> MakeTexture(int width, int height)
    {
        // CreateTexture returns the interface, so the pointer is cast to reach GetCreationNumber
        // and GetGpuTexture. The unique_ptr owns the texture, so it is destroyed when the caller's
        // scope ends.
        std::unique_ptr<GraphicsTexture> texture(static_cast<GraphicsTexture*>(fake.device.CreateTexture()));
        // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(texture->Init(width, height, false));
        return texture;
    }

    // Values 1, 2, 3 ... in a block of the given size.
    static std::vector<uint32_t> Numbered(int width, int height)
    {
        // Pixels are row-major: Numbered(4, 3) holds 1..12, and pixel (x, y) holds y * 4 + x + 1.
        std::vector<uint32_t> pixels(static_cast<size_t>(width * height));
        std::iota(pixels.begin(), pixels.end(), 1u);
        return pixels;
    }

    FakeGpuDevice fake;
};

TEST_F(GraphicsTextureTest, NewTextureIsEmptyAndTakesItsSizeFromInit)
{
    std::unique_ptr<IGraphicsTexture> texture(fake.device.CreateTexture());
    EXPECT_EQ(texture->GetWidth(), 0);
    EXPECT_EQ(texture->GetHeight(), 0);
    // Until Init, a texture reports zero size and an empty name.
    EXPECT_EQ(texture->GetName(), "");
    ASSERT_TRUE(texture->Init(5, 7, true));
    EXPECT_EQ(texture->GetWidth(), 5);
    EXPECT_EQ(texture->GetHeight(), 7);
    EXPECT_TRUE(texture->IsRenderTarget());
    texture->SetName("images/ui/lock.png");
    EXPECT_EQ(texture->GetName(), "images/ui/lock.png");
}

TEST_F(GraphicsTextureTest, PixelsRoundTrip)
{
    auto texture = MakeTexture(3, 2);
    // The values span zero, full and partial alpha and each colour channel alone. Equality on
    // read-back shows no channel is reordered or scaled.
    const std::vector<uint32_t> pixels
        = { 0x00000000, 0xFFFFFFFF, 0x80FF0000, 0x0100FF00, 0x7F0000FF, 0x12345678 };
    ASSERT_TRUE(texture->SetBits(pixels.data(), 0, 0, 3, 2));
    std::vector<uint32_t> back;
    ASSERT_TRUE(texture->GetBits(back));
    EXPECT_EQ(back, pixels);
}

// name becomes the suffix of the test name, and PrintTo prints the block size.
struct BlockCase {
    const char* name;
    int blockWidth;
    int blockHeight;
};

void PrintTo(const BlockCase& block, std::ostream* out)
{
    *out << block.blockWidth << "x" << block.blockHeight;
}

class GraphicsTextureBlockTest : public GraphicsTextureTest,
                                 public ::testing::WithParamInterface<BlockCase> { };

TEST_P(GraphicsTextureBlockTest, BlockCopiesOnlyWhatFitsRowByRow)
{
    const BlockCase& block = GetParam();
    // The 4x3 texture is first filled white, so every pixel the block does not reach must still
    // read 0xFFFFFFFF.
    auto texture = MakeTexture(4, 3);
    const std::vector<uint32_t> before(12, 0xFFFFFFFF);
    ASSERT_TRUE(texture->SetBits(before.data(), 0, 0, 4, 3));
    const std::vector<uint32_t> source = Numbered(block.blockWidth, block.blockHeight);
    ASSERT_TRUE(texture->SetBits(source.data(), 0, 0, block.blockWidth, block.blockHeight));

    std::vector<uint32_t> back;
    ASSERT_TRUE(texture->GetBits(back));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool inBlock = x < block.blockWidth && y < block.blockHeight;
            // The source row stride is the block width. For "wider" (6x2), pixel (0, 1) expects
            // source[6], which holds 7.
            const uint32_t expected = inBlock ? source[y * block.blockWidth + x] : 0xFFFFFFFF;
            EXPECT_EQ(back[y * 4 + x], expected) << "pixel " << x << ", " << y;
        }
    }
}

// The cases cover a block wider, taller or both larger than the 4x3 texture, one smaller, and one
// the same size.
INSTANTIATE_TEST_SUITE_P(Sizes, GraphicsTextureBlockTest,
    ::testing::Values(BlockCase { "wider", 6, 2 }, BlockCase { "taller", 2, 5 }, BlockCase { "both", 7, 9 },
        BlockCase { "smaller", 3, 2 }, BlockCase { "exact", 4, 3 }),
    [](const ::testing::TestParamInfo<BlockCase>& param) { return param.param.name; });

TEST_F(GraphicsTextureTest, BlockStartsAtTheGivenSourcePixel)
{
    auto texture = MakeTexture(2, 2);
    const std::vector<uint32_t> source = Numbered(4, 3);
    ASSERT_TRUE(texture->SetBits(source.data(), 1, 1, 4, 2));
    std::vector<uint32_t> back;
    ASSERT_TRUE(texture->GetBits(back));
    // Reading starts at source pixel (1, 1) of a 4-wide block, so the 2x2 texture gets source
    // indexes 5, 6, 9, 10, which hold 6, 7, 10, 11.
    const std::vector<uint32_t> expected = { 6, 7, 10, 11 };
    EXPECT_EQ(back, expected);
}

TEST_F(GraphicsTextureTest, TexturesAreNumberedInCreationOrder)
{
    auto first = MakeTexture(1, 1);
    auto second = MakeTexture(1, 1);
    // Other textures may already exist, so only consecutive numbering is checked, not a start at
    // 1.
    EXPECT_GE(first->GetCreationNumber(), 1);
    EXPECT_EQ(second->GetCreationNumber(), first->GetCreationNumber() + 1);
}

TEST_F(GraphicsTextureTest, DestroyingTheTextureFreesItsGpuTexture)
{
    // The fake may already hold textures, so the count is taken relative to its starting value.
    const size_t before = fake.Gpu()->textures.size();
    {
        auto texture = MakeTexture(2, 2);
        EXPECT_EQ(fake.Gpu()->textures.size(), before + 1);
    }
    EXPECT_EQ(fake.Gpu()->textures.size(), before);
}

TEST_F(GraphicsTextureTest, FailedWriteIsReported)
{
    auto texture = MakeTexture(2, 2);
    // The flag is set after the texture exists, so only the write fails and SetBits returns false.
    fake.settings.textureWritesFail = true;
    const std::vector<uint32_t> pixels(4, 1);
    EXPECT_FALSE(texture->SetBits(pixels.data(), 0, 0, 2, 2));
}

TEST_F(GraphicsTextureTest, TextureWithoutADeviceCannotBeMade)
{
    // Built directly with no device, Init reports failure.
    GraphicsTexture texture(nullptr);
    EXPECT_FALSE(texture.Init(2, 2, false));
}

TEST_F(GraphicsTextureTest, OffTheMainThreadPixelsWaitForTheFirstUse)
{
    auto texture = MakeTexture(3, 1);
    std::unique_ptr<GraphicsTexture> late;
    const std::vector<uint32_t> pixels = { 7, 8, 9 };
    const size_t texturesBefore = fake.Gpu()->textures.size();
    std::thread loader([&] {
        // The loading thread makes a texture and fills both.
        late.reset(static_cast<GraphicsTexture*>(fake.device.CreateTexture()));
        EXPECT_TRUE(late->Init(3, 1, false));
        EXPECT_TRUE(late->SetBits(pixels.data(), 0, 0, 3, 1));
        // Only a 2x1 block goes into the 3-wide main-thread texture, leaving its third pixel
        // unwritten.
        EXPECT_TRUE(texture->SetBits(pixels.data(), 0, 0, 2, 1));
        std::vector<uint32_t> pending;
        EXPECT_TRUE(late->GetBits(pending));
        EXPECT_EQ(pending, pixels);
    });
    loader.join();
    // Neither texture touched the GPU while on the loader thread.
    EXPECT_EQ(fake.Gpu()->textures.size(), texturesBefore) << "no GPU work off the main thread";

    // The first main-thread use creates the GPU texture and uploads the pending pixels.
    ASSERT_NE(late->GetGpuTexture(), 0u);
    std::vector<uint32_t> back;
    ASSERT_TRUE(late->GetBits(back));
    EXPECT_EQ(back, pixels);
    ASSERT_TRUE(texture->GetBits(back));
    const std::vector<uint32_t> partly = { 7, 8, 0 };
    EXPECT_EQ(back, partly) << "pixels the block did not write are transparent black";
}

TEST_F(GraphicsTextureTest, TextureTheGpuCannotMakeEndsTheProgramWithAMessage)
{
    fake.settings.textureCreationFails = true;
    // EXPECT_EXIT runs the block in a child process. The child has no DISPLAY or WAYLAND_DISPLAY
    // set, exits with 255, and prints the requested size.
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            MakeTexture(8, 4);
        },
        ::testing::ExitedWithCode(255), "GraphicsTexture::Init: Unable to create image of size 8 x 4");
}

} // namespace
