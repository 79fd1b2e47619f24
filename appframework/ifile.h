#pragma once

#include <cstdint>

namespace AppLib {

// An open file of the file driver: either a whole file read into a buffer,
// a file read piece by piece into the caller's memory, or a file mapped into
// memory. Owned by whoever opened it; used by one thread at a time.
class IFile {
public:
    virtual ~IFile() = default;

    // True once every byte of a whole-file read is in the buffer.
    virtual bool IsDone() = 0;
    // True when the file could not be opened or a read failed.
    virtual bool HasError() = 0;
    // Advances a whole-file read by one step; never waits for anything else.
    virtual void Update() = 0;
    // Runs Update until the read is done or has failed; true when done.
    virtual bool WaitForCompletion() = 0;
    // The file's bytes (whole-file and mapped files); null when there are none.
    virtual const void* GetData() = 0;
    // The file's size in bytes.
    virtual uint32_t GetSize() = 0;
    // Releases the file; the object stays until deleted.
    virtual void Close() = 0;
    // Sets the position of the next Read.
    virtual void Seek(uint64_t position) = 0;
    // Reads count bytes at the position into the destination; false on error.
    virtual bool Read(void* destination, uint64_t count) = 0;
    // 0 idle or complete, 1 a read in progress, 2 failed.
    virtual int GetStatus() = 0;
    // The unit in which the file is read, in bytes.
    virtual uint64_t GetSectorSize() = 0;
};

} // namespace AppLib
