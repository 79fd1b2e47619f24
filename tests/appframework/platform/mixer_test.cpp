/*
 * Drives the mixer through its public calls: buffers are created with a PCM format and a byte
 * size, filled with Write, started with Play, and pulled through Mix into interleaved 16-bit
 * stereo at the output rate. Tables cover volume and pan attenuation in hundredths of a decibel,
 * conversion of 8- and 16-bit mono and stereo input, interpolation when a buffer's rate differs
 * from the output rate, and writes that wrap past a buffer's end. Other tests cover refusal of bad
 * formats and ids, cursor and looping rules, duplicates sharing data, saturation, master gain, and
 * mixing on one thread while others change buffers. Each test makes its own Mixer.
 */
#include "appframework/platform/mixer.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace TEST_FILE_SCOPE {

using Platform::Mixer;
using Platform::PcmFormat;

// Packs samples little-endian, low byte first: -200 (0xFF38) becomes 0x38 then 0xFF, since the
// shift keeps the sign and the mask keeps one byte.
std::vector<uint8_t> Bytes16(const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> bytes;
    for (int16_t sample : samples) {
        bytes.push_back(static_cast<uint8_t>(sample & 0xFF));
        bytes.push_back(static_cast<uint8_t>((sample >> 8) & 0xFF));
    }
    return bytes;
}

// A buffer holding the given bytes.
Mixer::BufferId MakeBuffer(Mixer& mixer, const PcmFormat& format, const std::vector<uint8_t>& bytes)
{
    // An id of 0 means the mixer refused the format or size, so the expectation fails here rather
    // than later on a missing buffer.
    const Mixer::BufferId id = mixer.CreateBuffer(format, static_cast<uint32_t>(bytes.size()));
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(mixer.Write(id, 0, bytes.data(), static_cast<uint32_t>(bytes.size())));
    return id;
}

// 16-bit mono at the output rate, so frames map one to one.
Mixer::BufferId MakeMono(Mixer& mixer, const std::vector<int16_t>& samples, int rate = Mixer::kOutputRate)
{
    return MakeBuffer(mixer, PcmFormat { 1, rate, 16 }, Bytes16(samples));
}

// Test names from the cases' own names.
template <typename Case> std::string CaseName(const ::testing::TestParamInfo<Case>& test)
{
    return test.param.name;
}

struct Frame {
    int left;
    int right;
};

std::vector<Frame> MixFrames(Mixer& mixer, int frames)
{
    // Prefilled with 12345, a value no test expects, so any frame Mix leaves unwritten shows up
    // instead of passing as silence.
    std::vector<int16_t> output(2 * static_cast<size_t>(frames), 12345);
    mixer.Mix(output.data(), frames);
    std::vector<Frame> result;
    // Mix writes interleaved pairs, left at even indexes and right at odd ones.
    for (int i = 0; i < frames; ++i)
        result.push_back({ output[2 * i], output[2 * i + 1] });
    return result;
}

std::vector<int> Lefts(const std::vector<Frame>& frames)
{
    std::vector<int> values;
    for (const Frame& frame : frames)
        values.push_back(frame.left);
    return values;
}

struct VolumeCase {
    int hundredthsDb;
    int expected; // output for a constant input of 10000
};

void PrintTo(const VolumeCase& c, std::ostream* os)
{
    *os << c.hundredthsDb << " hundredths of a dB";
}

class MixerVolume : public ::testing::TestWithParam<VolumeCase> { };

TEST_P(MixerVolume, AttenuationScalesBothChannels)
{
    Mixer mixer;
    const Mixer::BufferId id = MakeMono(mixer, { 10000, 10000 });
    mixer.SetVolume(id, GetParam().hundredthsDb);
    ASSERT_TRUE(mixer.Play(id, true));
    const Frame frame = MixFrames(mixer, 1)[0];
    EXPECT_EQ(frame.left, GetParam().expected);
    EXPECT_EQ(frame.right, GetParam().expected);
}

// Expected outputs follow 10000 × 10^(hundredths / 2000), rounded: -600 gives 5011.9, so 5012;
// -1817 gives about 1234.6, so 1235; -9999 gives about 0.1, so 0.
INSTANTIATE_TEST_SUITE_P(Table, MixerVolume,
    ::testing::Values(VolumeCase { 0, 10000 }, VolumeCase { -600, 5012 }, VolumeCase { -2000, 1000 },
        VolumeCase { -4000, 100 }, VolumeCase { -1817, 1235 }, VolumeCase { -9999, 0 },
        VolumeCase { -10000, 0 },
        // Out of range: clamped to 0 and -10000.
        VolumeCase { 500, 10000 }, VolumeCase { -20000, 0 }));

// Volume is stored clamped to -10000..0 and pan to -10000..10000, so the getters return the
// clamped value, not the one passed.
TEST(MixerVolume, ClampedValuesAreStored)
{
    Mixer mixer;
    const Mixer::BufferId id = MakeMono(mixer, { 0 });
    mixer.SetVolume(id, 300);
    EXPECT_EQ(mixer.GetVolume(id), 0);
    mixer.SetVolume(id, -12000);
    EXPECT_EQ(mixer.GetVolume(id), -10000);
    mixer.SetPan(id, 12000);
    EXPECT_EQ(mixer.GetPan(id), 10000);
    mixer.SetPan(id, -12000);
    EXPECT_EQ(mixer.GetPan(id), -10000);
}

// -10000 maps to exactly zero rather than 10^-5, so full attenuation is true silence.
TEST(MixerVolume, GainOfAttenuation)
{
    EXPECT_FLOAT_EQ(Platform::AttenuationToGain(0), 1.0f);
    EXPECT_FLOAT_EQ(Platform::AttenuationToGain(-2000), 0.1f);
    EXPECT_NEAR(Platform::AttenuationToGain(-600), 0.501187f, 1e-6);
    EXPECT_EQ(Platform::AttenuationToGain(-10000), 0.0f);
}

struct PanCase {
    int pan;
    int left;
    int right;
};

void PrintTo(const PanCase& c, std::ostream* os)
{
    *os << "pan " << c.pan;
}

class MixerPan : public ::testing::TestWithParam<PanCase> { };

TEST_P(MixerPan, PanAttenuatesTheOtherSide)
{
    Mixer mixer;
    const Mixer::BufferId id = MakeMono(mixer, { 10000 });
    mixer.SetPan(id, GetParam().pan);
    mixer.Play(id, true);
    const Frame frame = MixFrames(mixer, 1)[0];
    EXPECT_EQ(frame.left, GetParam().left);
    EXPECT_EQ(frame.right, GetParam().right);
}

// Positive pan attenuates the left side by that many hundredths of a decibel and negative pan the
// right, leaving the other side at full level: 2000 gives left 10000 × 0.1 = 1000.
INSTANTIATE_TEST_SUITE_P(Table, MixerPan,
    ::testing::Values(PanCase { 0, 10000, 10000 }, PanCase { 2000, 1000, 10000 },
        PanCase { -2000, 10000, 1000 }, PanCase { 600, 5012, 10000 }, PanCase { -600, 10000, 5012 },
        PanCase { 10000, 0, 10000 }, PanCase { -10000, 10000, 0 }));

TEST(MixerPan, PanAndVolumeMultiply)
{
    Mixer mixer;
    const Mixer::BufferId id = MakeMono(mixer, { 10000 });
    mixer.SetVolume(id, -2000);
    mixer.SetPan(id, 2000);
    mixer.Play(id, true);
    const Frame frame = MixFrames(mixer, 1)[0];
    // The gains multiply: volume -2000 gives 0.1 on both sides and pan 2000 another 0.1 on the
    // left, so left is 10000 × 0.01 = 100 and right 1000.
    EXPECT_EQ(frame.left, 100);
    EXPECT_EQ(frame.right, 1000);
}

struct FormatCase {
    const char* name;
    PcmFormat format;
    std::vector<uint8_t> bytes;
    std::vector<int> lefts;
    std::vector<int> rights;
};

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.name;
}

class MixerFormat : public ::testing::TestWithParam<FormatCase> { };

TEST_P(MixerFormat, SamplesBecomeSixteenBitStereo)
{
    Mixer mixer;
    const FormatCase& param = GetParam();
    const Mixer::BufferId id = MakeBuffer(mixer, param.format, param.bytes);
    mixer.Play(id, false);
    const std::vector<Frame> frames = MixFrames(mixer, static_cast<int>(param.lefts.size()));
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].left, param.lefts[i]) << "frame " << i;
        EXPECT_EQ(frames[i].right, param.rights[i]) << "frame " << i;
    }
}

// In Stereo8 the bytes 255 and 0 form the first frame, left 32512 and right -32768; mono samples
// land on both channels alike.
INSTANTIATE_TEST_SUITE_P(Table, MixerFormat,
    ::testing::Values(
        // 8-bit samples are unsigned around 128 and scaled by 256.
        FormatCase { "Mono8", { 1, 44100, 8 }, { 128, 255, 0, 130 }, { 0, 32512, -32768, 512 },
            { 0, 32512, -32768, 512 } },
        FormatCase { "Stereo8", { 2, 44100, 8 }, { 255, 0, 129, 127 }, { 32512, 256 }, { -32768, -256 } },
        FormatCase { "Mono16", { 1, 44100, 16 }, Bytes16({ -32768, 32767, 1 }), { -32768, 32767, 1 },
            { -32768, 32767, 1 } },
        FormatCase {
            "Stereo16", { 2, 44100, 16 }, Bytes16({ 100, -200, 300, -400 }), { 100, 300 }, { -200, -400 } }),
    CaseName<FormatCase>);

struct ResampleCase {
    const char* name;
    int rate;
    bool loop;
    std::vector<int> lefts;
};

void PrintTo(const ResampleCase& c, std::ostream* os)
{
    *os << c.name;
}

class MixerResample : public ::testing::TestWithParam<ResampleCase> { };

TEST_P(MixerResample, InterpolatesBetweenFrames)
{
    Mixer mixer;
    const Mixer::BufferId id = MakeMono(mixer, { 0, 1000, 2000, 3000 }, GetParam().rate);
    // GetFrequency reports the rate the buffer was created with.
    EXPECT_EQ(mixer.GetFrequency(id), static_cast<uint32_t>(GetParam().rate));
    mixer.Play(id, GetParam().loop);
    EXPECT_EQ(Lefts(MixFrames(mixer, static_cast<int>(GetParam().lefts.size()))), GetParam().lefts);
}

// In HalfRateLoop output frame 7 sits at source position 3.5, halfway between 3000 and the first
// frame's 0, giving 1500; the one-shot pairs 3000 with itself there and stops at position 4.
INSTANTIATE_TEST_SUITE_P(Table, MixerResample,
    ::testing::Values(
        // Half the output rate: every frame is played twice as long; a
        // one-shot holds its last frame, a loop leads back to the first.
        ResampleCase { "HalfRateOnce", 22050, false, { 0, 500, 1000, 1500, 2000, 2500, 3000, 3000, 0, 0 } },
        ResampleCase { "HalfRateLoop", 22050, true, { 0, 500, 1000, 1500, 2000, 2500, 3000, 1500, 0, 500 } },
        ResampleCase { "QuarterRate", 11025, false, { 0, 250, 500, 750, 1000, 1250 } },
        // Twice the output rate: every other frame.
        ResampleCase { "DoubleRateLoop", 88200, true, { 0, 2000, 0, 2000 } }),
    CaseName<ResampleCase>);

TEST(MixerResample, FrequencyChangesHowFastTheCursorMoves)
{
    Mixer mixer;
    const Mixer::BufferId id = MakeMono(mixer, std::vector<int16_t>(1000, 0));
    mixer.SetFrequency(id, 88200);
    mixer.Play(id, false);
    MixFrames(mixer, 100);
    // GetCursor counts bytes, two per 16-bit mono frame: at 88200 each output frame steps two
    // source frames, so 100 frames move 200 source frames; at 11025 the step is a quarter, adding
    // 25 to reach 225.
    EXPECT_EQ(mixer.GetCursor(id), 200u * 2);
    mixer.SetFrequency(id, 11025);
    MixFrames(mixer, 100);
    EXPECT_EQ(mixer.GetCursor(id), 225u * 2);
}

TEST(MixerResample, FrequencyIsClamped)
{
    Mixer mixer;
    const Mixer::BufferId id = MakeMono(mixer, { 0 });
    // Frequencies are clamped to 100..100000, the same range CreateBuffer accepts for a rate.
    mixer.SetFrequency(id, 50);
    EXPECT_EQ(mixer.GetFrequency(id), 100u);
    mixer.SetFrequency(id, 250000);
    EXPECT_EQ(mixer.GetFrequency(id), 100000u);
}

TEST(MixerBuffers, InvalidFormatsAndSizesAreRefused)
{
    Mixer mixer;
    // A format needs 1 or 2 channels, 8 or 16 bits and a rate of 100 to 100000; a size of 3 bytes,
    // less than one 4-byte stereo 16-bit frame, is refused while 4 is accepted.
    EXPECT_EQ(mixer.CreateBuffer({ 3, 44100, 16 }, 60), 0u);
    EXPECT_EQ(mixer.CreateBuffer({ 0, 44100, 16 }, 60), 0u);
    EXPECT_EQ(mixer.CreateBuffer({ 1, 44100, 24 }, 60), 0u);
    EXPECT_EQ(mixer.CreateBuffer({ 1, 0, 16 }, 60), 0u);
    EXPECT_EQ(mixer.CreateBuffer({ 1, 99, 16 }, 60), 0u);
    EXPECT_EQ(mixer.CreateBuffer({ 1, 100001, 16 }, 60), 0u);
    EXPECT_EQ(mixer.CreateBuffer({ 2, 44100, 16 }, 3), 0u);
    EXPECT_NE(mixer.CreateBuffer({ 2, 44100, 16 }, 4), 0u);
    // Refused calls create nothing, so only the last buffer counts.
    EXPECT_EQ(mixer.BufferCount(), 1u);
}

TEST(MixerBuffers, NewBuffersHoldSilence)
{
    Mixer mixer;
    std::vector<uint8_t> data;
    ASSERT_TRUE(mixer.Read(mixer.CreateBuffer({ 1, 8000, 8 }, 3), data));
    // Silence is the midpoint of each sample type: 128 for unsigned 8-bit bytes, 0 for 16-bit.
    EXPECT_EQ(data, (std::vector<uint8_t> { 128, 128, 128 }));
    ASSERT_TRUE(mixer.Read(mixer.CreateBuffer({ 1, 8000, 16 }, 4), data));
    EXPECT_EQ(data, (std::vector<uint8_t> { 0, 0, 0, 0 }));
}

struct WriteCase {
    uint32_t offset;
    std::vector<uint8_t> bytes;
    bool accepted;
    std::vector<uint8_t> after;
};

void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << c.bytes.size() << " bytes at " << c.offset;
}

class MixerWrite : public ::testing::TestWithParam<WriteCase> { };

TEST_P(MixerWrite, WritesWrapPastTheEnd)
{
    Mixer mixer;
    const Mixer::BufferId id = MakeBuffer(mixer, { 1, 8000, 8 }, { 0, 1, 2, 3, 4, 5, 6, 7 });
    const WriteCase& param = GetParam();
    EXPECT_EQ(mixer.Write(id, param.offset, param.bytes.data(), static_cast<uint32_t>(param.bytes.size())),
        param.accepted);
    std::vector<uint8_t> data;
    ASSERT_TRUE(mixer.Read(id, data));
    EXPECT_EQ(data, param.after);
}

// Offsets and lengths are in bytes: 4 bytes at offset 6 of the 8-byte buffer fill bytes 6 and 7
// and wrap to 0 and 1; a write longer than the buffer, or at an offset at or past its end, is
// refused and leaves the data untouched.
INSTANTIATE_TEST_SUITE_P(Table, MixerWrite,
    ::testing::Values(WriteCase { 2, { 20, 30 }, true, { 0, 1, 20, 30, 4, 5, 6, 7 } },
        WriteCase { 6, { 60, 70, 80, 90 }, true, { 80, 90, 2, 3, 4, 5, 60, 70 } },
        WriteCase { 4, { 9, 9, 9, 9, 9, 9, 9, 9 }, true, { 9, 9, 9, 9, 9, 9, 9, 9 } },
        WriteCase { 0, { 1, 1, 1, 1, 1, 1, 1, 1, 1 }, false, { 0, 1, 2, 3, 4, 5, 6, 7 } },
        WriteCase { 8, { 1 }, false, { 0, 1, 2, 3, 4, 5, 6, 7 } }));

TEST(MixerBuffers, UnknownIdsAreRefused)
{
    Mixer mixer;
    const uint8_t byte = 1;
    std::vector<uint8_t> data { 1 };
    EXPECT_FALSE(mixer.Write(77, 0, &byte, 1));
    EXPECT_FALSE(mixer.Read(77, data));
    // A failed Read clears its output rather than leaving the old contents.
    EXPECT_TRUE(data.empty());
    EXPECT_FALSE(mixer.Play(77, false));
    EXPECT_FALSE(mixer.IsPlaying(77));
    // Unknown ids give 0 from the getters and from DuplicateBuffer, the same id CreateBuffer
    // returns on refusal.
    EXPECT_EQ(mixer.DuplicateBuffer(77), 0u);
    EXPECT_EQ(mixer.GetSize(77), 0u);
    EXPECT_EQ(mixer.GetCursor(77), 0u);
}

TEST(MixerPlayback, OneShotTurnsOffAtItsEndAndRewinds)
{
    Mixer mixer;
    const Mixer::BufferId id = MakeMono(mixer, { 1, 2, 3, 4 });
    mixer.Play(id, false);
    EXPECT_EQ(Lefts(MixFrames(mixer, 3)), (std::vector<int> { 1, 2, 3 }));
    EXPECT_TRUE(mixer.IsPlaying(id));
    // The fourth frame ends the one-shot; the rest of the block is silent, the voice stops and its
    // cursor returns to the start.
    EXPECT_EQ(Lefts(MixFrames(mixer, 3)), (std::vector<int> { 4, 0, 0 }));
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_EQ(mixer.GetCursor(id), 0u);
}

TEST(MixerPlayback, LoopContinuesFromTheStart)
{
    Mixer mixer;
    const Mixer::BufferId id = MakeMono(mixer, { 1, 2, 3, 4 });
    mixer.Play(id, true);
    EXPECT_EQ(Lefts(MixFrames(mixer, 10)), (std::vector<int> { 1, 2, 3, 4, 1, 2, 3, 4, 1, 2 }));
    EXPECT_TRUE(mixer.IsPlaying(id));
    // Ten frames over a four-frame loop end at source frame 10 mod 4 = 2, which is byte 4 in
    // 16-bit mono.
    EXPECT_EQ(mixer.GetCursor(id), 2u * 2);
}

TEST(MixerPlayback, StopKeepsTheCursorAndPlayResumesThere)
{
    Mixer mixer;
    const Mixer::BufferId id = MakeMono(mixer, { 1, 2, 3, 4, 5, 6 });
    mixer.Play(id, false);
    MixFrames(mixer, 3);
    mixer.Stop(id);
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_EQ(mixer.GetCursor(id), 3u * 2);
    // A stopped voice adds nothing to the mix and its cursor does not advance.
    EXPECT_EQ(Lefts(MixFrames(mixer, 2)), (std::vector<int> { 0, 0 }));
    EXPECT_EQ(mixer.GetCursor(id), 3u * 2);
    mixer.Play(id, false);
    EXPECT_EQ(Lefts(MixFrames(mixer, 2)), (std::vector<int> { 4, 5 }));
}

TEST(MixerPlayback, SetCursorMovesToTheFrameOfTheByte)
{
    Mixer mixer;
    const Mixer::BufferId id = MakeBuffer(mixer, { 2, 44100, 16 }, Bytes16({ 1, 1, 2, 2, 3, 3 }));
    EXPECT_TRUE(mixer.SetCursor(id, 9)); // inside the third frame
    // The cursor is rounded down to the start of its frame: stereo 16-bit frames are 4 bytes, so
    // byte 9 becomes 8.
    EXPECT_EQ(mixer.GetCursor(id), 8u);
    // 12 equals the buffer size, so it is refused and the cursor stays where it was.
    EXPECT_FALSE(mixer.SetCursor(id, 12));
    EXPECT_EQ(mixer.GetCursor(id), 8u);
    mixer.Play(id, false);
    EXPECT_EQ(Lefts(MixFrames(mixer, 2)), (std::vector<int> { 3, 0 }));
}

TEST(MixerPlayback, PlayingAgainChangesOnlyTheLooping)
{
    Mixer mixer;
    const Mixer::BufferId id = MakeMono(mixer, { 1, 2, 3 });
    mixer.Play(id, true);
    MixFrames(mixer, 2);
    // Play on a playing voice neither rewinds nor restarts it: after two loop frames the third
    // sample still plays once before the voice stops.
    mixer.Play(id, false);
    EXPECT_EQ(Lefts(MixFrames(mixer, 3)), (std::vector<int> { 3, 0, 0 }));
    EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST(MixerDuplicates, ShareDataButNotPlaybackState)
{
    Mixer mixer;
    const Mixer::BufferId original = MakeMono(mixer, { 10, 20, 30, 40 });
    const Mixer::BufferId copy = mixer.DuplicateBuffer(original);
    ASSERT_NE(copy, 0u);
    mixer.SetVolume(original, -2000);
    // Volume belongs to each id, so changing the original leaves the copy at 0.
    EXPECT_EQ(mixer.GetVolume(copy), 0);

    const int16_t changed = 1000;
    // Byte 2 is the second sample of the shared data, so the copy plays the new value.
    mixer.Write(original, 2, &changed, 2);
    mixer.Play(copy, false);
    EXPECT_EQ(Lefts(MixFrames(mixer, 2)), (std::vector<int> { 10, 1000 }));
    EXPECT_EQ(mixer.GetCursor(original), 0u);
    EXPECT_FALSE(mixer.IsPlaying(original));

    // The data outlives the buffer it was created with.
    mixer.ReleaseBuffer(original);
    // Releasing the original does not cut the copy short: it plays on from its third frame to the
    // end.
    EXPECT_EQ(Lefts(MixFrames(mixer, 3)), (std::vector<int> { 30, 40, 0 }));
}

TEST(MixerMix, VoicesAddAndSaturate)
{
    Mixer mixer;
    const Mixer::BufferId a = MakeMono(mixer, { 30000, -30000, 100 });
    const Mixer::BufferId b = MakeMono(mixer, { 30000, -30000, 200 });
    mixer.Play(a, false);
    mixer.Play(b, false);
    // Voices are summed and then clamped to the 16-bit range: 60000 gives 32767, -60000 gives
    // -32768, 300 passes unchanged.
    EXPECT_EQ(Lefts(MixFrames(mixer, 3)), (std::vector<int> { 32767, -32768, 300 }));
}

TEST(MixerMix, MasterGainScalesEverything)
{
    Mixer mixer;
    const Mixer::BufferId id = MakeMono(mixer, { 10000 });
    mixer.Play(id, true);
    mixer.SetMasterGain(0.25f);
    EXPECT_EQ(MixFrames(mixer, 1)[0].right, 2500);
    mixer.SetMasterGain(3.0f);
    // Master gain is clamped above at 1.0, and a negative value gives silence.
    EXPECT_EQ(mixer.GetMasterGain(), 1.0f);
    mixer.SetMasterGain(-1.0f);
    EXPECT_EQ(MixFrames(mixer, 1)[0].left, 0);
}

TEST(MixerMix, NothingPlayingGivesSilence)
{
    Mixer mixer;
    // The buffer exists but is never played, so it contributes nothing.
    MakeMono(mixer, { 1000, 1000 });
    for (const Frame& frame : MixFrames(mixer, 4)) {
        EXPECT_EQ(frame.left, 0);
        EXPECT_EQ(frame.right, 0);
    }
}

// The audio thread mixes while other threads create, write, play and release
// buffers; the sanitizers catch any unguarded access.
TEST(MixerThreads, MixingWhileBuffersChange)
{
    Mixer mixer;
    std::atomic<bool> stop { false };
    // Mixes 256-frame blocks without pause until the workers are done.
    std::thread audio([&] {
        std::vector<int16_t> block(2 * 256);
        while (!stop)
            mixer.Mix(block.data(), 256);
    });
    std::vector<std::thread> workers;
    for (int worker = 0; worker < 3; ++worker) {
        workers.emplace_back([&mixer] {
            const std::vector<uint8_t> data(400, 7);
            for (int round = 0; round < 200; ++round) {
                // Each round duplicates the new buffer, writes 400 bytes at offset 100 so the
                // write wraps over the whole buffer, plays the copy while changing its frequency,
                // and releases both, so the count is back to 0 after all 600 rounds.
                const Mixer::BufferId id = mixer.CreateBuffer({ 2, 22050, 16 }, 400);
                const Mixer::BufferId copy = mixer.DuplicateBuffer(id);
                mixer.Write(id, 100, data.data(), 400);
                mixer.Play(copy, round % 2 == 0);
                mixer.SetFrequency(copy, 30000);
                mixer.ReleaseBuffer(id);
                mixer.GetCursor(copy);
                mixer.ReleaseBuffer(copy);
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    stop = true;
    audio.join();
    EXPECT_EQ(mixer.BufferCount(), 0u);
}

} // namespace

namespace TEST_FILE_SCOPE {

struct SeamCase {
    const char* name;
    int rate; // of the sound, resampled to the output rate
    bool looping;
};

class MixerSeam : public ::testing::TestWithParam<SeamCase> { };

// The left output of a 5-frame ramp 0, 1000, ..., 4000 at the case's rate,
// mixed in blocks of the given sizes (repeated) until frames are done.
std::vector<int> RampLefts(const SeamCase& c, const std::vector<int>& blockSizes, int frames)
{
    Mixer mixer;
    const Mixer::BufferId id = MakeMono(mixer, { 0, 1000, 2000, 3000, 4000 }, c.rate);
    mixer.Play(id, c.looping);
    std::vector<int> lefts;
    // Block sizes repeat in order and the last block is cut to the frames still wanted: with {3,
    // 7, 2} and 64 frames, five rounds give 60, then 3, then a block of 1.
    for (size_t block = 0; static_cast<int>(lefts.size()) < frames; ++block) {
        const int size
            = std::min(blockSizes[block % blockSizes.size()], frames - static_cast<int>(lefts.size()));
        const std::vector<int> part = Lefts(MixFrames(mixer, size));
        lefts.insert(lefts.end(), part.begin(), part.end());
    }
    return lefts;
}

TEST_P(MixerSeam, InterpolationAcrossTheEndFollowsTheFramesWhateverTheBlocks)
{
    const SeamCase& c = GetParam();
    const int frames = 64;
    // The single 64-frame block is the reference; one-frame blocks and an uneven pattern must give
    // the same frames, so interpolation carries across block boundaries.
    const std::vector<int> whole = RampLefts(c, { frames }, frames);
    EXPECT_EQ(RampLefts(c, { 1 }, frames), whole);
    EXPECT_EQ(RampLefts(c, { 3, 7, 2 }, frames), whole);

    // Output frame k plays position k x rate / output rate: between ramp
    // frames i and the next, which past the last is the first again when
    // looping and the last itself for a one-shot (which then stops).
    const double step = static_cast<double>(c.rate) / Mixer::kOutputRate;
    for (int k = 0; k < frames; ++k) {
        double position = k * step;
        // A one-shot past its fifth frame has stopped, so its output is silent.
        if (!c.looping && position >= 5) {
            EXPECT_EQ(whole[k], 0) << "frame " << k;
            continue;
        }
        position = std::fmod(position, 5.0);
        const int index = static_cast<int>(position);
        const int next = index + 1 < 5 ? index + 1 : (c.looping ? 0 : index);
        const double expected = 1000.0 * index + (1000.0 * next - 1000.0 * index) * (position - index);
        // One unit of slack allows for rounding in the mixer.
        EXPECT_NEAR(whole[k], expected, 1.0) << "frame " << k;
    }
}

// 97000 steps about 2.2 ramp frames per output frame, so a loop wraps at a different phase each
// time round.
INSTANTIATE_TEST_SUITE_P(Rates, MixerSeam,
    ::testing::Values(SeamCase { "SlowLoop", 11025, true }, SeamCase { "SlowOneShot", 11025, false },
        SeamCase { "SameRateLoop", Mixer::kOutputRate, true }, SeamCase { "FastLoop", 97000, true },
        SeamCase { "FastOneShot", 97000, false }),
    CaseName<SeamCase>);

} // namespace
