#pragma once

#include "support/profile_block.h"

#include <cstdint>
#include <string>

// Save files written by hand, independently of the game's own writer:
//
//   string "player", u16 version, i16 entry count,
//   per entry: string marker ("profile"), string name, profile block,
//   string game type,
//   version 259 only: 0xFF bytes up to a multiple of 4, then u32 checksum
//   (the sum of the bytes before it XOR their count).
//
// Strings and numbers as in profile_block.h.

inline uint32_t HandSaveChecksum(const std::string& bytes)
{
    uint32_t sum = 0;
    for (char byte : bytes)
        sum += static_cast<uint8_t>(byte);
    return sum ^ static_cast<uint32_t>(bytes.size());
}

// The data with its padding and checksum.
inline std::string SealedByHand(std::string data)
{
    while (data.size() % 4 != 0)
        data.push_back(static_cast<char>(0xFF));
    return data + BlockBytes().U32(HandSaveChecksum(data)).Bytes();
}

// The fields of a save up to its game type; Sealed adds the version-259
// trailer.
class SaveBytes {
public:
    explicit SaveBytes(uint16_t version = 259, int16_t entryCount = 0)
    {
        mBytes.Str("player").U16(version).U16(static_cast<uint16_t>(entryCount));
    }
    SaveBytes& Profile(const std::string& name, const ProfileBlock& block)
    {
        mBytes.Str("profile").Str(name).Raw(EncodeProfileBlock(block));
        return *this;
    }
    // An entry whose marker is not "profile": nothing more of it is read.
    SaveBytes& Marker(const std::string& marker)
    {
        mBytes.Str(marker);
        return *this;
    }
    SaveBytes& GameType(const std::string& type)
    {
        mBytes.Str(type);
        return *this;
    }
    const std::string& Data() const { return mBytes.Bytes(); }
    std::string Sealed() const { return SealedByHand(mBytes.Bytes()); }

private:
    BlockBytes mBytes;
};
