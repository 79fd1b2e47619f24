/*
 * Drives MusicInterface over a DSoundManager with silent output and a manual clock, so streaming
 * and fades can be checked pass by pass. Songs are mono 16-bit WAV files at 44100 Hz written into
 * a temporary folder, so each output frame is a song frame and each sample names its index. Play
 * mixes 441 frames and then runs one UpdateFades, standing in for one 10 ms pass of the music
 * thread; RunPasses runs UpdateFades alone. MusicThreadTest and MusicThread use Streaming::Thread
 * or the default, where the interface runs its passes itself.
 */
#include "appframework/musicinterface.h"

#include "appframework/drivers/windows/dsoundmanager.h"

#include "support/file_layer.h"
#include "support/sound_fixtures.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <ostream>

#include <chrono>
#include <thread>

namespace TEST_FILE_SCOPE {

using AppLib::MusicInterface;

const Platform::WindowHandle kWindow = reinterpret_cast<Platform::WindowHandle>(1);
// Output frames in one 10 ms pass of the music thread.
constexpr int kFramesPerPass = 441;
// Frames in one half of the stream buffer of a mono 16-bit song: 4 seconds.
constexpr int kHalfFrames = 4 * 44100;

// A recognisable sample for every frame index.
int16_t SampleAt(int frame)
{
    // Values step by 7 modulo 30001 and lie in [-15000, 15000], so a frame read from the wrong
    // position shows up as a mismatch.
    return static_cast<int16_t>((frame * 7) % 30001 - 15000);
}

std::vector<int16_t> Ramp(int frames)
{
    std::vector<int16_t> samples;
    for (int i = 0; i < frames; ++i)
        samples.push_back(SampleAt(i));
    return samples;
}

class MusicTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so clock exists before manager, and manager
    // before music. Init runs once both are built.
    explicit MusicTest(MusicInterface::Streaming streaming = MusicInterface::Streaming::Manual)
        : manager(std::make_unique<SilentOutput>(), clock, nullptr)
        , music(&manager, nullptr, streaming)
    {
        manager.Init(kWindow, false);
    }

    // A mono 16-bit song at the output rate, so output frames are song
    // frames; answers its id.
    int LoadSong(const std::string& name, const std::vector<int16_t>& samples, int loopStartFrame = -1)
    {
        // LoadMusic gets the path without the .wav extension. With false, a second load of the
        // same path reuses the song.
        dir.Write(name + ".wav", SimpleWav(1, 44100, samples, loopStartFrame));
        int id = -1;
        EXPECT_TRUE(music.LoadMusic(id, dir.File(name), false));
        return id;
    }

    MusicInterface::Song& Song(int id)
    {
        // Looks the song up by id in the interface's list and throws if none matches, so a wrong
        // id fails the test.
        for (const auto& song : music.GetSongs()) {
            if (song->id == id)
                return *song;
        }
        throw std::runtime_error("no song");
    }

    int StreamAttenuation(int id)
    {
        // Casts the stream instance to DSoundInstance and reads its buffer's attenuation from the
        // mixer; 0 is what full volume reads in these tests.
        auto* stream = dynamic_cast<DSoundInstance*>(Song(id).streamInstance.get());
        return manager.GetMixer().GetVolume(stream->GetBuffer());
    }

    // Mixes passes of 10 ms, running the music pass after each, and answers
    // the left channel.
    std::vector<int16_t> Play(int passes)
    {
        std::vector<int16_t> lefts;
        std::vector<int16_t> block(2 * kFramesPerPass);
        for (int pass = 0; pass < passes; ++pass) {
            // Mix writes interleaved stereo, two samples per frame, and only the left one is kept.
            manager.GetMixer().Mix(block.data(), kFramesPerPass);
            for (int i = 0; i < kFramesPerPass; ++i)
                lefts.push_back(block[2 * i]);
            // UpdateFades runs after each mix, as it would once per pass of the music thread.
            music.UpdateFades();
        }
        return lefts;
    }

    void RunPasses(int passes)
    {
        for (int pass = 0; pass < passes; ++pass)
            music.UpdateFades();
    }

    ScopedFileLayer files;

    TempDir dir;
    ManualClock clock;
    DSoundManager manager;
    MusicInterface music;
};

TEST_F(MusicTest, LoopingSongStreamsWithoutAGap)
{
    const int frames = 100000;
    const int loopStart = 30000;
    const int id = LoadSong("song", Ramp(frames), loopStart);
    music.PlayMusic(id, MusicInterface::kPlayAtOnce, true, 0);
    // 1200 passes of 441 frames give 529200 frames, exactly three halves of 176400.
    const std::vector<int16_t> output = Play(1200); // about 3 halves

    for (size_t i = 0; i < output.size(); ++i) {
        // After the first full play, output repeats frames 30000 to 99999. Output frame 100000 is
        // song frame 30000, and output frame 170000 is song frame 30000 again.
        const size_t frame = i < frames ? i : loopStart + (i - frames) % (frames - loopStart);
        ASSERT_EQ(output[i], SampleAt(static_cast<int>(frame))) << "output frame " << i;
    }
    EXPECT_TRUE(music.IsPlaying(id));
}

TEST_F(MusicTest, SongLongerThanAHalfWrapsAtItsEnd)
{
    const int frames = 200000;
    // 200000 frames exceed one half of 176400, and with no loop point the song wraps to frame 0.
    const int id = LoadSong("song", Ramp(frames));
    music.PlayMusic(id, MusicInterface::kPlayAtOnce, true, 0);
    const std::vector<int16_t> output = Play(1000);
    for (size_t i = 0; i < output.size(); ++i)
        ASSERT_EQ(output[i], SampleAt(static_cast<int>(i % frames))) << "output frame " << i;
}

struct EndCase {
    int frames;
    int stopsAfterFrames; // when the cursor leaves the last half holding data
};

void PrintTo(const EndCase& c, std::ostream* os)
{
    *os << c.frames << " frames";
}

class MusicEnd : public MusicTest, public ::testing::WithParamInterface<EndCase> { };

TEST_P(MusicEnd, SongThatDoesNotLoopPlaysOnceThenStops)
{
    const int frames = GetParam().frames;
    const int id = LoadSong("song", Ramp(frames));
    music.PlayMusic(id, MusicInterface::kPlayAtOnce, false, 0);

    std::vector<int16_t> output;
    int passes = 0;
    // Stops at 2000 passes, so a song that never ends fails instead of hanging the test.
    while (music.IsPlaying(id) && passes < 2000) {
        const std::vector<int16_t> more = Play(1);
        output.insert(output.end(), more.begin(), more.end());
        ++passes;
    }
    EXPECT_FALSE(music.IsPlaying(id));
    EXPECT_EQ(Song(id).state, MusicInterface::kStopped);
    // IsPlaying is checked once per pass, so the stop may come up to one pass of 441 frames late.
    EXPECT_GE(static_cast<int>(output.size()), GetParam().stopsAfterFrames);
    EXPECT_LE(static_cast<int>(output.size()), GetParam().stopsAfterFrames + kFramesPerPass);
    for (size_t i = 0; i < output.size(); ++i) {
        // Past the song's end the stream must play silence.
        const int16_t expected = i < static_cast<size_t>(frames) ? SampleAt(static_cast<int>(i)) : 0;
        ASSERT_EQ(output[i], expected) << "output frame " << i;
    }
}

// 100000 frames end inside the first half, so playback stops when the cursor leaves it at 176400.
// A song filling exactly one half stops there too, while 200000 frames spill into the second half
// and stop after two halves.
INSTANTIATE_TEST_SUITE_P(Table, MusicEnd,
    ::testing::Values(EndCase { 100000, kHalfFrames }, EndCase { kHalfFrames, kHalfFrames },
        EndCase { 200000, 2 * kHalfFrames }));

TEST_F(MusicTest, AnEightBitSongIsFollowedBySilence)
{
    // Unsigned 8-bit samples: 0xC0 is half way up, 0x80 silence.
    const int frames = 1000;
    dir.Write("song8.wav", WavBuilder().Format(1, 44100, 8).Data(std::vector<uint8_t>(frames, 0xC0)).Bytes());
    int id = -1;
    ASSERT_TRUE(music.LoadMusic(id, dir.File("song8"), false));
    music.PlayMusic(id, MusicInterface::kPlayAtOnce, false, 0);

    std::vector<int16_t> output;
    for (int passes = 0; music.IsPlaying(id) && passes < 2000; ++passes) {
        const std::vector<int16_t> more = Play(1);
        output.insert(output.end(), more.begin(), more.end());
    }
    EXPECT_FALSE(music.IsPlaying(id));
    ASSERT_GT(output.size(), static_cast<size_t>(frames));
    EXPECT_GT(output[0], 0);
    // All 1000 frames hold one value, so the last equals the first. After them every frame must be
    // 0, the 16-bit form of silence.
    EXPECT_EQ(output[frames - 1], output[0]);
    for (size_t i = frames; i < output.size(); ++i)
        ASSERT_EQ(output[i], 0) << "output frame " << i;
}

TEST_F(MusicTest, PlayingAgainStartsFromTheBeginning)
{
    const int id = LoadSong("song", Ramp(300000));
    music.PlayMusic(id, MusicInterface::kPlayAtOnce, true, 0);
    Play(500);
    // Playing again after 220500 frames must restart at frame 0 instead of continuing.
    music.PlayMusic(id, MusicInterface::kPlayAtOnce, true, 0);
    const std::vector<int16_t> output = Play(500);
    for (size_t i = 0; i < output.size(); ++i)
        ASSERT_EQ(output[i], SampleAt(static_cast<int>(i))) << "output frame " << i;
}

TEST_F(MusicTest, FadeInStepsTowardsFullVolume)
{
    const int id = LoadSong("song", Ramp(1000));
    music.PlayMusic(id, MusicInterface::kFadeIn, true, 0);
    EXPECT_EQ(Song(id).state, MusicInterface::kFadingIn);
    EXPECT_EQ(Song(id).songVolume, 0.0);
    // Fade-in starts at volume 0 and adds 0.02 per pass, so after pass k the volume is 0.02k and
    // the stream follows it. The 50th pass reaches 1.0 and switches to playing.
    for (int pass = 1; pass < 50; ++pass) {
        music.UpdateFades();
        EXPECT_NEAR(Song(id).songVolume, 0.02 * pass, 1e-9) << pass;
        EXPECT_FLOAT_EQ(Song(id).streamInstance->GetVolume(), static_cast<float>(Song(id).songVolume));
        EXPECT_EQ(Song(id).state, MusicInterface::kFadingIn) << pass;
    }
    music.UpdateFades();
    EXPECT_EQ(Song(id).state, MusicInterface::kPlaying);
    EXPECT_EQ(Song(id).songVolume, 1.0);
    // At full volume the stream's attenuation reads 0.
    EXPECT_EQ(StreamAttenuation(id), 0);
}

TEST_F(MusicTest, CrossFadeFadesOtherSongsOutAndStopsThem)
{
    const int first = LoadSong("first", Ramp(1000));
    const int second = LoadSong("second", Ramp(1000));
    music.PlayMusic(first, MusicInterface::kPlayAtOnce, true, 0);
    // A cross-fade turns the playing song to fading out with step -0.02, fades the new one in and
    // makes it current.
    music.PlayMusic(second, MusicInterface::kCrossFade, true, 0);
    EXPECT_EQ(Song(first).state, MusicInterface::kFadingOut);
    EXPECT_EQ(Song(first).fadeStep, -0.02);
    EXPECT_EQ(Song(second).state, MusicInterface::kFadingIn);
    EXPECT_EQ(music.GetCurrentMusicId(), second);

    // After 25 passes both songs are at 0.5. After 26 more, 51 in all, the first has stopped at 0
    // and the second plays at 1.
    RunPasses(25);
    EXPECT_NEAR(Song(first).songVolume, 0.5, 1e-9);
    EXPECT_NEAR(Song(second).songVolume, 0.5, 1e-9);
    RunPasses(26);
    EXPECT_EQ(Song(first).state, MusicInterface::kStopped);
    EXPECT_EQ(Song(first).songVolume, 0.0);
    EXPECT_FALSE(music.IsPlaying(first));
    EXPECT_EQ(Song(second).state, MusicInterface::kPlaying);
    EXPECT_TRUE(music.IsPlaying(second));
    EXPECT_TRUE(music.IsPlaying(-1));
}

struct FadeOutCase {
    double speed;
    int passesToSilence;
};

void PrintTo(const FadeOutCase& c, std::ostream* os)
{
    *os << "speed " << c.speed;
}

class MusicFadeOut : public MusicTest, public ::testing::WithParamInterface<FadeOutCase> { };

TEST_P(MusicFadeOut, CurrentSongFadesToSilenceAndStops)
{
    const int id = LoadSong("song", Ramp(1000));
    music.PlayMusic(id, MusicInterface::kPlayAtOnce, true, 0);
    // FadeOut with -1 fades the current song. The step is minus the speed's magnitude, so a
    // negative speed also fades out.
    music.FadeOut(-1, 0, GetParam().speed);
    EXPECT_EQ(Song(id).state, MusicInterface::kFadingOut);
    EXPECT_EQ(Song(id).fadeStep, -std::abs(GetParam().speed));
    RunPasses(GetParam().passesToSilence - 1);
    EXPECT_TRUE(music.IsPlaying(id));
    EXPECT_GT(Song(id).songVolume, 0.0);
    RunPasses(1);
    EXPECT_FALSE(music.IsPlaying(id));
    EXPECT_EQ(Song(id).state, MusicInterface::kStopped);
    EXPECT_EQ(Song(id).songVolume, 0.0);
    // A song faded to silence is also rewound to position 0.
    EXPECT_EQ(Song(id).streamInstance->GetPlayPosition(), 0u);
}

// The passes to silence are 1 divided by the speed's magnitude: 0.25 takes 4, 0.02 takes 50, and
// 2.0 silences in one pass.
INSTANTIATE_TEST_SUITE_P(Table, MusicFadeOut,
    ::testing::Values(FadeOutCase { 0.25, 4 }, FadeOutCase { -0.25, 4 }, FadeOutCase { 0.5, 2 },
        FadeOutCase { 0.02, 50 }, FadeOutCase { 2.0, 1 }));

TEST_F(MusicTest, FadeOutAllFadesEverySongAndLeavesStoppedOnesStopped)
{
    const int playing = LoadSong("a", Ramp(1000));
    const int stopped = LoadSong("b", Ramp(1000));
    music.PlayMusic(playing, MusicInterface::kPlayAtOnce, true, 0);
    // FadeOutAll sets the step on every song, the stopped one included, but a stopped song stays
    // stopped. Eleven passes leave room for the rounding of ten steps of 0.1.
    music.FadeOutAll(1, 0.1);
    EXPECT_EQ(Song(playing).state, MusicInterface::kFadingOut);
    EXPECT_EQ(Song(stopped).state, MusicInterface::kStopped);
    EXPECT_EQ(Song(stopped).fadeStep, -0.1);
    RunPasses(11);
    EXPECT_FALSE(music.IsPlaying(-1));
}

TEST_F(MusicTest, FadeInTakesTheSpeedAsItsStep)
{
    const int id = LoadSong("song", Ramp(1000));
    // FadeIn stores the magnitude of the speed as a positive step, and the false argument turns
    // looping off. At 0.25 the fourth pass reaches full volume.
    music.FadeIn(id, -0.25, false, 0);
    EXPECT_EQ(Song(id).fadeStep, 0.25);
    EXPECT_FALSE(Song(id).loop);
    RunPasses(3);
    EXPECT_EQ(Song(id).state, MusicInterface::kFadingIn);
    RunPasses(1);
    EXPECT_EQ(Song(id).state, MusicInterface::kPlaying);
    EXPECT_EQ(Song(id).songVolume, 1.0);
}

TEST_F(MusicTest, SetSongVolumeStopsTheFadeAndKeepsTheState)
{
    const int id = LoadSong("song", Ramp(1000));
    music.PlayMusic(id, MusicInterface::kFadeIn, true, 0);
    RunPasses(10);
    // Setting a song volume cancels the fade and leaves the state at fading in. songVolume keeps
    // the faded 0.2 after 10 passes, and the stream plays at 0.5 × 0.2 = 0.1.
    music.SetSongVolume(id, 0.5);
    EXPECT_EQ(Song(id).fadeStep, 0.0);
    EXPECT_EQ(Song(id).state, MusicInterface::kFadingIn);
    EXPECT_NEAR(Song(id).songVolume, 0.2, 1e-9);
    EXPECT_NEAR(Song(id).streamInstance->GetVolume(), 0.1, 1e-6);
}

// The music volume is applied once, as the music channel: a song started
// at once and a faded-in song end up equally loud.
TEST_F(MusicTest, MusicVolumeAppliesOnceToEverySong)
{
    const int atOnce = LoadSong("a", Ramp(1000));
    const int faded = LoadSong("b", Ramp(1000));
    music.SetVolume(0.5);
    EXPECT_FLOAT_EQ(manager.GetMusicVolume(), 0.5f);
    music.PlayMusic(atOnce, MusicInterface::kPlayAtOnce, true, 0);
    music.PlayMusic(faded, MusicInterface::kFadeIn, true, 0);
    // 60 passes complete the 50-pass fade-in, so both songs end at full song volume. Changing the
    // music volume then moves both attenuations together.
    RunPasses(60);
    EXPECT_EQ(StreamAttenuation(atOnce), -1817);
    EXPECT_EQ(StreamAttenuation(faded), -1817);
    music.SetVolume(1.0);
    EXPECT_EQ(StreamAttenuation(atOnce), 0);
    EXPECT_EQ(StreamAttenuation(faded), 0);
}

TEST_F(MusicTest, PausesAreCounted)
{
    const int id = LoadSong("song", Ramp(1000));
    music.PlayMusic(id, MusicInterface::kPlayAtOnce, true, 0);
    music.PauseMusic(id);
    // Two pauses need two resumes, and pauseCount counts them.
    music.PauseMusic(id);
    EXPECT_FALSE(music.IsPlaying(id));
    music.ResumeMusic(id);
    EXPECT_FALSE(music.IsPlaying(id));
    EXPECT_EQ(Song(id).pauseCount, 1);
    music.ResumeMusic(id);
    EXPECT_TRUE(music.IsPlaying(id));
    EXPECT_EQ(Song(id).pauseCount, 0);
}

TEST_F(MusicTest, ResumeWithoutPauseResumesNothing)
{
    const int id = LoadSong("song", Ramp(1000));
    music.PlayMusic(id, MusicInterface::kPlayAtOnce, true, 0);
    music.StopMusic(id);
    // Resuming a stopped, unpaused song leaves the count at 0 and does not start it.
    music.ResumeMusic(id);
    EXPECT_EQ(Song(id).pauseCount, 0);
    EXPECT_FALSE(music.IsPlaying(id));
}

TEST_F(MusicTest, PauseAllPausesOnlyActiveSongs)
{
    const int active = LoadSong("a", Ramp(1000));
    const int idle = LoadSong("b", Ramp(1000));
    music.PlayMusic(active, MusicInterface::kPlayAtOnce, true, 0);
    music.PauseAllMusic();
    EXPECT_EQ(Song(active).pauseCount, 1);
    EXPECT_EQ(Song(idle).pauseCount, 0);
    EXPECT_FALSE(music.IsPlaying(active));
    // A song already paused counts one more pause.
    music.PauseAllMusic();
    EXPECT_EQ(Song(active).pauseCount, 2);
    music.ResumeAllMusic();
    music.ResumeAllMusic();
    EXPECT_TRUE(music.IsPlaying(active));
    // ResumeAllMusic never starts a song that was idle before PauseAllMusic.
    EXPECT_FALSE(music.IsPlaying(idle));
}

TEST_F(MusicTest, StopRewindsAndClearsPauses)
{
    const int id = LoadSong("song", Ramp(1000));
    music.PlayMusic(id, MusicInterface::kPlayAtOnce, true, 0);
    Play(3);
    music.PauseMusic(id);
    // Stopping rewinds to position 0 and clears the pauses, while the state field still reads
    // kPlaying.
    music.StopMusic(id);
    EXPECT_EQ(Song(id).pauseCount, 0);
    EXPECT_EQ(Song(id).streamInstance->GetPlayPosition(), 0u);
    EXPECT_EQ(Song(id).state, MusicInterface::kPlaying);
    music.StopAllMusic();
    EXPECT_FALSE(music.IsPlaying(-1));
}

TEST_F(MusicTest, PathsDifferingOnlyInCaseAreOneSong)
{
    const int id = LoadSong("Theme", Ramp(1000));
    int again = -2;
    // A path differing only in case resolves to the loaded song, and the manager gets no new
    // sound. Passing true instead loads a second, separate song.
    EXPECT_TRUE(music.LoadMusic(again, dir.File("THEME"), false));
    EXPECT_EQ(again, id);
    EXPECT_EQ(music.GetSongs().size(), 1u);
    EXPECT_EQ(manager.GetNumSounds(), 1u);

    int copy = -2;
    EXPECT_TRUE(music.LoadMusic(copy, dir.File("Theme"), true));
    EXPECT_NE(copy, id);
    EXPECT_EQ(music.GetSongs().size(), 2u);
}

TEST_F(MusicTest, LoadedSongHasItsHalvesAndLoop)
{
    dir.Write("song.wav",
        WavBuilder().Format(2, 22050, 8).Data(std::vector<uint8_t>(4000, 128)).Cue({ 100 }).Bytes());
    int id = -1;
    ASSERT_TRUE(music.LoadMusic(id, dir.File("song"), false));
    const MusicInterface::Song& song = Song(id);
    EXPECT_EQ(song.fileName, dir.File("song"));
    EXPECT_EQ(song.halfSize, 22050u * 4); // two seconds of stereo, whatever the sample size
    // loopStart counts bytes: cue frame 100 × 2 bytes per stereo 8-bit frame is 200.
    EXPECT_EQ(song.loopStart, 200u);
    EXPECT_EQ(song.data.size(), 4000u);
    EXPECT_TRUE(song.streamInstance->IsMusic());
    EXPECT_TRUE(song.sourceInstance->IsMusic());
    EXPECT_EQ(song.streamInstance->GetName(), dir.File("song"));
}

TEST_F(MusicTest, MissingFileLoadsNothing)
{
    int id = 5;
    // A failed load sets the id to -1 and adds no song.
    EXPECT_FALSE(music.LoadMusic(id, dir.File("absent"), false));
    EXPECT_EQ(id, -1);
    EXPECT_TRUE(music.GetSongs().empty());
}

TEST_F(MusicTest, PlayingAnUnknownIdOnlyMakesItCurrent)
{
    const int id = LoadSong("song", Ramp(1000));
    // An id matching no song only becomes the current id. Fading, stopping or unloading it touches
    // no loaded song.
    music.PlayMusic(99, MusicInterface::kPlayAtOnce, true, 0);
    EXPECT_EQ(music.GetCurrentMusicId(), 99);
    EXPECT_FALSE(music.IsPlaying(-1));
    music.FadeOut(-1, 0, 0.5);
    EXPECT_EQ(Song(id).fadeStep, 0.0);
    music.StopMusic(99);
    music.UnloadMusic(99);
    EXPECT_EQ(music.GetSongs().size(), 1u);
}

TEST_F(MusicTest, UnloadingFreesTheSoundAndItsBuffers)
{
    const int first = LoadSong("a", Ramp(1000));
    LoadSong("b", Ramp(1000));
    music.PlayMusic(first, MusicInterface::kPlayAtOnce, true, 0);
    EXPECT_EQ(manager.GetNumSounds(), 2u);
    // Unloading removes the song's sound from the manager. UnloadAllMusic also leaves the mixer
    // with no buffers.
    music.UnloadMusic(first);
    EXPECT_EQ(manager.GetNumSounds(), 1u);
    EXPECT_EQ(music.GetSongs().size(), 1u);
    music.UnloadAllMusic();
    EXPECT_EQ(manager.GetNumSounds(), 0u);
    EXPECT_EQ(manager.GetMixer().BufferCount(), 0u);
}

TEST(MusicWithoutDevice, LoadFailsButNamesTheId)
{
    ScopedFileLayer files;
    TempDir dir;
    ManualClock clock;
    // This manager is never given Init, so every load here fails.
    DSoundManager manager(std::make_unique<SilentOutput>(), clock, nullptr);
    MusicInterface music(&manager, nullptr, MusicInterface::Streaming::Manual);
    dir.Write("song.wav", SimpleWav(1, 44100, { 1, 2 }));
    // Each failed load hands its source instance back, so the manager's
    // instance slots never fill up.
    for (int attempt = 0; attempt <= DSoundManager::kMaxInstances; ++attempt) {
        int id = -1;
        EXPECT_FALSE(music.LoadMusic(id, dir.File("song"), false));
        EXPECT_EQ(id, 511);
    }
    EXPECT_TRUE(music.GetSongs().empty());
    EXPECT_NE(manager.GetSoundInstance(0), nullptr);
}

// The music thread runs the passes by itself and stops with the interface.
class MusicThreadTest : public MusicTest {
protected:
    MusicThreadTest()
        : MusicTest(MusicInterface::Streaming::Thread)
    {
    }
};

TEST_F(MusicThreadTest, ThreadFadesASongOut)
{
    const int id = LoadSong("song", Ramp(1000));
    music.PlayMusic(id, MusicInterface::kPlayAtOnce, true, 0);
    music.FadeOut(id, 0, 0.05); // twenty passes
    // Polls every 5 ms for at most 20 seconds, so a stuck thread fails the test instead of hanging
    // it.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (music.IsPlaying(id) && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(music.IsPlaying(id));
}

TEST(MusicThread, StartsAndStopsCleanly)
{
    ManualClock clock;
    DSoundManager manager(std::make_unique<SilentOutput>(), clock, nullptr);
    // Five interfaces with the default streaming are built and destroyed in turn on one manager,
    // some at once and some after running for 25 ms.
    for (int round = 0; round < 5; ++round) {
        MusicInterface music(&manager, nullptr);
        if (round % 2 == 1)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}

} // namespace
