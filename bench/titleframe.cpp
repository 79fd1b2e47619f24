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
#include "bench/support/frame_profile.h"
#include "programs/probe_app.h"

#include "appframework/drivers/windows/graphicsdriver.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr double kRefreshMilliseconds = 1000.0 / 60.0;
constexpr const char* kBenchmarkName = "title/frame";
// Updates after the title shows, so that its animation reaches its idle
// loop.
constexpr int kSettleUpdates = 500;
constexpr int kProfileFrames = 10;

int gArgc = 0;
char** gArgv = nullptr;
FrameProfile::Profile gProfile;
bool gProfiled = false;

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

void DrawFrames(benchmark::State& state)
{
    FrameProfile::TimeFrames(state, [] { gBench->DrawFrame(); });
    if (!gProfiled)
        gProfile = FrameProfile::ProfileFrames(kProfileFrames, [] { gBench->DrawFrame(); });
    gProfiled = true;
}

void TitleBench::PrintSummary(const Bench::ComparisonReporter& reporter)
{
    FrameProfile::PrintProfile("an idle title", gProfile, kProfileFrames);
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

} // namespace

int main(int argc, char** argv)
{
    gArgc = argc;
    gArgv = argv;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const fs::path root = fs::temp_directory_path() / ("krelstorm_titleframe_" + std::to_string(getpid()));
    if (!FrameProfile::MakeContent(root)) {
        std::fprintf(stderr, "titleframe: could not generate the content\n");
        return 1;
    }
    benchmark::RegisterBenchmark(kBenchmarkName, DrawFrames)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(50)
        ->Repetitions(5);
    FrameProfile::InstallProfilingGpu();
    char here[] = ".";
    char* probeArguments[] = { argv[0], here };
    const int status
        = RunProbe(2, probeArguments, "titleframe", []() -> AppLib::AppBase* { return new TitleBench(); });
    std::error_code error;
    fs::remove_all(root, error);
    return status;
}
