/*
 * Wraps one mixer buffer that duplicates a source buffer and turns the sound-instance calls into
 * mixer calls on it. The effective volume is the product of the instance volume, its base volume
 * and the manager's effects or music volume, which RehupVolume converts to attenuation. Pan and
 * pitch are likewise recomputed from stored values on each change. Play, Pause, Resume and Stop
 * keep started, paused and auto-release flags, and IsPlaying and IsReleased combine these with the
 * mixer's own playing state.
 */
#include "appframework/drivers/windows/dsoundinstance.h"

#include "appframework/drivers/windows/dsoundmanager.h"

#include <algorithm>
#include <cmath>

namespace {

// The quietest output attenuation a volume maps to, in hundredths of a
// decibel.
constexpr int kVolumeFloor = -7000;
// The twelfth root of 2: one semitone.
constexpr double kSemitoneRatio = 1.0594630943592953;

} // namespace

DSoundInstance::DSoundInstance(DSoundManager& manager, Platform::Mixer::BufferId source, Source ownership)
    : mManager(manager)
    , mSourceBuffer(source)
    , mSourceOwnership(ownership)
{
    // With no source the instance keeps a zero buffer, every mixer call below is skipped, and the
    // default base frequency of 44100 stays.
    if (source != 0)
        mBuffer = GetMixer().DuplicateBuffer(source);
    if (mBuffer != 0)
        mBaseFrequency = GetMixer().GetFrequency(mBuffer);
    // Applies the starting volume at once, so a new instance already follows the manager's channel
    // volume.
    RehupVolume();
}

DSoundInstance::~DSoundInstance()
{
    GetMixer().ReleaseBuffer(mBuffer);
    // A Borrowed source is a sound-table buffer or a stream instance's buffer, and its holder
    // releases it.
    if (mSourceOwnership == Source::Owned)
        GetMixer().ReleaseBuffer(mSourceBuffer);
}

Platform::Mixer& DSoundInstance::GetMixer()
{
    return mManager.GetMixer();
}

void DSoundInstance::SetSoundInfo(float duration, uint32_t loopStart, uint32_t dataSize)
{
    mDuration = duration;
    mLoopStart = loopStart;
    mDataSize = dataSize;
}

void DSoundInstance::Release()
{
    // Rewinds before setting the flag, so a released instance is silent and back at its start.
    Stop(true);
    mReleased = true;
}

void DSoundInstance::SetBaseVolume(float volume)
{
    mBaseVolume = volume;
    RehupVolume();
}

void DSoundInstance::SetVolume(float volume)
{
    mVolume = volume;
    RehupVolume();
}

int DSoundInstance::VolumeToAttenuation(float volume)
{
    // Volumes outside 0..1 (a manifest's base volume above 1) would ask for
    // a gain or the logarithm of a negative number.
    const double v = std::clamp(static_cast<double>(volume), 0.0, 1.0);
    // Example: v = 0.5 gives (log10(5.5) - 1) * 7000 = -1817, v = 1 gives 0, and v = 0 gives
    // exactly -7000.
    const int attenuation = static_cast<int>((std::log10(9.0 * v + 1.0) - 1.0) * 7000.0);
    return std::max(attenuation, kVolumeFloor);
}

void DSoundInstance::RehupVolume()
{
    if (mBuffer == 0)
        return;
    const float channel = mIsMusic ? mManager.GetMusicVolume() : mManager.GetEffectsVolume();
    // Example: base 0.8, volume 0.5 and channel 1.0 multiply to 0.4, and (log10(4.6) - 1) * 7000
    // truncates to -2360.
    GetMixer().SetVolume(mBuffer, VolumeToAttenuation(mBaseVolume * mVolume * channel));
}

int DSoundInstance::PanToHundredths(float pan, float basePan)
{
    // The first term reduces to pan * 10000. Example: pan 0.5 with base pan 0.75 gives 5000 + 7500
    // = 12500, which is clamped to 10000.
    const double hundredths = ((pan + 1.0) * 0.5 * 20000.0 - 10000.0) + basePan * 10000.0;
    return static_cast<int>(std::clamp(hundredths, -10000.0, 10000.0));
}

void DSoundInstance::SetBasePan(float pan)
{
    mBasePan = std::clamp(pan, -1.0f, 1.0f);
    ApplyPan();
}

void DSoundInstance::SetPan(float pan)
{
    mPan = std::clamp(pan, -1.0f, 1.0f);
    ApplyPan();
}

void DSoundInstance::ApplyPan()
{
    if (mBuffer != 0)
        GetMixer().SetPan(mBuffer, PanToHundredths(mPan, mBasePan));
}

void DSoundInstance::AdjustPitch(double semitones)
{
    if (mBuffer == 0)
        return;
    // Example: base 44100 at +12 semitones gives 88200 and at -12 gives 22050, and the result is
    // then held within the mixer's frequency limits.
    const double frequency = mBaseFrequency * std::pow(kSemitoneRatio, semitones);
    const double clamped = std::clamp(frequency, static_cast<double>(Platform::Mixer::kMinFrequency),
        static_cast<double>(Platform::Mixer::kMaxFrequency));
    GetMixer().SetFrequency(mBuffer, static_cast<uint32_t>(clamped));
}

bool DSoundInstance::Play(bool loop, bool autoRelease)
{
    // Stop clears mAutoRelease, so the flag is set only after it.
    Stop(true);
    mStarted = true;
    mAutoRelease = autoRelease;
    // A fresh start is not paused, so IsPlaying reports it.
    mPaused = false;
    if (mBuffer == 0)
        return false;
    // Kept for Resume, which restarts the buffer with the same loop setting.
    mLooping = loop;
    return GetMixer().Play(mBuffer, loop);
}

void DSoundInstance::Stop(bool rewind)
{
    if (mBuffer != 0) {
        GetMixer().Stop(mBuffer);
        if (rewind)
            GetMixer().SetCursor(mBuffer, 0);
    }
    mAutoRelease = false;
}

void DSoundInstance::Pause()
{
    if (!IsPlaying())
        return;
    // Stopping without a rewind keeps the cursor, so Resume continues from here.
    GetMixer().Stop(mBuffer);
    mPaused = true;
}

void DSoundInstance::Resume()
{
    if (!mPaused)
        return;
    // The buffer is played again only when the mixer reports it stopped.
    if (mBuffer != 0 && !GetMixer().IsPlaying(mBuffer))
        GetMixer().Play(mBuffer, mLooping);
    mPaused = false;
}

bool DSoundInstance::IsPlaying()
{
    if (!mStarted || mBuffer == 0 || mPaused)
        return false;
    return GetMixer().IsPlaying(mBuffer);
}

bool DSoundInstance::IsReleased()
{
    // A paused instance has not finished: it waits for its Resume.
    if (!mReleased && mAutoRelease && mStarted && !mPaused && !IsPlaying())
        Release();
    return mReleased;
}

bool DSoundInstance::GetFormat(AppLib::SoundFormat& format)
{
    Platform::PcmFormat pcm;
    if (mBuffer == 0 || !GetMixer().GetFormat(mBuffer, pcm))
        return false;
    format.notPcm = false;
    format.channels = static_cast<uint8_t>(pcm.channels);
    format.sampleRate = static_cast<uint32_t>(pcm.rate);
    format.bytesPerSecond = static_cast<uint32_t>(pcm.BlockAlign() * pcm.rate);
    format.bitsPerSample = static_cast<uint8_t>(pcm.bits);
    return true;
}

bool DSoundInstance::GetSoundData(std::vector<uint8_t>& data)
{
    if (mBuffer == 0) {
        data.clear();
        return false;
    }
    return GetMixer().Read(mBuffer, data);
}

uint32_t DSoundInstance::GetPlayPosition()
{
    return mBuffer == 0 ? 0 : GetMixer().GetCursor(mBuffer);
}

bool DSoundInstance::WriteStreamData(uint32_t offset, const void* data, uint32_t size)
{
    // mDataSize is 0 until SetSoundInfo or SetDataSize sets it, so until then no non-empty write
    // is accepted.
    if (mBuffer == 0 || size > mDataSize)
        return false;
    return GetMixer().Write(mBuffer, offset, data, size);
}
