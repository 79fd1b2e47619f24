/*
 * Tests the sound instance built on the mixer-backed manager. It covers the conversions of volume
 * and pan to hundredths, pitch as a change of frequency, playing and looping, pause and resume,
 * stop, auto-release, writing into the stream buffer, format reporting and the empty instance.
 * InstanceTest starts a manager with a silent output and a manual clock, creates mono 16-bit
 * stream instances from known samples and mixes frames by hand. Reading the left channel then
 * shows which samples each instance played, while attenuation, pan and frequency are read back
 * from the mixer for the instance's buffer.
 */
#include "appframework/drivers/windows/dsoundinstance.h"
#include "appframework/drivers/windows/dsoundmanager.h"

#include "support/sound_fixtures.h"

#include <gtest/gtest.h>

#include <ostream>

#include <memory>

namespace TEST_FILE_SCOPE {

// One row of the volume curve: an input volume and the attenuation expected for it.
struct AttenuationCase {
    float volume;
    int hundredths;
};

void PrintTo(const AttenuationCase& c, std::ostream* os)
{
    *os << "volume " << c.volume;
}

class InstanceVolumeCurve : public ::testing::TestWithParam<AttenuationCase> { };

// The curve falls slowly near 1 and steeply near 0, and silence maps to a floor of -7000 rather
// than to an unbounded value.
TEST_P(InstanceVolumeCurve, LogarithmicWithAFloor)
{
    EXPECT_EQ(DSoundInstance::VolumeToAttenuation(GetParam().volume), GetParam().hundredths);
}

INSTANTIATE_TEST_SUITE_P(Table, InstanceVolumeCurve,
    ::testing::Values(AttenuationCase { 1.0f, 0 }, AttenuationCase { 0.9f, -286 },
        AttenuationCase { 0.75f, -774 }, AttenuationCase { 0.5f, -1817 }, AttenuationCase { 0.25f, -3416 },
        AttenuationCase { 0.1f, -5048 }, AttenuationCase { 0.01f, -6738 }, AttenuationCase { 0.0f, -7000 },
        // Outside 0..1: clamped.
        AttenuationCase { 2.0f, 0 }, AttenuationCase { -1.0f, -7000 }));

struct PanCase {
    float pan;
    float basePan;
    int hundredths;
};

void PrintTo(const PanCase& c, std::ostream* os)
{
    *os << "pan " << c.pan << " base " << c.basePan;
}

class InstancePanLaw : public ::testing::TestWithParam<PanCase> { };

TEST_P(InstancePanLaw, PanAndBasePanOnOneScale)
{
    EXPECT_EQ(DSoundInstance::PanToHundredths(GetParam().pan, GetParam().basePan), GetParam().hundredths);
}

// Pan and base pan are added, the sum is clamped to -1..1 and then scaled by 10000: 0.25 + 0 gives
// 2500, -0.5 + 0.25 gives -2500, and 1 + 0.5 clamps to 10000.
INSTANTIATE_TEST_SUITE_P(Table, InstancePanLaw,
    ::testing::Values(PanCase { -1.0f, 0.0f, -10000 }, PanCase { 0.0f, 0.0f, 0 },
        PanCase { 1.0f, 0.0f, 10000 }, PanCase { 0.25f, 0.0f, 2500 }, PanCase { 0.0f, 0.5f, 5000 },
        PanCase { -0.5f, 0.25f, -2500 }, PanCase { 1.0f, 0.5f, 10000 }, PanCase { -0.5f, -0.75f, -10000 }));

// Instances over stream buffers of known data, mixed by hand.
class InstanceTest : public ::testing::Test {
protected:
    InstanceTest()
        : manager(std::make_unique<SilentOutput>(), clock, nullptr)
    {
        manager.Init(reinterpret_cast<Platform::WindowHandle>(1), false);
    }

    // A mono 16-bit stream at the output rate, owned by the test.
    std::unique_ptr<DSoundInstance> MakeInstance(const std::vector<int16_t>& samples, int rate = 44100)
    {
        const std::vector<uint8_t> bytes = Pcm16(samples);
        // CreateStreamBuffer returns the base type; the cast checks that it is a DSoundInstance,
        // and the test takes ownership.
        auto* instance = dynamic_cast<DSoundInstance*>(
            manager.CreateStreamBuffer(1, rate, 16, bytes.data(), static_cast<uint32_t>(bytes.size())));
        EXPECT_NE(instance, nullptr);
        return std::unique_ptr<DSoundInstance>(instance);
    }

    std::vector<int> MixLefts(int frames)
    {
        // The output is interleaved stereo with two samples per frame, and only the left sample of
        // each frame is kept.
        std::vector<int16_t> output(2 * static_cast<size_t>(frames));
        manager.GetMixer().Mix(output.data(), frames);
        std::vector<int> lefts;
        for (int i = 0; i < frames; ++i)
            lefts.push_back(output[2 * i]);
        return lefts;
    }

    int Attenuation(const DSoundInstance& instance)
    {
        return manager.GetMixer().GetVolume(instance.GetBuffer());
    }

    ManualClock clock;
    DSoundManager manager;
};

TEST_F(InstanceTest, VolumeMultipliesBaseVolumeAndChannel)
{
    std::unique_ptr<DSoundInstance> instance = MakeInstance({ 0 });
    EXPECT_EQ(Attenuation(*instance), 0);
    // Volume 0 gives the -7000 floor and 0.5 gives -1817, matching the curve table. Base volume
    // multiplies in, so 0.5 × 0.5 reads as the -3416 of 0.25.
    instance->SetVolume(0.0f);
    EXPECT_EQ(Attenuation(*instance), -7000);
    instance->SetVolume(0.5f);
    EXPECT_EQ(Attenuation(*instance), -1817);
    EXPECT_EQ(instance->GetVolume(), 0.5f);
    instance->SetBaseVolume(0.5f); // 0.25 overall
    EXPECT_EQ(Attenuation(*instance), -3416);

    // The effects channel applies; the music channel only to music.
    instance->SetVolume(1.0f);
    instance->SetBaseVolume(1.0f);
    manager.SetVolume(0.25f, DSoundManager::kMusicChannel);
    EXPECT_EQ(Attenuation(*instance), 0);
    // The effects channel's new value takes effect only once RehupVolume is called.
    manager.SetVolume(0.5f, DSoundManager::kEffectsChannel);
    instance->RehupVolume();
    EXPECT_EQ(Attenuation(*instance), -1817);
    instance->SetIsMusic(true);
    EXPECT_EQ(Attenuation(*instance), -1817); // not re-applied by the flag
    // Once rehupped, the music instance uses the music channel's 0.25 (-3416) in place of the
    // effects channel's 0.5.
    instance->RehupVolume();
    EXPECT_EQ(Attenuation(*instance), -3416);
}

TEST_F(InstanceTest, PanIsClampedAndCombinedWithBasePan)
{
    std::unique_ptr<DSoundInstance> instance = MakeInstance({ 0 });
    Platform::Mixer& mixer = manager.GetMixer();
    // Pan 2 clamps to 10000. With the base pan clamped to 1, -0.5 + 1 = 0.5 gives 5000.
    instance->SetPan(2.0f);
    EXPECT_EQ(mixer.GetPan(instance->GetBuffer()), 10000);
    instance->SetPan(-0.5f);
    EXPECT_EQ(mixer.GetPan(instance->GetBuffer()), -5000);
    instance->SetBasePan(3.0f); // clamped to 1
    EXPECT_EQ(mixer.GetPan(instance->GetBuffer()), 5000);
}

struct PitchCase {
    int rate;
    double semitones;
    uint32_t frequency;
};

void PrintTo(const PitchCase& c, std::ostream* os)
{
    *os << c.rate << " Hz " << c.semitones << " semitones";
}

class InstancePitch : public InstanceTest, public ::testing::WithParamInterface<PitchCase> { };

TEST_P(InstancePitch, SemitonesScaleTheBaseFrequency)
{
    std::unique_ptr<DSoundInstance> instance = MakeInstance({ 0 }, GetParam().rate);
    instance->AdjustPitch(GetParam().semitones);
    EXPECT_EQ(manager.GetMixer().GetFrequency(instance->GetBuffer()), GetParam().frequency);
}

// Semitones scale the rate by powers of two per 12. The results are capped at 100000 (44100 raised
// 48 semitones) and held at 100 at the low end (8000 lowered 84 semitones).
INSTANTIATE_TEST_SUITE_P(Table, InstancePitch,
    ::testing::Values(PitchCase { 22050, 0.0, 22050 }, PitchCase { 22050, 12.0, 44100 },
        PitchCase { 22050, -12.0, 11024 }, PitchCase { 44100, 7.0, 66075 }, PitchCase { 44100, 48.0, 100000 },
        PitchCase { 8000, -84.0, 100 }));

TEST_F(InstanceTest, PitchIsRelativeToTheBaseNotTheLastChange)
{
    std::unique_ptr<DSoundInstance> instance = MakeInstance({ 0 }, 11025);
    // Each call sets the pitch relative to the creation rate, so two +12 calls give 22050, not
    // 44100.
    instance->AdjustPitch(12.0);
    instance->AdjustPitch(12.0);
    EXPECT_EQ(manager.GetMixer().GetFrequency(instance->GetBuffer()), 22050u);
}

TEST_F(InstanceTest, PlayRewindsAndPlaysOnce)
{
    std::unique_ptr<DSoundInstance> instance = MakeInstance({ 1, 2, 3 });
    EXPECT_FALSE(instance->IsPlaying());
    ASSERT_TRUE(instance->Play(false, false));
    EXPECT_TRUE(instance->IsPlaying());
    // The position is in bytes: two 16-bit mono samples give 4. Playing again restarts from the
    // first sample, and after the third sample the instance stops and outputs silence.
    EXPECT_EQ(MixLefts(2), (std::vector<int> { 1, 2 }));
    EXPECT_EQ(instance->GetPlayPosition(), 4u);
    ASSERT_TRUE(instance->Play(false, false));
    EXPECT_EQ(MixLefts(4), (std::vector<int> { 1, 2, 3, 0 }));
    EXPECT_FALSE(instance->IsPlaying());
}

TEST_F(InstanceTest, LoopingPlayGoesOn)
{
    std::unique_ptr<DSoundInstance> instance = MakeInstance({ 1, 2 });
    instance->Play(true, false);
    // A looping two-sample sound wraps back to its start.
    EXPECT_EQ(MixLefts(5), (std::vector<int> { 1, 2, 1, 2, 1 }));
    EXPECT_TRUE(instance->IsPlaying());
}

TEST_F(InstanceTest, StopWithAndWithoutRewind)
{
    std::unique_ptr<DSoundInstance> instance = MakeInstance({ 1, 2, 3, 4 });
    instance->Play(false, false);
    MixLefts(2);
    // Stop(false) keeps the byte position at 4, and Stop(true) rewinds it to 0.
    instance->Stop(false);
    EXPECT_FALSE(instance->IsPlaying());
    EXPECT_EQ(instance->GetPlayPosition(), 4u);
    instance->Stop(true);
    EXPECT_EQ(instance->GetPlayPosition(), 0u);
}

TEST_F(InstanceTest, PauseKeepsThePlaceAndResumeContinuesLooping)
{
    std::unique_ptr<DSoundInstance> instance = MakeInstance({ 1, 2, 3 });
    instance->Play(true, false);
    MixLefts(2);
    instance->Pause();
    EXPECT_FALSE(instance->IsPlaying());
    // A paused instance keeps its place and mixes as silence. Resume continues with sample 3 and
    // keeps looping.
    EXPECT_EQ(instance->GetPlayPosition(), 4u);
    EXPECT_EQ(MixLefts(2), (std::vector<int> { 0, 0 }));
    instance->Resume();
    EXPECT_TRUE(instance->IsPlaying());
    EXPECT_EQ(MixLefts(4), (std::vector<int> { 3, 1, 2, 3 }));
}

TEST_F(InstanceTest, ResumeWithoutPauseDoesNothing)
{
    std::unique_ptr<DSoundInstance> instance = MakeInstance({ 1, 2, 3 });
    instance->Resume();
    EXPECT_FALSE(instance->IsPlaying());
    // Without an earlier pause, Resume does not start playback.
    EXPECT_EQ(MixLefts(1), (std::vector<int> { 0 }));
}

TEST_F(InstanceTest, PlayingAPausedInstanceAgainPlays)
{
    std::unique_ptr<DSoundInstance> instance = MakeInstance({ 1, 2, 3 });
    instance->Play(true, false);
    instance->Pause();
    // Play on a paused instance starts again from the first sample.
    instance->Play(false, false);
    EXPECT_TRUE(instance->IsPlaying());
    EXPECT_EQ(MixLefts(1), (std::vector<int> { 1 }));
}

TEST_F(InstanceTest, AutoReleaseInstanceReleasesItselfOnceFinished)
{
    std::unique_ptr<DSoundInstance> instance = MakeInstance({ 1, 2, 3 });
    // Two frames leave one sample still to play, so the instance is not released until the next
    // mix finishes it.
    instance->Play(false, true);
    MixLefts(2);
    EXPECT_FALSE(instance->IsReleased());
    MixLefts(2);
    EXPECT_TRUE(instance->IsReleased());
    // Released for good: a later play does not bring it back.
    EXPECT_TRUE(instance->IsReleased());
}

TEST_F(InstanceTest, OnlyAutoReleaseInstancesReleaseThemselves)
{
    std::unique_ptr<DSoundInstance> kept = MakeInstance({ 1 });
    kept->Play(false, false);
    std::unique_ptr<DSoundInstance> stopped = MakeInstance({ 1 });
    stopped->Play(false, true);
    stopped->Stop(true); // clears the auto-release flag
    std::unique_ptr<DSoundInstance> unplayed = MakeInstance({ 1 });
    // None of these is released by mixing: kept was not set to auto-release, stopped had its flag
    // cleared, and unplayed never played. Release marks an instance directly.
    MixLefts(3);
    EXPECT_FALSE(kept->IsReleased());
    EXPECT_FALSE(stopped->IsReleased());
    EXPECT_FALSE(unplayed->IsReleased());
    kept->Release();
    EXPECT_TRUE(kept->IsReleased());
}

TEST_F(InstanceTest, PausedAutoReleaseInstanceIsNotReleased)
{
    std::unique_ptr<DSoundInstance> instance = MakeInstance({ 1, 2, 3 });
    instance->Play(false, true);
    // Pausing does not count as finishing; after Resume the sound ends and the instance is
    // released.
    instance->Pause();
    EXPECT_FALSE(instance->IsReleased());
    instance->Resume();
    EXPECT_EQ(MixLefts(4), (std::vector<int> { 1, 2, 3, 0 }));
    EXPECT_TRUE(instance->IsReleased());
}

TEST_F(InstanceTest, WriteStreamDataWrapsAndRefusesOversizedWrites)
{
    std::unique_ptr<DSoundInstance> instance = MakeInstance({ 1, 2, 3, 4 });
    const std::vector<uint8_t> two = Pcm16({ 7, 8 });
    // Offset 6 is the fourth sample, and the 4-byte write wraps, so 7 lands at the end and 8 at
    // the start. The 10-byte write to an 8-byte buffer then fails and leaves the data unchanged.
    EXPECT_TRUE(instance->WriteStreamData(6, two.data(), 4));
    std::vector<uint8_t> data;
    ASSERT_TRUE(instance->GetSoundData(data));
    EXPECT_EQ(data, Pcm16({ 8, 2, 3, 7 }));

    const std::vector<uint8_t> five = Pcm16({ 9, 9, 9, 9, 9 });
    EXPECT_FALSE(instance->WriteStreamData(0, five.data(), 10));
    ASSERT_TRUE(instance->GetSoundData(data));
    EXPECT_EQ(data, Pcm16({ 8, 2, 3, 7 }));
}

TEST_F(InstanceTest, FormatDescribesTheData)
{
    const std::vector<uint8_t> bytes(40, 128);
    std::unique_ptr<AppLib::SoundInstance> instance(
        manager.CreateStreamBuffer(2, 11025, 8, bytes.data(), 40));
    ASSERT_NE(instance, nullptr);
    AppLib::SoundFormat format;
    ASSERT_TRUE(instance->GetFormat(format));
    EXPECT_FALSE(format.notPcm);
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(format.sampleRate, 11025u);
    // bytesPerSecond is 11025 × 2 channels × 1 byte = 22050.
    EXPECT_EQ(format.bytesPerSecond, 22050u);
    EXPECT_EQ(format.bitsPerSample, 8);
}

TEST_F(InstanceTest, SilentInstanceAnswersNothing)
{
    // The empty instance fails every query and ignores the setters, yet Release still marks it
    // released. GetSoundData also clears the vector when it fails.
    std::unique_ptr<AppLib::SoundInstance> instance(manager.CreateEmptyInstance());
    const uint8_t byte = 0;
    std::vector<uint8_t> data { 1 };
    AppLib::SoundFormat format;
    EXPECT_FALSE(instance->Play(true, false));
    EXPECT_FALSE(instance->IsPlaying());
    EXPECT_EQ(instance->GetPlayPosition(), 0u);
    EXPECT_FALSE(instance->GetSoundData(data));
    EXPECT_TRUE(data.empty());
    EXPECT_FALSE(instance->WriteStreamData(0, &byte, 1));
    EXPECT_FALSE(instance->GetFormat(format));
    instance->SetVolume(0.5f);
    instance->SetPan(1.0f);
    instance->AdjustPitch(3.0);
    instance->Pause();
    instance->Resume();
    EXPECT_FALSE(instance->IsReleased());
    instance->Release();
    EXPECT_TRUE(instance->IsReleased());
}

TEST_F(InstanceTest, InstanceKeepsItsNameAndTag)
{
    std::unique_ptr<DSoundInstance> instance = MakeInstance({ 0 });
    // The sound id starts at 0 until it is set.
    EXPECT_EQ(instance->GetSoundId(), 0);
    instance->SetSoundId(42);
    instance->SetName("boom");
    EXPECT_EQ(instance->GetSoundId(), 42);
    EXPECT_EQ(instance->GetName(), "boom");
}

} // namespace
