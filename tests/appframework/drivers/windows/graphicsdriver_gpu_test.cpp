/*
 * Runs GraphicsDevice on a real window and the platform GPU, wrapped in a pass-through that copies
 * the back buffer at each present so tests can check what reaches the screen. SetUp makes a 256 x
 * 192 window and a device with a 320 x 180 virtual screen, and gives the device a factory that
 * builds the GPU and keeps a raw pointer to the wrapper. TearDown destroys the device before the
 * window. The tests cover letterboxing, clearing at the start of each frame, texture pixel round
 * trips, render targets and images filled on another thread.
 */
#include "appframework/drivers/windows/graphicsdriver.h"
#include "appframework/drivers/windows/graphicstexture.h"
#include "appframework/image.h"
#include "appframework/platform/window.h"
#include "support/passthrough_gpu.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <thread>

namespace TEST_FILE_SCOPE {

using Platform::Gpu;

// The checks read pixels as ARGB, so inside the picture the low 24 bits must be 0x00FF00.
constexpr uint32_t kGreen = 0xFF00FF00;

// The OpenGL GPU, passed through, that keeps a copy of the back buffer as
// it is just before each present shows it.
class BackBufferCapture final : public PassThroughGpu {
public:
    using PassThroughGpu::PassThroughGpu;

    Platform::GpuStatus Present() override
    {
        // The pixels are read before Present is forwarded, so the copy is the frame about to be
        // shown.
        Inner().ReadPixels(kBackBuffer, shown);
        return Inner().Present();
    }

    // The back buffer at the last present, from the top row.
    std::vector<uint32_t> shown;
};

class GraphicsDeviceGpuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        mWindow = Platform::Window::Create("graphics device test", kWindowWidth, kWindowHeight, true, &error);
        ASSERT_NE(mWindow, nullptr) << error;
        mDevice = std::make_unique<GraphicsDevice>(
            [this](Platform::Window* window, bool vsync, std::string& why) {
                std::unique_ptr<Gpu> gpu = Platform::CreateGpu(*window, vsync, why);
                // On failure the null pointer goes back to the device along with the reason left
                // in why, and mCapture stays null.
                if (!gpu)
                    return gpu;
                auto capture = std::make_unique<BackBufferCapture>(std::move(gpu));
                // The raw pointer stays valid only while mDevice owns the GPU, which is why
                // TearDown resets mDevice first.
                mCapture = capture.get();
                return std::unique_ptr<Gpu>(std::move(capture));
            });
        ASSERT_TRUE(mDevice->Init(mWindow.get(), kVirtualWidth, kVirtualHeight, true, true, false));
    }

    void TearDown() override
    {
        // The device goes first because its GPU was made for this window.
        mDevice.reset();
        mWindow.reset();
    }

    static constexpr int kWindowWidth = 256;
    static constexpr int kWindowHeight = 192;
    static constexpr int kVirtualWidth = 320;
    static constexpr int kVirtualHeight = 180;
    std::unique_ptr<Platform::Window> mWindow;
    std::unique_ptr<GraphicsDevice> mDevice;
    BackBufferCapture* mCapture = nullptr;
};

TEST_F(GraphicsDeviceGpuTest, FrameIsShownStretchedWithBarsWhereTheAspectDiffers)
{
    ASSERT_TRUE(mDevice->Redraw());
    ASSERT_TRUE(mDevice->Clear(kGreen));
    ASSERT_TRUE(mDevice->Present());

    // 320 x 180 in 256 x 192: 256 x 144 at a top of 24.
    const Rect view = mDevice->GetViewRect();
    EXPECT_EQ(view.x, 0);
    EXPECT_EQ(view.y, 24);
    EXPECT_EQ(view.width, 256);
    EXPECT_EQ(view.height, 144);
    const std::vector<uint32_t>& shown = mCapture->shown;
    ASSERT_EQ(shown.size(), static_cast<size_t>(kWindowWidth * kWindowHeight));
    // Rows 23 and 24, and rows 167 and 168, sit on either side of each bar edge; the bars must
    // read black in RGB.
    for (int y : { 0, 23, 24, 100, 167, 168, 191 }) {
        const bool picture = y >= 24 && y < 168;
        for (int x : { 0, 128, 255 })
            EXPECT_EQ(shown[y * kWindowWidth + x] & 0xFFFFFF, picture ? 0x00FF00u : 0u) << x << ", " << y;
    }
}

TEST_F(GraphicsDeviceGpuTest, EveryFrameStartsOnOpaqueBlack)
{
    ASSERT_TRUE(mDevice->Redraw());
    ASSERT_TRUE(mDevice->Clear(kGreen));
    ASSERT_TRUE(mDevice->Present());
    ASSERT_TRUE(mDevice->Redraw());
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(mDevice->ReadRenderTargetBits(mDevice->GetScreenImage(), pixels));
    // The green frame before is gone: Redraw starts the screen image as opaque black, alpha
    // included.
    EXPECT_EQ(pixels, std::vector<uint32_t>(kVirtualWidth * kVirtualHeight, 0xFF000000));
    ASSERT_TRUE(mDevice->Present());
}

TEST_F(GraphicsDeviceGpuTest, TexturePixelsRoundTripAndWideBlocksKeepTheirRows)
{
    std::unique_ptr<IGraphicsTexture> texture(mDevice->CreateTexture());
    ASSERT_TRUE(texture->Init(30, 17, false));
    std::vector<uint32_t> pixels(30 * 17);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint32_t>(i) * 0x01010101u ^ 0xA5000000u;
    ASSERT_TRUE(texture->SetBits(pixels.data(), 0, 0, 30, 17));
    std::vector<uint32_t> back;
    ASSERT_TRUE(texture->GetBits(back));
    EXPECT_EQ(back, pixels);

    std::vector<uint32_t> wide(40 * 17);
    std::iota(wide.begin(), wide.end(), 1u);
    // A block 40 wide written into the 30-wide texture keeps the first 30 pixels of each 40-pixel
    // source row, so the source stride is the block's width and the extra columns are dropped.
    ASSERT_TRUE(texture->SetBits(wide.data(), 0, 0, 40, 17));
    ASSERT_TRUE(texture->GetBits(back));
    for (int y = 0; y < 17; ++y) {
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(back[y * 30 + x], wide[y * 40 + x]) << "pixel " << x << ", " << y;
    }
}

TEST_F(GraphicsDeviceGpuTest, RenderTargetImageClearsDrawsAndReadsBack)
{
    Image target(mDevice.get());
    ASSERT_TRUE(target.InitRenderTarget(8, 4, true));
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(mDevice->ReadRenderTargetBits(&target, pixels));
    // A new render target reads as all zeros, and creating it leaves the screen image as the
    // current target.
    EXPECT_EQ(pixels, std::vector<uint32_t>(32, 0u));
    EXPECT_EQ(mDevice->GetRenderTarget(), mDevice->GetScreenImage());

    ASSERT_TRUE(mDevice->SetRenderTarget(&target));
    ASSERT_TRUE(mDevice->Clear(0x80402010));
    target.ReadBackBits();
    // Clear fills the target with the exact color, alpha 0x80 included, and ReadBackBits copies it
    // into the image's own bits.
    EXPECT_EQ(target.GetBits(), std::vector<uint32_t>(32, 0x80402010u));
}

TEST_F(GraphicsDeviceGpuTest, ImagesFilledOnAnotherThreadReachTheGpuOnFirstUse)
{
    Image image(mDevice.get());
    const std::vector<uint32_t> pixels = { 0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0x80808080 };
    std::thread loader([&] { EXPECT_TRUE(image.SetBits(pixels.data(), 2, 2, false)); });
    loader.join();

    auto* texture = dynamic_cast<GraphicsTexture*>(image.GetTexture());
    ASSERT_NE(texture, nullptr);
    // SetBits ran on the loader thread, yet after the join the main thread finds a GPU texture
    // holding those pixels.
    ASSERT_NE(texture->GetGpuTexture(), 0u);
    std::vector<uint32_t> back;
    ASSERT_TRUE(texture->GetBits(back));
    EXPECT_EQ(back, pixels);
}

} // namespace
