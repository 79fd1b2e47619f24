/*
 * Exercises DSoundManager against a silent output, a manual clock and a callback that collects
 * every reported message, so tests can read back mixed samples, buffer counts and errors. Each
 * test writes WAV files into a temporary folder through the fixture, loads them by id or by name,
 * takes instances and mixes frames to see what plays. The tests cover the id table (bounds, free
 * ids counting up from 0, found ids counting down from 511), the instance limit and the timed
 * reclaim pass, channel volumes, stopping and pausing, caller-owned stream buffers, archive
 * loading and running with no device. The last test runs a loader thread beside the main thread
 * and checks that every load gets its own id.
 */
#include "appframework/drivers/windows/dsoundmanager.h"

#include "support/file_layer.h"
#include "support/sound_fixtures.h"
#include "support/temp_dir.h"

#include "appframework/pakformat.h"
#include "appframework/pakwriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <thread>

namespace TEST_FILE_SCOPE {

// Any non-null handle will do; InitNeedsAWindow shows that Init refuses a null one and leaves the
// manager uninitialized.
const Platform::WindowHandle kWindow = reinterpret_cast<Platform::WindowHandle>(1);

// Builds the manager around a SilentOutput, the fixture's clock and a callback that appends each
// message to messages, so a test can check the exact error text.
class SoundManagerTest : public ::testing::Test {
protected:
    // withDevice false leaves Init uncalled, which is how SoundManagerWithoutDevice tests the
    // manager before any device exists.
    explicit SoundManagerTest(bool withDevice = true)
        : manager(std::make_unique<SilentOutput>(), clock,
            [this](const std::string& text) { messages.push_back(text); })
    {
        if (withDevice)
            manager.Init(kWindow, false);
    }

    // Writes name.wav holding the samples (mono 16-bit at the output rate)
    // and answers the name without extension.
    std::string WriteSound(
        const std::string& name, const std::vector<int16_t>& samples, int loopStartFrame = -1)
    {
        // In LoadsAWavByNameAndPlaysIt a loop frame of 2 reads back as a loop start of 4, which is
        // two bytes for each mono 16-bit frame.
        dir.Write(name + ".wav", SimpleWav(1, 44100, samples, loopStartFrame));
        // The path has no .wav because LoadSound and FindSoundId take the bare name;
        // MissingFileFailsWithTheWavMessage shows the loader adds .wav itself.
        return dir.File(name);
    }

    // A refused id gives nullptr, and static_cast passes a null pointer through unchanged.
    DSoundInstance* Instance(int id) { return static_cast<DSoundInstance*>(manager.GetSoundInstance(id)); }

    // Mixes frames and answers the left channel.
    std::vector<int> MixLefts(int frames)
    {
        // Output is interleaved stereo with two int16 values per frame, so the left sample of
        // frame i is at index 2*i.
        std::vector<int16_t> output(2 * static_cast<size_t>(frames));
        manager.GetMixer().Mix(output.data(), frames);
        std::vector<int> lefts;
        for (int i = 0; i < frames; ++i)
            lefts.push_back(output[2 * i]);
        return lefts;
    }

    // Declared first, so it is constructed before every other member and destroyed after them all,
    // the manager included.
    ScopedFileLayer files;

    TempDir dir;
    ManualClock clock;
    std::vector<std::string> messages;
    // Declared after clock and messages because its constructor takes the clock and a callback
    // that writes to messages; it is destroyed before both.
    DSoundManager manager;
};

TEST_F(SoundManagerTest, LoadsAWavByNameAndPlaysIt)
{
    const std::string name = WriteSound("boom", { 100, 200, 300, 400 }, 2);
    ASSERT_TRUE(manager.LoadSound(7, name));
    EXPECT_EQ(manager.GetNumSounds(), 1u);
    EXPECT_TRUE(messages.empty());

    DSoundInstance* instance = Instance(7);
    ASSERT_NE(instance, nullptr);
    // An instance is named after its sound's name plus " instance".
    EXPECT_EQ(instance->GetName(), name + " instance");
    EXPECT_EQ(instance->GetSoundId(), 7);
    EXPECT_EQ(instance->GetLoopStart(), 4u);
    EXPECT_FLOAT_EQ(instance->GetDuration(), 4.0f / 44100.0f);
    // As the later tests use it, the first flag is looping and the second is auto-release, so this
    // plays the four samples once and the fifth mixed frame is silence.
    instance->Play(false, true);
    EXPECT_EQ(MixLefts(5), (std::vector<int> { 100, 200, 300, 400, 0 }));
}

TEST_F(SoundManagerTest, BaseVolumeAndPanReachNewInstances)
{
    const std::string name = WriteSound("boom", { 10000 });
    ASSERT_TRUE(manager.LoadSound(3, name));
    EXPECT_TRUE(manager.SetBaseVolume(3, 0.5f));
    EXPECT_TRUE(manager.SetBasePan(3, -0.5f));
    DSoundInstance* instance = Instance(3);
    ASSERT_NE(instance, nullptr);
    // A base volume of 0.5 reads back as -1817, the same value SetVolume(0.5) gives an effect
    // instance in ChannelVolumesReachOnlyTheirInstances; a pan of -0.5 reads back as -5000.
    EXPECT_EQ(manager.GetMixer().GetVolume(instance->GetBuffer()), -1817);
    EXPECT_EQ(manager.GetMixer().GetPan(instance->GetBuffer()), -5000);
}

TEST_F(SoundManagerTest, IdsOutsideTheTableAreRefused)
{
    const std::string name = WriteSound("boom", { 1 });
    // -1 lies below the table, and 512 equals kMaxSounds, one past the last id 511; ReleaseSound
    // must do nothing for all three.
    for (int id : { -1, 512, 100000 }) {
        EXPECT_FALSE(manager.LoadSound(id, name)) << id;
        EXPECT_FALSE(manager.SetBaseVolume(id, 1.0f)) << id;
        EXPECT_FALSE(manager.SetBasePan(id, 0.0f)) << id;
        EXPECT_EQ(manager.GetSoundInstance(id), nullptr) << id;
        manager.ReleaseSound(id);
    }
    EXPECT_EQ(manager.GetNumSounds(), 0u);
}

TEST_F(SoundManagerTest, IdWithoutASoundGivesNoInstance)
{
    EXPECT_EQ(manager.GetSoundInstance(5), nullptr);
}

TEST_F(SoundManagerTest, MissingFileFailsWithTheWavMessage)
{
    EXPECT_FALSE(manager.LoadSound(0, dir.File("nothing")));
    ASSERT_EQ(messages.size(), 1u);
    // The message names the path with .wav added, so LoadSound is given the bare name and adds the
    // extension itself.
    EXPECT_EQ(messages[0], "LoadWAVSound: file not found for sound '" + dir.File("nothing.wav") + "'");
    EXPECT_EQ(manager.GetNumSounds(), 0u);
}

TEST_F(SoundManagerTest, EmptyDataCannotMakeABuffer)
{
    // The format chunk is valid but the data chunk is empty, so the file parses and only the
    // buffer creation is refused; the HRESULT text is copied into the message.
    dir.Write("empty.wav", WavBuilder().Format(1, 8000, 16).Data({}).Bytes());
    EXPECT_FALSE(manager.LoadSound(0, dir.File("empty")));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "LoadWAVSound: CreateSoundBuffer() failed   hr=0x80070057  (DSERR_INVALIDPARAM)");
}

TEST_F(SoundManagerTest, LoadingAgainReplacesTheSoundAndItsInstances)
{
    ASSERT_TRUE(manager.LoadSound(0, WriteSound("a", { 1, 1 })));
    Instance(0)->Play(true, false);
    ASSERT_TRUE(manager.LoadSound(0, WriteSound("b", { 2, 2 })));
    EXPECT_EQ(manager.GetNumSounds(), 1u);
    // The old instance was deleted with its sound: only the new sound's
    // buffer is left.
    EXPECT_EQ(manager.GetMixer().BufferCount(), 1u);
    // The only buffer left is sound b's own, which was never played, so the frame mixes to silence
    // even though sound a's instance had been set looping.
    EXPECT_EQ(MixLefts(1), (std::vector<int> { 0 }));
}

TEST_F(SoundManagerTest, FreeIdsCountUpAndFoundIdsCountDown)
{
    const std::string a = WriteSound("a", { 1 });
    const std::string b = WriteSound("b", { 2 });
    // GetFreeSoundId scans up from 0, while FindSoundId loads new names into ids from 511
    // downward.
    EXPECT_EQ(manager.GetFreeSoundId(), 0);
    ASSERT_TRUE(manager.LoadSound(0, a));
    EXPECT_EQ(manager.GetFreeSoundId(), 1);

    EXPECT_EQ(manager.FindSoundId(b, false), 511);
    // Found again by name, without loading: the file is gone now.
    std::filesystem::remove(b + ".wav");
    // The second look-up matches the stored name and does not open the file, so removing the file
    // changes nothing.
    EXPECT_EQ(manager.FindSoundId(b, false), 511);
    EXPECT_EQ(manager.FindSoundId(a, false), 0);
    // forceNew loads another copy into the next id down.
    EXPECT_EQ(manager.FindSoundId(a, true), 510);
    EXPECT_EQ(manager.GetNumSounds(), 3u);
    EXPECT_TRUE(messages.empty());
}

TEST_F(SoundManagerTest, NamesCompareExactly)
{
    const std::string name = WriteSound("Boom", { 1 });
    // Names are compared case by case, so "Boom" and "boom" end up in separate ids, 511 and 510.
    EXPECT_EQ(manager.FindSoundId(name, false), 511);
    std::filesystem::copy_file(name + ".wav", dir.File("boom.wav"));
    EXPECT_EQ(manager.FindSoundId(dir.File("boom"), false), 510);
}

TEST_F(SoundManagerTest, FailedLoadIsNotFoundAsLoaded)
{
    const std::string name = dir.File("late");
    // A failed load answers -1 and stores neither a name nor an id, so GetFreeSoundId still
    // answers 0.
    EXPECT_EQ(manager.FindSoundId(name, false), -1);
    EXPECT_EQ(manager.GetFreeSoundId(), 0);
    // The file appears: the next look-up loads it.
    WriteSound("late", { 5 });
    // The earlier failure is not remembered, so this look-up tries again, loads the file and takes
    // 511.
    EXPECT_EQ(manager.FindSoundId(name, false), 511);
    EXPECT_EQ(manager.GetNumSounds(), 1u);
}

TEST_F(SoundManagerTest, FullTableFindsNoId)
{
    const std::string name = WriteSound("a", { 1 });
    // The same name goes into all 512 ids, leaving no free id.
    for (int id = 0; id < DSoundManager::kMaxSounds; ++id)
        ASSERT_TRUE(manager.LoadSound(id, name));
    EXPECT_EQ(manager.GetNumSounds(), 512u);
    EXPECT_EQ(manager.GetFreeSoundId(), -1);
    // forceNew needs a free id and so answers -1, while a plain look-up still finds the name and
    // answers 0.
    EXPECT_EQ(manager.FindSoundId(name, true), -1);
    EXPECT_EQ(manager.FindSoundId(name, false), 0);
}

TEST_F(SoundManagerTest, ReleaseSoundDeletesOnlyItsInstances)
{
    ASSERT_TRUE(manager.LoadSound(1, WriteSound("a", { 1 })));
    ASSERT_TRUE(manager.LoadSound(2, WriteSound("b", { 2 })));
    // Three instances of sound 1, one of sound 2 and each sound's own buffer make 6 buffers;
    // releasing sound 1 leaves sound 2's buffer and the survivor, which is 2.
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(Instance(1), nullptr);
    DSoundInstance* survivor = Instance(2);
    ASSERT_NE(survivor, nullptr);
    EXPECT_EQ(manager.GetMixer().BufferCount(), 6u);

    manager.ReleaseSound(1);
    EXPECT_EQ(manager.GetNumSounds(), 1u);
    EXPECT_EQ(manager.GetMixer().BufferCount(), 2u);
    survivor->Play(true, false);
    EXPECT_EQ(MixLefts(1), (std::vector<int> { 2 }));
    // The freed id is free for the next load, and its name is gone.
    EXPECT_EQ(manager.GetFreeSoundId(), 0);
    // After the release the name is gone, so looking it up loads the file again, from 511 down.
    EXPECT_EQ(manager.FindSoundId(dir.File("a"), false), 511);
}

TEST_F(SoundManagerTest, ReleaseSoundsFreesIdsButInstancesPlayOn)
{
    ASSERT_TRUE(manager.LoadSound(4, WriteSound("a", { 3, 3 })));
    DSoundInstance* instance = Instance(4);
    instance->Play(true, false);
    // ReleaseSounds empties the id table but leaves the instances, so the looping one keeps mixing
    // 3, 3; after ReleaseInstances as well, no buffer is left.
    manager.ReleaseSounds();
    EXPECT_EQ(manager.GetNumSounds(), 0u);
    EXPECT_EQ(MixLefts(2), (std::vector<int> { 3, 3 }));
    manager.ReleaseInstances();
    EXPECT_EQ(manager.GetMixer().BufferCount(), 0u);
}

TEST_F(SoundManagerTest, SixtyFifthInstanceWaitsForAFinishedOne)
{
    ASSERT_TRUE(manager.LoadSound(0, WriteSound("a", { 1, 2 })));
    std::vector<AppLib::SoundInstance*> instances;
    for (int i = 0; i < DSoundManager::kMaxInstances; ++i) {
        instances.push_back(manager.GetSoundInstance(0));
        ASSERT_NE(instances.back(), nullptr) << i;
        instances.back()->Play(true, true);
    }
    EXPECT_EQ(manager.GetSoundInstance(0), nullptr);

    // One instance finishes its one-shot: its slot is taken over.
    instances[10]->Play(false, true);
    MixLefts(3);
    EXPECT_NE(manager.GetSoundInstance(0), nullptr);
    EXPECT_EQ(manager.GetSoundInstance(0), nullptr);
}

TEST_F(SoundManagerTest, InstancesWithoutAutoReleaseAreNeverReclaimed)
{
    ASSERT_TRUE(manager.LoadSound(0, WriteSound("a", { 1 })));
    for (int i = 0; i < DSoundManager::kMaxInstances; ++i)
        manager.GetSoundInstance(0)->Play(false, false);
    MixLefts(2);
    // Even after 5 seconds, when a full reclaim pass can run, instances played without
    // auto-release keep their slots and the table stays full.
    clock.now += 5000;
    EXPECT_EQ(manager.GetSoundInstance(0), nullptr);
}

TEST_F(SoundManagerTest, ReclaimPassRunsAtMostOncePerSecond)
{
    ASSERT_TRUE(manager.LoadSound(0, WriteSound("a", { 1 })));
    for (int i = 0; i < 3; ++i)
        manager.GetSoundInstance(0)->Play(false, true);
    MixLefts(2);
    // Within the second only the slot that is needed is reclaimed.
    manager.GetSoundInstance(0);
    EXPECT_EQ(manager.GetMixer().BufferCount(), 1u + 3u);
    clock.now += 1001;
    manager.GetSoundInstance(0);
    EXPECT_EQ(manager.GetMixer().BufferCount(), 1u + 2u);
}

TEST_F(SoundManagerTest, ChannelVolumesReachOnlyTheirInstances)
{
    ASSERT_TRUE(manager.LoadSound(0, WriteSound("a", { 0 })));
    DSoundInstance* effect = Instance(0);
    DSoundInstance* music = Instance(0);
    music->SetIsMusic(true);
    Platform::Mixer& mixer = manager.GetMixer();

    // The effects channel changes only instances not marked as music; the music instance still
    // reads 0, the value for full volume.
    manager.SetVolume(0.5f, DSoundManager::kEffectsChannel);
    EXPECT_EQ(mixer.GetVolume(effect->GetBuffer()), -1817);
    EXPECT_EQ(mixer.GetVolume(music->GetBuffer()), 0);
    manager.SetVolume(0.25f, DSoundManager::kMusicChannel);
    EXPECT_EQ(mixer.GetVolume(effect->GetBuffer()), -1817);
    EXPECT_EQ(mixer.GetVolume(music->GetBuffer()), -3416);
    EXPECT_FLOAT_EQ(manager.GetEffectsVolume(), 0.5f);
    EXPECT_FLOAT_EQ(manager.GetMusicVolume(), 0.25f);

    // Both bits store both volumes but re-apply none.
    manager.SetVolume(1.0f, DSoundManager::kEffectsChannel | DSoundManager::kMusicChannel);
    EXPECT_EQ(mixer.GetVolume(effect->GetBuffer()), -1817);
    EXPECT_EQ(mixer.GetVolume(music->GetBuffer()), -3416);
    // Channel 0 re-applies every instance.
    manager.SetVolume(0.0f, 0);
    // Both now read 0, the full-volume value, so re-applying used the 1.0 stored by the call
    // before and not the 0.0 passed with channel 0.
    EXPECT_EQ(mixer.GetVolume(effect->GetBuffer()), 0);
    EXPECT_EQ(mixer.GetVolume(music->GetBuffer()), 0);
}

TEST_F(SoundManagerTest, StopSoundByTag)
{
    ASSERT_TRUE(manager.LoadSound(3, WriteSound("a", { 1, 1 })));
    ASSERT_TRUE(manager.LoadSound(4, WriteSound("b", { 1, 1 })));
    DSoundInstance* three = Instance(3);
    DSoundInstance* four = Instance(4);
    // An instance made from a stream has no sound id of its own, and it is used here to show which
    // ids StopSound reaches.
    AppLib::SoundInstance* untagged = manager.GetInstanceForStream(three);
    ASSERT_NE(untagged, nullptr);
    for (AppLib::SoundInstance* instance :
        { static_cast<AppLib::SoundInstance*>(three), static_cast<AppLib::SoundInstance*>(four), untagged })
        instance->Play(true, false);

    manager.StopSound(3);
    EXPECT_FALSE(three->IsPlaying());
    EXPECT_TRUE(four->IsPlaying());
    EXPECT_TRUE(untagged->IsPlaying());

    // Id 0 stops every instance, whatever its sound id, including the one made from a stream.
    manager.StopSound(0);
    EXPECT_FALSE(four->IsPlaying());
    EXPECT_FALSE(untagged->IsPlaying());
}

TEST_F(SoundManagerTest, StoppedAutoReleaseInstancesAreStillReclaimed)
{
    ASSERT_TRUE(manager.LoadSound(0, WriteSound("a", { 1, 1 })));
    AppLib::SoundInstance* instance = manager.GetSoundInstance(0);
    instance->Play(true, true);
    manager.StopSound(0);
    // Stopping an auto-release instance marks it released, so its slot can be reclaimed like that
    // of a one-shot that has finished.
    EXPECT_TRUE(instance->IsReleased());
}

TEST_F(SoundManagerTest, PauseAllAndResume)
{
    ASSERT_TRUE(manager.LoadSound(0, WriteSound("a", { 1, 2, 3 })));
    AppLib::SoundInstance* instance = manager.GetSoundInstance(0);
    instance->Play(false, true);
    MixLefts(1);
    manager.PauseAll(true);
    EXPECT_FALSE(instance->IsPlaying());
    clock.now += 5000;
    EXPECT_NE(manager.GetSoundInstance(0), nullptr); // a reclaim pass keeps the paused one
    manager.PauseAll(false);
    // Resuming continues where the pause stopped: samples 2 and 3 play, then silence.
    EXPECT_EQ(MixLefts(3), (std::vector<int> { 2, 3, 0 }));
}

TEST_F(SoundManagerTest, StreamBuffersBelongToTheCaller)
{
    const std::vector<uint8_t> data = Pcm16({ 4, 5, 6 });
    std::vector<std::unique_ptr<AppLib::SoundInstance>> streams;
    // kMaxInstances + 1 stream buffers all succeed, so stream buffers are not counted against the
    // instance limit; the unique_ptrs make the test their owner.
    for (int i = 0; i <= DSoundManager::kMaxInstances; ++i) {
        // The last argument is the data size in bytes: three 16-bit mono samples make 6.
        streams.emplace_back(manager.CreateStreamBuffer(1, 44100, 16, data.data(), 6));
        ASSERT_NE(streams.back(), nullptr);
    }
    std::vector<uint8_t> copy;
    ASSERT_TRUE(streams[0]->GetSoundData(copy));
    EXPECT_EQ(copy, data);

    // Instances of a stream share its data and outlive it.
    AppLib::SoundInstance* shared = manager.GetInstanceForStream(streams[0].get());
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->GetName(), streams[0]->GetName() + " instance");
    // Destroying every stream leaves the shared instance playable, with only its buffer left in
    // the mixer.
    streams.clear();
    shared->Play(false, true);
    EXPECT_EQ(MixLefts(4), (std::vector<int> { 4, 5, 6, 0 }));
    EXPECT_EQ(manager.GetMixer().BufferCount(), 1u);
}

TEST_F(SoundManagerTest, StreamBuffersWithoutDataAreSilentAndBadFormatsFail)
{
    std::unique_ptr<AppLib::SoundInstance> stream(manager.CreateStreamBuffer(2, 22050, 8, nullptr, 8));
    ASSERT_NE(stream, nullptr);
    std::vector<uint8_t> data;
    stream->GetSoundData(data);
    // With null data the buffer is filled with silence, which for 8-bit samples is 128 in each
    // byte.
    EXPECT_EQ(data, std::vector<uint8_t>(8, 128));
    // Three channels, 12-bit samples and a zero size are each refused, as is an instance for a
    // null stream.
    EXPECT_EQ(manager.CreateStreamBuffer(3, 22050, 16, nullptr, 12), nullptr);
    EXPECT_EQ(manager.CreateStreamBuffer(1, 22050, 12, nullptr, 12), nullptr);
    EXPECT_EQ(manager.CreateStreamBuffer(1, 22050, 16, nullptr, 0), nullptr);
    EXPECT_EQ(manager.GetInstanceForStream(nullptr), nullptr);
}

TEST_F(SoundManagerTest, MasterVolumeInSixteenBitSteps)
{
    EXPECT_DOUBLE_EQ(manager.GetMasterVolume(), 1.0);
    manager.SetMasterVolume(0.5f);
    // 0.5 is stored in 16-bit steps as 32767 of 65535 and read back as that ratio cast to float;
    // an out-of-range 7.0 reads back as 1.0.
    EXPECT_DOUBLE_EQ(manager.GetMasterVolume(), static_cast<float>(32767 / 65535.0));
    manager.SetMasterVolume(7.0f);
    EXPECT_DOUBLE_EQ(manager.GetMasterVolume(), 1.0);
}

// In the program sounds come from the data archive alone.
TEST_F(SoundManagerTest, LoadsWavAndOggFromTheArchive)
{
    dir.Write("pack/sounds/boom.wav", SimpleWav(1, 44100, { 7, 8, 9 }));
    std::filesystem::create_directories(dir.File("pack/music"));
    ASSERT_TRUE(WriteOggTone(dir.File("pack/music/tune.ogg"), 2, 22050, 4000, "0.1"));
    Pak::PakSourceFolder root;
    std::vector<Pak::PakSkippedEntry> links;
    std::string error;
    ASSERT_TRUE(Pak::ScanPakSourceFolder(dir.File("pack"), root, links, error)) << error;
    ASSERT_TRUE(Pak::WritePakArchive(root, dir.File("data.qzd"), Pak::ARCHIVE_MODE_SCRAMBLED, error))
        << error;
    ASSERT_TRUE(Pak::GetPakInterface()->AddArchive(dir.File("data.qzd"), false));
    // With archive-only as the default source, relative names such as sounds/boom resolve inside
    // data.qzd, and the last check shows a loose file on disk is not seen.
    Pak::GetPakInterface()->SetDefaultSource(Pak::SOURCE_ARCHIVE_ONLY);

    ASSERT_TRUE(manager.LoadSound(0, "sounds/boom"));
    std::vector<uint8_t> data;
    ASSERT_TRUE(manager.GetSoundInstance(0)->GetSoundData(data));
    EXPECT_EQ(data, Pcm16({ 7, 8, 9 }));

    ASSERT_TRUE(manager.LoadSound(1, "music/tune"));
    AppLib::SoundInstance* tune = manager.GetSoundInstance(1);
    ASSERT_TRUE(tune->GetSoundData(data));
    // The Ogg decodes to 4000 frames of two 16-bit channels, which is 16000 bytes; a loop start of
    // 8820 bytes is 2205 such frames.
    EXPECT_EQ(data.size(), 4000u * 4);
    EXPECT_EQ(tune->GetLoopStart(), 8820u);
    EXPECT_TRUE(messages.empty());

    // A file on disk alone is not found.
    WriteSound("loose", { 1 });
    EXPECT_FALSE(manager.LoadSound(2, dir.File("loose")));
}

// Skips Init, so each test starts with no sound device.
class SoundManagerWithoutDevice : public SoundManagerTest {
protected:
    SoundManagerWithoutDevice()
        : SoundManagerTest(false)
    {
    }
};

TEST_F(SoundManagerWithoutDevice, EverythingSucceedsSilently)
{
    EXPECT_FALSE(manager.Initialized());
    EXPECT_TRUE(manager.IsAvailable());
    // Without a device, LoadSound reports success without storing a sound, FindSoundId still hands
    // out 511, and instances exist but Play returns false. No buffer is ever made.
    EXPECT_TRUE(manager.LoadSound(0, dir.File("missing")));
    EXPECT_EQ(manager.GetNumSounds(), 0u);
    EXPECT_EQ(manager.FindSoundId(dir.File("missing"), false), 511);
    AppLib::SoundInstance* instance = manager.GetSoundInstance(0);
    ASSERT_NE(instance, nullptr);
    EXPECT_FALSE(instance->Play(false, true));
    EXPECT_EQ(manager.CreateStreamBuffer(1, 22050, 16, nullptr, 100), nullptr);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(manager.GetMixer().BufferCount(), 0u);
}

TEST_F(SoundManagerWithoutDevice, InitNeedsAWindow)
{
    manager.Init(nullptr, false);
    EXPECT_FALSE(manager.Initialized());
    manager.Init(kWindow, false);
    EXPECT_TRUE(manager.Initialized());
}

// SilentOutput(false) makes device creation fail: Init reports the return code in one message and
// the manager stays uninitialized, yet it still hands out instances.
TEST(SoundManagerInit, DeviceFailureIsReported)
{
    ManualClock clock;
    std::vector<std::string> messages;
    DSoundManager manager(std::make_unique<SilentOutput>(false), clock,
        [&messages](const std::string& text) { messages.push_back(text); });
    manager.Init(kWindow, false);
    EXPECT_FALSE(manager.Initialized());
    EXPECT_EQ(
        messages, (std::vector<std::string> { "Unable to initialize sound device   (rc = 0x80004005)" }));
    EXPECT_NE(manager.GetSoundInstance(0), nullptr);
}

// The loading thread fills ids while the main thread looks sounds up by
// name and plays them; every load gets an id of its own.
TEST_F(SoundManagerTest, ConcurrentLoadsTakeDistinctIds)
{
    const std::string name = WriteSound("a", { 1, 2 });
    std::vector<int> loaderIds;
    std::thread loader([&] {
        for (int i = 0; i < 40; ++i) {
            const int id = manager.GetFreeSoundId();
            if (manager.LoadSound(id, name))
                loaderIds.push_back(id);
        }
    });
    std::vector<int> finderIds;
    for (int i = 0; i < 40; ++i) {
        // Loader ids come from the low end through GetFreeSoundId and finder ids from the high end
        // through forceNew. The test expects all 80 loads to succeed and every finder id to lie
        // among the top 40.
        finderIds.push_back(manager.FindSoundId(name, true));
        if (AppLib::SoundInstance* instance = manager.GetSoundInstance(finderIds.back()))
            instance->Release();
    }
    loader.join();
    EXPECT_EQ(loaderIds.size(), 40u);
    EXPECT_EQ(manager.GetNumSounds(), 80u);
    for (int id : finderIds)
        EXPECT_GE(id, 512 - 40);
}

} // namespace
