/*
 * Tests reading Ogg files into 16-bit PCM with ReadOggSound. The loop point comes from a text
 * value in seconds and is turned into a byte offset rounded down to a whole frame. Each test gets
 * its own ScopedFileLayer and TempDir, and the sound_fixtures helpers write tones or WAV bytes
 * into them. Missing, foreign and truncated files must fail. A DSoundManager test checks that a
 * name without extension loads the .ogg file first, and loads the .wav file when the Ogg file
 * cannot be read.
 */
#include "appframework/drivers/windows/dsoundmanager.h"
#include "appframework/drivers/windows/oggsound.h"

#include "support/file_layer.h"
#include "support/sound_fixtures.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <filesystem>

namespace TEST_FILE_SCOPE {

// Samples are little-endian signed 16-bit. Bytes 0x18, 0xFC give 0xFC18 = -1000, so the peak is
// 1000. A trailing odd byte is skipped by the i + 1 < size bound.
int Peak(const std::vector<uint8_t>& pcm16)
{
    int peak = 0;
    for (size_t i = 0; i + 1 < pcm16.size(); i += 2) {
        const int16_t sample = static_cast<int16_t>(pcm16[i] | (pcm16[i + 1] << 8));
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
}

struct ToneCase {
    const char* name;
    int channels;
    int rate;
    int frames;
    // loops is the text written as the tone's loop value. loopStart is the byte offset expected
    // back.
    std::string loops;
    uint32_t loopStart;
};

void PrintTo(const ToneCase& c, std::ostream* os)
{
    *os << c.name;
}

class OggDecoding : public ::testing::TestWithParam<ToneCase> { };

TEST_P(OggDecoding, DecodesEveryFrameAndTheLoopComment)
{
    ScopedFileLayer files;
    TempDir dir;
    const ToneCase& param = GetParam();
    const std::string path = dir.File("tone.ogg");
    ASSERT_TRUE(WriteOggTone(path, param.channels, param.rate, param.frames, param.loops));
    DecodedSound sound;
    ASSERT_TRUE(ReadOggSound(path, sound));
    EXPECT_EQ(sound.format.channels, param.channels);
    EXPECT_EQ(sound.format.rate, param.rate);
    EXPECT_EQ(sound.format.bits, 16);
    // 16-bit PCM takes two bytes per sample per channel: 5000 mono frames give 10000 bytes.
    EXPECT_EQ(sound.data.size(), static_cast<size_t>(param.frames) * param.channels * 2);
    EXPECT_EQ(sound.loopStart, param.loopStart);
    // A tone at half of full scale, give or take the codec's error.
    EXPECT_GT(Peak(sound.data), 12000);
    EXPECT_LT(Peak(sound.data), 20000);
}

INSTANTIATE_TEST_SUITE_P(Table, OggDecoding,
    ::testing::Values(ToneCase { "Mono", 1, 22050, 5000, "", 0 },
        // 0.1 s of 44.1 kHz stereo is 17640 bytes.
        ToneCase { "StereoLoop", 2, 44100, 10000, "0.1", 17640 },
        // 0.0501 s is 8837.64 bytes: rounded down to a whole frame.
        ToneCase { "LoopOnAFrame", 2, 44100, 10000, "0.0501", 8836 },
        ToneCase { "LoopPastTheEnd", 1, 22050, 5000, "3", 0 },
        ToneCase { "NegativeLoop", 1, 22050, 5000, "-1", 0 },
        ToneCase { "LoopNotANumber", 1, 22050, 5000, "soon", 0 }),
    [](const ::testing::TestParamInfo<ToneCase>& test) { return std::string(test.param.name); });

TEST(OggFailures, MissingAndForeignFilesFail)
{
    ScopedFileLayer files;
    TempDir dir;
    DecodedSound sound;
    EXPECT_FALSE(ReadOggSound(dir.File("absent.ogg"), sound));
    EXPECT_FALSE(ReadOggSound(dir.Write("empty.ogg", ""), sound));
    // A valid WAV file and 5000 bytes of a repeated byte are both rejected as not Ogg.
    EXPECT_FALSE(ReadOggSound(dir.Write("wave.ogg", SimpleWav(1, 8000, { 1, 2, 3 })), sound));
    EXPECT_FALSE(ReadOggSound(dir.Write("noise.ogg", std::string(5000, '\x5A')), sound));
}

// A file cut anywhere, in its headers or in its audio, decodes short and
// fails.
TEST(OggFailures, TruncatedFilesFail)
{
    ScopedFileLayer files;
    TempDir dir;
    const std::string path = dir.File("tone.ogg");
    ASSERT_TRUE(WriteOggTone(path, 1, 22050, 20000));
    const std::string whole = ReadFileBytes(path);
    // The cuts fall in the headers (20 and 200 bytes), in the middle, and 10 bytes short of the
    // end.
    for (size_t length : { size_t(20), size_t(200), whole.size() / 2, whole.size() - 10 }) {
        DecodedSound sound;
        EXPECT_FALSE(ReadOggSound(dir.Write("cut.ogg", whole.substr(0, length)), sound)) << length;
    }
}

TEST(OggLoading, ManagerPrefersOggAndFallsBackToWav)
{
    ScopedFileLayer files;
    TempDir dir;
    ManualClock clock;
    std::vector<std::string> messages;
    // Messages sent to the logger are collected so the test can check that none were sent.
    DSoundManager manager(std::make_unique<SilentOutput>(), clock,
        [&messages](const std::string& text) { messages.push_back(text); });
    manager.Init(reinterpret_cast<Platform::WindowHandle>(1), false);

    // The two files differ in sample rate (22050 against 8000), which shows which one was loaded.
    ASSERT_TRUE(WriteOggTone(dir.File("both.ogg"), 1, 22050, 3000, "0.01"));
    dir.Write("both.wav", SimpleWav(2, 8000, { 1, 2 }));
    ASSERT_TRUE(manager.LoadSound(0, dir.File("both")));
    AppLib::SoundInstance* instance = manager.GetSoundInstance(0);
    ASSERT_NE(instance, nullptr);
    AppLib::SoundFormat format;
    ASSERT_TRUE(instance->GetFormat(format));
    EXPECT_EQ(format.sampleRate, 22050u);
    // 0.01 s at 22050 Hz mono 16-bit is 441 bytes, rounded down to the whole-frame offset 440.
    EXPECT_EQ(instance->GetLoopStart(), 440u);
    EXPECT_FLOAT_EQ(instance->GetDuration(), 3000.0f / 22050.0f);

    // A broken Ogg file gives way to the WAV file without a message.
    dir.Write("broken.ogg", "OggS but not really");
    dir.Write("broken.wav", SimpleWav(2, 8000, { 1, 2 }));
    ASSERT_TRUE(manager.LoadSound(1, dir.File("broken")));
    ASSERT_TRUE(manager.GetSoundInstance(1)->GetFormat(format));
    EXPECT_EQ(format.sampleRate, 8000u);
    EXPECT_TRUE(messages.empty());
}

} // namespace
