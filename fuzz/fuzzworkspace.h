#pragma once

#include "appframework/drivers/windows/windowsfiledriver.h"
#include "appframework/pakinterface.h"
#include "support/temp_dir.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// What the fuzz targets share: a scratch folder for the files the loaders
// read, and the process-wide file layer over the disk. Both are made on first
// use and kept until the process ends, so an input costs no set-up; a target
// that adds archives removes them again before it returns.
class FuzzWorkspace {
public:
    static FuzzWorkspace& Get();

    FuzzWorkspace(const FuzzWorkspace&) = delete;
    FuzzWorkspace& operator=(const FuzzWorkspace&) = delete;

    // Writes the bytes to a file of the scratch folder (creating its
    // sub-folders), replacing what was there; answers its path.
    std::string WriteFile(const std::string& name, const uint8_t* data, size_t size) const;
    std::string WriteFile(const std::string& name, const std::string& bytes) const;
    // The path of a file of the scratch folder.
    std::string PathOf(const std::string& name) const { return mFolder.File(name); }
    const std::string& Folder() const { return mFolderText; }
    // The process-wide file layer, over the disk.
    Pak::PakInterface& Layer() const { return *Pak::GetPakInterface(); }

private:
    FuzzWorkspace();
    ~FuzzWorkspace();

    TempDir mFolder;
    std::string mFolderText;
    WindowsFileDriver mDriver;
};

// Stops the run with a report when a loader broke one of its own promises:
// the fuzzer then keeps the input as a finding.
inline void FuzzRequire(bool holds, const char* promise)
{
    if (!holds) {
        std::fprintf(stderr, "fuzz target: broken promise: %s\n", promise);
        std::abort();
    }
}
