/*
 * Streams decoded songs from memory through a two-half stream buffer and fades their volumes. Each
 * loaded Song holds its whole decoded data, a read position and which half to fill next;
 * UpdateFades, run every 10 ms by the optional music thread, steps the fades and, through
 * RefillIfDue, StreamUpdate and CopySongData, refills the half the play cursor has left. Every
 * public call and each thread pass take mLock, and several take it again through inner calls, so
 * the lock must allow recursive locking.
 */
#include "appframework/musicinterface.h"

#include "appframework/platform/threads.h"
#include "appframework/soundinstance.h"
#include "appframework/soundmanager.h"
#include "appframework/textutil.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace AppLib {
namespace {

// Milliseconds between two passes of the music thread.
constexpr uint32_t kPassInterval = 10;
// Volume step per pass of a cross-fade and of PlayMusic's fade-in.
constexpr double kPlayFadeStep = 0.02;
// One half of a stream buffer holds two seconds of stereo sound (four
// seconds of mono) at the song's rate and sample size.
constexpr uint32_t kHalfSeconds = 2;
constexpr uint32_t kStereoChannels = 2;
// Refills after the one that wrote a song's last data: the first writes
// silence behind that half while it plays, the second comes once the cursor
// has left it, when the song is over.
constexpr int32_t kRefillsAfterEnd = 2;
// The middle value of unsigned 8-bit samples.
constexpr uint8_t kSilence8Bit = 0x80;

} // namespace

MusicInterface::MusicInterface(SoundManager* soundManager, SystemManager* system, Streaming streaming)
    : mSoundManager(soundManager)
    , mSystem(system)
{
    if (streaming == Streaming::Thread)
        mThread = std::make_unique<Platform::Thread>([this] { ThreadMain(); });
    if (mSystem)
        mSystem->AddListener(this);
}

MusicInterface::~MusicInterface()
{
    if (mSystem)
        mSystem->RemoveListener(this);
    // The thread is stopped and joined before songs are unloaded, so no pass runs over freed
    // songs.
    mQuit = true;
    if (mThread)
        mThread->Join();
    UnloadAllMusic();
}

void MusicInterface::ThreadMain()
{
    while (!mQuit) {
        // mQuit is only seen between passes, so Join may wait up to one interval plus a pass.
        Platform::SleepMilliseconds(kPassInterval);
        UpdateFades();
    }
}

MusicInterface::Song* MusicInterface::FindSong(int id)
{
    for (const std::unique_ptr<Song>& song : mSongs) {
        if (song->id == id)
            return song.get();
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Loading

bool MusicInterface::LoadMusic(int& id, const std::string& path, bool forceNew)
{
    id = -1;
    // Paths match without regard to case, so the same file written in another case reuses the
    // loaded song.
    if (!forceNew) {
        AutoCrit lock(mLock);
        const std::string wanted = StringToLower(path);
        for (const std::unique_ptr<Song>& song : mSongs) {
            if (StringToLower(song->fileName) == wanted) {
                id = song->id;
                return true;
            }
        }
    }
    // Decoding happens outside the lock, so the music thread keeps playing.
    id = mSoundManager->FindSoundId(path, forceNew);
    if (id < 0)
        return false;

    auto song = std::make_unique<Song>();
    song->id = id;
    song->fileName = path;
    song->sourceInstance = mSoundManager->GetSoundInstance(id);
    if (!song->sourceInstance)
        return false;
    song->sourceInstance->GetSoundData(song->data);
    SoundFormat format;
    song->sourceInstance->GetFormat(format);
    const uint32_t loopStart = song->sourceInstance->GetLoopStart();
    // A loop start outside the data falls back to 0, so looping never starts beyond the data.
    song->loopStart = loopStart < song->data.size() ? loopStart : 0;

    // Unsigned 8-bit samples are silent at their middle value; signed
    // 16-bit ones at 0.
    song->silence = format.bitsPerSample == 8 ? kSilence8Bit : 0;
    // Example: 16-bit samples at 44100 Hz give 88200 bytes per channel-second, a half of 352800
    // bytes and a buffer of 705600.
    const uint32_t bytesPerChannelSecond = (format.bitsPerSample * format.sampleRate) / 8;
    song->halfSize = bytesPerChannelSecond * kStereoChannels * kHalfSeconds;
    song->streamInstance.reset(mSoundManager->CreateStreamBuffer(format.channels,
        static_cast<int>(format.sampleRate), format.bitsPerSample, nullptr, 2 * song->halfSize));
    if (!song->streamInstance) {
        // Hand the source back to the manager's reclaim.
        song->sourceInstance->Release();
        return false;
    }
    song->streamInstance->SetName(path);
    song->sourceInstance->SetIsMusic(true);
    song->streamInstance->SetIsMusic(true);

    AutoCrit lock(mLock);
    mSongs.push_back(std::move(song));
    return true;
}

void MusicInterface::UnloadMusic(int id)
{
    AutoCrit lock(mLock);
    for (auto it = mSongs.begin(); it != mSongs.end(); ++it) {
        Song& song = **it;
        if (song.id != id)
            continue;
        song.streamInstance->Stop(true);
        // Also deletes the source instance.
        mSoundManager->ReleaseSound(song.id);
        // Returns right after the erase, since the iterator is no longer valid.
        mSongs.erase(it);
        return;
    }
}

void MusicInterface::UnloadAllMusic()
{
    AutoCrit lock(mLock);
    while (!mSongs.empty())
        UnloadMusic(mSongs.front()->id);
}

// ---------------------------------------------------------------------------
// Playing

void MusicInterface::PlayMusic(int id, int mode, bool loop, uint32_t)
{
    AutoCrit lock(mLock);
    for (const std::unique_ptr<Song>& song : mSongs) {
        if (song->id != id)
            continue;
        // Other modes leave state and volume as they were but still rewind and restart the stream.
        if (mode == kPlayAtOnce) {
            song->songVolume = 1.0;
            song->state = kPlaying;
            song->fadeStep = 0.0;
        } else if (mode == kCrossFade || mode == kFadeIn) {
            song->songVolume = 0.0;
            song->fadeStep = kPlayFadeStep;
            if (mode == kCrossFade) {
                for (const std::unique_ptr<Song>& other : mSongs) {
                    if (other->id != id && other->state == kPlaying) {
                        // Only songs fully playing are faded out; a song still fading in keeps
                        // fading in.
                        other->fadeStep = -kPlayFadeStep;
                        other->state = kFadingOut;
                    }
                }
            }
            song->state = kFadingIn;
        }
        song->streamInstance->SetVolume(static_cast<float>(song->songVolume));
        song->loop = loop;
        // The stream is rewound and its first half filled before Play, so playback starts on song
        // data and not on what the buffer held before.
        RewindStream(*song);
        StreamUpdate(song.get());
        song->streamInstance->Play(true, false);
    }
    // Set even when no song has the id; a later FadeOut(-1) then finds nothing.
    mCurrentSongId = id;
}

void MusicInterface::RewindStream(Song& song)
{
    song.ended = false;
    song.readPosition = 0;
    song.nextHalf = 0;
    song.pendingCount = 0;
}

void MusicInterface::FadeIn(int id, double speed, bool loop, uint32_t unused)
{
    AutoCrit lock(mLock);
    for (const std::unique_ptr<Song>& song : mSongs) {
        if (song->id != id)
            continue;
        PlayMusic(id, kFadeIn, loop, unused);
        // PlayMusic has just set the default step; this replaces it with the caller's speed, sign
        // dropped.
        song->fadeStep = std::fabs(speed);
    }
}

void MusicInterface::FadeOut(int id, uint32_t, double speed)
{
    AutoCrit lock(mLock);
    // -1 stands for the song last passed to PlayMusic.
    Song* song = FindSong(id == -1 ? mCurrentSongId : id);
    if (!song)
        return;
    song->fadeStep = -std::fabs(speed);
    // A stopped song keeps its state but still receives the negative step.
    if (song->state != kStopped)
        song->state = kFadingOut;
}

void MusicInterface::FadeOutAll(uint32_t unused, double speed)
{
    AutoCrit lock(mLock);
    for (const std::unique_ptr<Song>& song : mSongs)
        FadeOut(song->id, unused, speed);
}

void MusicInterface::StopMusic(int id)
{
    AutoCrit lock(mLock);
    for (const std::unique_ptr<Song>& song : mSongs) {
        if (song->id != id)
            continue;
        song->streamInstance->Stop(true);
        song->pauseCount = 0;
    }
}

void MusicInterface::StopAllMusic()
{
    AutoCrit lock(mLock);
    for (const std::unique_ptr<Song>& song : mSongs)
        StopMusic(song->id);
}

void MusicInterface::PauseMusic(int id)
{
    AutoCrit lock(mLock);
    Song* song = FindSong(id);
    if (!song)
        return;
    // Pauses nest: two PauseMusic calls need two ResumeMusic calls before the stream resumes.
    ++song->pauseCount;
    song->streamInstance->Pause();
}

void MusicInterface::ResumeMusic(int id)
{
    AutoCrit lock(mLock);
    Song* song = FindSong(id);
    if (!song)
        return;
    // A resume with no pause pending takes the count below 0 and is reset to 0, so extra resumes
    // are not stored up.
    if (--song->pauseCount > 0)
        return;
    song->pauseCount = 0;
    song->streamInstance->Resume();
}

void MusicInterface::PauseAllMusic()
{
    AutoCrit lock(mLock);
    for (const std::unique_ptr<Song>& song : mSongs) {
        // Stopped songs are skipped unless already paused, so pausing adds no count to songs that
        // are not playing.
        if (song->state != kStopped || song->pauseCount >= 1)
            PauseMusic(song->id);
    }
}

void MusicInterface::ResumeAllMusic()
{
    AutoCrit lock(mLock);
    for (const std::unique_ptr<Song>& song : mSongs)
        ResumeMusic(song->id);
}

// ---------------------------------------------------------------------------
// Volumes

void MusicInterface::SetSongVolume(int id, double volume)
{
    AutoCrit lock(mLock);
    Song* song = FindSong(id);
    if (!song)
        return;
    song->fadeStep = 0.0;
    // The stored songVolume is kept; only the instance gets the product, and any fade is
    // cancelled.
    song->streamInstance->SetVolume(static_cast<float>(song->songVolume * volume));
}

void MusicInterface::SetVolume(double volume)
{
    AutoCrit lock(mLock);
    mSoundManager->SetVolume(static_cast<float>(volume), SoundManager::kMusicChannel);
    // Each stream is told to apply again the channel volume set just above.
    for (const std::unique_ptr<Song>& song : mSongs)
        song->streamInstance->RehupVolume();
}

bool MusicInterface::IsPlaying(int id)
{
    AutoCrit lock(mLock);
    for (const std::unique_ptr<Song>& song : mSongs) {
        // -1 asks whether any song is playing.
        if ((id == -1 || song->id == id) && song->streamInstance->IsPlaying())
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// The music thread's pass

void MusicInterface::UpdateFades()
{
    AutoCrit lock(mLock);
    for (const std::unique_ptr<Song>& song : mSongs) {
        StepFade(*song);
        // A song that StepFade has just stopped is not refilled in the same pass.
        if (song->state != kStopped)
            RefillIfDue(*song);
    }
}

// A fade ends at full song volume; the music channel volume is applied on
// top by the stream instance, as for a song started at once.
void MusicInterface::StepFade(Song& song)
{
    if (song.state == kFadingIn) {
        double volume = song.songVolume + song.fadeStep;
        // Example: a step of 0.02 needs about 50 passes to reach 1.0, roughly half a second at the
        // 10 ms interval.
        if (volume >= 1.0) {
            volume = 1.0;
            song.state = kPlaying;
        }
        song.songVolume = volume;
        song.streamInstance->SetVolume(static_cast<float>(volume));
    } else if (song.state == kFadingOut) {
        double volume = song.songVolume + song.fadeStep;
        if (volume <= 0.0) {
            song.streamInstance->Stop(true);
            volume = 0.0;
            song.state = kStopped;
        }
        song.songVolume = volume;
        song.streamInstance->SetVolume(static_cast<float>(volume));
    }
}

// Refills the half the play cursor has left while the other half plays.
void MusicInterface::RefillIfDue(Song& song)
{
    const uint32_t cursor = song.streamInstance->GetPlayPosition();
    // nextHalf 1 with the cursor in the first half means the second half has been left and can be
    // refilled, and the same holds the other way round.
    const bool inFirstHalf = cursor < song.halfSize;
    if ((inFirstHalf && song.nextHalf == 1) || (!inFirstHalf && song.nextHalf == 0))
        StreamUpdate(&song);
}

void MusicInterface::StreamUpdate(Song* song)
{
    AutoCrit lock(mLock);
    // Starting from silence leaves the rest of the half silent when the song ends partway through
    // it.
    std::vector<uint8_t> block(song->halfSize, song->silence);
    const bool endedBefore = song->ended;
    if (!endedBefore)
        CopySongData(*song, block);
    song->streamInstance->WriteStreamData(song->nextHalf * song->halfSize, block.data(), song->halfSize);
    // The halves alternate: each write flips the target, matching the cursor test in RefillIfDue.
    song->nextHalf ^= 1;

    // Only refills made after the end count down pendingCount; the refill that copied the last
    // data does not.
    if (endedBefore && --song->pendingCount <= 0) {
        song->streamInstance->Stop(true);
        song->state = kStopped;
    }
}

void MusicInterface::CopySongData(Song& song, std::vector<uint8_t>& block)
{
    const uint32_t dataSize = static_cast<uint32_t>(song.data.size());
    uint32_t filled = 0;
    while (filled < block.size()) {
        const uint32_t count
            = std::min<uint32_t>(static_cast<uint32_t>(block.size()) - filled, dataSize - song.readPosition);
        if (count > 0)
            std::memcpy(block.data() + filled, song.data.data() + song.readPosition, count);
        filled += count;
        song.readPosition += count;
        if (song.readPosition < dataSize)
            continue;
        // The loop start lies inside non-empty data, so a loop always moves
        // on; a song without data ends at once.
        if (song.loop && dataSize > 0) {
            song.readPosition = song.loopStart;
        } else {
            song.ended = true;
            // readPosition stays at the data end; StreamUpdate copies nothing more once ended is
            // set.
            song.pendingCount = kRefillsAfterEnd;
            return;
        }
    }
}

} // namespace AppLib
