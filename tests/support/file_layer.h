#pragma once

#include "appframework/drivers/windows/windowsfiledriver.h"
#include "appframework/pakinterface.h"

#include <memory>

// Sets the process-wide file layer aside for the object's lifetime, so the
// test sees no layer (or only one it makes itself), and puts it back after,
// deleting whatever layer the test left.
class ScopedNoFileLayer {
public:
    ScopedNoFileLayer()
        : mSaved(Pak::DetachPakInterface())
    {
    }
    ~ScopedNoFileLayer() { Pak::AttachPakInterface(std::move(mSaved)); }
    ScopedNoFileLayer(const ScopedNoFileLayer&) = delete;
    ScopedNoFileLayer& operator=(const ScopedNoFileLayer&) = delete;

private:
    std::unique_ptr<Pak::PakInterface> mSaved;
};

// A process-wide file layer of its own over the disk, for the lifetime of
// the object; loaders read through it as they do in the program. Construct
// before, and destroy after, anything that reads files.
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
    ScopedNoFileLayer mSetAside;
    WindowsFileDriver mDriver;
};
