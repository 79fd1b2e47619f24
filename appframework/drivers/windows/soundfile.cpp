/*
 * Reads sound files through the process-wide file layer, clamping its signed results to unsigned
 * sizes, and checks loop starts.
 */
#include "appframework/drivers/windows/soundfile.h"

#include "appframework/pakinterface.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kFromStart = 0;
constexpr int kBackFromEnd = 2;

} // namespace

uint32_t ValidLoopStart(uint64_t loopStart, uint32_t dataSize, int blockAlign)
{
    // For example, 1003 with 4-byte frames becomes 1000. An offset at or past the data, or a block
    // size of 0 or less, gives 0.
    if (blockAlign <= 0 || loopStart >= dataSize)
        return 0;
    return static_cast<uint32_t>(loopStart - loopStart % static_cast<uint64_t>(blockAlign));
}

SoundFile::SoundFile(const std::string& path)
    : mLayer(Pak::GetPakInterface())
{
    if (!mLayer)
        return;
    mFile = mLayer->FOpen(path, "rb", Pak::SOURCE_DEFAULT);
    if (!mFile)
        return;
    // The size is the position at the end of the file, with a negative position counted as 0. The
    // file is then moved back to the start.
    mLayer->FSeek(mFile, 0, kBackFromEnd);
    mSize = static_cast<uint32_t>(std::max(mLayer->FTell(mFile), 0));
    mLayer->FSeek(mFile, 0, kFromStart);
}

SoundFile::~SoundFile()
{
    if (mFile)
        mLayer->FClose(mFile);
}

bool SoundFile::IsOpen() const
{
    return mFile != nullptr;
}

uint32_t SoundFile::Read(void* destination, uint32_t bytes)
{
    // FRead takes a signed 32-bit count, so larger requests are cut to INT32_MAX; a negative
    // result reads as 0 bytes.
    const int32_t count = static_cast<int32_t>(std::min<uint32_t>(bytes, INT32_MAX));
    return static_cast<uint32_t>(std::max(mLayer->FRead(destination, 1, count, mFile), 0));
}

bool SoundFile::Seek(int64_t position)
{
    if (position < 0 || position > mSize)
        return false;
    return mLayer->FSeek(mFile, static_cast<int32_t>(position), kFromStart) == 0;
}

uint32_t SoundFile::Tell()
{
    return static_cast<uint32_t>(std::max(mLayer->FTell(mFile), 0));
}
