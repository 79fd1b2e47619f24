#pragma once

#include "appframework/platform/mixer.h"
#include "appframework/soundinstance.h"

class DSoundManager;

// A sound instance playing through the manager's mixer: its own mixer buffer
// duplicating a source buffer (a loaded sound's or a stream's), so it shares
// the source's data and has its own cursor, volume, pan and frequency.
class DSoundInstance final : public AppLib::SoundInstance {
public:
    // Who releases the source buffer.
    enum class Source { Borrowed, Owned };

    // Duplicates the source buffer; a source of 0 gives a silent instance.
    // An Owned source is released with the instance (a stream buffer whose
    // only holder is this instance). The manager must outlive the instance.
    DSoundInstance(DSoundManager& manager, Platform::Mixer::BufferId source, Source ownership);
    ~DSoundInstance() override;
    DSoundInstance(const DSoundInstance&) = delete;
    DSoundInstance& operator=(const DSoundInstance&) = delete;

    void Release() override;
    void SetBaseVolume(float volume) override;
    void SetBasePan(float pan) override;
    void AdjustPitch(double semitones) override;
    void SetVolume(float volume) override;
    void SetPan(float pan) override;
    bool Play(bool loop, bool autoRelease) override;
    void Stop(bool rewind) override;
    void Pause() override;
    void Resume() override;
    bool IsPlaying() override;
    bool IsReleased() override;
    float GetVolume() override { return mVolume; }
    bool IsMusic() override { return mIsMusic; }
    void SetIsMusic(bool isMusic) override { mIsMusic = isMusic; }
    float GetDuration() override { return mDuration; }
    bool GetFormat(AppLib::SoundFormat& format) override;
    bool GetSoundData(std::vector<uint8_t>& data) override;
    uint32_t GetPlayPosition() override;
    bool WriteStreamData(uint32_t offset, const void* data, uint32_t size) override;
    uint32_t GetLoopStart() override { return mLoopStart; }
    void SetName(const std::string& name) override { mName = name; }
    std::string GetName() override { return mName; }
    void RehupVolume() override;
    void SetSoundId(int32_t id) override { mSoundId = id; }
    int32_t GetSoundId() override { return mSoundId; }

    // Facts of the loaded sound, copied in by the manager.
    void SetSoundInfo(float duration, uint32_t loopStart, uint32_t dataSize);
    void SetDataSize(uint32_t dataSize) { mDataSize = dataSize; }

    // The mixer buffer the instance plays; 0 for a silent instance.
    Platform::Mixer::BufferId GetBuffer() const { return mBuffer; }
    bool HasBuffer() const { return mBuffer != 0; }
    Platform::Mixer::BufferId GetSourceBuffer() const { return mSourceBuffer; }
    bool GetAutoRelease() const { return mAutoRelease; }
    void SetAutoRelease(bool autoRelease) { mAutoRelease = autoRelease; }

    // The output attenuation in hundredths of a decibel of a volume 0..1:
    // (log10(9v + 1) - 1) * 7000 truncated, never below -7000.
    static int VolumeToAttenuation(float volume);
    // The output pan in hundredths of a decibel: pan -1..1 maps onto
    // -10000..10000 and the base pan -1..1 adds on the same scale.
    static int PanToHundredths(float pan, float basePan);

private:
    void ApplyPan();
    Platform::Mixer& GetMixer();

    DSoundManager& mManager;
    Platform::Mixer::BufferId mSourceBuffer;
    Source mSourceOwnership;
    Platform::Mixer::BufferId mBuffer = 0;
    bool mAutoRelease = false;
    bool mStarted = false;
    bool mReleased = false;
    float mBasePan = 0.0f;
    float mBaseVolume = 1.0f;
    float mPan = 0.0f;
    float mVolume = 1.0f;
    bool mIsMusic = false;
    uint32_t mBaseFrequency = 44100;
    bool mLooping = false;
    bool mPaused = false;
    float mDuration = 0.0f;
    uint32_t mLoopStart = 0;
    uint32_t mDataSize = 0;
    std::string mName;
    int32_t mSoundId = 0;
};
