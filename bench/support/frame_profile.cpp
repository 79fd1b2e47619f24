/*
 * Sets up the benchmarks that draw the game's frames. The content is generated into its own
 * folder, which becomes the working directory, and the graphics device gets a factory that wraps
 * the GPU it makes in a ProfilingGpu. Frames a benchmark draws are then timed, or profiled through
 * that wrapper. The wrapper the factory last made is held in gGpu, which stays null until the
 * device starts with the factory installed, so InstallProfilingGpu must come before that start for
 * Gpu and ProfileFrames to see it.
 */
#include "bench/support/frame_profile.h"

#include "appframework/drivers/windows/graphicsdriver.h"
#include "appframework/systemmanager.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace FrameProfile {
namespace {

namespace fs = std::filesystem;

// The game's frames are 1366 x 768.
constexpr double kFullScreen = 1366.0 * 768.0;

// Set by MakeProfilingGpu each time the device makes a GPU, so a later start replaces it; the
// unique_ptr returned from the factory owns the object.
ProfilingGpu* gGpu = nullptr;

// Processor time used by all of the process's threads so far, in milliseconds; e.g. 2 s and
// 500,000 ns give 2000.5.
double CpuMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

// The factory handed to the device wraps the platform's GPU so every call passes through the
// profiling layer, and gives it glFinish so timed passes can wait for the GPU before reading the
// clock. When CreateGpu fails, its null result and its error text are passed on unchanged.
std::unique_ptr<Platform::Gpu> MakeProfilingGpu(Platform::Window* window, bool vsync, std::string& error)
{
    if (!window) {
        error = "there is no window";
        return nullptr;
    }
    std::unique_ptr<Platform::Gpu> gpu = Platform::CreateGpu(*window, vsync, error);
    if (!gpu)
        return gpu;
    auto finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    auto profiling = std::make_unique<ProfilingGpu>(std::move(gpu), [finish] { finish(); });
    gGpu = profiling.get();
    return profiling;
}

// Passes are matched by label because the counting run and the timed run keep separate lists; a
// label the timed run lacks gives 0 ms.
double TimedMilliseconds(const Profile& profile, const std::string& label)
{
    for (const ProfilingGpu::Pass& timed : profile.timedPasses) {
        if (timed.label == label)
            return timed.milliseconds;
    }
    return 0;
}

} // namespace

// The generator is looked for beside this program's own executable; false when it fails or when
// the working directory cannot be moved into the game folder.
bool MakeContent(const fs::path& root)
{
    const fs::path generator = fs::canonical("/proc/self/exe").parent_path() / "samplecontent";
    const std::string folder = (root / "game").string();
    if (std::system(("'" + generator.string() + "' '" + folder + "' > /dev/null").c_str()) != 0)
        return false;
    // The game keeps its settings and saves beside the content.
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    std::error_code error;
    fs::current_path(folder, error);
    return !error;
}

void InstallProfilingGpu()
{
    static_cast<GraphicsDevice*>(SYS()->GetGraphicsDevice())->SetGpuFactory(MakeProfilingGpu);
}

ProfilingGpu* Gpu()
{
    return gGpu;
}

// Draws the frames twice: first only counting, so draws, fills and runs are gathered without
// waits, then timed, where each change of pass waits for the GPU. The second Start clears
// everything the first run gathered, so totals and passes must be copied out between the two runs.
Profile ProfileFrames(int frames, const std::function<void()>& draw)
{
    Profile profile;
    if (!gGpu)
        return profile;
    gGpu->Start(false);
    for (int i = 0; i < frames; ++i)
        draw();
    gGpu->Stop();
    profile.totals = gGpu->GetTotals();
    profile.passes = gGpu->GetPasses();
    gGpu->Start(true);
    for (int i = 0; i < frames; ++i)
        draw();
    gGpu->Stop();
    profile.timedPasses = gGpu->GetPasses();
    return profile;
}

// Wall time of each iteration goes to the benchmark as manual time; processor time is summed and
// averaged into cpu_ms, e.g. 12 ms over 4 iterations gives 3.
void TimeFrames(benchmark::State& state, const std::function<void()>& draw)
{
    double cpu = 0;
    for (auto _ : state) {
        const double cpuStart = CpuMilliseconds();
        const auto start = std::chrono::steady_clock::now();
        draw();
        const auto end = std::chrono::steady_clock::now();
        cpu += CpuMilliseconds() - cpuStart;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu / static_cast<double>(state.iterations()));
}

// Each count is divided by frames to give a per-frame figure, and pixel counts also by kFullScreen
// to give fills; e.g. 2,098,176 drawn pixels over 2 frames is 1.00 fill per frame.
void PrintProfile(const std::string& what, const Profile& profile, int frames)
{
    const double count = frames;
    const ProfilingGpu::Totals& t = profile.totals;
    std::printf("\nProfile of %s frame (per frame; a fill is 1366 x 768 pixels; times with the GPU waited "
                "for after each pass):\n",
        what.c_str());
    std::printf("  %-64s %5s %6s %6s %7s %8s\n", "pass", "runs", "draws", "subm.", "fills", "ms");
    for (const ProfilingGpu::Pass& pass : profile.passes) {
        std::printf("  %-64s %5.1f %6.1f %6.1f %7.2f %8.2f\n", pass.label.c_str(), pass.runs / count,
            pass.draws / count, pass.submissions / count, pass.pixels / kFullScreen / count,
            TimedMilliseconds(profile, pass.label) / count);
    }
    std::printf("  totals: %.0f draws in %.0f submissions, %.0f target switches; fills: %.2f drawn, %.2f "
                "cleared (%.0f clears), %.2f copied (%.0f copies, %.0f of a target into itself)\n",
        t.draws / count, t.submissions / count, t.targetSwitches / count, t.drawnPixels / kFullScreen / count,
        t.clearedPixels / kFullScreen / count, t.clears / count, t.copiedPixels / kFullScreen / count,
        t.copies / count, t.feedbackCopies / count);
    std::printf("  texture uploads: %.1f (%.0f kB), textures made: %.1f\n", t.uploads / count,
        t.uploadedBytes / 1024.0 / count, t.texturesMade / count);
}

} // namespace FrameProfile
