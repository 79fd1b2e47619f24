#pragma once

#include "appframework/platform/events.h"

#include <cstdint>
#include <string>

namespace AppLib {

class SoundInstance;

// Owns every sound the program plays: sounds decoded whole at load time
// under a numeric id (0 to kMaxSounds - 1), the playable instances handed
// out for them (at most kMaxInstances live at a time), stream buffers, and
// the music and effects volume channels.
class SoundManager {
public:
    static constexpr int kMaxSounds = 512;
    static constexpr int kMaxInstances = 64;
    // Channel bits of SetVolume.
    static constexpr int kMusicChannel = 1;
    static constexpr int kEffectsChannel = 2;

    virtual ~SoundManager() = default;

    virtual bool IsAvailable() = 0;
    // True once the sound device is open.
    virtual bool Initialized() = 0;
    // The id of the sound loaded under the name, else a newly loaded one
    // (always a new one with forceNew); -1 when loading fails or no id is
    // free.
    virtual int FindSoundId(const std::string& name, bool forceNew) = 0;
    // Releases the id, then loads name + ".ogg", else name + ".wav", into it.
    // Without a sound device nothing is loaded and the answer is true.
    virtual bool LoadSound(int id, const std::string& name) = 0;
    // Deletes the instances of the sound and frees the id.
    virtual void ReleaseSound(int id) = 0;
    // Sets the channel volumes named by the bits (kMusicChannel,
    // kEffectsChannel) and re-applies the volume of the instances of that
    // channel (of all instances for 0).
    virtual void SetVolume(float volume, int channel) = 0;
    virtual bool SetBaseVolume(int id, float volume) = 0;
    virtual bool SetBasePan(int id, float pan) = 0;
    // A new instance over the same data as the given instance's source,
    // owned by the manager; null when none can be made.
    virtual SoundInstance* GetInstanceForStream(SoundInstance* stream) = 0;
    // A new playable instance of the sound, owned by the manager; null for a
    // bad id, an id without a sound, or when all instance slots are live.
    virtual SoundInstance* GetSoundInstance(int id) = 0;
    // A new silent instance owned by the caller.
    virtual SoundInstance* CreateEmptyInstance() = 0;
    // Frees every sound id; names and instances stay.
    virtual void ReleaseSounds() = 0;
    // Deletes every instance the manager owns.
    virtual void ReleaseInstances() = 0;
    // The overall output volume 0..1.
    virtual double GetMasterVolume() = 0;
    virtual void SetMasterVolume(float volume) = 0;
    virtual void Reserved() = 0;
    // Opens the sound device once a window exists; the flag is not used.
    virtual void Init(Platform::WindowHandle window, bool flag) = 0;
    // Stops and rewinds every owned instance tagged with the id
    // (SoundInstance::SetSoundId); 0 stops every owned instance.
    virtual void StopSound(int id) = 0;
    // Pauses or resumes every owned instance that is not released.
    virtual void PauseAll(bool pause) = 0;
    // The lowest id without a sound, or -1.
    virtual int GetFreeSoundId() = 0;
    // Number of ids holding a sound.
    virtual uint32_t GetNumSounds() = 0;
    // A PCM buffer of the format and size, filled from data unless it is
    // null, inside a new instance owned by the caller; null without a sound
    // device or for a format that cannot be played.
    virtual SoundInstance* CreateStreamBuffer(
        int channels, int sampleRate, int bitsPerSample, const void* data, uint32_t size)
        = 0;
};

} // namespace AppLib
