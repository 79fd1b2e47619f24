#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

namespace Platform {
class Clock;
}

// The development log: an optional text file of time-stamped lines, plus
// one timed measurement at a time. While no file is open every line is
// dropped. Not locked: lines of two threads may interleave.
class LogFile {
public:
    // Longest text of one line or label; longer texts are cut.
    static constexpr size_t kMaxText = 2046;

    explicit LogFile(Platform::Clock& clock);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Opens path for appending and writes the dashed header with the date.
    // False (and the log stays closed) when the file cannot be opened.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return mFile != nullptr; }

    // Writes the time prefix, the text (cut to kMaxText) and a line break.
    void WriteLine(const std::string& text);

    // Remembers the label (cut to kMaxText) and the current time.
    void StartTimed(const std::string& label);
    // Writes the label followed by ": %.03f secs" since StartTimed.
    void EndTimed();

    // "hh:mm:ss.sss: " for the local time of opening plus elapsed
    // milliseconds; seconds below 10 get a leading zero.
    static std::string TimePrefix(const std::tm& opened, uint32_t elapsedMs);

private:
    Platform::Clock& mClock;
    std::FILE* mFile = nullptr;
    std::tm mOpenedLocal = {};
    uint32_t mOpenedMs = 0;
    std::string mTimedLabel;
    uint32_t mTimedStartMs = 0;
};
