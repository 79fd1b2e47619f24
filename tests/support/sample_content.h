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

// Writes the game's content into the folder, then runs the built program
// (a probe of the running game) there with the arguments, under a virtual
// X server of its own, with the leak checker off in it: the GL driver's
// worker threads can make the checker's tracer die on a loaded machine, and
// leaks are checked by the in-process tests. When the content or the
// display cannot be made, the exit status is -1 and the output says why.
ProgramResult RunProbeOnSampleContent(
    const std::string& program, const std::vector<std::string>& arguments, const std::string& folder);
