/*
 * Keeps a fixed table of loaded sounds, each a mixer buffer with its name, size, duration, loop
 * start and base volume and pan, plus a fixed table of instances that duplicate those buffers. A
 * load reserves an id under the lock, decodes the file outside the lock (Ogg first, then WAV), and
 * stores the new buffer under the lock again. GetSoundInstance and GetInstanceForStream put
 * instances into table slots and reclaim released ones as they go, while CreateEmptyInstance and
 * CreateStreamBuffer hand instances to the caller. Releasing a sound first deletes every table
 * instance that duplicates its buffer.
 */
#include "appframework/drivers/windows/dsoundmanager.h"

#include "appframework/drivers/windows/oggsound.h"
#include "appframework/drivers/windows/soundfile.h"
#include "appframework/drivers/windows/wavsound.h"
#include "appframework/platform/audio.h"
#include "appframework/platform/clock.h"
#include "appframework/strformat.h"
#include "appframework/systemmanager.h"

#include <algorithm>

namespace {

// Milliseconds between full passes that delete released instances.
constexpr uint32_t kReclaimInterval = 1000;
// Result codes shown in the messages, numbered as the classic sound API
// numbers them: a generic failure and an invalid parameter.
constexpr uint32_t kGenericFailure = 0x80004005;
constexpr uint32_t kInvalidParameter = 0x80070057;

} // namespace

DSoundManager::DSoundManager()
    : DSoundManager(Platform::CreateAudioDevice(), Platform::SystemClock(),
        [](const std::string& text) { SYS()->ShowMessage(text); })
{
}

DSoundManager::DSoundManager(
    std::unique_ptr<Platform::AudioOutput> output, Platform::Clock& clock, MessageSink showMessage)
    : mOutput(std::move(output))
    , mClock(clock)
    , mShowMessage(std::move(showMessage))
{
}

DSoundManager::~DSoundManager()
{
    // Instances go before sounds because each table instance duplicates a sound's buffer, and the
    // output closes last.
    ReleaseInstances();
    ReleaseSounds();
    mOutput->Close();
}

void DSoundManager::ShowMessage(const std::string& text)
{
    if (mShowMessage)
        mShowMessage(text);
}

// ---------------------------------------------------------------------------
// Device and volumes

void DSoundManager::Init(Platform::WindowHandle window, bool)
{
    // A missing window or an already open device leaves everything as it is.
    if (!window || mDeviceOpen)
        return;
    // On failure mDeviceOpen stays false, and later loads then store nothing.
    if (mOutput->Open(mMixer))
        mDeviceOpen = true;
    else
        ShowMessage(StrFormat("Unable to initialize sound device   (rc = 0x%08x)", kGenericFailure));
}

bool DSoundManager::Initialized()
{
    return mDeviceOpen;
}

void DSoundManager::SetVolume(float volume, int channel)
{
    AutoCrit lock(mLock);
    // The channel is a bit mask, so one call can set both channel volumes.
    if (channel & kEffectsChannel)
        mEffectsVolume = volume;
    if (channel & kMusicChannel)
        mMusicVolume = volume;
    for (const std::unique_ptr<DSoundInstance>& instance : mInstances) {
        if (!instance)
            continue;
        // Channel 0 rehups every instance. Otherwise the channel must equal one flag exactly, and
        // the instance's music flag must match that flag.
        const bool matches = channel == 0 || (channel == kEffectsChannel && !instance->IsMusic())
            || (channel == kMusicChannel && instance->IsMusic());
        if (matches)
            instance->RehupVolume();
    }
}

double DSoundManager::GetMasterVolume()
{
    return mMixer.GetMasterGain();
}

void DSoundManager::SetMasterVolume(float volume)
{
    // Kept in the 16-bit steps of a system mixer's volume control.
    const uint32_t value = static_cast<uint32_t>(std::clamp(volume, 0.0f, 1.0f) * 65535.0f);
    // Example: 0.5 becomes 32767, so the mixer gets 32767 / 65535, just under 0.5. Values outside
    // 0..1 are clamped first.
    mMixer.SetMasterGain(static_cast<float>(value / 65535.0));
}

// ---------------------------------------------------------------------------
// Sound table

bool DSoundManager::IsFreeLocked(int id) const
{
    // An id with no buffer may still be taken by a load in progress, so both conditions are
    // checked.
    return mSounds[id].buffer == 0 && !mSounds[id].reserved;
}

int DSoundManager::GetFreeSoundId()
{
    AutoCrit lock(mLock);
    // Scans from id 0 upward, while FindSoundId picks free ids from the top down.
    for (int id = 0; id < kMaxSounds; ++id) {
        if (IsFreeLocked(id))
            return id;
    }
    return -1;
}

uint32_t DSoundManager::GetNumSounds()
{
    AutoCrit lock(mLock);
    return static_cast<uint32_t>(std::count_if(
        std::begin(mSounds), std::end(mSounds), [](const Sound& sound) { return sound.buffer != 0; }));
}

int DSoundManager::FindSoundId(const std::string& name, bool forceNew)
{
    int id = -1;
    {
        AutoCrit lock(mLock);
        if (!forceNew) {
            // Only a sound that is loaded (or is being loaded) counts: a name
            // whose load failed is tried again.
            for (int i = 0; i < kMaxSounds; ++i) {
                const Sound& sound = mSounds[i];
                if (sound.name == name && (sound.buffer != 0 || sound.reserved))
                    return i;
            }
        }
        // Takes the highest free id; id stays -1 when every id is loaded or reserved.
        for (int i = kMaxSounds - 1; i >= 0 && id < 0; --i) {
            if (IsFreeLocked(i))
                id = i;
        }
        if (id < 0)
            return -1;
        // The id is reserved before the lock is dropped, so no concurrent caller can take it while
        // LoadSound runs.
        mSounds[id].reserved = true;
    }
    // After a failed load the id is free again, because LoadSound leaves its buffer at 0 and
    // clears the reservation.
    return LoadSound(id, name) ? id : -1;
}

bool DSoundManager::LoadSound(int id, const std::string& name)
{
    if (!IsValidId(id))
        return false;
    {
        AutoCrit lock(mLock);
        // Whatever was loaded under the id is dropped first, along with the table instances that
        // duplicate it.
        ReleaseSoundLocked(id);
        // Without an open device no file is read and the id stays empty, yet the load reports
        // success.
        if (!Initialized()) {
            mSounds[id].reserved = false;
            return true;
        }
        mSounds[id].name = name;
        mSounds[id].reserved = true;
    }
    // Decoding runs without the lock, so the main thread can keep playing meanwhile.
    DecodedSound sound;
    const bool loaded = DecodeSound(name, sound) && StoreSound(id, name, sound);
    AutoCrit lock(mLock);
    // The reservation ends whether or not the load succeeded.
    mSounds[id].reserved = false;
    return loaded;
}

bool DSoundManager::DecodeSound(const std::string& name, DecodedSound& sound)
{
    if (ReadOggSound(name + ".ogg", sound))
        return true;
    // The struct is reset so nothing from the failed Ogg attempt reaches the WAV reader.
    sound = DecodedSound();
    std::string error;
    if (ReadWavSound(name + ".wav", sound, error))
        return true;
    ShowMessage(error);
    return false;
}

bool DSoundManager::StoreSound(int id, const std::string& name, DecodedSound& sound)
{
    const uint32_t size = static_cast<uint32_t>(sound.data.size());
    const Platform::Mixer::BufferId buffer = mMixer.CreateBuffer(sound.format, size);
    if (buffer == 0) {
        ShowMessage(StrFormat(
            "LoadWAVSound: CreateSoundBuffer() failed   hr=0x%08x  (DSERR_INVALIDPARAM)", kInvalidParameter));
        return false;
    }
    // The buffer is filled before the lock is taken, so the lock guards only the table update.
    mMixer.Write(buffer, 0, sound.data.data(), size);
    const uint32_t bytesPerSecond = static_cast<uint32_t>(sound.format.BlockAlign() * sound.format.rate);

    AutoCrit lock(mLock);
    // Another thread may have loaded into the same id meanwhile.
    ReleaseSoundLocked(id);
    Sound& entry = mSounds[id];
    entry.name = name;
    entry.buffer = buffer;
    entry.dataSize = size;
    // Example: 176400 bytes at 176400 bytes per second give a duration of 1.0 second.
    entry.duration = static_cast<float>(static_cast<double>(size) / bytesPerSecond);
    entry.loopStart = sound.loopStart;
    return true;
}

void DSoundManager::ReleaseSound(int id)
{
    if (!IsValidId(id))
        return;
    AutoCrit lock(mLock);
    ReleaseSoundLocked(id);
}

void DSoundManager::ReleaseSoundLocked(int id)
{
    Sound& sound = mSounds[id];
    if (sound.buffer == 0)
        return;
    // Instances that duplicate the buffer are deleted before the source buffer is released.
    for (std::unique_ptr<DSoundInstance>& instance : mInstances) {
        if (instance && instance->GetSourceBuffer() == sound.buffer) {
            instance->Stop(true);
            instance.reset();
        }
    }
    mMixer.ReleaseBuffer(sound.buffer);
    sound.buffer = 0;
    sound.name.clear();
}

void DSoundManager::ReleaseSounds()
{
    AutoCrit lock(mLock);
    for (Sound& sound : mSounds) {
        // Names and instances are left as they are; the destructor calls ReleaseInstances before
        // this.
        mMixer.ReleaseBuffer(sound.buffer);
        sound.buffer = 0;
    }
}

bool DSoundManager::SetBaseVolume(int id, float volume)
{
    if (!IsValidId(id))
        return false;
    AutoCrit lock(mLock);
    // Only the table changes, so the new base volume reaches just the instances that later
    // GetSoundInstance calls create.
    mSounds[id].baseVolume = volume;
    return true;
}

bool DSoundManager::SetBasePan(int id, float pan)
{
    if (!IsValidId(id))
        return false;
    AutoCrit lock(mLock);
    mSounds[id].basePan = pan;
    return true;
}

// ---------------------------------------------------------------------------
// Instances

void DSoundManager::ReclaimReleasedInstances()
{
    for (std::unique_ptr<DSoundInstance>& instance : mInstances) {
        if (instance && instance->IsReleased())
            instance.reset();
    }
}

int DSoundManager::FindInstanceSlot()
{
    const uint32_t now = mClock.Milliseconds();
    // Unsigned subtraction keeps this right across a wrap of the millisecond counter. Example: now
    // 5000 with the last pass at 3900 gives 1100, which triggers a full pass.
    if (now - mLastReclaimTime > kReclaimInterval) {
        ReclaimReleasedInstances();
        mLastReclaimTime = now;
    }
    for (int slot = 0; slot < kMaxInstances; ++slot) {
        std::unique_ptr<DSoundInstance>& instance = mInstances[slot];
        // Between full passes, released instances are still reclaimed one at a time, up to the
        // first free slot.
        if (instance && instance->IsReleased())
            instance.reset();
        if (!instance)
            return slot;
    }
    return -1;
}

AppLib::SoundInstance* DSoundManager::AdoptInstance(int slot, std::unique_ptr<DSoundInstance> instance)
{
    // A source whose mixer buffer is gone gives no playable copy.
    if (Initialized() && !instance->HasBuffer())
        return nullptr;
    mInstances[slot] = std::move(instance);
    return mInstances[slot].get();
}

AppLib::SoundInstance* DSoundManager::GetSoundInstance(int id)
{
    if (!IsValidId(id))
        return nullptr;
    AutoCrit lock(mLock);
    const int slot = FindInstanceSlot();
    if (slot < 0)
        return nullptr;
    const Sound& sound = mSounds[id];
    // With the device open, a sound that is not loaded gives no instance.
    if (Initialized() && sound.buffer == 0)
        return nullptr;

    // Borrowed, because the sound table keeps the buffer and ReleaseSoundLocked deletes this
    // instance before releasing it.
    auto instance = std::make_unique<DSoundInstance>(*this, sound.buffer, DSoundInstance::Source::Borrowed);
    instance->SetSoundInfo(sound.duration, sound.loopStart, sound.dataSize);
    instance->SetName(sound.name + " instance");
    instance->SetSoundId(id);
    // The sound's base pan and volume are copied now, so later SetBasePan or SetBaseVolume calls
    // on the id do not reach this instance.
    instance->SetBasePan(sound.basePan);
    instance->SetBaseVolume(sound.baseVolume);
    return AdoptInstance(slot, std::move(instance));
}

AppLib::SoundInstance* DSoundManager::GetInstanceForStream(AppLib::SoundInstance* stream)
{
    auto* source = dynamic_cast<DSoundInstance*>(stream);
    if (!source)
        return nullptr;
    AutoCrit lock(mLock);
    const int slot = FindInstanceSlot();
    if (slot < 0)
        return nullptr;
    // The stream's own buffer is duplicated, so the new instance plays what is written to the
    // stream. It is borrowed because the stream instance owns that buffer.
    const Platform::Mixer::BufferId buffer = Initialized() ? source->GetSourceBuffer() : 0;
    auto instance = std::make_unique<DSoundInstance>(*this, buffer, DSoundInstance::Source::Borrowed);
    instance->SetName(source->GetName() + " instance");
    return AdoptInstance(slot, std::move(instance));
}

AppLib::SoundInstance* DSoundManager::CreateEmptyInstance()
{
    // The instance is not put in the instance table, so the caller must delete it and no reclaim
    // pass ever sees it.
    return new DSoundInstance(*this, 0, DSoundInstance::Source::Borrowed);
}

AppLib::SoundInstance* DSoundManager::CreateStreamBuffer(
    int channels, int sampleRate, int bitsPerSample, const void* data, uint32_t size)
{
    if (!Initialized())
        return nullptr;
    const Platform::Mixer::BufferId buffer
        = mMixer.CreateBuffer({ channels, sampleRate, bitsPerSample }, size);
    if (buffer == 0)
        return nullptr;
    // A null data pointer leaves the new buffer unfilled, to be written later through
    // WriteStreamData.
    if (data)
        mMixer.Write(buffer, 0, data, size);
    // Owned, so the buffer is released when the caller deletes this instance; the instance is kept
    // outside the table.
    auto* instance = new DSoundInstance(*this, buffer, DSoundInstance::Source::Owned);
    instance->SetDataSize(size);
    return instance;
}

void DSoundManager::ReleaseInstances()
{
    AutoCrit lock(mLock);
    for (std::unique_ptr<DSoundInstance>& instance : mInstances)
        instance.reset();
}

void DSoundManager::StopSound(int id)
{
    AutoCrit lock(mLock);
    for (const std::unique_ptr<DSoundInstance>& instance : mInstances) {
        // Id 0 selects every instance.
        if (!instance || (id != 0 && instance->GetSoundId() != id))
            continue;
        // Stop clears the auto-release flag; a finished auto-release
        // instance must still be reclaimed.
        const bool autoRelease = instance->GetAutoRelease();
        instance->Stop(true);
        instance->SetAutoRelease(autoRelease);
    }
}

void DSoundManager::PauseAll(bool pause)
{
    AutoCrit lock(mLock);
    for (const std::unique_ptr<DSoundInstance>& instance : mInstances) {
        // IsReleased may itself release a finished auto-release instance, which is then skipped.
        if (!instance || instance->IsReleased())
            continue;
        if (pause)
            instance->Pause();
        else
            instance->Resume();
    }
}
