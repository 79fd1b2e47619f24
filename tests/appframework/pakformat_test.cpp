#include "appframework/pakformat.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The key stream byte by byte, as the format defines it.
uint8_t KeyByte(uint32_t dataSize, uint32_t at)
{
    const uint32_t word = Pak::ARCHIVE_SCRAMBLE_KEY + dataSize + at / 4;
    return static_cast<uint8_t>(word >> (8 * (at % 4)));
}

TEST(PakFormatTest, ScramblingEveryRangeFollowsTheKeyStreamByteForByte)
{
    // Long enough for several steps of two 64-byte blocks of key words and
    // the whole-word path after them; sizes near the top of the 32-bit
    // range make the key word wrap round.
    const uint32_t length = 700;
    for (const uint32_t dataSize : { 150u, 0xFFFFFFF0u - Pak::ARCHIVE_SCRAMBLE_KEY }) {
        for (uint32_t offset = 0; offset < 9; ++offset) {
            for (uint32_t count = 0; offset + count <= length; count += 1 + count / 8) {
                std::vector<uint8_t> bytes(count);
                for (uint32_t i = 0; i < count; ++i)
                    bytes[i] = static_cast<uint8_t>(i * 37 + 5);
                Pak::ScrambleArchiveBytes(bytes.data(), bytes.size(), dataSize, offset);
                for (uint32_t i = 0; i < count; ++i) {
                    ASSERT_EQ(bytes[i], static_cast<uint8_t>(i * 37 + 5) ^ KeyByte(dataSize, offset + i))
                        << "size " << dataSize << ", offset " << offset << ", count " << count << ", byte "
                        << i;
                }
            }
        }
    }
}

} // namespace
