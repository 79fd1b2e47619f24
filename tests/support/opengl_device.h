#pragma once

#include "appframework/drivers/windows/graphicsdriver.h"
#include "appframework/image.h"
#include "appframework/platform/window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

// A hidden window with a graphics device on the platform's OpenGL GPU, in a
// frame (between Redraw and Present). Tests draw into render targets and
// read the pixels back. Needs a display: use it in *_gpu_test.cpp files.
class OpenGlDeviceTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;
    static constexpr uint32_t kOpaqueBlack = 0xFF000000;

    void SetUp() override;
    void TearDown() override;

    // A new render target of the size, cleared to the colour and current.
    Image* MakeTarget(int width, int height, uint32_t clearColor = kOpaqueBlack);
    // A new image of width x height pixels (0xAARRGGBB, rows from the top).
    Image* MakeImage(int width, int height, const std::vector<uint32_t>& pixels);
    // The current render target's pixels.
    std::vector<uint32_t> TargetPixels();
    // One pixel of the current render target.
    uint32_t Pixel(int x, int y);

    std::unique_ptr<Platform::Window> mWindow;
    std::unique_ptr<GraphicsDevice> mDevice;

private:
    std::vector<std::unique_ptr<Image>> mImages;
};

// Channels of 0xAARRGGBB.
inline int Alpha(uint32_t argb)
{
    return static_cast<int>(argb >> 24);
}
inline int Red(uint32_t argb)
{
    return static_cast<int>((argb >> 16) & 0xFF);
}
inline int Green(uint32_t argb)
{
    return static_cast<int>((argb >> 8) & 0xFF);
}
inline int Blue(uint32_t argb)
{
    return static_cast<int>(argb & 0xFF);
}

// Whether every channel of the two colours differs by at most tolerance.
::testing::AssertionResult ColoursNear(uint32_t actual, uint32_t expected, int tolerance);
