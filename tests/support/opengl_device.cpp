/*
 * Runs the OpenGL test fixture. SetUp opens the window and starts a frame. MakeTarget and
 * MakeImage create images the fixture owns. TargetPixels and Pixel read back whichever render
 * target is current, and TearDown releases everything in dependency order.
 */
#include "support/opengl_device.h"

#include <cstdlib>
#include <sstream>

void OpenGlDeviceTest::SetUp()
{
    std::string error;
    mWindow = Platform::Window::Create("graphics device test", kWidth, kHeight, false, &error);
    // A fatal failure here ends SetUp early, so TearDown may find no device; its checks allow for
    // that.
    ASSERT_NE(mWindow, nullptr) << error;
    mDevice = std::make_unique<GraphicsDevice>();
    ASSERT_TRUE(mDevice->Init(mWindow.get(), kWidth, kHeight, true, true, false));
    ASSERT_TRUE(mDevice->Redraw());
}

void OpenGlDeviceTest::TearDown()
{
    if (mDevice && mDevice->GetGpu())
        mDevice->Present();
    // Images keep the device pointer they were made with, so they must go before the device, and
    // the device before its window.
    mImages.clear();
    mDevice.reset();
    mWindow.reset();
}

Image* OpenGlDeviceTest::MakeTarget(int width, int height, uint32_t clearColor)
{
    mImages.push_back(std::make_unique<Image>(mDevice.get()));
    Image* target = mImages.back().get();
    EXPECT_TRUE(target->InitRenderTarget(width, height, false));
    EXPECT_TRUE(mDevice->SetRenderTarget(target));
    // The clip rect is cleared first so that Clear covers the whole new target.
    mDevice->ClearClipRect();
    EXPECT_TRUE(mDevice->Clear(clearColor));
    return target;
}

Image* OpenGlDeviceTest::MakeImage(int width, int height, const std::vector<uint32_t>& pixels)
{
    mImages.push_back(std::make_unique<Image>(mDevice.get()));
    Image* image = mImages.back().get();
    EXPECT_TRUE(image->SetBits(pixels.data(), width, height, false));
    return image;
}

std::vector<uint32_t> OpenGlDeviceTest::TargetPixels()
{
    std::vector<uint32_t> pixels;
    EXPECT_TRUE(mDevice->ReadRenderTargetBits(mDevice->GetRenderTarget(), pixels));
    return pixels;
}

uint32_t OpenGlDeviceTest::Pixel(int x, int y)
{
    // Reads the whole target on every call. at throws if (x, y) lies outside it.
    const std::vector<uint32_t> pixels = TargetPixels();
    const int width = mDevice->GetRenderTarget()->GetWidth();
    return pixels.at(static_cast<size_t>(y * width + x));
}

::testing::AssertionResult ColoursNear(uint32_t actual, uint32_t expected, int tolerance)
{
    for (int shift : { 24, 16, 8, 0 }) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int b = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - b) > tolerance) {
            std::ostringstream text;
            text << std::hex << "0x" << actual << " is not within " << std::dec << tolerance << " of 0x"
                 << std::hex << expected;
            return ::testing::AssertionFailure() << text.str();
        }
    }
    return ::testing::AssertionSuccess();
}
