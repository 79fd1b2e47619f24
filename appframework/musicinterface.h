#pragma once

#include "appframework/critsect.h"
#include "appframework/systemmanager.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
class Thread;
}

namespace AppLib {

class SoundInstance;
class SoundManager;

// Plays the game's songs, addressed by the sound id each was loaded under. A
// song is decoded once into memory and played through a small looping
// stream buffer of two halves; the music thread refills the half the play
// cursor has left, wrapping to the song's loop start, and steps fades.
//
// Threads: every operation may run on the main thread while the music
// thread runs its pass every 10 ms; both hold the interface's lock while
// they touch a song. Fade speeds are volume steps per pass.
class MusicInterface : public SystemManager::Listener {
public:
    // Song states.
    static constexpr int kStopped = 0;
    static constexpr int kFadingIn = 1;
    static constexpr int kFadingOut = 2;
    static constexpr int kPlaying = 3;

    // PlayMusic modes.
    static constexpr int kPlayAtOnce = 0;
    static constexpr int kCrossFade = 1;
    static constexpr int kFadeIn = 2;

    struct Song {
        int32_t id = -1;
        std::string fileName;
        // The sound manager's instance of the whole decoded song; the
        // manager owns it.
        SoundInstance* sourceInstance = nullptr;
        std::unique_ptr<SoundInstance> streamInstance;
        int32_t state = kStopped;
        bool loop = true;
        // The data of a song that does not loop has run out.
        bool ended = false;
        int32_t pauseCount = 0;
        // Volume change per pass: positive fading in, negative fading out.
        double fadeStep = 0.0;
        double songVolume = 1.0;
        uint32_t loopStart = 0; // bytes, a whole frame inside the data
        std::vector<uint8_t> data;
        uint32_t nextHalf = 0; // the half of the stream buffer filled next
        uint32_t halfSize = 0; // bytes
        uint32_t readPosition = 0;
        // Refills left before an ended song stops (see StreamUpdate).
        int32_t pendingCount = 0;
        // The byte value of silence in the song's sample format: what
        // follows the end of a song that does not loop.
        uint8_t silence = 0;
    };

    // Whether the constructor starts the music thread. Without it, the
    // owner drives UpdateFades itself (tests do).
    enum class Streaming { Thread, Manual };

    // The sound manager must outlive the interface. The interface joins the
    // system manager's listeners when one is given.
    MusicInterface(
        SoundManager* soundManager, SystemManager* system, Streaming streaming = Streaming::Thread);
    // Stops the music thread, then unloads every song.
    virtual ~MusicInterface();
    MusicInterface(const MusicInterface&) = delete;
    MusicInterface& operator=(const MusicInterface&) = delete;

    // Loads the file (name without extension, ".ogg" or ".wav") as a song;
    // without forceNew a song loaded from the same path (compared ignoring
    // case) is reused. id is the song's id, -1 when the file cannot be
    // loaded.
    virtual bool LoadMusic(int& id, const std::string& path, bool forceNew);
    // Starts every song with the id from its beginning: kPlayAtOnce at full
    // volume, kFadeIn from silence, kCrossFade from silence while every
    // other playing song fades out. The id becomes the current song id
    // whether or not a song has it. The last argument is not used.
    virtual void PlayMusic(int id, int mode, bool loop, uint32_t unused);
    // Stops and rewinds every song with the id; its pause count becomes 0.
    virtual void StopMusic(int id);
    // Pauses are counted: n pauses need n resumes.
    virtual void PauseMusic(int id);
    virtual void ResumeMusic(int id);
    virtual void StopAllMusic();
    virtual void UnloadMusic(int id);
    virtual void UnloadAllMusic();
    // Pauses every song that plays, fades or is paused already.
    virtual void PauseAllMusic();
    virtual void ResumeAllMusic();
    virtual void FadeIn(int id, double speed, bool loop, uint32_t unused);
    // id -1 fades the current song.
    virtual void FadeOut(int id, uint32_t unused, double speed);
    virtual void FadeOutAll(uint32_t unused, double speed);
    // Stops a fade and plays the song at its song volume times the volume.
    virtual void SetSongVolume(int id, double volume);
    virtual void Reserved1(uint32_t, uint32_t, uint32_t) { }
    // Whether a song with the id (any song for -1) plays.
    virtual bool IsPlaying(int id);
    // The music channel volume of the sound manager, applied to every song.
    virtual void SetVolume(double volume);
    virtual void Reserved2(uint32_t, uint32_t, uint32_t) { }
    // One pass of the music thread: steps fades and refills stream halves.
    virtual void UpdateFades();
    // Fills the next half of the song's stream buffer.
    virtual void StreamUpdate(Song* song);
    virtual int GetCurrentMusicId() { return mCurrentSongId; }

    // The songs, for inspection while no music thread runs (Streaming::Manual).
    const std::vector<std::unique_ptr<Song>>& GetSongs() const { return mSongs; }

private:
    Song* FindSong(int id);
    void ThreadMain();
    // Starts a song's streaming over from the beginning of its data.
    void RewindStream(Song& song);
    // Copies the next half of song data into block, looping or ending.
    void CopySongData(Song& song, std::vector<uint8_t>& block);
    void StepFade(Song& song);
    void RefillIfDue(Song& song);

    SoundManager* mSoundManager;
    SystemManager* mSystem;
    std::vector<std::unique_ptr<Song>> mSongs;
    int32_t mCurrentSongId = -1;
    CritSect mLock;
    std::atomic<bool> mQuit { false };
    std::unique_ptr<Platform::Thread> mThread;
};

} // namespace AppLib
