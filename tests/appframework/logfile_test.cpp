/*
 * Checks LogFile against a fake clock in a temporary folder. TimePrefix must build hh:mm:ss.mmm
 * from a wall-clock time plus elapsed milliseconds. A log never opened must write nothing. An
 * opened log must write a header, timed labels taken as plain text, and lines cut to kMaxText
 * characters. Each log is closed by leaving its scope before its file is read back.
 */
#include "appframework/logfile.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>


namespace TEST_FILE_SCOPE {

std::tm TimeOfDay(int hours, int minutes, int seconds)
{
    // Only the time-of-day fields feed TimePrefix, and the rest are zeroed.
    std::tm time = {};
    time.tm_hour = hours;
    time.tm_min = minutes;
    time.tm_sec = seconds;
    return time;
}

struct PrefixCase {
    int hours, minutes, seconds;
    uint32_t elapsedMs;
    const char* expected;
};

TEST(LogFile, TimePrefixCarriesSecondsAndMinutes)
{
    // Elapsed milliseconds carry into seconds, minutes and hours and wrap at midnight. 09:59:58
    // plus 3250 ms gives 10:00:01.250, and 23:59:59 plus 1000 ms gives 00:00:00.000.
    const PrefixCase cases[] = {
        {10, 0, 0, 61500, "10:01:01.500: "},
        {9, 59, 58, 3250, "10:00:01.250: "},
        {23, 59, 59, 1000, "00:00:00.000: "},
        {12, 30, 15, 0, "12:30:15.000: "},
    };
    for (const PrefixCase& c : cases)
        EXPECT_EQ(LogFile::TimePrefix(TimeOfDay(c.hours, c.minutes, c.seconds), c.elapsedMs), c.expected);
}

TEST(LogFile, ClosedLogWritesNothing)
{
    TempDir folder;
    FakeClock clock;
    LogFile log(clock);
    log.WriteLine("dropped");
    log.StartTimed("dropped too");
    log.EndTimed();
    EXPECT_FALSE(log.IsOpen());
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(LogFile, OpenWritesHeaderThenPrefixedLines)
{
    TempDir folder;
    FakeClock clock;
    const std::string path = folder.File("log.txt");
    {
        LogFile log(clock);
        ASSERT_TRUE(log.Open(path));
        // Advancing the fake clock by 2500 ms before writing puts .500 into the line's prefix.
        clock.now += 2500;
        log.WriteLine("hello");
    }
    const std::string text = ReadFileBytes(path);
    const size_t prefixLength = std::string("hh:mm:ss.sss: ").size();
    // The header follows its own time prefix: 111 characters are 102 dashes, a newline and the 8
    // characters of "Date is ".
    EXPECT_EQ(text.substr(prefixLength, 111), std::string(102, '-') + "\nDate is ") << text;
    EXPECT_NE(text.find(".500: hello\n"), std::string::npos) << text;
}

TEST(LogFile, TimedLabelIsWrittenAsTextNeverAsAFormat)
{
    TempDir folder;
    FakeClock clock;
    const std::string path = folder.File("log.txt");
    {
        LogFile log(clock);
        ASSERT_TRUE(log.Open(path));
        // The label holds percent signs and must appear verbatim, followed by the elapsed time in
        // seconds with three decimals.
        log.StartTimed("100% of %s loaded");
        clock.now += 1234;
        log.EndTimed();
    }
    EXPECT_NE(ReadFileBytes(path).find("100% of %s loaded: 1.234 secs\n"), std::string::npos);
}

TEST(LogFile, LongLinesAreCut)
{
    TempDir folder;
    FakeClock clock;
    const std::string path = folder.File("log.txt");
    {
        LogFile log(clock);
        ASSERT_TRUE(log.Open(path));
        log.WriteLine(std::string(5000, 'x'));
    }
    const std::string text = ReadFileBytes(path);
    // A 5000-character line keeps exactly kMaxText characters, ended by a newline.
    EXPECT_NE(text.find(std::string(LogFile::kMaxText, 'x') + "\n"), std::string::npos);
    EXPECT_EQ(text.find(std::string(LogFile::kMaxText + 1, 'x')), std::string::npos);
}

TEST(LogFile, UnopenablePathLeavesTheLogClosed)
{
    FakeClock clock;
    LogFile log(clock);
    EXPECT_FALSE(log.Open("/nonexistent-folder/for/sure/log.txt"));
    EXPECT_FALSE(log.IsOpen());
}

} // namespace
