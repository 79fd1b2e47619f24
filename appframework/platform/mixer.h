#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace Platform {

// The layout of PCM sample data: interleaved frames of one or two channels,
// each sample 8-bit unsigned or 16-bit signed little-endian.
struct PcmFormat {
    int channels = 1;
    int rate = 22050; // frames per second
    int bits = 16;

    // Bytes in one frame.
    int BlockAlign() const { return channels * bits / 8; }
    // One or two channels, 8 or 16 bits and a rate the mixer can play.
    bool IsValid() const;
};

// A software mixer that stands in for a sound card's buffers. A sound buffer
// holds PCM data together with its own playback state: a cursor, a volume, a
// pan, a frequency and a playing/looping state. A duplicate of a buffer
// shares the original's data (a write through either is heard through both)
// but has its own playback state; the data lives until the last buffer that
// shares it is released. Mix sums every playing buffer into interleaved
// stereo 16-bit frames at the output rate.
//
// Thread safety: every operation may be called from any thread. One mutex
// guards all state; Mix, run by the audio device's thread, holds it for one
// block of frames.
class Mixer {
public:
    // Names a sound buffer; 0 never names one. Ids are not reused.
    using BufferId = uint32_t;

    static constexpr int kOutputRate = 44100;
    // Volumes are attenuations in hundredths of a decibel; kMinVolume is
    // silence.
    static constexpr int kMinVolume = -10000;
    static constexpr int kMaxVolume = 0;
    // Pans in hundredths of a decibel: a positive pan attenuates the left
    // channel, a negative one the right; the ends silence that side.
    static constexpr int kMinPan = -10000;
    static constexpr int kMaxPan = 10000;
    static constexpr uint32_t kMinFrequency = 100;
    static constexpr uint32_t kMaxFrequency = 100000;

    Mixer() = default;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // A new stopped buffer of silence, with the cursor at 0, full volume,
    // centre pan and the format's rate as its frequency. 0 when the format is
    // invalid or the size is smaller than one frame. A size that is not a
    // whole number of frames keeps its last partial frame unplayed.
    BufferId CreateBuffer(const PcmFormat& format, uint32_t bytes);
    // A new stopped buffer sharing the data of the given one, with its
    // format's rate as its frequency, full volume and centre pan; 0 when the
    // given id names no buffer.
    BufferId DuplicateBuffer(BufferId source);
    // Stops and forgets the buffer; unknown ids are ignored.
    void ReleaseBuffer(BufferId id);
    // Number of live buffers.
    size_t BufferCount() const;

    // Copies bytes into the data starting at the byte offset, continuing at
    // the start when the end is passed. False, writing nothing, for an
    // unknown id, an offset at or past the end, or more bytes than the data
    // holds.
    bool Write(BufferId id, uint32_t offset, const void* data, uint32_t bytes);
    // The whole data; false (and empty) for an unknown id.
    bool Read(BufferId id, std::vector<uint8_t>& data) const;
    bool GetFormat(BufferId id, PcmFormat& format) const;
    // Size of the data in bytes; 0 for an unknown id.
    uint32_t GetSize(BufferId id) const;

    // Starts playing from the cursor, or changes the looping of a buffer that
    // already plays. A buffer that does not loop stops after its last frame
    // and its cursor goes back to 0. False for an unknown id.
    bool Play(BufferId id, bool loop);
    // Stops playing and keeps the cursor.
    void Stop(BufferId id);
    bool IsPlaying(BufferId id) const;
    // Moves the cursor to the frame holding the byte offset; false for an
    // unknown id or an offset at or past the end.
    bool SetCursor(BufferId id, uint32_t byteOffset);
    // The cursor as the byte offset of the frame that plays next.
    uint32_t GetCursor(BufferId id) const;

    // Values outside the ranges above are clamped.
    void SetVolume(BufferId id, int hundredthsDb);
    int GetVolume(BufferId id) const;
    void SetPan(BufferId id, int hundredthsDb);
    int GetPan(BufferId id) const;
    // The rate at which the buffer's frames are played, in frames per
    // second; it is resampled to the output rate.
    void SetFrequency(BufferId id, uint32_t hertz);
    uint32_t GetFrequency(BufferId id) const;

    // Linear gain 0..1 applied to the whole mix.
    void SetMasterGain(float gain);
    float GetMasterGain() const;

    // Writes frames of interleaved stereo 16-bit output (2 × frames values):
    // the sum of every playing buffer, saturated, and moves their cursors on.
    void Mix(int16_t* output, int frames);

private:
    struct SampleData {
        PcmFormat format;
        std::vector<uint8_t> bytes;
        uint32_t frameCount = 0;
    };

    struct Voice {
        std::shared_ptr<SampleData> data;
        // Play position in frames, 32.32 fixed point.
        uint64_t position = 0;
        int volume = kMaxVolume;
        int pan = 0;
        uint32_t frequency = 0;
        bool playing = false;
        bool looping = false;
    };

    BufferId AddVoice(std::shared_ptr<SampleData> data);
    Voice* Find(BufferId id);
    const Voice* Find(BufferId id) const;
    void MixVoice(Voice& voice, int frames);
    // The loop of MixVoice for one sample format.
    template <int Channels, int Bits>
    void MixFrames(Voice& voice, int frames, float leftGain, float rightGain);

    mutable std::mutex mMutex;
    std::unordered_map<BufferId, Voice> mVoices;
    BufferId mNextId = 1;
    float mMasterGain = 1.0f;
    // Left and right sums of the block being mixed; kept to avoid
    // allocating on the audio thread.
    std::vector<float> mSums;
};

// The linear gain of an attenuation in hundredths of a decibel:
// 10^(hundredthsDb / 2000), and exactly 0 at kMinVolume or below.
float AttenuationToGain(int hundredthsDb);

} // namespace Platform
