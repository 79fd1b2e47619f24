#pragma once

#include "bench/support/profiling_gpu.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// What the benchmarks that draw the game's frames share: the generated
// content in a folder of their own, a profiling GPU under the game's
// device, the timing of frames, and the profile of where a frame's work
// goes.
namespace FrameProfile {

// Generates the content into root/game and works there, with the game's
// settings and saves in root/data; false on failure.
bool MakeContent(const std::filesystem::path& root);

// Makes the game's device draw through a profiling GPU from its next
// start on.
void InstallProfilingGpu();
// The profiling GPU once the device has made it; null before.
ProfilingGpu* Gpu();

struct Profile {
    ProfilingGpu::Totals totals;
    std::vector<ProfilingGpu::Pass> passes;
    std::vector<ProfilingGpu::Pass> timedPasses;
};

// Counts the frames that draw draws, then times each pass of as many more;
// an empty profile without a profiling GPU.
Profile ProfileFrames(int frames, const std::function<void()>& draw);

// Times a frame that draw draws in each of the benchmark's iterations (on
// the clock), with the processor time of all the process's threads per
// frame as the counter "cpu_ms".
void TimeFrames(benchmark::State& state, const std::function<void()>& draw);

// Prints the profile of frames frames per frame: each pass's runs, draws,
// submissions, full-screen fills and time, then the totals. `what` names
// the frame ("an idle title").
void PrintProfile(const std::string& what, const Profile& profile, int frames);

} // namespace FrameProfile
