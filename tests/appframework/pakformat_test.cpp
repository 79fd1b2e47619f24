#include "appframework/pakformat.h"

#include <gtest/gtest.h>

#include <array>

namespace TEST_FILE_SCOPE {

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
    // range make the key word wrap round. The ranges lie at several
    // distances from a 64-byte boundary of memory, on and off 4-byte
    // boundaries, since the transformation works towards such a boundary
    // before it takes whole blocks; the bytes around a range stay as they
    // are.
    const uint32_t length = 700;
    const size_t placements[] = { 0, 1, 2, 3, 4, 12, 32, 61 };
    struct alignas(64) Buffer {
        std::array<uint8_t, 64 + length + 64> bytes;
    };
    const auto original = [](size_t at) { return static_cast<uint8_t>(at * 37 + 5); };
    Buffer buffer;
    for (const uint32_t dataSize : { 150u, 0xFFFFFFF0u - Pak::ARCHIVE_SCRAMBLE_KEY }) {
        for (const size_t placement : placements) {
            for (uint32_t offset = 0; offset < 9; ++offset) {
                for (uint32_t count = 0; offset + count <= length; count += 1 + count / 8) {
                    for (size_t at = 0; at < buffer.bytes.size(); ++at)
                        buffer.bytes[at] = original(at);
                    Pak::ScrambleArchiveBytes(buffer.bytes.data() + placement, count, dataSize, offset);
                    for (size_t at = 0; at < buffer.bytes.size(); ++at) {
                        const bool inRange = at >= placement && at < placement + count;
                        const uint8_t key
                            = inRange ? KeyByte(dataSize, offset + uint32_t(at - placement)) : 0;
                        ASSERT_EQ(buffer.bytes[at], original(at) ^ key)
                            << "size " << dataSize << ", placement " << placement << ", offset " << offset
                            << ", count " << count << ", byte " << at;
                    }
                }
            }
        }
    }
}

} // namespace
