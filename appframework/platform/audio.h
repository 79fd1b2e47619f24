#pragma once

#include <memory>

namespace Platform {

class Mixer;

// The sound output: while open, it plays what a mixer mixes, stereo 16-bit
// at Mixer::kOutputRate, calling Mixer::Mix on its own thread.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Starts playing the mixer; false when no output could be opened. The
    // mixer must outlive the output or its Close. Opening an open output
    // does nothing and answers true.
    virtual bool Open(Mixer& mixer) = 0;
    // Stops playing and waits until the mixer is no longer called. Safe to
    // call when closed.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
};

// The default sound card through SDL (SDL_AUDIODRIVER chooses the driver;
// "dummy" gives a device that consumes the mix in real time without a card).
std::unique_ptr<AudioOutput> CreateAudioDevice();

} // namespace Platform
