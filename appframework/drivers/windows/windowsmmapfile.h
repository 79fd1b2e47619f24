#pragma once

#include "appframework/ifile.h"
#include "appframework/platform/files.h"

#include <string>

// A file of the file driver mapped read-only into memory, or, when no file
// of that name exists, the program resource of type "PAK" with that name.
// Ready or failed from construction on. Read copies from the position and
// leaves it where it was: a reader moving through the file seeks first.
class WindowsMMapFile : public AppLib::IFile {
public:
    explicit WindowsMMapFile(const std::string& path);

    bool IsDone() override { return mReady; }
    bool HasError() override { return mFailed; }
    void Update() override { }
    bool WaitForCompletion() override { return !mFailed; }
    const void* GetData() override { return mView; }
    uint32_t GetSize() override { return mSize; }
    void Close() override { }
    void Seek(uint64_t position) override { mPosition = position; }
    // Copies what lies between the position and the end, at most count
    // bytes; a position at or past the end copies nothing.
    bool Read(void* destination, uint64_t count) override;
    int GetStatus() override { return 0; }
    uint64_t GetSectorSize() override { return 2048; }

    // Bytes copied by the last Read.
    uint64_t GetLastReadLength() const { return mLastReadLength; }

private:
    Platform::MappedFile mMapping;
    const uint8_t* mView = nullptr;
    uint32_t mSize = 0;
    bool mReady = false;
    bool mFailed = false;
    uint64_t mLastReadLength = 0;
    uint64_t mPosition = 0;
};
