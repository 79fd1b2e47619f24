/*
 * Mixes PCM sound buffers into interleaved stereo 16-bit output. Each id names a voice with its
 * own play state, 32.32 fixed-point frame position, volume, pan and frequency, over sample data
 * that duplicates share. Every public method takes mMutex, so control calls from other threads and
 * Mix interleave only between whole calls. Mix sums each playing voice into the float array mSums
 * through MixVoice, which picks the gains, and MixFrames, which resamples, then saturates the sums
 * into the output.
 */
#include "appframework/platform/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Platform {
namespace {

// One frame in the fixed-point positions: the high 32 bits are the frame index, the low 32 the
// fraction of the way to the next frame.
constexpr uint64_t kFixedOne = uint64_t(1) << 32;

// One sample of a frame as a 16-bit value; 8-bit samples are unsigned with
// their midpoint at 128.
template <int Bits> float SampleAt(const uint8_t* bytes, uint32_t sampleIndex)
{
    // An 8-bit byte of 255 gives 32512 and 0 gives -32768; 16-bit samples are read as
    // little-endian signed values.
    if constexpr (Bits == 8) {
        return static_cast<float>((static_cast<int>(bytes[sampleIndex]) - 128) * 256);
    } else {
        const uint8_t* sample = bytes + 2 * sampleIndex;
        return static_cast<float>(static_cast<int16_t>(static_cast<uint16_t>(sample[0] | (sample[1] << 8))));
    }
}

int16_t Saturate(float sum)
{
    // Rounds to the nearest integer, then clamps, so a sum of 40000.4 becomes 32767 instead of
    // wrapping round.
    const long value = std::lrint(sum);
    return static_cast<int16_t>(std::clamp<long>(value, -32768, 32767));
}

} // namespace

bool PcmFormat::IsValid() const
{
    return (channels == 1 || channels == 2) && (bits == 8 || bits == 16)
        && rate >= static_cast<int>(Mixer::kMinFrequency) && rate <= static_cast<int>(Mixer::kMaxFrequency);
}

float AttenuationToGain(int hundredthsDb)
{
    // Volumes at or below the floor are silent; above it the gain is 10^(h/2000), so -600 (-6 dB)
    // gives about 0.501 and 0 gives 1.
    if (hundredthsDb <= Mixer::kMinVolume)
        return 0.0f;
    return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

Mixer::BufferId Mixer::CreateBuffer(const PcmFormat& format, uint32_t bytes)
{
    // A buffer shorter than one frame is refused, so frameCount is at least 1 and frameCount - 1
    // in SetCursor and MixFrames cannot underflow.
    if (!format.IsValid() || bytes < static_cast<uint32_t>(format.BlockAlign()))
        return 0;
    auto data = std::make_shared<SampleData>();
    data->format = format;
    // Silence: 128 for unsigned 8-bit samples, 0 for signed 16-bit ones.
    data->bytes.assign(bytes, format.bits == 8 ? 128 : 0);
    // Trailing bytes that do not fill a whole frame are kept in the buffer but never played.
    data->frameCount = bytes / static_cast<uint32_t>(format.BlockAlign());
    std::lock_guard<std::mutex> lock(mMutex);
    return AddVoice(std::move(data));
}

Mixer::BufferId Mixer::DuplicateBuffer(BufferId source)
{
    std::lock_guard<std::mutex> lock(mMutex);
    const Voice* original = Find(source);
    if (!original)
        return 0;
    // The copy shares the original's SampleData, so writes through either id change what both
    // play, while position, volume, pan and frequency stay per voice.
    return AddVoice(original->data);
}

Mixer::BufferId Mixer::AddVoice(std::shared_ptr<SampleData> data)
{
    Voice voice;
    // Callers hold mMutex; a new voice plays at its format's rate until SetFrequency changes it.
    voice.frequency = static_cast<uint32_t>(data->format.rate);
    voice.data = std::move(data);
    const BufferId id = mNextId++;
    mVoices.emplace(id, std::move(voice));
    return id;
}

void Mixer::ReleaseBuffer(BufferId id)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mVoices.erase(id);
}

size_t Mixer::BufferCount() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mVoices.size();
}

Mixer::Voice* Mixer::Find(BufferId id)
{
    const auto found = mVoices.find(id);
    return found == mVoices.end() ? nullptr : &found->second;
}

const Mixer::Voice* Mixer::Find(BufferId id) const
{
    const auto found = mVoices.find(id);
    return found == mVoices.end() ? nullptr : &found->second;
}

bool Mixer::Write(BufferId id, uint32_t offset, const void* data, uint32_t bytes)
{
    std::lock_guard<std::mutex> lock(mMutex);
    Voice* voice = Find(id);
    if (!voice)
        return false;
    std::vector<uint8_t>& target = voice->data->bytes;
    const size_t size = target.size();
    // Writes as into a ring: a block running past the end continues at the start. For a size of
    // 100, offset 90 and 30 bytes, 10 bytes go to 90..99 and 20 to 0..19. A block larger than the
    // whole buffer or an offset at or past its end is refused.
    if (offset >= size || bytes > size)
        return false;
    const size_t first = std::min<size_t>(bytes, size - offset);
    const uint8_t* source = static_cast<const uint8_t*>(data);
    std::memcpy(target.data() + offset, source, first);
    std::memcpy(target.data(), source + first, bytes - first);
    return true;
}

bool Mixer::Read(BufferId id, std::vector<uint8_t>& data) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    const Voice* voice = Find(id);
    if (!voice) {
        data.clear();
        return false;
    }
    // Copies the bytes out, so the caller's vector does not follow later writes.
    data = voice->data->bytes;
    return true;
}

bool Mixer::GetFormat(BufferId id, PcmFormat& format) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    const Voice* voice = Find(id);
    if (!voice)
        return false;
    format = voice->data->format;
    return true;
}

uint32_t Mixer::GetSize(BufferId id) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    const Voice* voice = Find(id);
    return voice ? static_cast<uint32_t>(voice->data->bytes.size()) : 0;
}

bool Mixer::Play(BufferId id, bool loop)
{
    std::lock_guard<std::mutex> lock(mMutex);
    Voice* voice = Find(id);
    if (!voice)
        return false;
    // The position is left as it is, so playing a stopped voice resumes from its cursor.
    voice->playing = true;
    voice->looping = loop;
    return true;
}

void Mixer::Stop(BufferId id)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (Voice* voice = Find(id))
        voice->playing = false;
}

bool Mixer::IsPlaying(BufferId id) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    const Voice* voice = Find(id);
    return voice && voice->playing;
}

bool Mixer::SetCursor(BufferId id, uint32_t byteOffset)
{
    std::lock_guard<std::mutex> lock(mMutex);
    Voice* voice = Find(id);
    if (!voice || byteOffset >= voice->data->bytes.size())
        return false;
    // Offsets round down to a frame start and the fraction is cleared: with 4-byte stereo 16-bit
    // frames, offset 10 selects frame 2. An offset in trailing partial bytes falls back to the
    // last frame.
    const uint32_t frame = byteOffset / static_cast<uint32_t>(voice->data->format.BlockAlign());
    voice->position = std::min(frame, voice->data->frameCount - 1) * kFixedOne;
    return true;
}

uint32_t Mixer::GetCursor(BufferId id) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    const Voice* voice = Find(id);
    if (!voice)
        return 0;
    // The byte offset of the current whole frame; the fractional part of the position is dropped.
    return static_cast<uint32_t>(voice->position >> 32)
        * static_cast<uint32_t>(voice->data->format.BlockAlign());
}

void Mixer::SetVolume(BufferId id, int hundredthsDb)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (Voice* voice = Find(id))
        voice->volume = std::clamp(hundredthsDb, kMinVolume, kMaxVolume);
}

int Mixer::GetVolume(BufferId id) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    const Voice* voice = Find(id);
    return voice ? voice->volume : kMinVolume;
}

void Mixer::SetPan(BufferId id, int hundredthsDb)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (Voice* voice = Find(id))
        voice->pan = std::clamp(hundredthsDb, kMinPan, kMaxPan);
}

int Mixer::GetPan(BufferId id) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    const Voice* voice = Find(id);
    return voice ? voice->pan : 0;
}

void Mixer::SetFrequency(BufferId id, uint32_t hertz)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (Voice* voice = Find(id))
        voice->frequency = std::clamp(hertz, kMinFrequency, kMaxFrequency);
}

uint32_t Mixer::GetFrequency(BufferId id) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    const Voice* voice = Find(id);
    return voice ? voice->frequency : 0;
}

void Mixer::SetMasterGain(float gain)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mMasterGain = std::clamp(gain, 0.0f, 1.0f);
}

float Mixer::GetMasterGain() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mMasterGain;
}

void Mixer::Mix(int16_t* output, int frames)
{
    // Output must hold 2 * frames samples, left then right for each frame.
    if (frames <= 0)
        return;
    std::lock_guard<std::mutex> lock(mMutex);
    // Sums restart at zero each call; mSums is a member so its storage is reused.
    mSums.assign(2 * static_cast<size_t>(frames), 0.0f);
    for (auto& entry : mVoices) {
        if (entry.second.playing)
            MixVoice(entry.second, frames);
    }
    // Saturation happens once on the total, so voices that overflow 16 bits only together are not
    // clipped one by one.
    for (size_t i = 0; i < mSums.size(); ++i)
        output[i] = Saturate(mSums[i]);
}

// Adds the voice's next frames to the sums, resampling from its frequency to
// the output rate by linear interpolation between neighbouring frames.
void Mixer::MixVoice(Voice& voice, int frames)
{
    const float gain = AttenuationToGain(voice.volume) * mMasterGain;
    // Pan attenuates only the far side: a pan of 600 leaves the right at full gain and scales the
    // left by about 0.501; -600 does the reverse.
    const float leftGain = gain * (voice.pan > 0 ? AttenuationToGain(-voice.pan) : 1.0f);
    const float rightGain = gain * (voice.pan < 0 ? AttenuationToGain(voice.pan) : 1.0f);
    const PcmFormat& format = voice.data->format;
    if (format.channels == 1)
        format.bits == 8 ? MixFrames<1, 8>(voice, frames, leftGain, rightGain)
                         : MixFrames<1, 16>(voice, frames, leftGain, rightGain);
    else
        format.bits == 8 ? MixFrames<2, 8>(voice, frames, leftGain, rightGain)
                         : MixFrames<2, 16>(voice, frames, leftGain, rightGain);
}

// The loop of MixVoice for one sample format, so that the format costs
// nothing per frame.
template <int Channels, int Bits>
void Mixer::MixFrames(Voice& voice, int frames, float leftGain, float rightGain)
{
    const SampleData& data = *voice.data;
    const uint8_t* bytes = data.bytes.data();
    const uint32_t frameCount = data.frameCount;
    const uint64_t end = frameCount * kFixedOne;
    // Source frames advanced per output frame: a voice at half kOutputRate steps 0x80000000, half
    // a frame, giving two output frames per source frame.
    const uint64_t step = (uint64_t(voice.frequency) << 32) / kOutputRate;
    // Position of the last frame: up to it the next frame is the one after.
    const uint64_t lastFrame = uint64_t(frameCount - 1) << 32;
    uint64_t position = voice.position;
    float* sums = mSums.data();

    int frame = 0;
    while (frame < frames) {
        // A run of frames before the last one, which need no checks, or the
        // last frame alone. The end is checked after the run: only its last
        // step can reach it.
        const bool beforeLast = position < lastFrame;
        // The run is the number of steps that reach lastFrame, rounded up. With 4 frames, a step
        // of one frame and position 0, lastFrame is frame 3 and the run is 3, indexes 0 to 2; the
        // next pass plays index 3 alone.
        const int run = beforeLast
            ? static_cast<int>(std::min<uint64_t>(frames - frame, (lastFrame - position + step - 1) / step))
            : 1;
        for (const int stop = frame + run; frame < stop; ++frame) {
            const uint32_t index = static_cast<uint32_t>(position >> 32);
            // The frame after the last one is the first when looping; a
            // one-shot holds its last frame.
            const uint32_t next = beforeLast ? index + 1 : (voice.looping ? 0 : index);
            const float fraction = static_cast<float>(static_cast<uint32_t>(position)) / 4294967296.0f;

            float sample[Channels];
            for (int channel = 0; channel < Channels; ++channel) {
                const float a = SampleAt<Bits>(bytes, index * Channels + channel);
                const float b = SampleAt<Bits>(bytes, next * Channels + channel);
                sample[channel] = a + (b - a) * fraction;
            }
            // For mono the single channel feeds both sides.
            const float right = sample[Channels - 1];
            sums[2 * frame] += sample[0] * leftGain;
            sums[2 * frame + 1] += right * rightGain;
            position += step;
        }
        // A one-shot that reaches its end stops and rewinds to 0, adding nothing to the rest of
        // this call's frames; a loop wraps, keeping any overshoot and fraction.
        if (position >= end) {
            if (!voice.looping) {
                voice.playing = false;
                voice.position = 0;
                return;
            }
            position %= end;
        }
    }
    voice.position = position;
}

} // namespace Platform
