/*
 * Seals, scrambles and checks save-file bytes. SealSaveFile pads the bit stream to whole 32-bit
 * words and appends a checksum of everything before it. ScrambleSaveBytes XORs every byte with a
 * generated stream, and CheckSaveFile reads the marker, version and trailing checksum of an
 * unscrambled buffer.
 */
#include "src/savefile.h"

#include "appframework/buffer.h"

#include <cstring>

namespace AppLib {

namespace {

constexpr uint32_t kScramblerSeed = 0x4B52534D;
constexpr uint32_t kScramblerMultiplier = 1664525;
constexpr uint32_t kScramblerIncrement = 1013904223;
constexpr int32_t kChecksumBytes = 4;
constexpr int32_t kWordBits = 32;
// The marker string's length field, the marker, the version.
constexpr int32_t kHeaderBytes = 2 + 6;
constexpr int32_t kVersionBytes = 2;

uint16_t ReadU16At(const uint8_t* bytes, int32_t at)
{
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

uint32_t ReadU32At(const uint8_t* bytes, int32_t at)
{
    return static_cast<uint32_t>(ReadU16At(bytes, at))
        | (static_cast<uint32_t>(ReadU16At(bytes, at + 2)) << 16);
}

} // namespace

uint32_t SaveFileChecksum(const uint8_t* bytes, size_t count)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum += bytes[i];
    // The checksum is the byte sum XOR the length: bytes 1, 2 and 3 sum to 6, and 6 XOR 3 gives 5.
    return sum ^ static_cast<uint32_t>(count);
}

void SealSaveFile(Buffer& buffer)
{
    while (buffer.GetBitLength() % kWordBits != 0)
        buffer.WriteBits(1, 1);
    const int32_t length = buffer.GetDataLen();
    buffer.WriteInt32(SaveFileChecksum(buffer.GetDataPtr(), static_cast<size_t>(length)));
}

void ScrambleSaveBytes(Buffer& buffer)
{
    uint8_t* bytes = buffer.GetDataPtr();
    uint32_t state = kScramblerSeed;
    for (int32_t i = 0; i < buffer.GetDataLen(); ++i) {
        state = state * kScramblerMultiplier + kScramblerIncrement;
        // Each byte is XORed with the top byte of a linear congruential state, so running this
        // twice from the same seed restores the bytes.
        bytes[i] ^= static_cast<uint8_t>(state >> 24);
    }
}

bool HasPlainSaveHeader(const Buffer& bytes)
{
    const size_t markerLength = std::strlen(kSaveFileMarker);
    if (bytes.GetDataLen() < kHeaderBytes)
        return false;
    const uint8_t* data = bytes.GetDataPtr();
    return ReadU16At(data, 0) == markerLength && std::memcmp(data + 2, kSaveFileMarker, markerLength) == 0;
}

SaveFileCheck CheckSaveFile(const Buffer& bytes)
{
    if (!HasPlainSaveHeader(bytes))
        return SaveFileCheck::BadHeader;
    const int32_t length = bytes.GetDataLen();
    if (length < kHeaderBytes + kVersionBytes)
        return SaveFileCheck::BadVersion;
    const uint8_t* data = bytes.GetDataPtr();
    const uint16_t version = ReadU16At(data, kHeaderBytes);
    // The old version is accepted without checking a checksum.
    if (version == kOldSaveFileVersion)
        return SaveFileCheck::Ok;
    if (version != kSaveFileVersion)
        return SaveFileCheck::BadVersion;
    // The last 4 bytes hold the checksum of everything before them, read as little-endian.
    const int32_t dataLength = length - kChecksumBytes;
    if (dataLength < kHeaderBytes + kVersionBytes
        || ReadU32At(data, dataLength) != SaveFileChecksum(data, static_cast<size_t>(dataLength)))
        return SaveFileCheck::BadChecksum;
    return SaveFileCheck::Ok;
}

} // namespace AppLib
