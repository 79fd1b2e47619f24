/*
 * Synthesises sound into Sound's interleaved buffer of doubles. AddTone and AddNoise generate
 * samples frame by frame, shape them with Gain's envelope and add them through Mix, which pans
 * them and drops frames past the end. Normalise rescales the whole buffer. WavBytes serialises it
 * as 16-bit PCM, and WriteOgg writes that WAV to a scratch file, runs the encoder program beside
 * this one on it, then deletes it.
 */
#include "toolkit/synth.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawn so the encoder inherits this process's environment.
extern char** environ;

namespace SampleContent {

namespace {

// Least significant byte first: 0x1234 in 2 bytes gives 0x34, 0x12.
void PutLittle(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

double WaveValue(Sound::Wave wave, double phase)
{
    // Only the fractional part matters, so phase 2.25 acts as 0.25.
    const double cycle = phase - std::floor(phase);
    switch (wave) {
    case Sound::Wave::Sine:
        return std::sin(2 * M_PI * cycle);
    case Sound::Wave::Square:
        return cycle < 0.5 ? 1.0 : -1.0;
    case Sound::Wave::Triangle:
        // Rises from -1 at 0 to 1 at 0.5, then falls back; 0.25 gives 0.
        return cycle < 0.5 ? 4 * cycle - 1 : 3 - 4 * cycle;
    case Sound::Wave::Saw:
        return 2 * cycle - 1;
    }
    return 0;
}

// The folder this program lies in, where its encoder lies too.
std::string ProgramFolder()
{
    char path[4096];
    // readlink writes no terminator, so the string is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        throw std::runtime_error("cannot find the folder of this program");
    const std::string program(path, static_cast<size_t>(length));
    return program.substr(0, program.rfind('/'));
}

void RunProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    // posix_spawn answers an error number itself; any non-zero answer throws.
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot run " + program);
    int status = 0;
    // Waits again when a signal interrupts the wait.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            throw std::runtime_error("lost " + program);
    }
    // Fails when the child was killed or exited with a non-zero status.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program + " failed");
}

} // namespace

double NoteFrequency(int note)
{
    // Equal temperament: note 60 gives 440 × 2^(-9/12), about 261.63 Hz.
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// 0.5 seconds in stereo gives 22050 frames, so 44100 zeroed samples.
Sound::Sound(double seconds, int channels)
    : mChannels(channels)
    , mSamples(static_cast<size_t>(std::lround(seconds * kRate)) * static_cast<size_t>(channels), 0.0)
{
}

double Sound::Seconds() const
{
    return static_cast<double>(mSamples.size() / static_cast<size_t>(mChannels)) / kRate;
}

double Sound::Gain(const Envelope& envelope, double t, double length)
{
    double gain = 1.0;
    if (envelope.attack > 0 && t < envelope.attack)
        gain *= t / envelope.attack;
    // The fall halves every halfLife: halfLife 0.1 at t 0.3 gives 0.125.
    if (envelope.halfLife > 0)
        gain *= std::pow(0.5, t / envelope.halfLife);
    const double left = length - t;
    if (envelope.release > 0 && left < envelope.release)
        gain *= std::max(0.0, left / envelope.release);
    return gain;
}

void Sound::Mix(size_t frame, double value, double pan)
{
    const size_t frames = mSamples.size() / static_cast<size_t>(mChannels);
    if (frame >= frames)
        return;
    if (mChannels == 1) {
        mSamples[frame] += value;
        return;
    }
    // Constant-power panning.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1) * M_PI / 4;
    mSamples[2 * frame] += value * std::cos(angle);
    mSamples[2 * frame + 1] += value * std::sin(angle);
}

void Sound::AddTone(double start, double seconds, double frequency, double endFrequency, double volume,
    Wave wave, const Envelope& envelope, double pan)
{
    const size_t first = static_cast<size_t>(std::lround(start * kRate));
    const size_t count = static_cast<size_t>(std::lround(seconds * kRate));
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = frequency + (endFrequency - frequency) * (t / seconds);
        Mix(first + i, volume * Gain(envelope, t, seconds) * WaveValue(wave, phase), pan);
        // Phase is accumulated rather than taken from f × t, so a glide changes pitch smoothly
        // without jumps.
        phase += f / kRate;
    }
}

void Sound::AddNoise(double start, double seconds, double volume, double cutoff, const Envelope& envelope,
    uint32_t seed, double pan)
{
    const size_t first = static_cast<size_t>(std::lround(start * kRate));
    const size_t count = static_cast<size_t>(std::lround(seconds * kRate));
    // A one-pole low-pass: y += k (x - y).
    const double k = 1 - std::exp(-2 * M_PI * cutoff / kRate);
    // A zero seed is replaced by 1, since xorshift would stay at 0 forever.
    uint32_t state = seed != 0 ? seed : 1;
    double filtered = 0;
    for (size_t i = 0; i < count; ++i) {
        // xorshift32
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the state to -1 up to (not including) 1.
        const double white = static_cast<double>(state) / 2147483648.0 - 1.0;
        filtered += k * (white - filtered);
        const double t = static_cast<double>(i) / kRate;
        Mix(first + i, volume * Gain(envelope, t, seconds) * filtered, pan);
    }
}

void Sound::Normalise(double peak)
{
    double loudest = 0;
    for (double sample : mSamples)
        loudest = std::max(loudest, std::fabs(sample));
    // A silent sound is left as it is, avoiding a division by zero.
    if (loudest <= 0)
        return;
    for (double& sample : mSamples)
        sample *= peak / loudest;
}

std::string Sound::WavBytes() const
{
    const uint32_t dataSize = static_cast<uint32_t>(mSamples.size() * 2);
    std::string out = "RIFF";
    // 36 is the header bytes counted after this field: "WAVE", the 24-byte format chunk and the
    // data chunk's 8-byte header.
    PutLittle(out, 36 + dataSize, 4);
    out += "WAVEfmt ";
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2); // PCM
    PutLittle(out, static_cast<uint32_t>(mChannels), 2);
    PutLittle(out, kRate, 4);
    // Bytes per second, then bytes per frame, then bits per sample.
    PutLittle(out, static_cast<uint32_t>(kRate * mChannels * 2), 4);
    PutLittle(out, static_cast<uint32_t>(mChannels * 2), 2);
    PutLittle(out, 16, 2);
    out += "data";
    PutLittle(out, dataSize, 4);
    for (double sample : mSamples) {
        // Clamped and scaled to ±32767; the int16 cast and mask keep the two's-complement low
        // bytes.
        const long value = std::lround(std::clamp(sample, -1.0, 1.0) * 32767.0);
        PutLittle(out, static_cast<uint32_t>(static_cast<int16_t>(value)) & 0xFFFF, 2);
    }
    return out;
}

void Sound::WriteOgg(const std::string& path, const std::string& scratchFolder) const
{
    const std::string wavPath = scratchFolder + "/encoding.wav";
    {
        std::ofstream file(wavPath, std::ios::binary);
        file << WavBytes();
        if (!file)
            throw std::runtime_error("cannot write " + wavPath);
    }
    RunProgram(ProgramFolder() + "/samplecontent_vorbis", { wavPath, path });
    // Reached only when the encoder succeeds; when it fails, the WAV file stays.
    std::remove(wavPath.c_str());
}

} // namespace SampleContent
