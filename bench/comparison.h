#pragma once

// Runs a benchmark program's registered benchmarks and prints, after
// Google Benchmark's own table, one summary line per comparison: the time
// of ours, the time of the peer and their ratio (below 1: ours is faster).
// Benchmarks are named "<comparison>/ours" and "<comparison>/peer", or
// "<comparison>/paired" for one that times both sides, report milliseconds
// and may run with repetitions (then the median counts).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace Bench {

class ComparisonReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.run_name.function_name;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((run.run_type == Run::RT_Iteration && !mMedianSeen[name]) || median) {
                mMilliseconds[name] = run.GetAdjustedRealTime();
                mCounters[name] = run.counters;
            }
            if (median)
                mMedianSeen[name] = true;
        }
    }

    // The time of a benchmark in milliseconds; negative when it did not run.
    double Milliseconds(const std::string& name) const
    {
        const auto found = mMilliseconds.find(name);
        return found == mMilliseconds.end() ? -1.0 : found->second;
    }

    // A counter of a benchmark as reported; negative when it is missing.
    double CounterValue(const std::string& name, const std::string& counter) const
    {
        const auto found = mCounters.find(name);
        if (found == mCounters.end())
            return -1.0;
        const auto value = found->second.find(counter);
        return value == found->second.end() ? -1.0 : value->second.value;
    }

private:
    std::map<std::string, double> mMilliseconds;
    std::map<std::string, benchmark::UserCounters> mCounters;
    std::map<std::string, bool> mMedianSeen;
};

// Registers "<comparison>/ours" and "<comparison>/peer", each timed in
// milliseconds of real time over five repetitions; any further arguments go
// to both functions.
template <typename Ours, typename Peer, typename... Args>
void RegisterComparison(const std::string& comparison, Ours ours, Peer peer, Args... args)
{
    const auto add = [&](const std::string& name, auto function) {
        benchmark::RegisterBenchmark(name.c_str(), function, args...)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Repetitions(5);
    };
    add(comparison + "/ours", ours);
    add(comparison + "/peer", peer);
}

// The counter in which a paired benchmark reports the peer's seconds per
// iteration.
constexpr const char* kPeerSeconds = "peer_seconds";

// Registers "<comparison>/paired": each iteration times both sides and
// reports ours as its time (State::SetIterationTime) and the peer's in the
// counter kPeerSeconds, over five repetitions; any further arguments go to
// the function. Where the machine's speed drifts within a second, sides
// timed in alternation within each iteration meet the same drift, which
// separate benchmarks do not.
template <typename Paired, typename... Args>
void RegisterPairedComparison(const std::string& comparison, Paired paired, Args... args)
{
    benchmark::RegisterBenchmark((comparison + "/paired").c_str(), paired, args...)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Repetitions(5);
}

// The times of a comparison's two sides; false when either is missing.
inline bool ComparisonTimes(
    const ComparisonReporter& reporter, const std::string& comparison, double& ours, double& theirs)
{
    const std::string paired = comparison + "/paired";
    if (reporter.Milliseconds(paired) >= 0) {
        ours = reporter.Milliseconds(paired);
        theirs = reporter.CounterValue(paired, kPeerSeconds) * 1000.0;
        return theirs > 0;
    }
    ours = reporter.Milliseconds(comparison + "/ours");
    theirs = reporter.Milliseconds(comparison + "/peer");
    return ours >= 0 && theirs > 0;
}

// One summary line: "<title>: ours X ms, peer (<peer>) Y ms, ratio Z" and
// the note, if any.
inline void PrintComparison(const ComparisonReporter& reporter, const std::string& comparison,
    const std::string& title, const std::string& peer)
{
    double ours = 0;
    double theirs = 0;
    if (!ComparisonTimes(reporter, comparison, ours, theirs)) {
        std::printf("SUMMARY %s: not measured\n", title.c_str());
        return;
    }
    std::printf("SUMMARY %s: ours %.3f ms, peer (%s) %.3f ms, ratio %.2f\n", title.c_str(), ours,
        peer.c_str(), theirs, ours / theirs);
}

// The summary line of a comparison of reads of the same bytes, with ours as
// a share of the peer's throughput.
inline void PrintThroughputComparison(const ComparisonReporter& reporter, const std::string& comparison,
    const std::string& title, const std::string& peer)
{
    double ours = 0;
    double theirs = 0;
    if (!ComparisonTimes(reporter, comparison, ours, theirs)) {
        std::printf("SUMMARY %s: not measured\n", title.c_str());
        return;
    }
    std::printf(
        "SUMMARY %s: ours %.3f ms, peer (%s) %.3f ms, ratio %.2f (ours at %.0f %% of its throughput)\n",
        title.c_str(), ours, peer.c_str(), theirs, ours / theirs, 100.0 * theirs / ours);
}

// The body of main: runs the benchmarks, then prints the summary lines that
// print draws with the reporter.
// Repetitions of ours and the peer's run interleaved in random order (unless
// asked otherwise), so that a change of the machine's load while the program
// runs weighs on both alike.
template <typename Summary> int RunComparisons(int argc, char** argv, Summary print)
{
    setenv("BENCHMARK_ENABLE_RANDOM_INTERLEAVING", "true", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ComparisonReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    print(reporter);
    return 0;
}

} // namespace Bench
