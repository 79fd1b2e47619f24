/*
 * Exercises a bit-level buffer whose writes append at a write bit position while reads advance a
 * separate read bit position over the same bytes. Values are packed from the low bit of each byte
 * upward, so integers come out little-endian and can start mid-byte. Strings carry a 16-bit length
 * prefix, and wide strings count 16-bit units. Reads past the stored bytes yield zeros rather than
 * failing, and the read position is clamped into range. Two helpers convert between a buffer and a
 * byte vector so tests can compare exact encodings.
 */
#include "appframework/buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using AppLib::Buffer;

namespace TEST_FILE_SCOPE {

// Copies the stored bytes out; an empty buffer has a null data pointer, which becomes an empty
// vector instead of a range built from null.
std::vector<uint8_t> Bytes(const Buffer& buffer)
{
    const uint8_t* data = buffer.GetDataPtr();
    return data ? std::vector<uint8_t>(data, data + buffer.GetDataLen()) : std::vector<uint8_t>();
}

// Loads the bytes through SetData, which leaves the read position at zero, so each test reads from
// the first byte.
Buffer BufferOf(const std::vector<uint8_t>& bytes)
{
    Buffer buffer;
    buffer.SetData(bytes.data(), static_cast<int32_t>(bytes.size()));
    return buffer;
}

TEST(Buffer, EmptyBufferHasNoDataAndReadsZeros)
{
    Buffer buffer;
    EXPECT_EQ(buffer.GetDataPtr(), nullptr);
    EXPECT_EQ(buffer.GetDataLen(), 0);
    EXPECT_TRUE(buffer.AtEnd());
    // Reads from no data give zero and an empty string, and leave the read position at 0.
    EXPECT_EQ(buffer.ReadInt32(), 0u);
    EXPECT_EQ(buffer.ReadString(), "");
    EXPECT_EQ(buffer.GetReadBitPos(), 0);
}

TEST(Buffer, BitsThenUnalignedByte)
{
    Buffer buffer;
    buffer.WriteBits(5, 3);
    buffer.WriteByte(255);
    // Bits fill each byte from its low end: 5 is 101 in bits 0–2 and 255 takes bits 3–10, so byte
    // 0 is 11111101 (0xFD) and the last three set bits spill into byte 1 as 0x07.
    EXPECT_EQ(Bytes(buffer), (std::vector<uint8_t> { 0xFD, 0x07 }));
    // Bit length counts written bits (11), while GetDataLen rounds up to whole bytes (2).
    EXPECT_EQ(buffer.GetBitLength(), 11);
    EXPECT_EQ(buffer.GetWriteBitPos(), 11);
    EXPECT_EQ(buffer.GetDataLen(), 2);

    EXPECT_EQ(buffer.ReadBits(3), 5u);
    EXPECT_EQ(buffer.ReadByte(), 255);
    EXPECT_EQ(buffer.GetReadBitPos(), 11);
    EXPECT_TRUE(buffer.AtEnd());
}

TEST(Buffer, UnalignedValuesRoundTrip)
{
    Buffer buffer;
    // The single leading bit pushes every later value one bit off a byte boundary, so integers and
    // strings must survive an unaligned start.
    buffer.WriteBits(1, 1);
    buffer.WriteInt32(0xDEADBEEF);
    buffer.WriteInt16(0xA55A);
    buffer.WriteBits(0x2A, 6);
    buffer.WriteString("odd");

    EXPECT_EQ(buffer.ReadBits(1), 1u);
    EXPECT_EQ(buffer.ReadInt32(), 0xDEADBEEFu);
    EXPECT_EQ(buffer.ReadInt16(), 0xA55A);
    EXPECT_EQ(buffer.ReadBits(6), 0x2Au);
    EXPECT_EQ(buffer.ReadString(), "odd");
    EXPECT_TRUE(buffer.AtEnd());
}

TEST(Buffer, IntegersAreLittleEndian)
{
    Buffer buffer;
    buffer.WriteInt16(0x1234);
    buffer.WriteInt32(0x12345678);
    // Low byte first for both widths: 0x1234 becomes 34 12 and 0x12345678 becomes 78 56 34 12.
    EXPECT_EQ(Bytes(buffer), (std::vector<uint8_t> { 0x34, 0x12, 0x78, 0x56, 0x34, 0x12 }));

    Buffer read = BufferOf({ 0x78, 0x56, 0x34, 0x12 });
    EXPECT_EQ(read.ReadInt32(), 0x12345678u);
}

TEST(Buffer, StringEncodings)
{
    Buffer buffer;
    EXPECT_TRUE(buffer.WriteString("abc"));
    EXPECT_TRUE(buffer.WriteWString(u"A\u20AC"));
    // Each string is prefixed by a little-endian 16-bit length, 3 bytes for abc, then 2 units for
    // the wide string, each unit stored low byte first, so U+20AC becomes AC 20.
    EXPECT_EQ(Bytes(buffer), (std::vector<uint8_t> { 3, 0, 'a', 'b', 'c', 2, 0, 0x41, 0, 0xAC, 0x20 }));
    EXPECT_EQ(buffer.ReadString(), "abc");
    EXPECT_EQ(buffer.ReadWString(), u"A\u20AC");
}

TEST(Buffer, OutParameterFormsReadTheSameStrings)
{
    Buffer buffer;
    buffer.WriteString("hi");
    buffer.WriteWString(u"yo");
    // Both targets start non-empty, showing that the out-parameter reads replace their contents
    // rather than append.
    std::string text = "old";
    std::u16string wide = u"old";
    buffer.ReadString(text);
    buffer.ReadWString(wide);
    EXPECT_EQ(text, "hi");
    EXPECT_EQ(wide, u"yo");
}

TEST(Buffer, NegativeStringLengthReadsEmptyAndConsumesOnlyTheLength)
{
    // 00 80 is the length 0x8000, negative as a signed 16-bit value; the string reads as empty and
    // only those two bytes are consumed, so 'x' is still next, and the wide read behaves the same
    // before 7.
    Buffer buffer = BufferOf({ 0x00, 0x80, 'x', 0x00, 0x80, 7 });
    EXPECT_EQ(buffer.ReadString(), "");
    EXPECT_EQ(buffer.GetReadBitPos(), 16);
    EXPECT_EQ(buffer.ReadByte(), 'x');
    EXPECT_EQ(buffer.ReadWString(), u"");
    EXPECT_EQ(buffer.ReadByte(), 7);
}

TEST(Buffer, StringCutByTheEndOfDataReadsZeros)
{
    Buffer buffer = BufferOf({ 4, 0, 'a', 'b' });
    // The prefix promises 4 bytes but only 2 follow; the missing ones come back as zero bytes, so
    // the string keeps its declared length.
    EXPECT_EQ(buffer.ReadString(), std::string("ab\0\0", 4));
}

TEST(Buffer, OverlongStringsAreCappedSoTheyReadBack)
{
    const std::string text(Buffer::kMaxStringLength + 1, 'a');
    const std::u16string wide(Buffer::kMaxStringLength + 1, u'\u0101');
    Buffer buffer;
    // One unit over the limit: each write returns false but still stores the first
    // kMaxStringLength units, so prefix and payload agree and the following byte reads back.
    EXPECT_FALSE(buffer.WriteString(text));
    EXPECT_FALSE(buffer.WriteWString(wide));
    buffer.WriteByte(0x42);
    // Two 2-byte prefixes, the narrow payload, twice as many bytes for the wide payload, and the
    // trailing byte.
    EXPECT_EQ(buffer.GetDataLen(), 2 + Buffer::kMaxStringLength + 2 + 2 * Buffer::kMaxStringLength + 1);

    EXPECT_EQ(buffer.ReadString(), text.substr(0, Buffer::kMaxStringLength));
    EXPECT_EQ(buffer.ReadWString(), wide.substr(0, Buffer::kMaxStringLength));
    EXPECT_EQ(buffer.ReadByte(), 0x42);
    EXPECT_TRUE(buffer.AtEnd());
}

TEST(Buffer, LongestStringFitsWhole)
{
    const std::string text(Buffer::kMaxStringLength, 'z');
    Buffer buffer;
    // The limit itself is accepted, so the cap rejects only lengths above it.
    EXPECT_TRUE(buffer.WriteString(text));
    EXPECT_EQ(buffer.ReadString(), text);
}

TEST(Buffer, SignExtension)
{
    struct Case {
        uint32_t stored;
        int32_t count;
        bool signExtend;
        uint32_t expected;
    };
    const Case cases[] = {
        { 0xA, 4, true, 0xFFFFFFFA },
        { 0xA, 4, false, 0xA },
        { 0x5, 4, true, 0x5 },
        { 0x1, 1, true, 0xFFFFFFFF },
        { 0x80000000, 32, true, 0x80000000 },
    };
    for (const Case& c : cases) {
        Buffer buffer;
        buffer.WriteBits(c.stored, c.count);
        // With signExtend the top read bit fills the upper bits: 0xA in 4 bits is 1010 and becomes
        // 0xFFFFFFFA, 0x5 (0101) stays, and a full 32-bit read has nothing to extend.
        EXPECT_EQ(buffer.ReadBits(c.count, c.signExtend), c.expected) << c.stored << " in " << c.count;
    }
}

TEST(Buffer, BitsPastTheEndAreZero)
{
    Buffer buffer;
    buffer.WriteBits(0x3, 2);
    // Only one byte exists, holding 0b11; the 14 missing bits read as zero, so bit 15 is clear and
    // sign extension leaves 3. The position stops at the end of data (8) rather than advancing by
    // 16.
    EXPECT_EQ(buffer.ReadBits(16, true), 0x3u);
    EXPECT_EQ(buffer.GetReadBitPos(), 8);
}

TEST(Buffer, ByteNeedsEightBitsOfData)
{
    Buffer buffer = BufferOf({ 0xFF });
    buffer.SetReadBitPos(1);
    // From bit 1 only seven bits remain, so the byte read yields 0 and the position does not move.
    EXPECT_EQ(buffer.ReadByte(), 0);
    EXPECT_EQ(buffer.GetReadBitPos(), 1);

    buffer.SetReadBitPos(8);
    EXPECT_EQ(buffer.ReadByte(), 0);
    EXPECT_TRUE(buffer.AtEnd());
}

TEST(Buffer, ReadPositionCanSkipAndIsNeverNegative)
{
    Buffer buffer = BufferOf({ 1, 2, 3, 4 });
    buffer.SetReadBitPos(24);
    EXPECT_EQ(buffer.ReadByte(), 4);
    // Negative positions clamp to 0; a position far past the data makes every read return zero.
    buffer.SetReadBitPos(-5);
    EXPECT_EQ(buffer.GetReadBitPos(), 0);
    buffer.SetReadBitPos(1 << 30);
    EXPECT_EQ(buffer.ReadByte(), 0);
    EXPECT_EQ(buffer.ReadBits(8), 0u);
}

TEST(Buffer, ReadLine)
{
    Buffer buffer = BufferOf({ 'h', 'i', '\r', '\n', 'x' });
    // A line ends at CR LF, which is consumed, at a zero byte, or at the end of data; once nothing
    // is left the read returns an empty string.
    EXPECT_EQ(buffer.ReadLine(), "hi");
    EXPECT_EQ(buffer.ReadLine(), "x");
    EXPECT_EQ(buffer.ReadLine(), "");

    Buffer stops = BufferOf({ 'a', 0, 'b' });
    EXPECT_EQ(stops.ReadLine(), "a");
    EXPECT_EQ(stops.ReadLine(), "b");
}

TEST(Buffer, BytesAndBools)
{
    Buffer buffer;
    const uint8_t bytes[] = { 0, 7, 0xFF };
    buffer.WriteBytes(bytes, 3);
    uint8_t back[3] = {};
    buffer.ReadBytes(back, 3);
    EXPECT_EQ(std::vector<uint8_t>(back, back + 3), std::vector<uint8_t>(bytes, bytes + 3));
    buffer.Rewind();
    // Every bit of the first byte is zero, so the second bool reading true shows it reached past
    // that byte to the 7.
    EXPECT_FALSE(buffer.ReadBool());
    EXPECT_TRUE(buffer.ReadBool());
}

TEST(Buffer, SetDataCopiesAndRewinds)
{
    Buffer buffer;
    buffer.WriteInt32(0x01020304);
    buffer.ReadInt16();
    const uint8_t bytes[] = { 9, 8, 7 };
    buffer.SetData(bytes, 3);
    // SetData copies the bytes, replaces the earlier contents and resets the read position; later
    // writes append after the copied data.
    EXPECT_NE(buffer.GetDataPtr(), bytes);
    EXPECT_EQ(buffer.GetBitLength(), 24);
    EXPECT_EQ(buffer.GetReadBitPos(), 0);
    EXPECT_EQ(buffer.ReadByte(), 9);

    buffer.WriteByte(6);
    EXPECT_EQ(Bytes(buffer), (std::vector<uint8_t> { 9, 8, 7, 6 }));

    // A null source with a nonzero length leaves the buffer empty.
    buffer.SetData(nullptr, 5);
    EXPECT_EQ(buffer.GetDataLen(), 0);
}

TEST(Buffer, ClearEmptiesEverything)
{
    Buffer buffer;
    buffer.WriteBits(3, 5);
    buffer.ReadBits(2);
    // Clear drops the data pointer and resets bit length and both positions, and the buffer can
    // then be written again from bit 0.
    buffer.Clear();
    EXPECT_EQ(buffer.GetDataPtr(), nullptr);
    EXPECT_EQ(buffer.GetBitLength(), 0);
    EXPECT_EQ(buffer.GetReadBitPos(), 0);
    EXPECT_EQ(buffer.GetWriteBitPos(), 0);
    buffer.WriteByte(0x11);
    EXPECT_EQ(Bytes(buffer), (std::vector<uint8_t> { 0x11 }));
}

} // namespace
