/*
 * Tests the save file routines: a checksum that sums the bytes and XORs the sum with the count,
 * sealing that pads data and appends that checksum, a position-keyed scrambler, and the header,
 * version and checksum checks. The tests move bytes between std::string and Buffer through the two
 * helpers, so expected images can be built and compared as strings. SaveBytes builds the save
 * images and SealedByHand gives the expected sealed bytes.
 */
#include "src/savefile.h"

#include "appframework/buffer.h"
#include "support/save_file.h"

#include <gtest/gtest.h>

#include <string>

namespace TEST_FILE_SCOPE {

using AppLib::Buffer;
using AppLib::SaveFileCheck;

// Copies every byte, zeros included, into a new Buffer; the length is narrowed to int32_t.
Buffer BufferOf(const std::string& bytes)
{
    Buffer buffer;
    buffer.SetData(bytes.data(), static_cast<int32_t>(bytes.size()));
    return buffer;
}

// Turns the Buffer back into a string of exactly GetDataLen bytes, so equality checks see embedded
// zeros and trailing 0xFF bytes.
std::string BytesOf(const Buffer& buffer)
{
    return std::string(
        reinterpret_cast<const char*>(buffer.GetDataPtr()), static_cast<size_t>(buffer.GetDataLen()));
}

TEST(SaveFile, ChecksumIsTheByteSumXorTheCount)
{
    const uint8_t bytes[] = { 1, 2, 3, 0xFF, 0xFF };
    // Worked case: 1 + 2 + 3 = 6, and 6 XOR 3 = 5.
    EXPECT_EQ(AppLib::SaveFileChecksum(bytes, 3), 5u);
    // The two 0xFF bytes add 510, so the sum is 516, XORed with the count 5.
    EXPECT_EQ(AppLib::SaveFileChecksum(bytes, 5), (6u + 510u) ^ 5u);
    EXPECT_EQ(AppLib::SaveFileChecksum(bytes, 0), 0u);
}

TEST(SaveFile, SealingPadsToWholeWordsThenAppendsTheChecksum)
{
    // Each padding brings the data to a multiple of four, e.g. 97 + 3 = 100, and the four checksum
    // bytes then give 104; empty data gets no padding and only the checksum.
    const struct {
        size_t dataBytes;
        size_t padding;
    } cases[] = { { 97, 3 }, { 98, 2 }, { 99, 1 }, { 100, 0 }, { 0, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataBytes);
        std::string data;
        for (size_t i = 0; i < c.dataBytes; ++i)
            data.push_back(static_cast<char>(i * 7));
        Buffer buffer = BufferOf(data);

        AppLib::SealSaveFile(buffer);

        const std::string sealed = BytesOf(buffer);
        EXPECT_EQ(sealed.size(), c.dataBytes + c.padding + 4);
        EXPECT_EQ(sealed.substr(c.dataBytes, c.padding), std::string(c.padding, '\xFF'));
        EXPECT_EQ(sealed, SealedByHand(data));
    }
}

TEST(SaveFile, TheScramblerChangesEachByteByItsPositionAlone)
{
    const std::string save = SaveBytes().GameType("normal").Sealed();
    Buffer scrambled = BufferOf(save);
    AppLib::ScrambleSaveBytes(scrambled);
    EXPECT_NE(BytesOf(scrambled), save);
    EXPECT_FALSE(AppLib::HasPlainSaveHeader(scrambled));

    // The same call unscrambles.
    Buffer back = BufferOf(BytesOf(scrambled));
    AppLib::ScrambleSaveBytes(back);
    EXPECT_EQ(BytesOf(back), save);

    // Changing one byte changes that byte of the scrambled copy only.
    std::string changed = save;
    changed[5] ^= 0x40;
    Buffer other = BufferOf(changed);
    AppLib::ScrambleSaveBytes(other);
    std::string expected = BytesOf(scrambled);
    // Flipping bit 0x40 of input byte 5 flips the same bit of output byte 5, so each output byte
    // depends only on its own byte and position.
    expected[5] ^= 0x40;
    EXPECT_EQ(BytesOf(other), expected);

    // The key differs from byte to byte.
    Buffer zeros = BufferOf(std::string(8, '\0'));
    AppLib::ScrambleSaveBytes(zeros);
    // Scrambling zeros leaves only the per-position key, which must not repeat the first byte
    // throughout.
    EXPECT_NE(BytesOf(zeros), std::string(8, BytesOf(zeros)[0]));
}

TEST(SaveFile, CheckingLooksAtHeaderVersionAndChecksumBeforeParsing)
{
    const std::string good = SaveBytes(259, 1).Profile("normal", ProfileBlock()).GameType("hard").Sealed();
    std::string flipped = good;
    flipped.back() ^= 1;
    std::string dataFlipped = good;
    dataFlipped[20] ^= 1;
    std::string otherMarker = good;
    otherMarker[2] = 'P';
    const struct {
        const char* name;
        std::string bytes;
        SaveFileCheck expected;
    } cases[] = {
        { "version 259", good, SaveFileCheck::Ok },
        { "version 258 has no checksum", SaveBytes(258, 0).GameType("normal").Data(), SaveFileCheck::Ok },
        { "a checksum byte altered", flipped, SaveFileCheck::BadChecksum },
        { "a data byte altered", dataFlipped, SaveFileCheck::BadChecksum },
        { "truncated", good.substr(0, good.size() / 2), SaveFileCheck::BadChecksum },
        { "header only", good.substr(0, 10), SaveFileCheck::BadChecksum },
        { "version 260", SaveBytes(260, 0).GameType("normal").Sealed(), SaveFileCheck::BadVersion },
        { "no version", good.substr(0, 9), SaveFileCheck::BadVersion },
        { "another marker", otherMarker, SaveFileCheck::BadHeader },
        { "shorter than the marker", good.substr(0, 7), SaveFileCheck::BadHeader },
        { "empty", "", SaveFileCheck::BadHeader },
    };
    // The truncations show the order of checks: 7 bytes fail the header, 9 the version, and 10 the
    // checksum.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AppLib::CheckSaveFile(BufferOf(c.bytes)), c.expected);
    }
}

} // namespace
