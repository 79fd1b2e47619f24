/*
 * Writes time-stamped lines to a text file opened for appending. The stamp combines the local
 * wall-clock time captured once in Open with the milliseconds the injected clock has counted since
 * then, so the wall clock is never read again. Nothing is written until Open succeeds, and Close,
 * which the destructor also calls, ends it.
 */
#include "appframework/logfile.h"

#include "appframework/platform/clock.h"

#include <algorithm>

LogFile::LogFile(Platform::Clock& clock) : mClock(clock) {}

LogFile::~LogFile()
{
    Close();
}

bool LogFile::Open(const std::string& path)
{
    // Closing first lets Open be called on a log that is already open without keeping the previous
    // handle.
    Close();
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &mOpenedLocal);
    mOpenedMs = mClock.Milliseconds();
    mFile = std::fopen(path.c_str(), "a");
    if (!mFile)
        return false;
    char header[160];
    std::snprintf(header, sizeof(header), "%s\nDate is %d/%d", std::string(102, '-').c_str(),
                  mOpenedLocal.tm_mon + 1, mOpenedLocal.tm_mday);
    WriteLine(header);
    return true;
}

void LogFile::Close()
{
    if (mFile) {
        std::fclose(mFile);
        mFile = nullptr;
    }
}

void LogFile::WriteLine(const std::string& text)
{
    if (!mFile)
        return;
    const std::string prefix = TimePrefix(mOpenedLocal, mClock.Milliseconds() - mOpenedMs);
    std::fputs(prefix.c_str(), mFile);
    std::fwrite(text.data(), 1, std::min(text.size(), kMaxText), mFile);
    std::fputc('\n', mFile);
    // Each line is handed to the system at once rather than left in the stdio buffer.
    std::fflush(mFile);
}

void LogFile::StartTimed(const std::string& label)
{
    mTimedLabel = label.substr(0, kMaxText);
    mTimedStartMs = mClock.Milliseconds();
}

void LogFile::EndTimed()
{
    char seconds[64];
    std::snprintf(seconds, sizeof(seconds), ": %.03f secs", (mClock.Milliseconds() - mTimedStartMs) / 1000.0);
    WriteLine(mTimedLabel + seconds);
}

std::string LogFile::TimePrefix(const std::tm& opened, uint32_t elapsedMs)
{
    // Whole seconds carry into minutes and minutes into hours once.
    int seconds = opened.tm_sec + static_cast<int>(elapsedMs / 1000);
    // Example: opened at 10:59:30 with 95250 ms elapsed gives seconds 125, then minutes 61 and
    // seconds 5, then hour 11 and minutes 1, so "11:01:05.250: ".
    int minutes = opened.tm_min + seconds / 60;
    seconds %= 60;
    const int hours = (opened.tm_hour + minutes / 60) % 24;
    minutes %= 60;
    const double secondsWithFraction = seconds + (elapsedMs % 1000) / 1000.0;

    char prefix[48];
    std::snprintf(prefix, sizeof(prefix), "%02d:%02d:%s%.3f: ", hours, minutes,
                  secondsWithFraction < 10.0 ? "0" : "", secondsWithFraction);
    return prefix;
}
