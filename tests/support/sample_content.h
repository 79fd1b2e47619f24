#pragma once

#include "support/run_program.h"

#include <string>

// The game's own content, made by the build's generator (samplecontent),
// for tests that run the program or its loaders on it.

// Writes the archive "data.qzd" into the folder (made when missing), or
// with loose set the same files as a tree; the generator's exit status and
// output.
ProgramResult GenerateSampleContent(const std::string& folder, bool loose = false);
