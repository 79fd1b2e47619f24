#pragma once

#include <string>
#include <vector>

// What a finished child process left behind.
struct ProgramResult {
    int exitStatus = -1; // the process's exit status, or -1 when it did not exit normally
    std::string output;  // standard output and standard error together
};

// Runs a program of the build (by name, from the build's bin folder) in the
// given working folder, without a display, and waits for it.
ProgramResult RunBuiltProgram(const std::string& name, const std::vector<std::string>& arguments,
                              const std::string& workingFolder);
