#pragma once

#include "appframework/platform/mixer.h"

#include <cstdint>
#include <string>
#include <vector>

// A sound decoded whole into PCM, ready for a mixer buffer.
struct DecodedSound {
    Platform::PcmFormat format;
    std::vector<uint8_t> data;
    // Byte offset where a loop restarts: a whole frame inside the data.
    uint32_t loopStart = 0;
};

// A loop start in bytes made safe for the data: rounded down to a whole
// frame, and 0 when it does not lie inside the data.
uint32_t ValidLoopStart(uint64_t loopStart, uint32_t dataSize, int blockAlign);

namespace Pak {
class PakInterface;
class PFileHandle;
} // namespace Pak

// A sound file open for reading through the process-wide file layer with its
// default source policy (the archive, the disk or both), closed when the
// object goes away. Nothing opens without a file layer.
class SoundFile {
public:
    explicit SoundFile(const std::string& path);
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    bool IsOpen() const;
    // Reads up to bytes bytes; answers how many were read.
    uint32_t Read(void* destination, uint32_t bytes);
    // Moves to the byte offset from the start; false, not moving, when it
    // lies outside 0..Size().
    bool Seek(int64_t position);
    uint32_t Tell();
    uint32_t Size() const { return mSize; }
    bool AtEnd() { return Tell() >= mSize; }

private:
    Pak::PakInterface* mLayer = nullptr;
    Pak::PFileHandle* mFile = nullptr;
    uint32_t mSize = 0;
};
