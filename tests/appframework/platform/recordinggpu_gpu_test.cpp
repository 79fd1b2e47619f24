/*
 * Checks a RecordingGpu stacked on a real window's device. A PresentCountingGpu sits between the
 * two and counts the presents that actually reach the window. This lets the test see which
 * identical frames were dropped, and that reporting the window as exposed lets the next repeat
 * through once. A final clear followed by a read shows that held calls run before pixels come
 * back.
 */
#include "appframework/platform/recordinggpu.h"

#include "appframework/platform/window.h"
#include "tests/support/passthrough_gpu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using Platform::Gpu;

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;

// Counts the frames the window's device really shows.
class PresentCountingGpu final : public PassThroughGpu {
public:
    using PassThroughGpu::PassThroughGpu;
    Platform::GpuStatus Present() override
    {
        ++presents;
        return PassThroughGpu::Present();
    }
    int presents = 0;
};

TEST(RecordingGpuOnAWindow, DrawsHeldCallsAsGivenAndShowsARepeatedFrameAgainOnceTheWindowWasExposed)
{
    std::string error;
    auto window = Platform::Window::Create("recording test", 64, 48, true, &error);
    ASSERT_NE(window, nullptr) << error;
    std::unique_ptr<Gpu> device = Platform::CreateGpu(*window, false, error);
    ASSERT_NE(device, nullptr) << error;
    auto counting = std::make_unique<PresentCountingGpu>(std::move(device));
    // Raw pointer taken before ownership moves into the RecordingGpu, so the count can still be
    // read; it stays valid as long as gpu lives.
    PresentCountingGpu* shown = counting.get();
    Platform::RecordingGpu gpu(std::move(counting), window.get(), false, 60);

    const Gpu::TextureId screen = gpu.CreateTexture(16, 16, true);
    const auto frame = [&](uint32_t color) {
        gpu.SetRenderTarget(screen);
        gpu.Clear(color);
        gpu.DrawToBackBuffer(screen, 0, 0, 64, 48);
        gpu.Present();
    };
    frame(kRed);
    frame(kRed);
    frame(kRed);
    // Of three identical red frames, only two reached the window: the third matched the last one
    // shown and was dropped.
    EXPECT_EQ(shown->presents, 2);
    // After the exposure, one repeat gets through (2 to 3 presents) and the next is dropped again.
    Platform::NoteWindowExposed(window->GetHandle());
    frame(kRed);
    EXPECT_EQ(shown->presents, 3);
    frame(kRed);
    EXPECT_EQ(shown->presents, 3);

    gpu.SetRenderTarget(screen);
    gpu.Clear(kBlue);
    std::vector<uint32_t> pixels;
    // The read has to run the held blue Clear first, or the pixels would not all be blue.
    ASSERT_TRUE(gpu.ReadPixels(screen, pixels));
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](uint32_t pixel) { return pixel == kBlue; }));
}

} // namespace
