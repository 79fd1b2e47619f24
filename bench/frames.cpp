// Frames: the time the game takes to draw one busy frame at 1366 x 768 on
// the machine's OpenGL (under a virtual X server, Mesa's software
// rasteriser, held to four threads unless LP_NUM_THREADS says otherwise),
// as a share of the 10 ms the main loop gives a step. The target is a
// ratio below 1: a busy frame within every step.
//
// The game runs as its program does, on its generated content
// ("samplecontent"), in a window of its virtual size. Two scenes are drawn:
// - ocean: The Deep, with its layers (the sea, the rocks, the watery sea
//   floor, the light rays added over the world) and the full-screen water
//   distortion, the head with a ring of eight tentacles, and 100 vehicles
//   of the sea's common kinds (a fifth of them cloaked) around it after a
//   second of fighting, with their wrecks, bubbles and the HUD;
// - city: Downtown with its buildings, props, cars and people, the same
//   head and 100 tanks, missile tanks and drones on its street.
// In both the head lives, with five hearts, so that the frame is a normal
// busy one (a killed head greys the picture out).
// Each scene is built once, run on for a while, then stands still: every
// timed frame draws the same picture (the whole frame: the game's drawing,
// its full-screen passes and the presentation in the window), so that runs
// of different builds draw the same work.
//
// After the timing, a profile of each scene tells where a frame's work
// goes: per pass (the draws into one target, each clear, copy and the
// presentation) the draws, the submissions they make, the pixels they
// cover in full-screen fills (one fill: 1366 x 768 pixels) and the time of
// the pass when the GPU is waited for at its end, then the frame's totals
// and its texture uploads.
//
// With KRELSTORM_FRAME_SHOTS naming a folder, each scene's picture is saved
// there as "<scene>.png" before its frames are timed, so that the pictures
// of two builds can be compared.
//
// A game builds one scene: the game does not go from one sublevel to
// another in it, so bench.sh runs the program once per scene
// (--benchmark_filter). It needs a display; bench.sh gives it a virtual
// one when there is none.

#include "bench/comparison.h"
#include "bench/support/profiling_gpu.h"
#include "programs/probe_app.h"

#include "appframework/drivers/windows/graphicsdriver.h"
#include "appframework/drivers/windows/graphicstexture.h"
#include "appframework/image.h"
#include "src/objectfactory.h"
#include "src/playerprofile.h"
#include "src/vehicles/vehicle.h"

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double kStepMilliseconds = 10.0;
constexpr int kVehicles = 100;
constexpr uint32_t kSeed = 1451;
// Updates from a sublevel's start until the head is in place, and of
// fighting before the scene stands still.
constexpr int kSettleUpdates = 250;
constexpr int kFightUpdates = 100;
// Frames drawn before the timing, and drawn for each part of the profile.
constexpr int kWarmUpFrames = 5;
constexpr int kProfileFrames = 10;
constexpr double kFullScreen = 1366.0 * 768.0;
// The head's hearts: a fresh profile has none, and a head without hit
// points is killed as its sublevel starts, greying the picture out.
constexpr int kStartHearts = 5;

struct Scene {
    const char* name;
    const char16_t* sublevel;
    std::vector<const char*> kinds;
    // Vehicles stand on the ground rather than spread over the view.
    bool grounded;
};

const Scene kScenes[] = {
    { "ocean", u"The Deep", { "Sub", "Sub", "CloakedSub", "HeavySub", "SpeedySub" }, false },
    { "city", u"Downtown", { "Tank", "MissileTank", "Drone", "Drone" }, true },
};

struct Profile {
    ProfilingGpu::Totals totals;
    std::vector<ProfilingGpu::Pass> passes;
    std::vector<ProfilingGpu::Pass> timedPasses;
};

std::map<std::string, Profile> gProfiles;
ProfilingGpu* gGpu = nullptr;
int gArgc = 0;
char** gArgv = nullptr;

double CpuMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

class FrameBench;
FrameBench* gBench = nullptr;

// The game, which runs the benchmarks once its title screen shows; the
// benchmarks build their scenes through it.
class FrameBench final : public ProbeApp {
public:
    FrameBench() { gBench = this; }

    void Update() override
    {
        // A pass of the main loop may run several updates; those beyond
        // the ones asked for are left out, so that the scene is built from
        // exactly the updates asked for.
        if (mUpdates >= mUpdateLimit)
            return;
        ProbeApp::Update();
        ++mUpdates;
        if (mRunning || mDone || !mLoadingTakenOver || !TitleUncovered())
            return;
        mRunning = true;
        Bench::RunComparisons(gArgc, gArgv, PrintSummary);
        Finish();
    }

    // Makes the scene the one on screen (unless it is already), standing
    // still.
    void Show(const Scene& scene)
    {
        if (mScene == &scene)
            return;
        mScene = &scene;
        mAppFlags |= APPFLAG_INVINCIBLE;
        mProfile->MarkTutorialShown("intro");
        mProfile->SetHitPoints(kStartHearts * PlayerProfile::GetHitPointsPerHeart());
        SeedRandom(kSeed);
        if (!StartSublevel(scene.sublevel))
            return;
        mBoard->mLastWaveNum = 0;
        Advance(kSettleUpdates);
        if (!mBoard) {
            Fail(std::string("the ") + scene.name + " scene has no board");
            return;
        }
        RunConsoleLine(u"cheatkeys on");
        mBoard->KeyDown('8');
        RunConsoleLine(u"cheatkeys off");
        FillWithVehicles(scene);
        Advance(kFightUpdates);
        FillWithVehicles(scene);
        Advance(2);
        if (!mBoard->mPlayer || mBoard->mPlayer->IsKilled()) {
            Fail(std::string("the head of the ") + scene.name + " scene is dead");
            return;
        }
        for (int i = 0; i < kWarmUpFrames; ++i)
            DrawFrame();
        NameTargets();
        SaveSceneShot(scene);
    }

    // Draws one frame as the main loop does.
    void DrawFrame() { System().Redraw(); }

protected:
    const char* ProbeName() const override { return "frames"; }
    void Saved(const std::string&) override { }

private:
    WinSystemManager& System() { return static_cast<WinSystemManager&>(GetSystem()); }

    // Runs the main loop until the game has made `updates` more updates; no
    // frame is drawn meanwhile.
    void Advance(int updates)
    {
        SetFrameInterval(UINT32_MAX);
        mUpdateLimit = mUpdates + updates;
        while (mUpdates < mUpdateLimit && !System().IsQuitting())
            System().RunPass();
    }

    int LiveVehicles() const
    {
        int count = 0;
        for (AppLib::GameObject* object : mBoard->mObjects) {
            if (dynamic_cast<AppLib::EnemyVehicle*>(object) && !object->IsDead())
                ++count;
        }
        return count;
    }

    // Adds vehicles of the scene's kinds in view until 100 live ones are
    // on the board.
    void FillWithVehicles(const Scene& scene)
    {
        const float left = mBoard->GetViewOrigin().x;
        const float ground = static_cast<float>(mBoard->GetGroundY());
        for (int i = LiveVehicles(); i < kVehicles; ++i) {
            const char* kind = scene.kinds[static_cast<size_t>(i) % scene.kinds.size()];
            AppLib::GameObject* vehicle = AppLib::GetObjectFactory().CreateObjectByName(kind, true, true);
            if (!vehicle)
                continue;
            const float x = left + RandomFloatRange(60.0f, static_cast<float>(mBoard->mWidth) - 60.0f);
            const bool onGround = scene.grounded && std::string(kind) != "Drone";
            const float y = onGround ? ground : RandomFloatRange(80.0f, onGround ? ground : 700.0f);
            vehicle->SetPosXY(x, y);
            mBoard->AddObject(vehicle, true);
            // A ground vehicle joins at the view's left edge, off screen, to
            // drive in: it is put back where the scene wants it, on the
            // ground the board gave it.
            if (onGround)
                vehicle->SetPosXY(x, vehicle->GetPos().y);
        }
    }

    // The picture of the scene, when asked for: the next frame drawn, saved
    // as the game saves its screenshots.
    void SaveSceneShot(const Scene& scene)
    {
        const char* folder = std::getenv("KRELSTORM_FRAME_SHOTS");
        if (!folder)
            return;
        mShotFolder = folder;
        ProbeApp::SaveShot(std::string(scene.name) + ".png");
        DrawFrame();
    }

    std::string ShotPath(const std::string& shot) const override { return mShotFolder + "/" + shot; }

    void NameTarget(Image* image, const std::string& name)
    {
        auto* texture = dynamic_cast<GraphicsTexture*>(image ? image->GetTexture() : nullptr);
        if (texture && gGpu)
            gGpu->NameTexture(texture->GetGpuTexture(), name);
    }

    void NameTargets()
    {
        IGraphicsDevice* device = GetSystem().GetGraphicsDevice();
        NameTarget(device->GetScreenImage(), "the screen image");
        NameTarget(device->GetScratchRenderTarget(), "the scratch target");
        NameTarget(mBoard->mDistortTarget, "the distortion target");
        NameTarget(mBlurTargets[0], "blur target 0");
        NameTarget(mBlurTargets[1], "blur target 1");
        NameTarget(mFullscreenTarget, "the full-screen target");
    }

    static void PrintSummary(const Bench::ComparisonReporter& reporter);

    int mUpdates = 0;
    // Updates beyond this count are left out (see Advance).
    int mUpdateLimit = INT_MAX;
    bool mRunning = false;
    const Scene* mScene = nullptr;
    std::string mShotFolder;
};

void ProfileScene(const Scene& scene)
{
    if (!gGpu || gProfiles.count(scene.name))
        return;
    Profile& profile = gProfiles[scene.name];
    gGpu->Start(false);
    for (int i = 0; i < kProfileFrames; ++i)
        gBench->DrawFrame();
    gGpu->Stop();
    profile.totals = gGpu->GetTotals();
    profile.passes = gGpu->GetPasses();
    gGpu->Start(true);
    for (int i = 0; i < kProfileFrames; ++i)
        gBench->DrawFrame();
    gGpu->Stop();
    profile.timedPasses = gGpu->GetPasses();
}

std::string FrameName(const Scene& scene)
{
    return std::string("frames/") + scene.name;
}

void DrawFrames(benchmark::State& state, const Scene* scene)
{
    gBench->Show(*scene);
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
    ProfileScene(*scene);
}

void PrintProfile(const std::string& name, const Profile& profile)
{
    const double frames = kProfileFrames;
    const ProfilingGpu::Totals& t = profile.totals;
    std::printf("\nProfile of a %s frame (per frame; a fill is 1366 x 768 pixels; times with the GPU waited "
                "for after each pass):\n",
        name.c_str());
    std::printf("  %-64s %5s %6s %6s %7s %8s\n", "pass", "runs", "draws", "subm.", "fills", "ms");
    for (const ProfilingGpu::Pass& pass : profile.passes) {
        double milliseconds = 0;
        for (const ProfilingGpu::Pass& timed : profile.timedPasses) {
            if (timed.label == pass.label)
                milliseconds = timed.milliseconds;
        }
        std::printf("  %-64s %5.1f %6.1f %6.1f %7.2f %8.2f\n", pass.label.c_str(), pass.runs / frames,
            pass.draws / frames, pass.submissions / frames, pass.pixels / kFullScreen / frames,
            milliseconds / frames);
    }
    std::printf("  totals: %.0f draws in %.0f submissions, %.0f target switches; fills: %.2f drawn, %.2f "
                "cleared (%.0f clears), %.2f copied (%.0f copies, %.0f of a target into itself)\n",
        t.draws / frames, t.submissions / frames, t.targetSwitches / frames, t.drawnPixels / kFullScreen / frames,
        t.clearedPixels / kFullScreen / frames, t.clears / frames, t.copiedPixels / kFullScreen / frames,
        t.copies / frames, t.feedbackCopies / frames);
    std::printf("  texture uploads: %.1f (%.0f kB), textures made: %.1f\n", t.uploads / frames,
        t.uploadedBytes / 1024.0 / frames, t.texturesMade / frames);
}

void FrameBench::PrintSummary(const Bench::ComparisonReporter& reporter)
{
    for (const Scene& scene : kScenes) {
        const auto found = gProfiles.find(scene.name);
        if (found != gProfiles.end())
            PrintProfile(scene.name, found->second);
    }
    std::printf("\n");
    for (const Scene& scene : kScenes) {
        const double frame = reporter.Milliseconds(FrameName(scene));
        if (frame < 0) {
            std::printf("SUMMARY busy %s frame: not measured\n", scene.name);
            continue;
        }
        const double cpu = reporter.CounterValue(FrameName(scene), "cpu_ms");
        std::printf("SUMMARY busy %s frame at 1366 x 768, software rendering: %.2f ms (%.1f ms of processor "
                    "time), %.2f of the %.0f ms step (target below 1)\n",
            scene.name, frame, cpu, frame / kStepMilliseconds, kStepMilliseconds);
    }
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
    setenv("LP_NUM_THREADS", "4", 0);
    // Each scene is built once: its repetitions run one after the other.
    setenv("BENCHMARK_ENABLE_RANDOM_INTERLEAVING", "false", 0);
    const fs::path root = fs::temp_directory_path() / ("krelstorm_frames_" + std::to_string(getpid()));
    if (!MakeContent(root)) {
        std::fprintf(stderr, "frames: could not generate the content\n");
        return 1;
    }
    for (const Scene& scene : kScenes) {
        benchmark::RegisterBenchmark(FrameName(scene).c_str(), DrawFrames, &scene)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(20)
            ->Repetitions(5);
    }
    static_cast<GraphicsDevice*>(SYS()->GetGraphicsDevice())->SetGpuFactory(MakeProfilingGpu);
    // The game's pictures would go to the working folder; it saves none.
    char here[] = ".";
    char* probeArguments[] = { argv[0], here };
    const int status
        = RunProbe(2, probeArguments, "frames", []() -> AppLib::AppBase* { return new FrameBench(); });
    std::error_code error;
    fs::remove_all(root, error);
    return status;
}
