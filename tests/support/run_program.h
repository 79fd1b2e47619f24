#pragma once

#include <string>
#include <vector>

// What a finished child process left behind.
struct ProgramResult {
    int exitStatus = -1; // the process's exit status, or -1 when it did not exit normally
    std::string output;  // standard output and standard error together
};

enum class Display { Hidden, Kept };

// Runs a program of the build (by name, from the build's bin folder) in the
// given working folder and waits for it. Unless asked to keep it, the
// program runs without a display. Its data folder root (XDG_DATA_HOME) is
// the working folder's "data" folder.
ProgramResult RunBuiltProgram(const std::string& name, const std::vector<std::string>& arguments,
                              const std::string& workingFolder, Display display = Display::Hidden);
