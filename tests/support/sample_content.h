#pragma once

#include "support/run_program.h"

#include <string>
#include <vector>

// The game's own content, made by the build's generator (samplecontent),
// for tests that run the program or its loaders on it.

// Writes the archive "data.qzd" into the folder (made when missing), or
// with loose set the same files as a tree; the generator's exit status and
// output.
ProgramResult GenerateSampleContent(const std::string& folder, bool loose = false);

// Runs a probe of the build (a program that drives the game) in the folder
// on content generated there, under a virtual X server of its own, with the
// arguments given. The GL driver's worker threads can make the leak
// checker's tracer die on a loaded machine, so the probe runs without the
// leak check: leaks are checked by the in-process tests. The probe's exit
// status and output, or the generator's when it failed, or -1 and the
// reason when no virtual X server started.
ProgramResult RunProbeOnSampleContent(
    const std::string& probe, const std::string& folder, const std::vector<std::string>& arguments);
