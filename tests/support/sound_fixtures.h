#pragma once

#include "appframework/platform/audio.h"
#include "appframework/platform/clock.h"

#include <cstdint>
#include <string>
#include <vector>

// An audio output that opens (or refuses to) without a device and never
// mixes: tests drive the mixer themselves.
class SilentOutput : public Platform::AudioOutput {
public:
    explicit SilentOutput(bool opens = true)
        : mOpens(opens)
    {
    }
    bool Open(Platform::Mixer&) override
    {
        mOpen = mOpens;
        return mOpen;
    }
    void Close() override { mOpen = false; }
    bool IsOpen() const override { return mOpen; }

private:
    bool mOpens;
    bool mOpen = false;
};

// A clock that moves only when told.
class ManualClock : public Platform::Clock {
public:
    uint32_t Milliseconds() override { return now; }
    uint32_t now = 5000;
};

// Little-endian 16-bit samples as bytes.
std::vector<uint8_t> Pcm16(const std::vector<int16_t>& samples);

// Builds a RIFF WAVE file chunk by chunk, in the order of the calls; chunks
// of odd size get their pad byte.
class WavBuilder {
public:
    WavBuilder& Format(int channels, int rate, int bits, int tag = 1);
    WavBuilder& Data(const std::vector<uint8_t>& samples);
    // A "cue " chunk with one record per sample offset.
    WavBuilder& Cue(const std::vector<uint32_t>& sampleOffsets);
    // A "smpl" chunk with one loop record per start frame.
    WavBuilder& SamplerLoops(const std::vector<uint32_t>& startFrames);
    WavBuilder& Xor(uint8_t key);
    // Any chunk, given its id and its bytes.
    WavBuilder& Chunk(const std::string& id, const std::string& body);
    std::string Bytes() const;

private:
    std::string mChunks;
};

// A WAV file of 16-bit samples with an optional loop start (in frames,
// through a "smpl" chunk).
std::string SimpleWav(int channels, int rate, const std::vector<int16_t>& samples, int loopStartFrame = -1);

// Writes an Ogg Vorbis file of a 440 Hz tone (with a "loops=" comment unless
// loops is empty) by running the fixture writer; false when it failed.
bool WriteOggTone(const std::string& path, int channels, int rate, int frames, const std::string& loops = "");
