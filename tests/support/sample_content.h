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

// Generates the content into the folder, then runs the built program there
// with the arguments on a virtual X server of its own, the program's
// display hidden from the test's. Leaks are not checked in the program:
// the GL driver's worker threads can make the leak checker's tracer die on
// a loaded machine, and the in-process tests check leaks. A generation
// that failed, or a server that did not start, is the result instead: exit
// status -1 and the reason.
ProgramResult RunOnSampleContent(
    const std::string& program, const std::vector<std::string>& arguments, const std::string& folder);
