/*
 * Tests AllocTracker, which records blocks by address with a size, a file, a line and a text. The
 * leak report it writes has a timed heading, one line per block in address order, a dashed
 * separator, and a total in bytes and in whole kilobytes rounded down. The report is written to a
 * file, and the tests strip the heading before comparing. The tests also cover the process-wide
 * dump, the total and the per-text sums.
 */
#include "appframework/alloctracker.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace TEST_FILE_SCOPE {

const std::string kDashes = "-----------------------------------------------------------\n";

// The report without its heading, which carries the time. The heading must
// be the time in asctime form followed by an empty line.
std::string Body(const std::string& report)
{
    // The heading's date is in asctime form; the day of the month is padded with a space.
    // match_continuous anchors the match at the start of the report.
    static const std::regex heading("Memory Leak Report for [A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] "
                                    "[0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}\n\n");
    std::smatch match;
    if (!std::regex_search(report, match, heading, std::regex_constants::match_continuous))
        return "no heading in: " + report;
    return match.suffix();
}

std::string Report(const AppLib::AllocTracker& tracker, const TempDir& folder)
{
    const std::string path = folder.File("mem_leaks.txt");
    EXPECT_TRUE(tracker.WriteLeakReport(path));
    return ReadFileBytes(path);
}

TEST(AllocTracker, EmptyTableReportsNoBytes)
{
    TempDir folder;
    AppLib::AllocTracker tracker;
    EXPECT_EQ(Body(Report(tracker, folder)), kDashes + "Total Unfreed: 0 bytes (0KB)\n\n");
}

TEST(AllocTracker, BlocksAreListedByAddressWithTheirSizeInWords)
{
    TempDir folder;
    AppLib::AllocTracker tracker;
    // The blocks are added out of address order, and the report lists them by address. Sizes of 0
    // and 1 take "byte" and larger sizes take "bytes". The total is 2048 + 1 + 0 + 2 = 2051 bytes,
    // which rounds down to 2KB.
    tracker.TrackBlock(0x3000, 2048, "src/level.cpp", 120, "tiles");
    tracker.TrackBlock(0x1000, 1, "src/font.cpp", 7, "glyph");
    tracker.TrackBlock(0x2000, 0, "src/empty.cpp", 1, "");
    tracker.TrackBlock(0x4000, 2, "src/pair.cpp", 99, "it's 2");

    EXPECT_EQ(Body(Report(tracker, folder)),
        "src/font.cpp(7) : Leak 1 byte  String='glyph'\n"
        "src/empty.cpp(1) : Leak 0 byte  String=''\n"
        "src/level.cpp(120) : Leak 2048 bytes  String='tiles'\n"
        "src/pair.cpp(99) : Leak 2 bytes  String='it's 2'\n"
            + kDashes + "Total Unfreed: 2051 bytes (2KB)\n\n");
}

TEST(AllocTracker, KilobytesAreRoundedDown)
{
    // 1023 bytes gives 0KB, 1024 gives 1KB, and 2047 still gives 1KB.
    const std::pair<int32_t, const char*> cases[] = {
        { 1023, "Total Unfreed: 1023 bytes (0KB)\n\n" },
        { 1024, "Total Unfreed: 1024 bytes (1KB)\n\n" },
        { 2047, "Total Unfreed: 2047 bytes (1KB)\n\n" },
    };
    for (const auto& [size, total] : cases) {
        TempDir folder;
        AppLib::AllocTracker tracker;
        tracker.TrackBlock(0x10, size, "a.cpp", 1, "x");
        const std::string body = Body(Report(tracker, folder));
        EXPECT_EQ(body.substr(body.find(kDashes) + kDashes.size()), total);
    }
}

TEST(AllocTracker, SecondReportReplacesTheFirst)
{
    TempDir folder;
    AppLib::AllocTracker tracker;
    tracker.TrackBlock(0x10, 5, "a.cpp", 1, "first");
    // The second report overwrites the first file instead of appending to it.
    Report(tracker, folder);
    tracker.UntrackBlock(0x10);
    EXPECT_EQ(Body(Report(tracker, folder)), kDashes + "Total Unfreed: 0 bytes (0KB)\n\n");
}

TEST(AllocTracker, LongFileNamesAreCut)
{
    TempDir folder;
    AppLib::AllocTracker tracker;
    const std::string longName(300, 'f');
    tracker.TrackBlock(0x10, 3, longName.c_str(), 4, "x");
    // A 300-character file name is cut to its first 263 characters before the "(line) " part.
    EXPECT_EQ(Body(Report(tracker, folder)).substr(0, 263 + 4), longName.substr(0, 263) + "(4) ");
}

TEST(AllocTracker, ReportThatCannotBeCreatedIsSkipped)
{
    TempDir folder;
    AppLib::AllocTracker tracker;
    // A folder that does not exist makes the write fail with false.
    EXPECT_FALSE(tracker.WriteLeakReport(folder.File("missing/mem_leaks.txt")));
}

TEST(AllocTracker, TotalsFollowTrackingAndForgetting)
{
    AppLib::AllocTracker tracker;
    tracker.TrackBlock(0x10, 100, "a.cpp", 1, "mesh");
    tracker.TrackBlock(0x20, 30, "a.cpp", 2, "mesh");
    tracker.TrackBlock(0x30, 7, "b.cpp", 3, "font");
    EXPECT_EQ(tracker.GetTrackedBytes(), 137);

    // Tracking an address again replaces its size, so 100 becomes 40. Untracking 0x30 and the
    // unknown 0x99 then leaves 40 + 30 = 70.
    tracker.TrackBlock(0x10, 40, "a.cpp", 1, "mesh"); // the same address again
    tracker.UntrackBlock(0x30);
    tracker.UntrackBlock(0x99);
    EXPECT_EQ(tracker.GetTrackedBytes(), 70);

    std::map<std::string, int32_t> sums = { { "stale", 5 } };
    // SumByText clears the map first (the "stale" entry goes) and then sums the sizes per text.
    tracker.SumByText(sums);
    EXPECT_EQ(sums, (std::map<std::string, int32_t> { { "mesh", 70 } }));
}

TEST(AllocTracker, ProcessWideReportGoesToTheCurrentFolder)
{
    TempDir folder;
    const std::filesystem::path previous = std::filesystem::current_path();
    // DumpMemoryLeaks writes to the current folder. The old folder is restored right after the
    // call, before any check runs.
    std::filesystem::current_path(folder.Path());
    AppLib::DumpMemoryLeaks();
    std::filesystem::current_path(previous);

    EXPECT_EQ(Body(ReadFileBytes(folder.File("mem_leaks.txt"))), kDashes + "Total Unfreed: 0 bytes (0KB)\n\n");
    EXPECT_EQ(AppLib::GetTrackedAllocBytes(), 0);
    std::map<std::string, int32_t> sums = { { "stale", 5 } };
    AppLib::SumTrackedAllocsByText(sums);
    EXPECT_TRUE(sums.empty());
}

} // namespace
