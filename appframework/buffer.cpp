/*
 * A growable byte store read and written bit by bit: mReadPos and mWritePos count bits, and
 * mLength (also bits) is the furthest bit written. Writes always append to mData, so its size
 * stays the write position rounded up to whole bytes. Multi-byte values are little-endian, strings
 * carry a 16-bit length prefix, and reads past the end yield zeros without failing.
 */
#include "appframework/buffer.h"

#include <algorithm>

namespace AppLib {

void Buffer::Clear()
{
    mData.clear();
    mLength = 0;
    mReadPos = 0;
    mWritePos = 0;
}

void Buffer::SetData(const void* bytes, int32_t count)
{
    if (bytes == nullptr || count < 0) {
        count = 0;
    }
    const uint8_t* first = static_cast<const uint8_t*>(bytes);
    mData.assign(first, first + count);
    // Lengths are in bits; the write position starts at the end so later writes append after the
    // copied bytes.
    mLength = 8 * count;
    mReadPos = 0;
    mWritePos = mLength;
}

uint8_t* Buffer::GetDataPtr()
{
    return mData.empty() ? nullptr : mData.data();
}

const uint8_t* Buffer::GetDataPtr() const
{
    return mData.empty() ? nullptr : mData.data();
}

void Buffer::SetReadBitPos(int32_t bitPos)
{
    mReadPos = std::max(bitPos, 0);
}

uint8_t Buffer::ReadByte()
{
    const size_t byteIndex = static_cast<size_t>(mReadPos / 8);
    // Refuses when the read would need a byte past the end. With 2 bytes and mReadPos 12, (12 + 7)
    // / 8 = 2, so it answers 0 though 4 bits remain; the position does not advance.
    if (static_cast<size_t>((static_cast<int64_t>(mReadPos) + 7) / 8) >= mData.size()) {
        return 0;
    }
    const int shift = mReadPos % 8;
    mReadPos += 8;
    if (shift == 0) {
        return mData[byteIndex];
    }
    // An unaligned byte takes the top bits of one byte and the low bits of the next; at shift 3
    // these are bits 3..7 of one byte and bits 0..2 of the next.
    return static_cast<uint8_t>((mData[byteIndex] >> shift) | (mData[byteIndex + 1] << (8 - shift)));
}

void Buffer::ReadBytes(void* destination, int32_t count)
{
    uint8_t* out = static_cast<uint8_t*>(destination);
    for (int32_t i = 0; i < count; ++i) {
        out[i] = ReadByte();
    }
}

uint16_t Buffer::ReadInt16()
{
    const uint16_t low = ReadByte();
    const uint16_t high = ReadByte();
    return static_cast<uint16_t>(low | (high << 8));
}

uint32_t Buffer::ReadInt32()
{
    const uint32_t low = ReadInt16();
    const uint32_t high = ReadInt16();
    return low | (high << 16);
}

uint32_t Buffer::ReadBits(int32_t count, bool signExtend)
{
    count = std::clamp(count, 0, 32);
    uint32_t value = 0;
    bool lastBit = false;
    for (int32_t i = 0; i < count; ++i) {
        if (static_cast<size_t>(mReadPos / 8) >= mData.size()) {
            break;
        }
        // Bits are taken least significant first within each byte; past the end the loop stops and
        // the missing high bits stay 0.
        lastBit = (mData[static_cast<size_t>(mReadPos / 8)] >> (mReadPos % 8)) & 1;
        if (lastBit) {
            value |= 1u << i;
        }
        ++mReadPos;
    }
    if (signExtend && count < 32 && lastBit) {
        // Sign extension copies the last bit read: reading 3 bits 1, 0, 1 gives 5, extended to
        // 0xFFFFFFFD (-3).
        value |= ~0u << count;
    }
    return value;
}

int32_t Buffer::ReadLengthField()
{
    const int16_t length = static_cast<int16_t>(ReadInt16());
    // Lengths above 0x7FFF read as negative 16-bit values and become 0.
    return std::max<int32_t>(length, 0);
}

std::string Buffer::ReadString()
{
    std::string text(static_cast<size_t>(ReadLengthField()), '\0');
    ReadBytes(text.data(), static_cast<int32_t>(text.size()));
    return text;
}

std::u16string Buffer::ReadWString()
{
    std::u16string text(static_cast<size_t>(ReadLengthField()), u'\0');
    for (char16_t& unit : text) {
        unit = ReadInt16();
    }
    return text;
}

std::string Buffer::ReadLine()
{
    std::string line;
    for (;;) {
        const uint8_t byte = ReadByte();
        // A zero byte also ends the line, which is what ReadByte answers past the end, so the loop
        // always stops.
        if (byte == 0 || byte == '\n') {
            return line;
        }
        if (byte != '\r') {
            line.push_back(static_cast<char>(byte));
        }
    }
}

void Buffer::GrowLengthToWritePos()
{
    mLength = std::max(mLength, mWritePos);
}

void Buffer::WriteByte(uint8_t value)
{
    const int shift = mWritePos % 8;
    if (shift == 0) {
        mData.push_back(value);
    } else {
        // The low bits of the value fill the unused top of the last byte and the rest start a new
        // byte; the last byte always exists here because the position is unaligned.
        mData.back() = static_cast<uint8_t>(mData.back() | (value << shift));
        mData.push_back(static_cast<uint8_t>(value >> (8 - shift)));
    }
    mWritePos += 8;
    GrowLengthToWritePos();
}

void Buffer::WriteBytes(const void* source, int32_t count)
{
    const uint8_t* in = static_cast<const uint8_t*>(source);
    for (int32_t i = 0; i < count; ++i) {
        WriteByte(in[i]);
    }
}

void Buffer::WriteInt16(uint16_t value)
{
    WriteByte(static_cast<uint8_t>(value));
    WriteByte(static_cast<uint8_t>(value >> 8));
}

void Buffer::WriteInt32(uint32_t value)
{
    WriteInt16(static_cast<uint16_t>(value));
    WriteInt16(static_cast<uint16_t>(value >> 16));
}

void Buffer::WriteBits(uint32_t value, int32_t count)
{
    count = std::clamp(count, 0, 32);
    for (int32_t i = 0; i < count; ++i) {
        if (mWritePos % 8 == 0) {
            mData.push_back(0);
        }
        if ((value >> i) & 1) {
            mData.back() = static_cast<uint8_t>(mData.back() | (1u << (mWritePos % 8)));
        }
        ++mWritePos;
    }
    GrowLengthToWritePos();
}

int32_t Buffer::WriteLengthField(size_t length)
{
    // Longer text is cut to kMaxStringLength units; the string writers answer false when that
    // happened.
    const int32_t written = static_cast<int32_t>(std::min<size_t>(length, kMaxStringLength));
    WriteInt16(static_cast<uint16_t>(written));
    return written;
}

bool Buffer::WriteString(const std::string& text)
{
    const int32_t count = WriteLengthField(text.size());
    WriteBytes(text.data(), count);
    return static_cast<size_t>(count) == text.size();
}

bool Buffer::WriteWString(const std::u16string& text)
{
    const int32_t count = WriteLengthField(text.size());
    for (int32_t i = 0; i < count; ++i) {
        WriteInt16(text[static_cast<size_t>(i)]);
    }
    return static_cast<size_t>(count) == text.size();
}

} // namespace AppLib
