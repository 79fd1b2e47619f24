#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace AppLib {

// The sample format of a sound instance's data.
struct SoundFormat {
    bool notPcm = false; // true when the format is not plain PCM
    uint8_t channels = 0;
    uint32_t sampleRate = 0; // frames per second
    uint32_t bytesPerSecond = 0; // average
    uint8_t bitsPerSample = 0;
};

// One playable copy of a loaded sound (or of a stream buffer) with its own
// volume, pan, pitch, looping, pause and release state. The instance shares
// the sound's data. An instance without an output buffer (handed out when
// there is no sound device) is silent: its operations do nothing and answer
// false or 0. Used by one thread at a time and not locked.
class SoundInstance {
public:
    virtual ~SoundInstance() = default;

    // Stops and rewinds; the instance never plays again and its owner may
    // reclaim it.
    virtual void Release() = 0;
    // The loaded sound's own volume 0..1, multiplied into the volume.
    virtual void SetBaseVolume(float volume) = 0;
    // The loaded sound's own pan -1..1, added to the pan.
    virtual void SetBasePan(float pan) = 0;
    // Plays at the base frequency shifted by the semitones (12 doubles it),
    // kept within 100..100000 Hz.
    virtual void AdjustPitch(double semitones) = 0;
    // The instance's own volume 0..1.
    virtual void SetVolume(float volume) = 0;
    // -1 left, 0 centre, 1 right; clamped to -1..1.
    virtual void SetPan(float pan) = 0;
    // Rewinds and plays; an auto-release instance releases itself once it
    // has finished (see IsReleased). False without an output buffer.
    virtual bool Play(bool loop, bool autoRelease) = 0;
    // Stops, at 0 when rewinding; clears the auto-release flag.
    virtual void Stop(bool rewind) = 0;
    // Stops where it is, to be continued by Resume.
    virtual void Pause() = 0;
    // Continues a paused instance from where it stopped, looping as before.
    virtual void Resume() = 0;
    // False before the first play, while paused, and once finished.
    virtual bool IsPlaying() = 0;
    // First releases a started auto-release instance that has finished;
    // then answers whether the instance is released.
    virtual bool IsReleased() = 0;
    virtual float GetVolume() = 0;
    // Music instances follow the music channel volume, others the effects
    // channel.
    virtual bool IsMusic() = 0;
    // Does not re-apply the volume.
    virtual void SetIsMusic(bool isMusic) = 0;
    // Seconds of the loaded sound.
    virtual float GetDuration() = 0;
    virtual bool GetFormat(SoundFormat& format) = 0;
    // A copy of the whole data; false (and empty) without an output buffer.
    virtual bool GetSoundData(std::vector<uint8_t>& data) = 0;
    // Byte offset of the frame that plays next.
    virtual uint32_t GetPlayPosition() = 0;
    // Copies size bytes into the data at the byte offset, wrapping past its
    // end; false, writing nothing, when size exceeds the data size.
    virtual bool WriteStreamData(uint32_t offset, const void* data, uint32_t size) = 0;
    // Byte offset where a loop of the loaded sound restarts.
    virtual uint32_t GetLoopStart() = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual std::string GetName() = 0;
    // Recomputes the output volume from the base volume, the volume and the
    // channel volume.
    virtual void RehupVolume() = 0;
    // A tag that SoundManager::StopSound matches.
    virtual void SetSoundId(int32_t id) = 0;
    virtual int32_t GetSoundId() = 0;
};

} // namespace AppLib
