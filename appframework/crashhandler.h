#pragma once

#include "appframework/platform/crash.h"

#include <cstddef>
#include <string>

namespace AppLib {

// Makes every fatal fault and every C++ exception that nothing catches, on
// any thread, end in a crash report. The process entry calls it first thing.
// The report goes to "<folder>/<login name>_crash<n>.txt", n being the first
// number whose file does not exist yet, in the crash report folder; the
// handler is removed again when the process exits.
void InstallCrashHandler();
// Puts back the fault handling that was there before InstallCrashHandler.
void RemoveCrashHandler();

// The folder crash reports are written to (created when missing). An empty
// folder restores the default: the data folder below. Main thread, start-up.
void SetCrashReportFolder(const std::string& folder);
// The application's data folder, where crash reports go unless a crash
// report folder is set. Until it is given, the user's data root is used.
// Main thread, start-up.
void SetCrashReportDataFolder(const std::string& folder);

// A line every report carries after the registers, naming the program and
// its build (the settings key, " minidump info: " and the build string).
// Main thread.
void SetCrashReportComment(const std::string& comment);

// The crash handler: writes, saves and shows the report of a fault, then
// ends the process with status 255. A fault while a report is being made
// ends the process at once.
[[noreturn]] void CrashFilter(const Platform::CrashInfo& info);

// Saves the report of a fault to the next free numbered file and shows it
// (in a message box titled "Fatal error", or on standard error without a
// display). The file is first written in a form composed and written with
// calls that are safe inside a signal handler; then it is replaced by the
// readable form, with C++ names demangled and names from a linker map file
// in the current folder put on logical addresses. Once the first form is
// saved, the process ends within kCrashShowSeconds whatever happens: the
// fault may have left a lock held (the heap's, the display's) that the
// readable form or the message box waits on for ever. The instance lock is
// let go before the box, whose process may outlive this one.
void WriteCrashReport(const Platform::CrashInfo& info);
constexpr unsigned kCrashShowSeconds = 10;

// Writes text to "<prefix>crash<n>.txt" for the first n from 0 whose file
// does not exist yet. Returns n, or -1 when no file could be made. Safe
// inside a signal handler.
int SaveCrashFile(const char* prefix, const char* text, size_t size);

// Writes through a null pointer: the fault of the "-crash" switch, which
// exercises the crash report.
void TriggerDeliberateCrash();

} // namespace AppLib
