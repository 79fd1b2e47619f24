#pragma once

// The entry shared by the probes that run the game: checks for the one
// argument, runs the application and reports the probe's failure.

#include "appframework/drivers/windows/winmain.h"

#include <cstdio>
#include <string>

// Stores the one argument, runs the application createApp makes and returns
// its exit status, or 1 with the failure on standard error when the probe
// recorded one, or 2 with the usage line for wrong arguments.
inline int RunProbe(int argc, char** argv, const char* usage, std::string& argument,
    const std::string& failure, AppLib::AppBase* (*createApp)())
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s\n", usage);
        return 2;
    }
    argument = argv[1];
    const int status = RunApplication(createApp);
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        return 1;
    }
    return status;
}
