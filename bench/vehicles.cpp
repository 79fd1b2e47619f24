// Vehicles: one game step of an under-water board crowded with enemy
// vehicles (300 subs, heavy subs and cloaked kinds converging on the
// player, a Cloaker scanning among them, bubbles rising), timed against the
// 10 ms the main loop gives a step. The target is a ratio below 0.05. The
// same step with 100 and 1,000 vehicles, on a field grown or shrunk with
// their number so that they are as crowded, shows how the step grows.
//
// The vehicles run on anims built here with the shape of the sample
// content's (a collision outline, damage stages, chunks and debris
// sequences), so the collision pass tests polygons as in the game. Their
// bubbles are the game's own, which drift by their own step and take part
// in no collision.

#include "bench/comparison.h"

#include "src/objectfactory.h"
#include "src/vehicles/cloaker.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <time.h>

namespace {

// The board the target is for, and the others measured beside it.
constexpr int kVehicles = 300;
constexpr int kCrowds[] = { 100, kVehicles, 1000 };
constexpr int kWarmUpSteps = 50;
constexpr int kTimedSteps = 100;
constexpr double kStepMilliseconds = 10.0;

double ThreadMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

// A vehicle anim: each of its labels one frame carrying the hull's outline.
std::unique_ptr<AnimLib::Anim> VehicleAnim(float width, float height)
{
    const std::vector<Vec2> hull = { { 0, height * 0.5f }, { width * 0.2f, 0 }, { width * 0.8f, 0 },
        { width, height * 0.5f }, { width * 0.8f, height }, { width * 0.2f, height } };
    const char* labels[] = { "damage0", "damage1", "damage2", "explode", "chunk0", "chunk1", "chunk2",
        "chunk3", "chunk4", "chunk5", "particle0", "particle1" };
    std::vector<AnimLib::AnimFrame> frames;
    std::map<std::string, AnimLib::AnimLabelRange> ranges;
    for (const char* label : labels) {
        ranges[label] = { static_cast<uint16_t>(frames.size()), 1 };
        frames.push_back({ ShapeRecord("collision", hull), EndRecord() });
    }
    auto anim = MakeBakedTemplate(std::move(frames), std::move(ranges));
    anim->mRect = { 0, 0, static_cast<int>(width), static_cast<int>(height) };
    return anim;
}

// The crowded board: the player in the middle, the vehicles spread over
// the view (300 of them), or a field as crowded for their number, all
// heading for the player.
class CrowdedBoard {
public:
    explicit CrowdedBoard(int vehicles)
    {
        for (const char* path : { "images/vehicles/sub.m5k", "images/vehicles/masscloaker.m5k",
                 "images/vehicles/vehicle_heavysub.m5k" })
            world.AddAnim(path, VehicleAnim(160, 64));
        TestBoard& board = *world.board;
        board.underwater = true;
        auto* player = new TestPlayer();
        player->SetPosXY(512, 400);
        player->SetRadius(55);
        player->SetInvulnerable(true);
        board.AddObject(player, true);
        board.mPlayer = player;

        const char* kinds[] = { "Sub", "Sub", "CloakedSub", "HeavySub", "CloakedHeavySub" };
        const float spread = std::sqrt(static_cast<float>(vehicles) / kVehicles);
        for (int i = 0; i < vehicles; ++i) {
            Add(kinds[i % 5], 512.0f + spread * RandomFloatRange(-712.0f, 712.0f),
                300.0f + spread * RandomFloatRange(-260.0f, 260.0f));
        }
        Add("Cloaker", 300, 300);
        world.Update(kWarmUpSteps);
    }

    // Milliseconds of this thread's processor time per step over the timed
    // steps: the step runs on this thread alone, and its processor time,
    // unlike the time on the clock, leaves out the time other programs hold
    // the processor (on a busy machine shared caches still slow it).
    double TimeSteps()
    {
        const double start = ThreadMilliseconds();
        world.Update(kTimedSteps);
        return (ThreadMilliseconds() - start) / kTimedSteps;
    }

private:
    void Add(const char* kind, float x, float y)
    {
        AppLib::GameObject* vehicle = AppLib::GetObjectFactory().CreateObjectByName(kind, true, true);
        vehicle->SetPosXY(x, y);
        world.board->AddObject(vehicle, true);
    }

    BoardWorld world;
};

std::string StepName(int vehicles)
{
    return "vehicles/step_" + std::to_string(vehicles);
}

void BoardStep(benchmark::State& state, int vehicles)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<CrowdedBoard>(vehicles);
        state.ResumeTiming();
        state.SetIterationTime(board->TimeSteps() / 1000.0);
        state.PauseTiming();
        board.reset();
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv)
{
    for (const int vehicles : kCrowds) {
        benchmark::RegisterBenchmark(StepName(vehicles).c_str(), BoardStep, vehicles)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(3)
            ->Repetitions(5);
    }
    return Bench::RunComparisons(argc, argv, [](const Bench::ComparisonReporter& reporter) {
        for (const int vehicles : kCrowds) {
            const double step = reporter.Milliseconds(StepName(vehicles));
            if (step < 0) {
                std::printf("SUMMARY vehicles, %d: not measured\n", vehicles);
                continue;
            }
            std::printf("SUMMARY one step of %d vehicles and a Cloaker under water: %.3f ms, %.4f of the %.0f ms "
                        "step%s\n",
                vehicles, step, step / kStepMilliseconds, kStepMilliseconds,
                vehicles == kVehicles ? " (target below 0.05)" : "");
        }
    });
}
