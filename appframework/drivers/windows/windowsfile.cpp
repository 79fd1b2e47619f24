/*
 * Reads one disk file either whole, into a buffer rounded up to sectors, or on demand in streaming
 * mode. In whole-file mode the constructor issues the first chunk. Each Update then moves
 * mPosition past the pending chunk and reads the next, until mPosition reaches mReadTotal. IsDone,
 * HasError and WaitForCompletion are what drive Update. Streaming reads go through Read at the
 * position that Seek sets, and each read moves that position forward.
 */
#include "appframework/drivers/windows/windowsfile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

WindowsFile::WindowsFile(
    const std::string& path, uint8_t* buffer, uint32_t bufferSize, bool ownsBuffer, bool streaming)
    : mOwnsBuffer(ownsBuffer)
    , mBuffer(buffer)
    , mBufferSize(bufferSize)
    , mStreaming(streaming)
{
    if (!mFile.Open(path)) {
        mFailed = true;
        return;
    }
    mFileSize = static_cast<uint32_t>(mFile.Size());
    if (mStreaming)
        return;
    // The buffer was sized from the file's attributes; a file that grew
    // since is cut at the buffer's end rather than overrunning it.
    mFileSize = std::min(mFileSize, mBufferSize);
    // The total is the file size rounded up to whole sectors, using 64-bit arithmetic so that
    // sizes near 4 GiB do not wrap. Example: a 5000-byte file gives 6144, which is three sectors.
    mReadTotal = static_cast<uint32_t>((uint64_t(mFileSize) + SECTOR_SIZE - 1) / SECTOR_SIZE * SECTOR_SIZE);
    mPendingLength = std::min(mReadTotal, MAX_READ);
    ReadChunk();
}

WindowsFile::~WindowsFile()
{
    if (mOwnsBuffer)
        free(mBuffer);
}

bool WindowsFile::IsDone()
{
    if (!mDone && !mFailed)
        Update();
    return mDone;
}

bool WindowsFile::HasError()
{
    if (!mDone && !mFailed)
        Update();
    return mFailed;
}

void WindowsFile::Update()
{
    if (mDone || mFailed || mStreaming)
        return;
    // The whole pending length counts as read, even when ReadChunk copied less because the buffer
    // had no room for it.
    mPosition += mPendingLength;
    if (mPosition >= mReadTotal) {
        mDone = true;
        return;
    }
    // Example: a 3 MiB total is read in three 1 MiB chunks, and the file is done on the Update
    // after the third one.
    mPendingLength = std::min<uint64_t>(mReadTotal - mPosition, MAX_READ);
    ReadChunk();
}

bool WindowsFile::WaitForCompletion()
{
    while (!mDone && !mFailed && !mStreaming)
        Update();
    return mDone;
}

bool WindowsFile::Read(void* destination, uint64_t count)
{
    mPendingLength = count;
    // A failure left by an earlier Read is cleared, so each Read reports only its own outcome.
    mFailed = false;
    if (!ReadAtPosition(static_cast<uint8_t*>(destination), count)) {
        mFailed = true;
        return false;
    }
    // The position moves by the full count even when the file ended early; the missing bytes were
    // written as zeros.
    mPosition += count;
    return true;
}

int WindowsFile::GetStatus()
{
    // Status 2 comes only after a failed read; every other case reports 0.
    if (mPendingLength == 0)
        return 0;
    return mFailed ? 2 : 0;
}

void WindowsFile::ReadChunk()
{
    // Only what fits between the position and the end of the buffer is read, so a sector-rounded
    // total larger than the buffer never writes past it.
    const uint64_t room = mBufferSize > mPosition ? mBufferSize - mPosition : 0;
    const uint64_t count = std::min(mPendingLength, room);
    if (count > 0 && !ReadAtPosition(mBuffer + mPosition, count))
        mFailed = true;
}

bool WindowsFile::ReadAtPosition(uint8_t* destination, uint64_t count)
{
    if (count == 0)
        return true;
    // A count that size_t cannot hold is refused rather than cut short.
    if (count > SIZE_MAX)
        return false;
    const int64_t got = mFile.ReadAt(mPosition, destination, static_cast<size_t>(count));
    if (got < 0)
        return false;
    // A short read near the end of the file zeroes the rest of the destination; this is where the
    // zero tail of the last sector comes from.
    memset(destination + got, 0, static_cast<size_t>(count - static_cast<uint64_t>(got)));
    return true;
}
