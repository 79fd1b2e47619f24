/*
 * Tests RecordingGpu over a FakeGpu whose calls can be counted, checking when a frame is dropped
 * as a repeat of the last one shown and when it must still reach the device. The fixture creates
 * an 8x8 screen target, an 8x8 layer target and a 4x4 picture through the RecordingGpu. DrawFrame
 * issues one standard frame, and Presents counts the "Present" entries in the log. The cases cover
 * reads that force held calls to run, frames that depend on target contents left by earlier
 * frames, state left by the previous frame, uploads, a texture destroyed on another thread, and
 * constant registers.
 */
#include "appframework/platform/recordinggpu.h"

#include "tests/support/fake_gpu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace TEST_FILE_SCOPE {

using Platform::Gpu;
using Platform::Vertex;

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;

class RecordingGpuTest : public ::testing::Test {
protected:
    RecordingGpuTest()
    {
        auto fake = std::make_unique<FakeGpu>(mSettings, mLog);
        // The fake is kept as a raw pointer after ownership moves into mGpu, so its draws,
        // textures and constants can be inspected; it lives as long as mGpu.
        mFake = fake.get();
        mGpu = std::make_unique<Platform::RecordingGpu>(std::move(fake), nullptr, false, 60);
        // The two textures later set as render targets are created with true; the picture, which
        // is only written and bound, is created with false.
        mScreen = mGpu->CreateTexture(8, 8, true);
        mLayer = mGpu->CreateTexture(8, 8, true);
        mPicture = mGpu->CreateTexture(4, 4, false);
    }

    // A frame as the graphics device draws one: the screen image cleared,
    // other work, a quad of the colour drawn into the screen image, then
    // shown.
    void DrawFrame(uint32_t color, const std::function<void()>& work = {})
    {
        mGpu->SetRenderTarget(mScreen);
        mGpu->Clear(0xFF000000);
        if (work)
            work();
        // The target is set again because the work may have left another target, such as the
        // layer, bound.
        mGpu->SetRenderTarget(mScreen);
        DrawQuad(color);
        mGpu->DrawToBackBuffer(mScreen, 0, 0, 8, 8);
        mGpu->Present();
    }

    void DrawQuad(uint32_t color)
    {
        // Six default vertices (two triangles) differ only in their colour, so two frames from
        // this helper differ exactly when their colours do.
        std::vector<Vertex> quad(6);
        for (Vertex& vertex : quad)
            vertex.color = color;
        mGpu->Draw(Platform::Primitive::TriangleList, quad.data(), static_cast<int>(quad.size()));
    }

    // A dropped frame adds no "Present" to the log, so this count is the number of frames that
    // reached the fake.
    int Presents() const { return static_cast<int>(std::count(mLog.begin(), mLog.end(), "Present")); }

    FakeGpu::Settings mSettings;
    std::vector<std::string> mLog;
    FakeGpu* mFake = nullptr;
    std::unique_ptr<Platform::RecordingGpu> mGpu;
    Gpu::TextureId mScreen = 0;
    Gpu::TextureId mLayer = 0;
    Gpu::TextureId mPicture = 0;
};

TEST_F(RecordingGpuTest, AFrameThatRepeatsTheLastOneShownIsNotDrawnAgain)
{
    // Totals expected after each frame, counted from the start, not per frame.
    struct Step {
        uint32_t color;
        int presents;
        int draws;
    };
    // The first frame starts from the device's first state; the ones after
    // it start from the state a frame leaves.
    DrawFrame(kBlue);
    // The last frame shown is what a frame is compared with: blue after red
    // is drawn, and so is red after blue.
    const Step steps[] = { { kRed, 2, 2 }, { kRed, 2, 2 }, { kRed, 2, 2 }, { kBlue, 3, 3 }, { kBlue, 3, 3 },
        { kRed, 4, 4 } };
    // Tracing the steps: the blue frame leaves 1 present and 1 draw. The first red adds one of
    // each (2, 2), the two red repeats add nothing, blue gives 3, 3, its repeat nothing, and the
    // last red gives 4, 4.
    int index = 0;
    for (const Step& step : steps) {
        DrawFrame(step.color);
        EXPECT_EQ(Presents(), step.presents) << "frame " << index;
        EXPECT_EQ(mFake->draws, step.draws) << "frame " << index;
        ++index;
    }
    // The last draw the fake ran is the final red frame's quad, so the dropped frames left no
    // draws behind.
    EXPECT_EQ(mFake->drawCalls.back().vertices[0].color, kRed);
}

TEST_F(RecordingGpuTest, AReadRunsTheCallsHeldSoFarInOrderAndItsFrameIsShown)
{
    DrawFrame(kRed);
    mGpu->SetRenderTarget(mLayer);
    mGpu->Clear(kBlue);
    mGpu->SetScissor(0, 0, 2, 2);
    mGpu->Clear(kRed);
    std::vector<uint32_t> pixels;
    // The held calls run in order: blue over the whole layer, then red inside the 2x2 scissor. The
    // first pixel is therefore red and the last, outside the scissor, blue.
    ASSERT_TRUE(mGpu->ReadPixels(mLayer, pixels));
    EXPECT_EQ(pixels[0], kRed);
    EXPECT_EQ(pixels.back(), kBlue);
    // The rest of the frame repeats the first, but it has run: it is shown.
    DrawFrame(kRed);
    // Two presents: the first frame and this one, which is not dropped even though it matches the
    // last frame shown.
    EXPECT_EQ(Presents(), 2);
}

// Frames that draw on what an earlier frame left in a render target would
// not give the same picture again, even when their calls are the same.
struct DependenceCase {
    const char* name;
    // Work each frame does on the layer, given the device, the layer and the screen.
    std::function<void(Gpu&, Gpu::TextureId layer, Gpu::TextureId screen)> layerWork;
    // Whether repeats of a frame doing this work are expected to be dropped.
    bool repeatsAreDropped;
};

class RecordingGpuDependenceTest : public RecordingGpuTest,
                                   public ::testing::WithParamInterface<DependenceCase> { };

TEST_P(RecordingGpuDependenceTest, OnlyFramesThatDoNotBuildOnEarlierFramesAreDropped)
{
    // An earlier frame left a picture in the layer.
    mGpu->SetRenderTarget(mLayer);
    mGpu->Clear(kBlue);
    // Presented alone, so the layer holds blue from a frame before the two frames below.
    mGpu->Present();
    const auto work = [this] { GetParam().layerWork(*mGpu, mLayer, mScreen); };
    // The second frame is the first to start from the state the frame
    // leaves.
    DrawFrame(kRed, work);
    DrawFrame(kRed, work);
    // Presents counted after the two frames that are always drawn; only the two that follow are
    // compared.
    const int shown = Presents();
    DrawFrame(kRed, work);
    DrawFrame(kRed, work);
    // Both later frames are identical, so they are dropped only when the layer work does not read
    // anything an earlier frame left.
    EXPECT_EQ(Presents() - shown, GetParam().repeatsAreDropped ? 0 : 2);
}

void DrawInto(Gpu& gpu, Gpu::TextureId layer)
{
    // Draws into the layer without clearing it, on top of whatever the layer already holds.
    std::vector<Vertex> quad(6);
    gpu.SetRenderTarget(layer);
    gpu.Draw(Platform::Primitive::TriangleList, quad.data(), 6);
}

void SampleIntoScreen(Gpu& gpu, Gpu::TextureId layer, Gpu::TextureId screen)
{
    std::vector<Vertex> quad(6);
    gpu.SetRenderTarget(screen);
    // Binding the layer to slot 0 while the screen is the target makes the draw read what the
    // layer holds.
    gpu.BindTexture(0, layer);
    gpu.Draw(Platform::Primitive::TriangleList, quad.data(), 6);
    // Unbinding leaves slot 0 at 0, so every frame starts and ends with the same binding.
    gpu.BindTexture(0, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordingGpuDependenceTest,
    ::testing::Values(
        DependenceCase { "LayerClearedWhole",
            [](Gpu& gpu, Gpu::TextureId layer, Gpu::TextureId screen) {
                // The whole layer is cleared before it is drawn on and sampled, so its contents
                // come from this frame alone.
                gpu.SetRenderTarget(layer);
                gpu.Clear(kBlue);
                DrawInto(gpu, layer);
                SampleIntoScreen(gpu, layer, screen);
            },
            true },
        DependenceCase { "LayerCopiedOnto",
            [](Gpu& gpu, Gpu::TextureId layer, Gpu::TextureId screen) {
                // The layer is overwritten from the screen, which DrawFrame cleared earlier in the
                // same frame, before it is sampled.
                gpu.StretchCopy(screen, layer);
                SampleIntoScreen(gpu, layer, screen);
            },
            true },
        DependenceCase { "LayerDrawnOnWithoutAClear",
            [](Gpu& gpu, Gpu::TextureId layer, Gpu::TextureId) { DrawInto(gpu, layer); }, false },
        DependenceCase { "LayerClearedInPart",
            [](Gpu& gpu, Gpu::TextureId layer, Gpu::TextureId) {
                // The scissor covers only the left 4 of the layer's 8 columns, so the right half
                // keeps what earlier frames left.
                gpu.SetRenderTarget(layer);
                gpu.SetScissor(0, 0, 4, 8);
                gpu.Clear(kBlue);
                DrawInto(gpu, layer);
            },
            false },
        DependenceCase { "LayerLeftByEarlierFramesSampled",
            [](Gpu& gpu, Gpu::TextureId layer, Gpu::TextureId screen) { SampleIntoScreen(gpu, layer, screen); },
            false },
        DependenceCase { "LayerLeftByEarlierFramesCopiedOut",
            [](Gpu& gpu, Gpu::TextureId layer, Gpu::TextureId screen) { gpu.StretchCopy(layer, screen); },
            false }),
    [](const ::testing::TestParamInfo<DependenceCase>& dependence) {
        // The case name becomes the parameter's test name suffix.
        return std::string(dependence.param.name);
    });

TEST_F(RecordingGpuTest, AFrameStartingFromOtherStateThanTheLastShownIsDrawn)
{
    // The frame sets its blend only after its draw: the draw uses the blend
    // the frame before left.
    const auto blendAfterwards = [this] {
        mGpu->SetRenderTarget(mScreen);
        mGpu->Clear(0xFF000000);
        DrawQuad(kRed);
        // Set after the draw, so the next frame's draw runs with One/One. The first frame drew
        // with the device's first blend, the second with One/One, and the third repeats the second
        // and is dropped.
        mGpu->SetBlend(Platform::BlendFactor::One, Platform::BlendFactor::One);
        mGpu->Present();
    };
    blendAfterwards();
    blendAfterwards();
    blendAfterwards();
    EXPECT_EQ(Presents(), 2);
}

TEST_F(RecordingGpuTest, AnUploadShowsItsFrameAndTheNextButNotALaterRepeat)
{
    const std::vector<uint32_t> pixels(16, kBlue);
    DrawFrame(kRed);
    // Sixteen pixels, filling the 4x4 picture.
    mGpu->WriteTexture(mPicture, pixels.data(), 4, 4, 4);
    DrawFrame(kRed);
    DrawFrame(kRed);
    DrawFrame(kRed);
    // Presents come from the first frame, the frame after the upload and the one after that; only
    // the fourth is dropped.
    EXPECT_EQ(Presents(), 3);
    // The uploaded pixels reached the fake even though the frames around them repeat.
    EXPECT_EQ(mFake->Find(mPicture)->pixels, pixels);
}

TEST_F(RecordingGpuTest, ALargeUploadIsWrittenAtOnce)
{
    const Gpu::TextureId large = mGpu->CreateTexture(512, 512, false);
    const std::vector<uint32_t> pixels(512 * 512, kBlue);
    // A 512x512 upload reaches the fake with no present in between.
    ASSERT_TRUE(mGpu->WriteTexture(large, pixels.data(), 512, 512, 512));
    EXPECT_EQ(mFake->Find(large)->pixels, pixels);
}

TEST_F(RecordingGpuTest, ATextureFreedOnAnotherThreadStaysUntilTheFrameDrawingItIsShown)
{
    mGpu->SetRenderTarget(mScreen);
    mGpu->BindTexture(0, mPicture);
    DrawQuad(kRed);
    // DestroyTexture runs and finishes on another thread while the draw that binds the picture is
    // still held.
    std::thread([this] { mGpu->DestroyTexture(mPicture); }).join();
    mGpu->DrawToBackBuffer(mScreen, 0, 0, 8, 8);
    // Still present in the fake: freeing it now would leave the held draw bound to a missing
    // texture.
    EXPECT_NE(mFake->Find(mPicture), nullptr);
    mGpu->Present();
    EXPECT_EQ(mFake->drawCalls.back().textures[0], mPicture);
    // Only after Present ran the draw with the picture in slot 0 is the picture gone from the
    // fake.
    EXPECT_EQ(mFake->Find(mPicture), nullptr);
}

TEST_F(RecordingGpuTest, ConstantsReadBackAsHeldAndFailOutsideTheFile)
{
    const float values[6] = { 1, 2, 3, 4, 5, 6 };
    ASSERT_TRUE(mGpu->SetConstants(Platform::ShaderStage::Pixel, 3, values, 6));
    float back[6] = {};
    // The values are read back from the RecordingGpu before anything has been presented.
    ASSERT_TRUE(mGpu->GetConstants(Platform::ShaderStage::Pixel, 3, back, 6));
    EXPECT_TRUE(std::equal(values, values + 6, back));
    // Starting at kConstantRegisters is past the last register, so even one value is refused.
    EXPECT_FALSE(mGpu->SetConstants(Platform::ShaderStage::Pixel, Gpu::kConstantRegisters, values, 1));
    mGpu->Present();
    float shown[6] = {};
    // After Present, the fake holds the same six values at register 3.
    ASSERT_TRUE(mFake->GetConstants(Platform::ShaderStage::Pixel, 3, shown, 6));
    EXPECT_TRUE(std::equal(values, values + 6, shown));
}

} // namespace
