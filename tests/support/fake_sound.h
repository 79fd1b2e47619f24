#pragma once

#include "appframework/soundinstance.h"
#include "appframework/soundmanager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A sound instance that plays nothing and remembers what it was told: its
// format and data (for stream buffers), volume, tag, name and plays.
class FakeSoundInstance : public AppLib::SoundInstance {
public:
    FakeSoundInstance() = default;
    FakeSoundInstance(const AppLib::SoundFormat& soundFormat, std::vector<uint8_t> bytes)
        : format(soundFormat)
        , data(std::move(bytes))
    {
    }

    void Release() override { released = true; }
    void SetBaseVolume(float) override { }
    void SetBasePan(float) override { }
    void AdjustPitch(double semitones) override { pitch = semitones; }
    void SetVolume(float value) override { volume = value; }
    void SetPan(float value) override { pan = value; }
    bool Play(bool loop, bool autoRelease) override
    {
        ++plays;
        looping = loop;
        autoReleased = autoRelease;
        playing = true;
        return true;
    }
    void Stop(bool) override { playing = false; }
    void Pause() override { }
    void Resume() override { }
    bool IsPlaying() override { return playing; }
    bool IsReleased() override { return released; }
    float GetVolume() override { return volume; }
    bool IsMusic() override { return false; }
    void SetIsMusic(bool) override { }
    float GetDuration() override { return 0; }
    bool GetFormat(AppLib::SoundFormat& out) override
    {
        out = format;
        return true;
    }
    bool GetSoundData(std::vector<uint8_t>& out) override
    {
        out = data;
        return true;
    }
    uint32_t GetPlayPosition() override { return 0; }
    bool WriteStreamData(uint32_t, const void*, uint32_t) override { return false; }
    uint32_t GetLoopStart() override { return 0; }
    void SetName(const std::string& text) override { name = text; }
    std::string GetName() override { return name; }
    void RehupVolume() override { }
    void SetSoundId(int32_t id) override { soundId = id; }
    int32_t GetSoundId() override { return soundId; }

    AppLib::SoundFormat format;
    std::vector<uint8_t> data;
    std::string name;
    float volume = -1;
    float pan = 0;
    // The last pitch change, in semitones.
    double pitch = 0;
    int32_t soundId = -1;
    int plays = 0;
    bool looping = false;
    bool autoReleased = false;
    bool playing = false;
    bool released = false;
    // The stream an instance was made for by GetInstanceForStream.
    AppLib::SoundInstance* stream = nullptr;
};

// A sound manager without a device that makes fake instances: stream buffers
// hold their format and data, instances for a stream are kept (and owned)
// here in the order made, and StopSound stops the tagged ones as the real
// manager does.
class FakeSoundManager : public AppLib::SoundManager {
public:
    bool IsAvailable() override { return true; }
    bool Initialized() override { return true; }
    int FindSoundId(const std::string&, bool) override { return -1; }
    bool LoadSound(int, const std::string&) override { return false; }
    void ReleaseSound(int) override { }
    void SetVolume(float, int) override { }
    bool SetBaseVolume(int, float) override { return false; }
    bool SetBasePan(int, float) override { return false; }
    AppLib::SoundInstance* GetInstanceForStream(AppLib::SoundInstance* source) override
    {
        if (!source)
            return nullptr;
        instances.push_back(std::make_unique<FakeSoundInstance>());
        instances.back()->stream = source;
        return instances.back().get();
    }
    // A new instance of the sound id, kept in instances, while
    // instancePerPlay is set; null otherwise.
    AppLib::SoundInstance* GetSoundInstance(int id) override
    {
        if (!instancePerPlay)
            return nullptr;
        instances.push_back(std::make_unique<FakeSoundInstance>());
        instances.back()->soundId = id;
        return instances.back().get();
    }
    AppLib::SoundInstance* CreateEmptyInstance() override { return new FakeSoundInstance(); }
    void ReleaseSounds() override { }
    void ReleaseInstances() override { instances.clear(); }
    double GetMasterVolume() override { return 1.0; }
    void SetMasterVolume(float) override { }
    void Reserved() override { }
    void Init(Platform::WindowHandle, bool) override { }
    void StopSound(int id) override
    {
        stopRequests.push_back(id);
        for (const auto& instance : instances) {
            if (id == 0 || instance->soundId == id)
                instance->playing = false;
        }
    }
    void PauseAll(bool) override { }
    int GetFreeSoundId() override { return -1; }
    uint32_t GetNumSounds() override { return 0; }
    // Null while refuseBuffers is set.
    AppLib::SoundInstance* CreateStreamBuffer(
        int channels, int sampleRate, int bitsPerSample, const void* bytes, uint32_t size) override
    {
        if (refuseBuffers)
            return nullptr;
        AppLib::SoundFormat format;
        format.channels = static_cast<uint8_t>(channels);
        format.sampleRate = static_cast<uint32_t>(sampleRate);
        format.bitsPerSample = static_cast<uint8_t>(bitsPerSample);
        format.bytesPerSecond = format.sampleRate * format.channels * format.bitsPerSample / 8;
        std::vector<uint8_t> data(size, 0);
        if (bytes && size > 0)
            data.assign(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + size);
        return new FakeSoundInstance(format, std::move(data));
    }

    // The instances of the sound id that were played, oldest first.
    std::vector<FakeSoundInstance*> Played(int id) const
    {
        std::vector<FakeSoundInstance*> played;
        for (const auto& instance : instances) {
            if (instance->soundId == id && instance->plays > 0)
                played.push_back(instance.get());
        }
        return played;
    }

    std::vector<std::unique_ptr<FakeSoundInstance>> instances;
    std::vector<int> stopRequests;
    bool refuseBuffers = false;
    // GetSoundInstance makes an instance for every request, so that what an
    // application plays by sound id can be read back from instances.
    bool instancePerPlay = false;
};
