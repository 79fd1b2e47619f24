#pragma once

#include "appframework/drivers/windows/windowsfiledriver.h"
#include "appframework/pakinterface.h"

// The process-wide file layer over the disk, for the lifetime of the object;
// loaders read through it as they do in the program. Construct before, and
// destroy after, anything that reads files.
class ScopedFileLayer {
public:
    ScopedFileLayer()
        : mDriver([] { return std::string(); })
    {
        Pak::CreatePakInterface(&mDriver);
    }
    ~ScopedFileLayer() { Pak::DestroyPakInterface(); }
    ScopedFileLayer(const ScopedFileLayer&) = delete;
    ScopedFileLayer& operator=(const ScopedFileLayer&) = delete;

private:
    WindowsFileDriver mDriver;
};
