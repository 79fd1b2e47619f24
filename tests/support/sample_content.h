#pragma once

#include "support/run_program.h"

#include <string>
#include <vector>

// The game's own content, made by the build's generator (samplecontent),
// for tests that run the program or its loaders on it.

// Runs the generator: writes the archive "data.qzd" into the folder (made
// when missing), or with loose set the same files as a tree; the
// generator's exit status and output.
ProgramResult GenerateSampleContent(const std::string& folder, bool loose = false);

// The generator's output, made once for every test of this build of the
// generator and kept in the build's folder: its folder (holding "data.qzd",
// or the loose tree with loose set) for tests that read it and leave it as
// it is. The generator is deterministic (its tests hold it to that), so
// every run of it would write the same. A generation that failed is the
// result, with an empty folder; it is tried again by the next test.
struct SharedContent {
    std::string folder;
    ProgramResult generated;
};
SharedContent SharedSampleContent(bool loose = false);

// Copies the generated archive into the folder (made when missing), then
// runs the probe of the name ("boss_probe", ...) of the build's probe
// program there with the arguments, on a virtual X server of its own, the
// program's display hidden from the test's. Leaks are not checked in the
// program: the GL driver's worker threads can make the leak checker's
// tracer die on a loaded machine, and the in-process tests check leaks. A
// generation that failed, or a server that did not start, is the result
// instead: exit status -1 and the reason.
ProgramResult RunOnSampleContent(
    const std::string& probe, const std::vector<std::string>& arguments, const std::string& folder);
