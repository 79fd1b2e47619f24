#pragma once

#include "appframework/color.h"
#include "appframework/matrix3.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace AnimLib {

struct FRect;

// The colour transform of a placement: add red, green, blue, alpha, then
// multiply red, green, blue, alpha.
struct SwfColorTransform {
    uint8_t add[4] = { 0, 0, 0, 0 };
    uint8_t multiply[4] = { 255, 255, 255, 255 };
};

// Reads the fields of a Flash movie from bytes it does not own. Multi-byte
// integers are little-endian; bit fields are read most significant bit
// first. Every read is bounded by the end: the end of the data, or the end
// of the tag body being read (SetEnd). A read at the end answers false and
// reads nothing; a bit field that runs into the end stops there. Readers of
// whole fields (integers, strings, RECT, MATRIX, ...) first align to a byte.
class SwfReader {
public:
    SwfReader(const uint8_t* data, size_t size);

    // The position and the end, in bits from the start of the data.
    uint64_t BitPos() const { return mBitPos; }
    uint64_t End() const { return mEnd; }
    // The position in bytes (rounded up to a whole byte).
    size_t BytePos() const { return static_cast<size_t>((mBitPos + 7) / 8); }
    bool AtEnd() const { return mBitPos >= mEnd; }
    // Whole bytes left before the end, from the next byte boundary.
    size_t BytesLeft() const;
    // Sets the end to the given bit position, at most the end of the data.
    void SetEnd(uint64_t bitEnd);
    // Moves to a byte position, at most the end.
    void SeekByte(size_t bytePos);
    // Aligns and moves past count bytes (at most to the end).
    void Skip(size_t count);
    // The data at the next byte boundary; BytesLeft() bytes are readable.
    const uint8_t* Here() const;

    // Reads count bits (0 to 32), most significant first; a signed read
    // whose first bit is 1 fills the bits above with ones. A count of 0
    // gives 0.
    bool Bits(int count, bool isSigned, int32_t& out);
    // As Bits, unsigned; 0 when nothing could be read.
    uint32_t UBits(int count);
    void AlignToByte();
    bool U8(uint8_t& out);
    bool U16(uint16_t& out);
    bool U32(uint32_t& out);
    // Exactly count bytes, or nothing and false.
    bool Bytes(void* out, size_t count);
    // An 8.8 fixed-point number: the second byte plus the first / 256.
    bool Fixed8(float& out);
    // A RECT in twips into x, y, width, height in pixels; a bit count of 0
    // leaves the rectangle unchanged.
    bool Rect(FRect& out);
    // A MATRIX read over out (so absent scale and rotation keep identity
    // values): [scale x, rotate-skew 1, translate x; rotate-skew 0, scale y,
    // translate y], scales and skews / 65536, translations / 20. Each value
    // is read only while data remains.
    bool Matrix(Matrix3& out);
    // A CXFORMWITHALPHA: signed terms, each stored as the value minus 1,
    // clamped at 0, kept to its low 8 bits.
    bool ColorTransform(SwfColorTransform& out);
    bool RGB(Color& out);
    bool RGBA(Color& out);
    // Bytes up to a 0 byte (not stored); false when the end comes first.
    bool String(std::string& out);
    // 7 bits a byte, the low group first, while the top bit is set.
    bool EncodedU32(uint32_t& out);

private:
    const uint8_t* mData;
    uint64_t mSize;
    uint64_t mBitPos = 0;
    uint64_t mEnd;
};

// Inflates one zlib stream of sourceSize bytes into at most capacity bytes
// of destination; answers the bytes produced, which are kept even when the
// stream is damaged or cut short.
size_t InflateBuffer(const uint8_t* source, size_t sourceSize, uint8_t* destination, size_t capacity);

} // namespace AnimLib
