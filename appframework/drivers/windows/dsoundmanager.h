#pragma once

#include "appframework/critsect.h"
#include "appframework/drivers/windows/dsoundinstance.h"
#include "appframework/platform/mixer.h"
#include "appframework/soundmanager.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

struct DecodedSound;

namespace Platform {
class AudioOutput;
class Clock;
} // namespace Platform

// The sound manager on this platform: sounds live as buffers of its software
// mixer, instances duplicate them, and an audio output plays the mix.
//
// Threads: the main thread plays, stops and re-volumes; the resource-loading
// thread may load sounds into ids meanwhile. The sound and instance tables
// are guarded by one lock, held only briefly (never while a file decodes).
// Instances themselves are not locked: each is used by one thread at a time.
// Instances that callers own (CreateStreamBuffer, CreateEmptyInstance) must
// be deleted before the manager.
class DSoundManager final : public AppLib::SoundManager {
public:
    using MessageSink = std::function<void(const std::string&)>;

    // The real platform: the SDL audio device, the system clock, and
    // messages shown through SYS()->ShowMessage.
    DSoundManager();
    // Explicit services, for tests and for a system manager that passes its
    // own. The clock must outlive the manager.
    DSoundManager(
        std::unique_ptr<Platform::AudioOutput> output, Platform::Clock& clock, MessageSink showMessage);
    ~DSoundManager() override;
    DSoundManager(const DSoundManager&) = delete;
    DSoundManager& operator=(const DSoundManager&) = delete;

    bool IsAvailable() override { return true; }
    bool Initialized() override;
    int FindSoundId(const std::string& name, bool forceNew) override;
    bool LoadSound(int id, const std::string& name) override;
    void ReleaseSound(int id) override;
    void SetVolume(float volume, int channel) override;
    bool SetBaseVolume(int id, float volume) override;
    bool SetBasePan(int id, float pan) override;
    AppLib::SoundInstance* GetInstanceForStream(AppLib::SoundInstance* stream) override;
    AppLib::SoundInstance* GetSoundInstance(int id) override;
    AppLib::SoundInstance* CreateEmptyInstance() override;
    void ReleaseSounds() override;
    void ReleaseInstances() override;
    double GetMasterVolume() override;
    void SetMasterVolume(float volume) override;
    void Reserved() override { }
    void Init(Platform::WindowHandle window, bool flag) override;
    void StopSound(int id) override;
    void PauseAll(bool pause) override;
    int GetFreeSoundId() override;
    uint32_t GetNumSounds() override;
    AppLib::SoundInstance* CreateStreamBuffer(
        int channels, int sampleRate, int bitsPerSample, const void* data, uint32_t size) override;

    // The channel volumes that instances multiply in.
    float GetEffectsVolume() const { return mEffectsVolume; }
    float GetMusicVolume() const { return mMusicVolume; }
    Platform::Mixer& GetMixer() { return mMixer; }

private:
    struct Sound {
        Platform::Mixer::BufferId buffer = 0; // 0: the id is free
        std::string name; // as given to LoadSound, without extension
        uint32_t dataSize = 0; // bytes
        float duration = 0.0f; // seconds
        float baseVolume = 1.0f;
        uint32_t loopStart = 0; // bytes
        float basePan = 0.0f;
        // Taken by a load in progress, so no other caller picks the id.
        bool reserved = false;
    };

    static bool IsValidId(int id) { return id >= 0 && id < kMaxSounds; }
    // Under the lock: whether the id can be given to a new load.
    bool IsFreeLocked(int id) const;
    void ReleaseSoundLocked(int id);
    // Decodes name + ".ogg", else name + ".wav"; shows the WAV reader's
    // message when both fail.
    bool DecodeSound(const std::string& name, DecodedSound& sound);
    // Copies a decoded sound into a new mixer buffer stored under the id.
    bool StoreSound(int id, const std::string& name, DecodedSound& sound);
    // Index of a free instance slot, reclaiming released instances; -1 when
    // every slot holds a live instance.
    int FindInstanceSlot();
    void ReclaimReleasedInstances();
    // Puts a new instance into the slot; null (and the instance deleted)
    // when it failed to get a mixer buffer of its source.
    AppLib::SoundInstance* AdoptInstance(int slot, std::unique_ptr<DSoundInstance> instance);
    void ShowMessage(const std::string& text);

    // The mixer outlives the output that calls it.
    Platform::Mixer mMixer;
    std::unique_ptr<Platform::AudioOutput> mOutput;
    Platform::Clock& mClock;
    MessageSink mShowMessage;

    CritSect mLock;
    Sound mSounds[kMaxSounds];
    std::unique_ptr<DSoundInstance> mInstances[kMaxInstances];
    // Read by instances on the music thread too.
    std::atomic<float> mEffectsVolume { 1.0f };
    std::atomic<float> mMusicVolume { 1.0f };
    std::atomic<bool> mDeviceOpen { false };
    uint32_t mLastReclaimTime = 0;
};
