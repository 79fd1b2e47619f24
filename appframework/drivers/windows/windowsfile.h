#pragma once

#include "appframework/ifile.h"
#include "appframework/platform/files.h"

#include <string>

// A file of the file driver read from disk. In whole-file mode the file is
// read into a buffer of whole 2048-byte sectors, at most 1 MiB per step,
// each step taken when the owner polls (Update, IsDone, HasError,
// WaitForCompletion); the bytes of the last sector past the end of the file
// are zero. In streaming mode nothing is read until the owner asks for bytes
// at a position with Read. Reads complete before Read returns.
class WindowsFile : public AppLib::IFile {
public:
    static constexpr uint32_t SECTOR_SIZE = 2048;
    static constexpr uint32_t MAX_READ = 1048576;

    // Whole-file mode over the buffer of bufferSize bytes, which must hold
    // the file size rounded up to a sector; the file frees it with free()
    // when it owns it. A null buffer with streaming set opens for streamed
    // reads. A file that cannot be opened reports HasError.
    WindowsFile(
        const std::string& path, uint8_t* buffer, uint32_t bufferSize, bool ownsBuffer, bool streaming);
    ~WindowsFile() override;
    WindowsFile(const WindowsFile&) = delete;
    WindowsFile& operator=(const WindowsFile&) = delete;

    bool IsDone() override;
    bool HasError() override;
    void Update() override;
    bool WaitForCompletion() override;
    const void* GetData() override { return mBuffer; }
    uint32_t GetSize() override { return mFileSize; }
    void Close() override { mFile.Close(); }
    void Seek(uint64_t position) override { mPosition = position; }
    bool Read(void* destination, uint64_t count) override;
    int GetStatus() override;
    uint64_t GetSectorSize() override { return SECTOR_SIZE; }

private:
    // Reads the pending length at the position into the buffer.
    void ReadChunk();
    // Reads count bytes at the position into the destination, zeroing what
    // lies past the end of the file; false on an error.
    bool ReadAtPosition(uint8_t* destination, uint64_t count);

    bool mOwnsBuffer;
    uint8_t* mBuffer;
    uint32_t mBufferSize;
    uint32_t mReadTotal = 0;
    uint32_t mFileSize = 0;
    bool mDone = false;
    bool mFailed = false;
    bool mStreaming;
    uint64_t mPendingLength = 0; // 0 while no read was ever issued
    Platform::ReadOnlyFile mFile;
    uint64_t mPosition = 0;
};
