#include "appframework/drivers/windows/wavsound.h"

#include "appframework/buffer.h"

#include <cstring>

namespace {

bool ReadTag(SoundFile& file, const char* expected)
{
    char tag[4] = {};
    return file.Read(tag, 4) == 4 && std::memcmp(tag, expected, 4) == 0;
}

bool ReadUint32(SoundFile& file, uint32_t& value)
{
    uint8_t bytes[4];
    if (file.Read(bytes, 4) != 4)
        return false;
    value = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
    return true;
}

// The bytes of a small chunk, as far as the file holds them; reads past
// them give zeros.
AppLib::Buffer ReadChunk(SoundFile& file, uint32_t size)
{
    std::vector<uint8_t> bytes(std::min(size, file.Size() - file.Tell()));
    bytes.resize(file.Read(bytes.data(), static_cast<uint32_t>(bytes.size())));
    AppLib::Buffer chunk;
    chunk.SetData(bytes.data(), static_cast<int32_t>(bytes.size()));
    return chunk;
}

// Number of fixed-size records a chunk can hold after its header, at most
// the count it claims.
uint32_t RecordCount(const AppLib::Buffer& chunk, uint32_t claimed, int headerBytes, int recordBytes)
{
    const int32_t room = (chunk.GetDataLen() - headerBytes) / recordBytes;
    return room <= 0 ? 0 : std::min(claimed, static_cast<uint32_t>(room));
}

uint64_t FramesToBytes(uint32_t frames, const Platform::PcmFormat& format)
{
    return static_cast<uint64_t>(frames) * static_cast<uint64_t>(format.BlockAlign());
}

class WavReader {
public:
    WavReader(SoundFile& file, DecodedSound& sound, std::string& error)
        : mFile(file)
        , mSound(sound)
        , mError(error)
    {
    }

    bool Read()
    {
        if (!ReadTag(mFile, "RIFF"))
            return Fail("LoadWAVSound: no RIFF chunk found");
        uint32_t riffSize = 0;
        if (!ReadUint32(mFile, riffSize) || !ReadTag(mFile, "WAVE"))
            return Fail("LoadWAVSound: no WAVE chunk found");
        while (!mFile.AtEnd()) {
            char id[4] = {};
            mFile.Read(id, 4);
            uint32_t size = 0;
            if (!ReadUint32(mFile, size))
                return Fail("LoadWAVSound: invalid chunk size");
            const uint32_t start = mFile.Tell();
            if (!ReadChunkBody(std::string(id, 4), size))
                return false;
            // Chunks of odd size are followed by a pad byte. A chunk that
            // claims more than the file holds ends the file.
            const int64_t next = static_cast<int64_t>(start) + size + (size & 1);
            if (!mFile.Seek(next))
                break;
        }
        if (!mLoaded)
            return Fail("LoadWAVSound: no data block found in WAV file");
        mSound.format = mDataFormat;
        mSound.loopStart
            = ValidLoopStart(mLoopStart, static_cast<uint32_t>(mSound.data.size()), mDataFormat.BlockAlign());
        return true;
    }

private:
    bool Fail(const std::string& message)
    {
        mError = message;
        return false;
    }

    bool ReadChunkBody(const std::string& id, uint32_t size)
    {
        if (id == "fmt ")
            return ReadFormat(ReadChunk(mFile, size));
        if (id == "data")
            return ReadData(size);
        if (id == "xor ")
            mKey = ReadChunk(mFile, size).ReadByte();
        else if (id == "cue ")
            ReadCuePoints(ReadChunk(mFile, size));
        else if (id == "smpl")
            ReadSamplerLoops(ReadChunk(mFile, size));
        // "dep " names a source file on the machine that made the sound and
        // its time stamp there; it means nothing on a player's machine.
        return true;
    }

    bool ReadFormat(AppLib::Buffer chunk)
    {
        const uint16_t tag = chunk.ReadInt16();
        if (tag != 1)
            return Fail("LoadWAVSound: invalid format tag");
        Platform::PcmFormat format;
        format.channels = chunk.ReadInt16();
        format.rate = static_cast<int>(chunk.ReadInt32());
        chunk.ReadInt32(); // average bytes per second
        chunk.ReadInt16(); // block alignment
        format.bits = chunk.ReadInt16();
        if (!format.IsValid()) {
            return Fail("LoadWAVSound: unsupported format (" + std::to_string(format.channels) + " channels, "
                + std::to_string(format.bits) + " bits, " + std::to_string(format.rate) + " Hz)");
        }
        mFormat = format;
        return true;
    }

    bool ReadData(uint32_t size)
    {
        if (size > mFile.Size() - mFile.Tell())
            return Fail("LoadWAVSound: invalid data size");
        std::vector<uint8_t>& data = mSound.data;
        data.assign(size, 0);
        if (mFile.Read(data.data(), size) != size)
            return Fail("LoadWAVSound: invalid data size");
        if (mKey != 0) {
            for (uint8_t& byte : data)
                byte ^= mKey;
        }
        mDataFormat = mFormat;
        mLoaded = true;
        return true;
    }

    // Records of 24 bytes: identifier, position, chunk id, chunk start,
    // block start, sample offset.
    void ReadCuePoints(AppLib::Buffer chunk)
    {
        const uint32_t count = RecordCount(chunk, chunk.ReadInt32(), 4, 24);
        for (uint32_t i = 0; i < count; ++i) {
            for (int skipped = 0; skipped < 5; ++skipped)
                chunk.ReadInt32();
            mLoopStart = FramesToBytes(chunk.ReadInt32(), mFormat);
        }
    }

    // Nine header words (the eighth is the loop count), then records of 24
    // bytes: identifier, type, start, end, fraction, play count.
    void ReadSamplerLoops(AppLib::Buffer chunk)
    {
        uint32_t claimed = 0;
        for (int word = 0; word < 9; ++word) {
            const uint32_t value = chunk.ReadInt32();
            if (word == 7)
                claimed = value;
        }
        const uint32_t count = RecordCount(chunk, claimed, 36, 24);
        for (uint32_t i = 0; i < count; ++i) {
            chunk.ReadInt32();
            chunk.ReadInt32();
            mLoopStart = FramesToBytes(chunk.ReadInt32(), mFormat);
            for (int skipped = 0; skipped < 3; ++skipped)
                chunk.ReadInt32();
        }
    }

    SoundFile& mFile;
    DecodedSound& mSound;
    std::string& mError;
    Platform::PcmFormat mFormat { 1, 22050, 16 };
    Platform::PcmFormat mDataFormat;
    uint8_t mKey = 0;
    uint64_t mLoopStart = 0;
    bool mLoaded = false;
};

} // namespace

bool ReadWavSound(const std::string& path, DecodedSound& sound, std::string& error)
{
    SoundFile file(path);
    if (!file.IsOpen()) {
        error = "LoadWAVSound: file not found for sound '" + path + "'";
        return false;
    }
    return WavReader(file, sound, error).Read();
}
