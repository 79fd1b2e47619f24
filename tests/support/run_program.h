#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

// What a finished child process left behind.
struct ProgramResult {
    int exitStatus = -1; // the process's exit status, or -1 when it did not exit normally
    std::string output; // standard output and standard error together
};

enum class Display { Hidden, Kept };

// Environment variables set in a child: name and value.
using ProgramEnvironment = std::vector<std::pair<std::string, std::string>>;

// A program of the build (by name, from the build's bin folder) running as a
// child process in the given working folder. Its data folder root
// (XDG_DATA_HOME) is the working folder's "data" folder. Unless the display
// is kept, it runs without one (DISPLAY and WAYLAND_DISPLAY unset); with the
// display kept, its leak check is off (see run_program.cpp). The variables
// given are set last. A child still running when the object goes
// is killed.
class ProgramRun {
public:
    ProgramRun(const std::string& name, const std::vector<std::string>& arguments,
        const std::string& workingFolder, Display display = Display::Hidden,
        const ProgramEnvironment& environment = {});
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    bool Started() const { return mPid > 0; }
    pid_t Pid() const { return mPid; }
    // Waits at most the time given for the child to end; true when it has
    // ended (now or before).
    bool WaitForExit(std::chrono::milliseconds limit);
    // Sends a signal to a child that still runs.
    void Signal(int signal);
    // Kills a child that still runs and collects it.
    void Kill();
    // The processes the child has started that still run (its own children).
    std::vector<pid_t> Children() const;
    // The exit status (-1 while it runs, or when it did not exit normally)
    // and everything it has written so far.
    ProgramResult Result() const;

private:
    pid_t mPid = -1;
    bool mEnded = false;
    int mExitStatus = -1;
    std::string mOutputPath;
};

// Runs a program as ProgramRun does and waits for it, at most twelve minutes:
// one that takes longer is killed (exit status -1, and the output says so).
ProgramResult RunBuiltProgram(const std::string& name, const std::vector<std::string>& arguments,
    const std::string& workingFolder, Display display = Display::Hidden,
    const ProgramEnvironment& environment = {});
