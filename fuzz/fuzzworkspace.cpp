/*
 * Builds the single process-wide workspace on the first Get, and ties the file layer's lifetime to
 * it.
 */
#include "fuzzworkspace.h"

FuzzWorkspace& FuzzWorkspace::Get()
{
    static FuzzWorkspace workspace;
    return workspace;
}

// Members start in declaration order: mFolder exists before its path text is taken, the driver's
// lambda copies that text, and the layer comes last.
FuzzWorkspace::FuzzWorkspace()
    : mFolderText(mFolder.Path().string())
    , mDriver([folder = mFolderText] { return folder; })
{
    Pak::CreatePakInterface(&mDriver);
}

FuzzWorkspace::~FuzzWorkspace()
{
    Pak::DestroyPakInterface();
}

std::string FuzzWorkspace::WriteFile(const std::string& name, const uint8_t* data, size_t size) const
{
    return mFolder.Write(name, std::string(reinterpret_cast<const char*>(data), size));
}

std::string FuzzWorkspace::WriteFile(const std::string& name, const std::string& bytes) const
{
    return mFolder.Write(name, bytes);
}
