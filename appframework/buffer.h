#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace AppLib {

// A growable byte array with a read cursor and a write cursor that both count
// bits, so values can be packed at any bit position. Bit i of the buffer is
// bit (i mod 8) of byte i / 8, least significant bit first; multi-byte values
// are little-endian. These encodings are the save file's format.
//
// Writes always append at the end of the data. Reads never change the data,
// and everything read at or past the end of the data is 0 (no error is
// reported). Not locked: one thread at a time.
class Buffer {
public:
    // Longest string (in bytes) or 16-bit string (in units) whose length fits
    // the signed 16-bit length field.
    static constexpr int32_t kMaxStringLength = 32767;

    Buffer() = default;
    virtual ~Buffer() = default;

    // Empties the data (keeping its storage); length and both positions 0.
    void Clear();
    // The data becomes a copy of count bytes (none when count is not
    // positive); the length becomes 8 * count bits, the read position moves
    // to the start and the write position to the end.
    void SetData(const void* bytes, int32_t count);

    // The first data byte; null when the data is empty. The data ends at
    // GetDataPtr() + GetDataLen().
    uint8_t* GetDataPtr();
    const uint8_t* GetDataPtr() const;
    // The length in bytes, rounded up.
    int32_t GetDataLen() const { return (mLength + 7) / 8; }
    // The count of valid bits: the highest bit position ever written, or
    // 8 * the byte count given to SetData.
    int32_t GetBitLength() const { return mLength; }

    // Bit index of the next bit to read. Setting it lets a reader skip ahead;
    // a negative position is taken as 0.
    int32_t GetReadBitPos() const { return mReadPos; }
    void SetReadBitPos(int32_t bitPos);
    // Bit index of the next bit to write (the end of what was written).
    int32_t GetWriteBitPos() const { return mWritePos; }

    bool AtEnd() const { return mReadPos >= mLength; }
    void Rewind() { mReadPos = 0; }

    // The next 8 bits at any alignment. Answers 0 without moving when fewer
    // than 8 bits are left in the data.
    uint8_t ReadByte();
    bool ReadBool() { return ReadByte() != 0; }
    void ReadBytes(void* destination, int32_t count);
    uint16_t ReadInt16();
    uint32_t ReadInt32();
    // Reads count bits (at most 32), the first into bit 0 of the result.
    // Stops at the end of the data; missing bits are 0. With signExtend, a
    // last bit of 1 is copied into the bits above it.
    uint32_t ReadBits(int32_t count, bool signExtend = false);
    // A signed 16-bit length, then that many bytes; a length of 0 or less
    // gives the empty string and reads nothing more.
    std::string ReadString();
    void ReadString(std::string& out) { out = ReadString(); }
    // A signed 16-bit count, then that many 16-bit units, low byte first.
    std::u16string ReadWString();
    void ReadWString(std::u16string& out) { out = ReadWString(); }
    // Bytes up to a line feed (not kept) or a 0 byte (also the end of the
    // data); carriage returns are dropped.
    std::string ReadLine();

    void WriteByte(uint8_t value);
    void WriteBytes(const void* source, int32_t count);
    void WriteInt16(uint16_t value);
    void WriteInt32(uint32_t value);
    // Writes the low count bits (at most 32) of value, bit 0 first.
    void WriteBits(uint32_t value, int32_t count);
    // The length as 16 bits, then the bytes. A string longer than
    // kMaxStringLength would not read back, so only its first
    // kMaxStringLength bytes are written and the answer is false.
    bool WriteString(const std::string& text);
    // The unit count as 16 bits, then each unit, low byte first. Capped at
    // kMaxStringLength units like WriteString.
    bool WriteWString(const std::u16string& text);

private:
    // Writes the length field of a string and answers how many of its
    // length items are to follow.
    int32_t WriteLengthField(size_t length);
    // The signed 16-bit length field of a string; 0 when it is not positive.
    int32_t ReadLengthField();
    void GrowLengthToWritePos();

    std::vector<uint8_t> mData;
    int32_t mLength = 0;
    int32_t mReadPos = 0;
    int32_t mWritePos = 0;
};

} // namespace AppLib
