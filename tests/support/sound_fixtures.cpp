/*
 * Builds sound files for tests byte by byte, and writes Ogg files by running a helper program.
 * Put16 and Put32 write little-endian numbers. Each WavBuilder call appends one chunk (its id, its
 * 32-bit size, its body and any pad byte) to mChunks in call order, and Bytes wraps the chunks in
 * the RIFF header. SimpleWav composes a format chunk, a data chunk and an optional sampler chunk.
 * WriteOggTone reports only whether the helper exited with status 0.
 */
#include "support/sound_fixtures.h"

#include "support/run_program.h"

#include <filesystem>

namespace {

void Put16(std::string& out, uint32_t value)
{
    // Low byte first; only the low 16 bits of value are written.
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(std::string& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

} // namespace

std::vector<uint8_t> Pcm16(const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> bytes;
    for (int16_t sample : samples) {
        bytes.push_back(static_cast<uint8_t>(sample & 0xFF));
        // Casting to uint16_t before the shift gives negative samples their two's-complement
        // bytes: -2 becomes FE FF.
        bytes.push_back(static_cast<uint8_t>((static_cast<uint16_t>(sample) >> 8) & 0xFF));
    }
    return bytes;
}

WavBuilder& WavBuilder::Chunk(const std::string& id, const std::string& body)
{
    mChunks += id;
    // The recorded size is the body's length, without the pad byte.
    Put32(mChunks, static_cast<uint32_t>(body.size()));
    mChunks += body;
    if (body.size() % 2 == 1)
        mChunks.push_back('\0');
    return *this;
}

WavBuilder& WavBuilder::Format(int channels, int rate, int bits, int tag)
{
    std::string body;
    Put16(body, static_cast<uint32_t>(tag));
    Put16(body, static_cast<uint32_t>(channels));
    Put32(body, static_cast<uint32_t>(rate));
    // The byte rate and then the block alignment. For 2 channels at 44100 Hz with 16 bits, these
    // are 176400 and 4.
    Put32(body, static_cast<uint32_t>(rate * channels * bits / 8));
    Put16(body, static_cast<uint32_t>(channels * bits / 8));
    Put16(body, static_cast<uint32_t>(bits));
    return Chunk("fmt ", body);
}

WavBuilder& WavBuilder::Data(const std::vector<uint8_t>& samples)
{
    return Chunk("data", std::string(samples.begin(), samples.end()));
}

WavBuilder& WavBuilder::Cue(const std::vector<uint32_t>& sampleOffsets)
{
    std::string body;
    Put32(body, static_cast<uint32_t>(sampleOffsets.size()));
    for (uint32_t offset : sampleOffsets) {
        Put32(body, 1); // identifier
        Put32(body, 0); // position
        body += "data"; // chunk id
        Put32(body, 0); // chunk start
        Put32(body, 0); // block start
        Put32(body, offset);
    }
    return Chunk("cue ", body);
}

WavBuilder& WavBuilder::SamplerLoops(const std::vector<uint32_t>& startFrames)
{
    std::string body;
    // Nine header words, all zero except index 7, which holds the number of loop records that
    // follow.
    for (int word = 0; word < 9; ++word)
        Put32(body, word == 7 ? static_cast<uint32_t>(startFrames.size()) : 0);
    for (uint32_t start : startFrames) {
        Put32(body, 1); // identifier
        Put32(body, 0); // type
        Put32(body, start);
        // Each loop ends one frame after its start.
        Put32(body, start + 1); // end
        Put32(body, 0); // fraction
        Put32(body, 0); // play count
    }
    return Chunk("smpl", body);
}

WavBuilder& WavBuilder::Xor(uint8_t key)
{
    // The one-byte body is padded to two bytes.
    return Chunk("xor ", std::string(1, static_cast<char>(key)));
}

std::string WavBuilder::Bytes() const
{
    std::string file = "RIFF";
    // The RIFF size counts "WAVE" and the chunks, not the 8 bytes of "RIFF" and the size field.
    Put32(file, static_cast<uint32_t>(4 + mChunks.size()));
    return file + "WAVE" + mChunks;
}

std::string SimpleWav(int channels, int rate, const std::vector<int16_t>& samples, int loopStartFrame)
{
    WavBuilder wav;
    wav.Format(channels, rate, 16).Data(Pcm16(samples));
    // A negative loop start leaves the sampler chunk out.
    if (loopStartFrame >= 0)
        wav.SamplerLoops({ static_cast<uint32_t>(loopStartFrame) });
    return wav.Bytes();
}

bool WriteOggTone(const std::string& path, int channels, int rate, int frames, const std::string& loops)
{
    std::vector<std::string> arguments { path, std::to_string(channels), std::to_string(rate),
        std::to_string(frames) };
    if (!loops.empty())
        arguments.push_back(loops);
    const ProgramResult result
        = RunBuiltProgram("make_ogg_fixture", arguments, std::filesystem::temp_directory_path().string());
    return result.exitStatus == 0;
}
