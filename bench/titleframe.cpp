// Title frame: the time the game takes to draw one frame of the idle title
// screen (the title animation, the menu, and the presentation in the
// window) on the machine's OpenGL, at the game's size of 1366 x 768 in a
// window of that size (under a virtual X server, Mesa's software
// rasteriser), as a share of the 16.7 ms between two refreshes of a 60 Hz
// display: below 1, an idle menu paced to the display leaves the processor
// idle for the rest.
//
// The game runs as its program does, on its generated content
// ("samplecontent"), until the title shows and its loading has ended; the
// frames are then drawn one after another with nothing else between them,
// so every timed frame draws the idle title. The processor time of a frame
// (all of the process's threads, the rasteriser's included) is reported
// beside it.
//
// After the timing, a profile tells where a frame's work goes: per pass
// (the draws into one target, each clear, copy and the presentation) the
// draws, their submissions, the pixels they cover in full-screen fills and
// the time of the pass when the GPU is waited for at its end, then the
// frame's totals and texture uploads.
//
// It needs a display; bench.sh gives it a virtual one when there is none.

#include "bench/comparison.h"
#include "bench/support/profiling_gpu.h"
#include "programs/probe_app.h"

#include "appframework/drivers/windows/graphicsdriver.h"

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double kRefreshMilliseconds = 1000.0 / 60.0;
constexpr const char* kBenchmarkName = "title/frame";
// Updates after the title shows, so that its animation reaches its idle
// loop.
constexpr int kSettleUpdates = 500;
constexpr int kProfileFrames = 10;
constexpr double kFullScreen = 1366.0 * 768.0;

ProfilingGpu* gGpu = nullptr;
int gArgc = 0;
char** gArgv = nullptr;
ProfilingGpu::Totals gTotals;
std::vector<ProfilingGpu::Pass> gPasses;
std::vector<ProfilingGpu::Pass> gTimedPasses;

double CpuMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

class TitleBench;
TitleBench* gBench = nullptr;

// The game, which runs the benchmark once its title has shown a while.
class TitleBench final : public ProbeApp {
public:
    TitleBench() { gBench = this; }

    void Update() override
    {
        ProbeApp::Update();
        if (mRunning || mDone || !mLoadingTakenOver || !TitleUncovered() || ++mSettled < kSettleUpdates)
            return;
        mRunning = true;
        Bench::RunComparisons(gArgc, gArgv, PrintSummary);
        Finish();
    }

    // Draws one frame as the main loop does.
    void DrawFrame() { static_cast<WinSystemManager&>(GetSystem()).Redraw(); }

protected:
    const char* ProbeName() const override { return "titleframe"; }
    void Saved(const std::string&) override { }

private:
    static void PrintSummary(const Bench::ComparisonReporter& reporter);

    int mSettled = 0;
    bool mRunning = false;
};

void ProfileTitle()
{
    if (!gGpu || !gPasses.empty())
        return;
    gGpu->Start(false);
    for (int i = 0; i < kProfileFrames; ++i)
        gBench->DrawFrame();
    gGpu->Stop();
    gTotals = gGpu->GetTotals();
    gPasses = gGpu->GetPasses();
    gGpu->Start(true);
    for (int i = 0; i < kProfileFrames; ++i)
        gBench->DrawFrame();
    gGpu->Stop();
    gTimedPasses = gGpu->GetPasses();
}

void DrawFrames(benchmark::State& state)
{
    double cpu = 0;
    for (auto _ : state) {
        const double cpuStart = CpuMilliseconds();
        const auto start = std::chrono::steady_clock::now();
        gBench->DrawFrame();
        const auto end = std::chrono::steady_clock::now();
        cpu += CpuMilliseconds() - cpuStart;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu / static_cast<double>(state.iterations()));
    ProfileTitle();
}

double TimedMilliseconds(const std::string& label)
{
    for (const ProfilingGpu::Pass& timed : gTimedPasses) {
        if (timed.label == label)
            return timed.milliseconds;
    }
    return 0;
}

void PrintProfile()
{
    const double frames = kProfileFrames;
    const ProfilingGpu::Totals& t = gTotals;
    std::printf("\nProfile of an idle title frame (per frame; a fill is 1366 x 768 pixels; times with the GPU "
                "waited for after each pass):\n");
    std::printf("  %-64s %5s %6s %6s %7s %8s\n", "pass", "runs", "draws", "subm.", "fills", "ms");
    for (const ProfilingGpu::Pass& pass : gPasses) {
        std::printf("  %-64s %5.1f %6.1f %6.1f %7.2f %8.2f\n", pass.label.c_str(), pass.runs / frames,
            pass.draws / frames, pass.submissions / frames, pass.pixels / kFullScreen / frames,
            TimedMilliseconds(pass.label) / frames);
    }
    std::printf("  totals: %.0f draws in %.0f submissions, %.0f target switches; fills: %.2f drawn, %.2f "
                "cleared (%.0f clears), %.2f copied (%.0f copies)\n",
        t.draws / frames, t.submissions / frames, t.targetSwitches / frames, t.drawnPixels / kFullScreen / frames,
        t.clearedPixels / kFullScreen / frames, t.clears / frames, t.copiedPixels / kFullScreen / frames,
        t.copies / frames);
    std::printf("  texture uploads: %.1f (%.0f kB), textures made: %.1f\n", t.uploads / frames,
        t.uploadedBytes / 1024.0 / frames, t.texturesMade / frames);
}

void TitleBench::PrintSummary(const Bench::ComparisonReporter& reporter)
{
    PrintProfile();
    std::printf("\n");
    const double frame = reporter.Milliseconds(kBenchmarkName);
    if (frame < 0) {
        std::printf("SUMMARY idle title frame: not measured\n");
        return;
    }
    const double cpu = reporter.CounterValue(kBenchmarkName, "cpu_ms");
    std::printf("SUMMARY idle title frame at 1366 x 768, software rendering: %.2f ms (%.1f ms of processor "
                "time), %.2f of a 60 Hz refresh (target below 1)\n",
        frame, cpu, frame / kRefreshMilliseconds);
}

// Generates the content into a folder of its own and works there; false
// on failure.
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

} // namespace

int main(int argc, char** argv)
{
    gArgc = argc;
    gArgv = argv;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const fs::path root = fs::temp_directory_path() / ("krelstorm_titleframe_" + std::to_string(getpid()));
    if (!MakeContent(root)) {
        std::fprintf(stderr, "titleframe: could not generate the content\n");
        return 1;
    }
    benchmark::RegisterBenchmark(kBenchmarkName, DrawFrames)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(50)
        ->Repetitions(5);
    static_cast<GraphicsDevice*>(SYS()->GetGraphicsDevice())->SetGpuFactory(MakeProfilingGpu);
    char here[] = ".";
    char* probeArguments[] = { argv[0], here };
    const int status
        = RunProbe(2, probeArguments, "titleframe", []() -> AppLib::AppBase* { return new TitleBench(); });
    std::error_code error;
    fs::remove_all(root, error);
    return status;
}
