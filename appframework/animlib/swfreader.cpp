/*
 * Reads SWF-encoded values from a byte buffer it does not own. It tracks its position and a
 * bounded end in bits, so bit fields and byte values share one cursor. Byte-sized reads first
 * align to a byte boundary. Callers narrow the end to a tag body with SetEnd and move with
 * SeekByte; both are clamped, so no read passes the end. Rect, Matrix and ColorTransform combine
 * bit fields with twip or 16.16 scaling, while InflateBuffer separately inflates zlib data into a
 * buffer supplied by the caller.
 */
#include "appframework/animlib/swfreader.h"

#include "appframework/animlib/anim.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace AnimLib {

// A null data pointer gives an empty reader, whatever size is passed.
SwfReader::SwfReader(const uint8_t* data, size_t size)
    : mData(data)
    , mSize(data ? size : 0)
    , mEnd(uint64_t(data ? size : 0) * 8)
{
}

size_t SwfReader::BytesLeft() const
{
    // The start is rounded up: a cursor 3 bits into byte 5 counts the bytes left from byte 6.
    const uint64_t start = (mBitPos + 7) / 8;
    const uint64_t end = mEnd / 8;
    return end > start ? static_cast<size_t>(end - start) : 0;
}

void SwfReader::SetEnd(uint64_t bitEnd)
{
    // The end is given in bits and never lies beyond the data.
    mEnd = std::min(bitEnd, mSize * 8);
}

void SwfReader::SeekByte(size_t bytePos)
{
    // Clamped to the current end, so a seek past it lands on the end.
    mBitPos = std::min(uint64_t(bytePos) * 8, mEnd);
}

void SwfReader::Skip(size_t count)
{
    AlignToByte();
    SeekByte(BytePos() + std::min(count, BytesLeft()));
}

const uint8_t* SwfReader::Here() const
{
    // Rounded up like BytesLeft, and never past the end of the data.
    return mData ? mData + std::min<uint64_t>((mBitPos + 7) / 8, mSize) : nullptr;
}

bool SwfReader::Bits(int count, bool isSigned, int32_t& out)
{
    if (count <= 0) {
        out = 0;
        return true;
    }
    if (AtEnd())
        return false;
    count = std::min(count, 32);
    uint32_t value = 0;
    int read = 0;
    // Bits are taken from the high bit of each byte down, stopping early at the end.
    for (; read < count && mBitPos < mEnd; ++read, ++mBitPos) {
        const uint8_t byte = mData[mBitPos / 8];
        value = (value << 1) | ((byte >> (7 - mBitPos % 8)) & 1u);
    }
    // Sign extension: the 3 bits 101, read as 5, become -3.
    if (isSigned && read < 32 && (value >> (read - 1)) & 1u)
        value |= ~uint32_t(0) << read;
    out = static_cast<int32_t>(value);
    return true;
}

uint32_t SwfReader::UBits(int count)
{
    int32_t value = 0;
    // A failed read returns 0, the same value as a read 0.
    return Bits(count, false, value) ? static_cast<uint32_t>(value) : 0;
}

void SwfReader::AlignToByte()
{
    // The end always lies on a byte boundary.
    mBitPos = (mBitPos + 7) / 8 * 8;
}

bool SwfReader::Bytes(void* out, size_t count)
{
    AlignToByte();
    if (count > BytesLeft())
        return false;
    std::copy_n(Here(), count, static_cast<uint8_t*>(out));
    mBitPos += uint64_t(count) * 8;
    return true;
}

bool SwfReader::U8(uint8_t& out)
{
    return Bytes(&out, 1);
}

bool SwfReader::U16(uint16_t& out)
{
    uint8_t bytes[2];
    if (!Bytes(bytes, 2))
        return false;
    // Little-endian: the bytes 0x34, 0x12 give 0x1234.
    out = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
    return true;
}

bool SwfReader::U32(uint32_t& out)
{
    uint8_t bytes[4];
    if (!Bytes(bytes, 4))
        return false;
    out = uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16)
        | (uint32_t(bytes[3]) << 24);
    return true;
}

bool SwfReader::Fixed8(float& out)
{
    uint8_t bytes[2];
    if (!Bytes(bytes, 2))
        return false;
    // An 8.8 fixed-point value with the low byte as the fraction: the bytes 0x80, 0x0C give 12.5.
    out = static_cast<float>(bytes[1]) + static_cast<float>(bytes[0]) / 256.0f;
    return true;
}

bool SwfReader::Rect(FRect& out)
{
    AlignToByte();
    int32_t bits = 0;
    if (!Bits(5, false, bits))
        return false;
    // A bit count of 0 leaves out unchanged.
    if (bits == 0)
        return true;
    int32_t xMin = 0;
    int32_t xMax = 0;
    int32_t yMin = 0;
    int32_t yMax = 0;
    Bits(bits, true, xMin);
    Bits(bits, true, xMax);
    Bits(bits, true, yMin);
    Bits(bits, true, yMax);
    // The values are in twips, 1/20 of a pixel: an xMin of 200 and an xMax of 600 give an x of 10
    // and a w of 20.
    out.x = static_cast<float>(xMin) / 20.0f;
    out.w = static_cast<float>(xMax) / 20.0f - out.x;
    out.y = static_cast<float>(yMin) / 20.0f;
    out.h = static_cast<float>(yMax) / 20.0f - out.y;
    return true;
}

bool SwfReader::Matrix(Matrix3& out)
{
    AlignToByte();
    if (AtEnd())
        return false;
    // Reads a pair of signed values of one bit count into the two elements,
    // each divided by the scale, while data remains.
    const auto pair = [this](float& first, float& second, float divisor) {
        const int bits = static_cast<int>(UBits(5));
        int32_t value = 0;
        if (Bits(bits, true, value))
            first = static_cast<float>(value) / divisor;
        if (Bits(bits, true, value))
            second = static_cast<float>(value) / divisor;
    };
    // An optional 16.16 scale pair comes first, then an optional 16.16 rotate-skew pair, then the
    // translation in twips, which is always present.
    if (UBits(1))
        pair(out.m[0], out.m[4], 65536.0f);
    if (UBits(1))
        pair(out.m[3], out.m[1], 65536.0f);
    pair(out.m[2], out.m[5], 20.0f);
    return true;
}

bool SwfReader::ColorTransform(SwfColorTransform& out)
{
    AlignToByte();
    if (AtEnd())
        return false;
    const bool hasAdd = UBits(1) != 0;
    const bool hasMultiply = UBits(1) != 0;
    const int bits = static_cast<int>(UBits(4));
    const auto terms = [&](uint8_t(&bytes)[4]) {
        for (uint8_t& byte : bytes) {
            int32_t value = 0;
            if (Bits(bits, true, value))
                byte = static_cast<uint8_t>(std::max(int64_t(value) - 1, int64_t(0)) & 0xFF);
        }
    };
    // The multiply terms come before the add terms in the data, although the add flag is read
    // first.
    if (hasMultiply)
        terms(out.multiply);
    if (hasAdd)
        terms(out.add);
    return true;
}

bool SwfReader::RGB(Color& out)
{
    uint8_t bytes[3];
    if (!Bytes(bytes, 3))
        return false;
    out = Color(bytes[0], bytes[1], bytes[2], 255);
    return true;
}

bool SwfReader::RGBA(Color& out)
{
    uint8_t bytes[4];
    if (!Bytes(bytes, 4))
        return false;
    out = Color(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

bool SwfReader::String(std::string& out)
{
    AlignToByte();
    const uint8_t* start = Here();
    const size_t left = BytesLeft();
    const uint8_t* end = start ? std::find(start, start + left, 0) : nullptr;
    // With no terminator inside the bounds the read fails, leaving the cursor only aligned.
    if (!start || end == start + left)
        return false;
    out.assign(reinterpret_cast<const char*>(start), static_cast<size_t>(end - start));
    // Moves the cursor past the terminating zero.
    mBitPos += uint64_t(end - start + 1) * 8;
    return true;
}

bool SwfReader::EncodedU32(uint32_t& out)
{
    uint32_t value = 0;
    // Up to five 7-bit groups, least significant first, continued while the high bit is set: the
    // bytes 0x96, 0x01 give 150.
    for (int shift = 0; shift < 35; shift += 7) {
        uint8_t byte = 0;
        if (!U8(byte)) {
            // The read fails only when the first byte is missing; a later missing byte keeps the
            // groups already read.
            if (shift == 0)
                return false;
            break;
        }
        value |= uint32_t(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            break;
    }
    out = value;
    return true;
}

size_t InflateBuffer(const uint8_t* source, size_t sourceSize, uint8_t* destination, size_t capacity)
{
    if (!source || !destination || capacity == 0)
        return 0;
    z_stream stream {};
    if (inflateInit(&stream) != Z_OK)
        return 0;
    // zlib counts in 32 bits: feed and drain in pieces.
    constexpr size_t kPiece = std::numeric_limits<uInt>::max();
    size_t fed = 0;
    size_t produced = 0;
    int result = Z_OK;
    while (result == Z_OK) {
        if (stream.avail_in == 0 && fed < sourceSize) {
            const size_t take = std::min(sourceSize - fed, kPiece);
            stream.next_in = const_cast<Bytef*>(source + fed);
            stream.avail_in = static_cast<uInt>(take);
            fed += take;
        }
        if (stream.avail_out == 0 && produced < capacity) {
            stream.next_out = destination + produced;
            stream.avail_out = static_cast<uInt>(std::min(capacity - produced, kPiece));
        }
        const uLong before = stream.total_out;
        result = inflate(&stream, Z_SYNC_FLUSH);
        // The change in total_out is what this call wrote into destination.
        produced += stream.total_out - before;
        // The loop stops once capacity is filled, or once all input has been handed over and
        // consumed. It also ends when inflate returns anything but Z_OK.
        if (produced >= capacity || (stream.avail_in == 0 && fed >= sourceSize))
            break;
    }
    inflateEnd(&stream);
    return produced;
}

} // namespace AnimLib
