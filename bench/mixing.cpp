// Sound mixing: 64 playing voices (rates of 11025 to 44100 Hz, mono and
// stereo, 8 and 16 bits, different volumes and pans, some looping) mixed
// into one second of 44.1 kHz stereo output in blocks of 1024 frames.
// Ours is Platform::Mixer, which resamples every voice while it mixes. The
// peer is SDL2_mixer with 64 channels of the same sounds, converted to the
// output format beforehand (its way: it never resamples while mixing), with
// Mix_Volume and Mix_SetPanning.
//
// SDL2_mixer mixes in the audio device's callback. To time the mixing
// alone, this program stands in for SDL_OpenAudioDevice: SDL2_mixer's call
// lands here, the callback is kept, and the benchmark calls it directly on
// its own thread; no audio device or thread is involved.

#include "bench/comparison.h"

#include "appframework/platform/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kVoices = 64;
constexpr int kOutputRate = Platform::Mixer::kOutputRate;
constexpr int kBlockFrames = 1024;

SDL_AudioCallback gMixCallback = nullptr;
void* gMixUserData = nullptr;

// One sound of the scene and how its voice plays it.
struct Voice {
    Platform::PcmFormat format;
    std::vector<uint8_t> bytes;
    int volume = 0; // hundredths of a decibel
    int pan = 0; // hundredths of a decibel
    bool looping = false;
};

// A tone with some noise, in the format, lasting the seconds.
std::vector<uint8_t> MakeSound(const Platform::PcmFormat& format, double seconds, double hertz, uint32_t seed)
{
    const int frames = static_cast<int>(seconds * format.rate);
    std::vector<uint8_t> bytes;
    for (int frame = 0; frame < frames; ++frame) {
        for (int channel = 0; channel < format.channels; ++channel) {
            seed = seed * 1664525u + 1013904223u;
            const double noise = static_cast<double>(seed >> 20) / 4096.0 - 0.5;
            const double value
                = 0.6 * std::sin(6.283185307 * hertz * (frame + channel * 7) / format.rate) + 0.1 * noise;
            if (format.bits == 8) {
                bytes.push_back(static_cast<uint8_t>(128 + static_cast<int>(value * 127)));
            } else {
                const auto sample = static_cast<uint16_t>(static_cast<int16_t>(value * 32767));
                bytes.push_back(static_cast<uint8_t>(sample & 0xFF));
                bytes.push_back(static_cast<uint8_t>(sample >> 8));
            }
        }
    }
    return bytes;
}

std::vector<Voice> MakeVoices()
{
    const int rates[] = { 11025, 22050, 32000, 44100 };
    std::vector<Voice> voices;
    for (int i = 0; i < kVoices; ++i) {
        Voice voice;
        voice.format.rate = rates[i % 4];
        voice.format.channels = 1 + (i / 4) % 2;
        voice.format.bits = (i / 8) % 2 ? 8 : 16;
        // Loops are 0.3 s long; one-shots of 0.4 s to 1.6 s, so some end
        // within the second.
        voice.looping = i % 3 == 0;
        const double seconds = voice.looping ? 0.3 : 0.4 + 0.1 * (i % 13);
        voice.bytes = MakeSound(voice.format, seconds, 110.0 + 17.0 * i, static_cast<uint32_t>(i + 1));
        voice.volume = -(i % 8) * 150;
        voice.pan = ((i % 5) - 2) * 600;
        voices.push_back(std::move(voice));
    }
    return voices;
}

const std::vector<Voice>& Voices()
{
    static const std::vector<Voice> voices = MakeVoices();
    return voices;
}

void MixOurs(benchmark::State& state)
{
    Platform::Mixer mixer;
    std::vector<Platform::Mixer::BufferId> ids;
    for (const Voice& voice : Voices()) {
        const auto size = static_cast<uint32_t>(voice.bytes.size());
        const Platform::Mixer::BufferId id = mixer.CreateBuffer(voice.format, size);
        mixer.Write(id, 0, voice.bytes.data(), size);
        mixer.SetVolume(id, voice.volume);
        mixer.SetPan(id, voice.pan);
        ids.push_back(id);
    }
    std::vector<int16_t> block(2 * kBlockFrames);
    for (auto _ : state) {
        for (size_t i = 0; i < ids.size(); ++i) {
            mixer.SetCursor(ids[i], 0);
            mixer.Play(ids[i], Voices()[i].looping);
        }
        for (int done = 0; done < kOutputRate; done += kBlockFrames) {
            mixer.Mix(block.data(), std::min(kBlockFrames, kOutputRate - done));
            benchmark::DoNotOptimize(block.data());
        }
    }
}

// The sound in the output format (44.1 kHz, signed 16-bit, stereo).
std::vector<uint8_t> ToOutputFormat(const Voice& voice)
{
    SDL_AudioCVT convert;
    SDL_BuildAudioCVT(&convert, voice.format.bits == 8 ? AUDIO_U8 : AUDIO_S16LSB,
        static_cast<Uint8>(voice.format.channels), voice.format.rate, AUDIO_S16LSB, 2, kOutputRate);
    std::vector<uint8_t> bytes(voice.bytes.size() * static_cast<size_t>(convert.len_mult));
    std::copy(voice.bytes.begin(), voice.bytes.end(), bytes.begin());
    convert.buf = bytes.data();
    convert.len = static_cast<int>(voice.bytes.size());
    if (convert.needed)
        SDL_ConvertAudio(&convert);
    bytes.resize(static_cast<size_t>(convert.len_cvt));
    return bytes;
}

// The linear gain of an attenuation, as SDL2_mixer's volume 0..128.
int MixVolume(int hundredthsDb)
{
    return static_cast<int>(std::lround(MIX_MAX_VOLUME * Platform::AttenuationToGain(hundredthsDb)));
}

void MixPeer(benchmark::State& state)
{
    if (Mix_OpenAudio(kOutputRate, AUDIO_S16LSB, 2, kBlockFrames) != 0 || !gMixCallback) {
        state.SkipWithError("SDL2_mixer did not open");
        return;
    }
    Mix_AllocateChannels(kVoices);
    std::vector<std::vector<uint8_t>> sounds;
    std::vector<Mix_Chunk*> chunks;
    for (const Voice& voice : Voices()) {
        sounds.push_back(ToOutputFormat(voice));
        chunks.push_back(Mix_QuickLoad_RAW(sounds.back().data(), static_cast<Uint32>(sounds.back().size())));
    }
    for (int channel = 0; channel < kVoices; ++channel) {
        const Voice& voice = Voices()[static_cast<size_t>(channel)];
        Mix_Volume(channel, MixVolume(voice.volume));
        const int left
            = static_cast<int>(std::lround(255 * Platform::AttenuationToGain(-std::max(voice.pan, 0))));
        const int right
            = static_cast<int>(std::lround(255 * Platform::AttenuationToGain(std::min(voice.pan, 0))));
        Mix_SetPanning(channel, static_cast<Uint8>(left), static_cast<Uint8>(right));
    }
    std::vector<uint8_t> block(4 * kBlockFrames);
    for (auto _ : state) {
        for (int channel = 0; channel < kVoices; ++channel)
            Mix_PlayChannel(channel, chunks[static_cast<size_t>(channel)],
                Voices()[static_cast<size_t>(channel)].looping ? -1 : 0);
        for (int done = 0; done < kOutputRate; done += kBlockFrames) {
            const int frames = std::min(kBlockFrames, kOutputRate - done);
            gMixCallback(gMixUserData, block.data(), 4 * frames);
            benchmark::DoNotOptimize(block.data());
        }
    }
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : chunks)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
}

} // namespace

// SDL2_mixer opens its device here: the callback is kept for MixPeer, the
// requested format is granted as it is, and a device number that names no
// device is answered (SDL ignores pausing and locking it).
extern "C" SDL_AudioDeviceID SDL_OpenAudioDevice(const char* /*device*/, int /*iscapture*/,
    const SDL_AudioSpec* desired, SDL_AudioSpec* obtained, int /*allowed_changes*/)
{
    gMixCallback = desired->callback;
    gMixUserData = desired->userdata;
    if (obtained) {
        *obtained = *desired;
        obtained->size = desired->samples * 4u;
    }
    return 1;
}

int main(int argc, char** argv)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "no audio: %s\n", SDL_GetError());
        return 1;
    }
    Bench::RegisterComparison("mixing", MixOurs, MixPeer);
    const int status = Bench::RunComparisons(argc, argv, [](const Bench::ComparisonReporter& reporter) {
        Bench::PrintComparison(reporter, "mixing", "Mixing, 64 voices, 1 s of output", "SDL2_mixer");
    });
    SDL_Quit();
    return status;
}
