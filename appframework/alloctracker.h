#pragma once

#include "appframework/critsect.h"

#include <cstdint>
#include <map>
#include <string>

namespace AppLib {

// One live memory block and where it was allocated.
struct TrackedBlock {
    int32_t size = 0;
    char file[264] = {}; // the allocating source file, up to 263 characters
    int32_t line = 0;
    std::string text; // a free description of the block
};

// A table of live memory blocks, for finding the ones never freed. A
// developer aid; safe from any thread.
class AllocTracker {
public:
    // Adds a block, replacing one recorded at the same address. The file name
    // is cut to 263 characters.
    void TrackBlock(uintptr_t address, int32_t size, const char* file, int32_t line, const std::string& text);
    // Forgets a block; an address that is not tracked is ignored.
    void UntrackBlock(uintptr_t address);

    // The bytes of all tracked blocks.
    int64_t GetTrackedBytes() const;
    // Empties sums, then adds every block's size to the entry of its text.
    void SumByText(std::map<std::string, int32_t>& sums) const;

    // Writes the leak report to path, replacing an earlier file: a heading
    // with the local time, one line per block in address order, and the
    // total. False when the file cannot be created or written.
    bool WriteLeakReport(const std::string& path) const;

private:
    mutable CritSect mLock;
    std::map<uintptr_t, TrackedBlock> mBlocks;
    int64_t mTotal = 0;
};

// The process-wide tracker exists from static initialisation until the
// process exits. Outside that time these do nothing (and report no bytes).

// Writes the process-wide leak report to "mem_leaks.txt" in the current
// folder; a file that cannot be created is skipped. Debug builds also write
// it once when the process exits.
void DumpMemoryLeaks();
// The bytes of the process-wide tracker's blocks.
int64_t GetTrackedAllocBytes();
// Empties sums, then adds every process-wide block's size to the entry of
// its text.
void SumTrackedAllocsByText(std::map<std::string, int32_t>& sums);

} // namespace AppLib
