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
// goes: per pass (the draws into one target within one named part of the
// frame: a background layer, a depth of the world, the HUD; each clear,
// copy and the presentation) the draws, the submissions they make, the
// pixels they cover in full-screen fills (one fill: 1366 x 768 pixels) and
// the time of the pass when the GPU is waited for at its end, then the
// frame's totals and its texture uploads.
//
// With KRELSTORM_FRAME_SHOTS naming a folder, each scene's picture is saved
// there as "<scene>.png" before its frames are timed, so that the pictures
// of two builds can be compared. A scene is the same in every run, pixel for
// pixel: the random numbers are seeded and nothing that the scene's building
// draws from them depends on the clock (see HoldExplosionSounds).
//
// A game builds one scene: the game does not go from one sublevel to
// another in it, so bench.sh runs the program once per scene
// (--benchmark_filter). It needs a display; bench.sh gives it a virtual
// one when there is none.

#include "bench/comparison.h"
#include "bench/support/frame_profile.h"
#include "programs/probe_app.h"

#include "appframework/drivers/windows/graphicsdriver.h"
#include "appframework/drivers/windows/graphicstexture.h"
#include "appframework/image.h"
#include "src/gameobject.h"
#include "src/objectfactory.h"
#include "src/playerprofile.h"
#include "src/vehicles/vehicle.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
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

std::map<std::string, FrameProfile::Profile> gProfiles;
int gArgc = 0;
char** gArgv = nullptr;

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
        HoldExplosionSounds();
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

    // An explosion's sound, when the last one is long enough ago on the
    // clock, draws its pitch and kind from the game's random numbers: how
    // many it draws would depend on the machine's speed and the scene would
    // differ between runs. Every update counts an explosion sound as just
    // played, so that none plays and the scene is the same in every run.
    void HoldExplosionSounds() { AppLib::GameObject::sLastExplosionSoundTime = GetSystem().GetTickCount(); }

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
        if (texture && FrameProfile::Gpu())
            FrameProfile::Gpu()->NameTexture(texture->GetGpuTexture(), name);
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
    if (!gProfiles.count(scene.name))
        gProfiles[scene.name] = FrameProfile::ProfileFrames(kProfileFrames, [] { gBench->DrawFrame(); });
}

std::string FrameName(const Scene& scene)
{
    return std::string("frames/") + scene.name;
}

void DrawFrames(benchmark::State& state, const Scene* scene)
{
    gBench->Show(*scene);
    FrameProfile::TimeFrames(state, [] { gBench->DrawFrame(); });
    ProfileScene(*scene);
}

void FrameBench::PrintSummary(const Bench::ComparisonReporter& reporter)
{
    for (const Scene& scene : kScenes) {
        const auto found = gProfiles.find(scene.name);
        if (found != gProfiles.end())
            FrameProfile::PrintProfile(std::string("a ") + scene.name, found->second, kProfileFrames);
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
    if (!FrameProfile::MakeContent(root)) {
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
    FrameProfile::InstallProfilingGpu();
    // The game's pictures would go to the working folder; it saves none.
    char here[] = ".";
    char* probeArguments[] = { argv[0], here };
    const int status
        = RunProbe(2, probeArguments, "frames", []() -> AppLib::AppBase* { return new FrameBench(); });
    std::error_code error;
    fs::remove_all(root, error);
    return status;
}
