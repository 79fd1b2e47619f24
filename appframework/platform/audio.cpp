#include "appframework/platform/audio.h"

#include "appframework/platform/mixer.h"

#include <SDL.h>

namespace Platform {
namespace {

// Frames per callback: about 23 ms at 44.1 kHz.
constexpr Uint16 kCallbackFrames = 1024;

class SdlAudioDevice final : public AudioOutput {
public:
    ~SdlAudioDevice() override { Close(); }

    bool Open(Mixer& mixer) override
    {
        if (mDevice != 0)
            return true;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        SDL_AudioSpec wanted {};
        wanted.freq = Mixer::kOutputRate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 2;
        wanted.samples = kCallbackFrames;
        wanted.callback = &SdlAudioDevice::Callback;
        wanted.userdata = &mixer;
        // No changes allowed: SDL converts to whatever the card plays, so
        // the callback always fills stereo 16-bit frames at the mixer's rate.
        mDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (mDevice == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        SDL_PauseAudioDevice(mDevice, 0);
        return true;
    }

    void Close() override
    {
        if (mDevice == 0)
            return;
        // Returns after the callback has finished for good.
        SDL_CloseAudioDevice(mDevice);
        mDevice = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool IsOpen() const override { return mDevice != 0; }

private:
    // Runs on SDL's audio thread.
    static void SDLCALL Callback(void* mixer, Uint8* stream, int length)
    {
        static_cast<Mixer*>(mixer)->Mix(reinterpret_cast<int16_t*>(stream), length / 4);
    }

    SDL_AudioDeviceID mDevice = 0;
};

} // namespace

std::unique_ptr<AudioOutput> CreateAudioDevice()
{
    return std::make_unique<SdlAudioDevice>();
}

} // namespace Platform
