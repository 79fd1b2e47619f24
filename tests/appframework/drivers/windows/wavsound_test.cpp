/*
 * Tests ReadWavSound, which walks the RIFF/WAVE chunks of a file into a DecodedSound and, on
 * failure, sets an error string. Good files are built with WavBuilder and checked for format, PCM
 * bytes and loop start. Bad files are checked for the exact error text. Loop offsets are stored in
 * bytes: a cue or sampler frame number is multiplied by the frame size in force when that chunk is
 * read, and the last loop chunk read sets the value.
 */
#include "appframework/drivers/windows/wavsound.h"

#include "support/file_layer.h"
#include "support/sound_fixtures.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <ostream>

namespace TEST_FILE_SCOPE {

using namespace std::string_literals;

struct GoodWav {
    const char* name;
    std::string file;
    Platform::PcmFormat format;
    std::vector<uint8_t> data;
    // loopStart is in bytes, not frames.
    uint32_t loopStart;
};

void PrintTo(const GoodWav& c, std::ostream* os)
{
    *os << c.name;
}

class WavReading : public ::testing::TestWithParam<GoodWav> { };

TEST_P(WavReading, ReadsFormatDataAndLoop)
{
    ScopedFileLayer files;
    TempDir dir;
    const GoodWav& param = GetParam();
    DecodedSound sound;
    std::string error;
    ASSERT_TRUE(ReadWavSound(dir.Write("sound.wav", param.file), sound, error)) << error;
    EXPECT_EQ(sound.format.channels, param.format.channels);
    EXPECT_EQ(sound.format.rate, param.format.rate);
    EXPECT_EQ(sound.format.bits, param.format.bits);
    EXPECT_EQ(sound.data, param.data);
    EXPECT_EQ(sound.loopStart, param.loopStart);
}

// Eight data bytes, so a loop must stay below offset 8.
const std::vector<uint8_t> kEightBytes { 1, 2, 3, 4, 5, 6, 7, 8 };

INSTANTIATE_TEST_SUITE_P(Table, WavReading,
    ::testing::Values(GoodWav { "Mono16", WavBuilder().Format(1, 44100, 16).Data(kEightBytes).Bytes(),
                          { 1, 44100, 16 }, kEightBytes, 0 },
        GoodWav { "Stereo8", WavBuilder().Format(2, 11025, 8).Data(kEightBytes).Bytes(), { 2, 11025, 8 },
            kEightBytes, 0 },
        // Without a format chunk the data is mono 22050 Hz 16-bit.
        GoodWav { "NoFormat", WavBuilder().Data(kEightBytes).Bytes(), { 1, 22050, 16 }, kEightBytes, 0 },
        // The data keeps the format it was read under.
        GoodWav { "FormatAfterData", WavBuilder().Data(kEightBytes).Format(2, 8000, 8).Bytes(),
            { 1, 22050, 16 }, kEightBytes, 0 },
        // A cue point before the format counts mono 16-bit frames.
        GoodWav { "CueBeforeFormat", WavBuilder().Cue({ 2 }).Format(2, 8000, 16).Data(kEightBytes).Bytes(),
            { 2, 8000, 16 }, kEightBytes, 4 },
        // Loop points after the data still count; the last record wins.
        GoodWav { "CueAfterData", WavBuilder().Format(1, 8000, 16).Data(kEightBytes).Cue({ 1, 3 }).Bytes(),
            { 1, 8000, 16 }, kEightBytes, 6 },
        GoodWav { "SamplerLoop",
            WavBuilder().Format(2, 8000, 8).Data(kEightBytes).SamplerLoops({ 2 }).Bytes(), { 2, 8000, 8 },
            kEightBytes, 4 },
        GoodWav { "LastLoopChunkWins",
            WavBuilder().Format(1, 8000, 8).Data(kEightBytes).SamplerLoops({ 5 }).Cue({ 2 }).Bytes(),
            { 1, 8000, 8 }, kEightBytes, 2 },
        // A loop point at or past the end of the data is ignored.
        GoodWav { "LoopPastTheEnd",
            WavBuilder().Format(1, 8000, 16).Data(kEightBytes).SamplerLoops({ 4 }).Bytes(), { 1, 8000, 16 },
            kEightBytes, 0 },
        // Scrambled data: every byte of a later data chunk exclusive-ored.
        GoodWav { "XorKey", WavBuilder().Xor(0xFF).Format(1, 8000, 8).Data({ 0x00, 0x0F, 0xF0 }).Bytes(),
            { 1, 8000, 8 }, { 0xFF, 0xF0, 0x0F }, 0 },
        GoodWav { "XorZeroKeepsData", WavBuilder().Xor(0).Format(1, 8000, 8).Data({ 1, 2 }).Bytes(),
            { 1, 8000, 8 }, { 1, 2 }, 0 },
        // Unknown chunks, also of odd size (with their pad byte), and the
        // build machine's "dep " chunk are skipped.
        GoodWav { "OddChunkSkipped",
            WavBuilder().Chunk("LIST", "abc").Format(1, 8000, 8).Chunk("junk", "x").Data({ 9, 8, 7 }).Bytes(),
            { 1, 8000, 8 }, { 9, 8, 7 }, 0 },
        GoodWav { "DependencyIgnored",
            WavBuilder()
                .Chunk("dep ", std::string("\x05\x00/nope\x01\x02\x03\x04\x05\x06\x07\x08", 15))
                .Format(1, 8000, 8)
                .Data({ 4 })
                .Bytes(),
            { 1, 8000, 8 }, { 4 }, 0 }),
    [](const ::testing::TestParamInfo<GoodWav>& test) { return std::string(test.param.name); });

// message is the exact error text ReadWavSound must produce.
struct BadWav {
    const char* name;
    std::string file;
    std::string message;
};

void PrintTo(const BadWav& c, std::ostream* os)
{
    *os << c.name;
}

class WavFailures : public ::testing::TestWithParam<BadWav> { };

TEST_P(WavFailures, FailWithTheirMessage)
{
    ScopedFileLayer files;
    TempDir dir;
    DecodedSound sound;
    std::string error;
    EXPECT_FALSE(ReadWavSound(dir.Write("sound.wav", GetParam().file), sound, error));
    EXPECT_EQ(error, GetParam().message);
}

// A RIFF/WAVE header with no chunks, which is reused as the start of broken files.
const std::string kHeaderOnly = WavBuilder().Bytes();

INSTANTIATE_TEST_SUITE_P(Table, WavFailures,
    ::testing::Values(BadWav { "Empty", "", "LoadWAVSound: no RIFF chunk found" },
        BadWav { "NotRiff", "RIFX\x04\0\0\0WAVE"s, "LoadWAVSound: no RIFF chunk found" },
        BadWav { "NotWave", "RIFF\x04\0\0\0AVI "s, "LoadWAVSound: no WAVE chunk found" },
        BadWav { "CutInRiffSize", "RIFF\x04\0"s, "LoadWAVSound: no WAVE chunk found" },
        BadWav { "NoChunks", kHeaderOnly, "LoadWAVSound: no data block found in WAV file" },
        BadWav { "NoData", WavBuilder().Format(1, 8000, 8).Bytes(),
            "LoadWAVSound: no data block found in WAV file" },
        BadWav { "CutInChunkSize", kHeaderOnly + "data\x10\0"s, "LoadWAVSound: invalid chunk size" },
        BadWav { "FloatSamples", WavBuilder().Format(1, 8000, 32, 3).Data(kEightBytes).Bytes(),
            "LoadWAVSound: invalid format tag" },
        BadWav { "ShortFormatChunk",
            WavBuilder().Chunk("fmt ", std::string("\x01\x00", 2)).Data(kEightBytes).Bytes(),
            "LoadWAVSound: unsupported format (0 channels, 0 bits, 0 Hz)" },
        BadWav { "TwentyFourBits", WavBuilder().Format(1, 8000, 24).Data(kEightBytes).Bytes(),
            "LoadWAVSound: unsupported format (1 channels, 24 bits, 8000 Hz)" },
        BadWav { "SixChannels", WavBuilder().Format(6, 8000, 16).Data(kEightBytes).Bytes(),
            "LoadWAVSound: unsupported format (6 channels, 16 bits, 8000 Hz)" },
        BadWav { "ZeroRate", WavBuilder().Format(1, 0, 16).Data(kEightBytes).Bytes(),
            "LoadWAVSound: unsupported format (1 channels, 16 bits, 0 Hz)" },
        // The data chunk claims more bytes than the file holds.
        BadWav { "TruncatedData",
            WavBuilder().Format(1, 8000, 8).Data(kEightBytes).Bytes().substr(0, 12 + 24 + 8 + 5),
            "LoadWAVSound: invalid data size" },
        BadWav { "HugeData", kHeaderOnly + std::string("data\xF0\xFF\xFF\xFF", 8) + "abcd",
            "LoadWAVSound: invalid data size" }),
    [](const ::testing::TestParamInfo<BadWav>& test) { return std::string(test.param.name); });

TEST(WavFailures, MissingFileNamesThePath)
{
    ScopedFileLayer files;
    TempDir dir;
    DecodedSound sound;
    std::string error;
    const std::string path = dir.File("absent.wav");
    EXPECT_FALSE(ReadWavSound(path, sound, error));
    EXPECT_EQ(error, "LoadWAVSound: file not found for sound '" + path + "'");
}

// Loop chunks that claim far more records than they hold read only what is
// there.
TEST(WavReading, LoopChunksWithExaggeratedCountsStopAtTheirEnd)
{
    ScopedFileLayer files;
    TempDir dir;
    // The count field claims 0xFFFFFFFF records, followed by a single 24-byte record whose last
    // field, the sample offset, is 2.
    std::string cue("\xFF\xFF\xFF\xFF", 4);
    cue += std::string(20, '\0') + std::string("\x02\0\0\0", 4);
    const std::string file = WavBuilder().Format(1, 8000, 8).Data(kEightBytes).Chunk("cue ", cue).Bytes();
    DecodedSound sound;
    std::string error;
    ASSERT_TRUE(ReadWavSound(dir.Write("sound.wav", file), sound, error)) << error;
    // Mono 8-bit frames are 1 byte, so frame 2 is byte 2.
    EXPECT_EQ(sound.loopStart, 2u);
}

// The last chunk of odd size may lack its pad byte.
TEST(WavReading, MissingFinalPadByteIsAccepted)
{
    ScopedFileLayer files;
    TempDir dir;
    std::string file = WavBuilder().Format(1, 8000, 8).Data({ 1, 2, 3 }).Bytes();
    // The 3-byte data chunk is odd, so removing the last byte removes its pad byte.
    file.pop_back();
    DecodedSound sound;
    std::string error;
    ASSERT_TRUE(ReadWavSound(dir.Write("sound.wav", file), sound, error)) << error;
    EXPECT_EQ(sound.data, (std::vector<uint8_t> { 1, 2, 3 }));
}

} // namespace
