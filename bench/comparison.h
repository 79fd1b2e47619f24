#pragma once

// Runs a benchmark program's registered benchmarks and prints, after
// Google Benchmark's own table, one summary line per comparison: the time
// of ours, the time of the peer and their ratio (below 1: ours is faster).
// Benchmarks are named "<comparison>/ours" and "<comparison>/peer", report
// milliseconds and may run with repetitions (then the median counts).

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
            if (run.run_type == Run::RT_Iteration && !mMedianSeen[name])
                mMilliseconds[name] = run.GetAdjustedRealTime();
            if (median) {
                mMilliseconds[name] = run.GetAdjustedRealTime();
                mMedianSeen[name] = true;
            }
        }
    }

    // The time of a benchmark in milliseconds; negative when it did not run.
    double Milliseconds(const std::string& name) const
    {
        const auto found = mMilliseconds.find(name);
        return found == mMilliseconds.end() ? -1.0 : found->second;
    }

private:
    std::map<std::string, double> mMilliseconds;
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

// The times of a comparison's two benchmarks; false when either is missing.
inline bool ComparisonTimes(
    const ComparisonReporter& reporter, const std::string& comparison, double& ours, double& theirs)
{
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
