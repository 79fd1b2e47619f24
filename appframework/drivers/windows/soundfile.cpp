#include "appframework/drivers/windows/soundfile.h"

#include <cstdio>

uint32_t ValidLoopStart(uint64_t loopStart, uint32_t dataSize, int blockAlign)
{
    if (blockAlign <= 0 || loopStart >= dataSize)
        return 0;
    return static_cast<uint32_t>(loopStart - loopStart % static_cast<uint64_t>(blockAlign));
}

// TEMPORARY: plain disk reads until the file layer lands.
struct SoundFile::Handle {
    std::FILE* stream = nullptr;
};

SoundFile::SoundFile(const std::string& path)
{
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    if (!stream)
        return;
    mHandle = new Handle { stream };
    std::fseek(stream, 0, SEEK_END);
    mSize = static_cast<uint32_t>(std::ftell(stream));
    std::fseek(stream, 0, SEEK_SET);
}

SoundFile::~SoundFile()
{
    if (mHandle)
        std::fclose(mHandle->stream);
    delete mHandle;
}

bool SoundFile::IsOpen() const
{
    return mHandle != nullptr;
}

uint32_t SoundFile::Read(void* destination, uint32_t bytes)
{
    return static_cast<uint32_t>(std::fread(destination, 1, bytes, mHandle->stream));
}

bool SoundFile::Seek(int64_t position)
{
    if (position < 0 || position > mSize)
        return false;
    return std::fseek(mHandle->stream, static_cast<long>(position), SEEK_SET) == 0;
}

uint32_t SoundFile::Tell()
{
    return static_cast<uint32_t>(std::ftell(mHandle->stream));
}
