#pragma once

#include "appframework/platform/gpu.h"
#include "appframework/platform/window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A small window with its GPU, for tests that draw into render targets of it
// and read the pixels back. mWhite is a 1 x 1 white texture.
class GpuFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        mWindow = Platform::Window::Create("gpu test", kWindowWidth, kWindowHeight, true, &error);
        ASSERT_NE(mWindow, nullptr) << error;
        mGpu = Platform::CreateGpu(*mWindow, false, error);
        ASSERT_NE(mGpu, nullptr) << error;
        mWhite = MakeTexture(1, 1, { 0xFFFFFFFF });
    }

    void TearDown() override
    {
        mGpu.reset();
        mWindow.reset();
    }

    Platform::Gpu::TextureId MakeTexture(int width, int height, const std::vector<uint32_t>& pixels)
    {
        const Platform::Gpu::TextureId texture = mGpu->CreateTexture(width, height, false);
        EXPECT_NE(texture, 0u);
        EXPECT_TRUE(mGpu->WriteTexture(texture, pixels.data(), width, width, height));
        return texture;
    }

    // A render target cleared to the colour, current and with the projection
    // of its size in vertex registers c0 to c3, as the device sets it.
    Platform::Gpu::TextureId MakeTarget(int width, int height, uint32_t clearColor)
    {
        const Platform::Gpu::TextureId target = mGpu->CreateTexture(width, height, true);
        EXPECT_NE(target, 0u);
        EXPECT_TRUE(mGpu->SetRenderTarget(target));
        SetProjection(width, height);
        mGpu->Clear(clearColor);
        return target;
    }

    void SetProjection(int width, int height)
    {
        const float w = static_cast<float>(width);
        const float h = static_cast<float>(height);
        const float rows[16] = { 2 / w, 0, 0, -1, 0, -2 / h, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1 };
        ASSERT_TRUE(mGpu->SetConstants(Platform::ShaderStage::Vertex, 0, rows, 16));
    }

    std::vector<uint32_t> Pixels(Platform::Gpu::TextureId target)
    {
        std::vector<uint32_t> pixels;
        EXPECT_TRUE(mGpu->ReadPixels(target, pixels));
        return pixels;
    }

    static constexpr int kWindowWidth = 64;
    static constexpr int kWindowHeight = 48;
    std::unique_ptr<Platform::Window> mWindow;
    std::unique_ptr<Platform::Gpu> mGpu;
    Platform::Gpu::TextureId mWhite = 0;
};
