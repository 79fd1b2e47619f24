#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The player profile's saved block, written and read here independently of
// the game's own code so that tests can build blocks by hand and look into
// what a profile wrote:
//
//   u32 version
//   i32 value count, then per value: key (string), value (string)
//   i32 wide count, then per value: key (string), value (wide string)
//   i32 list count, then per list: key (string), i16 item count, items (strings)
//
// Little-endian throughout; a string is an i16 byte count and the bytes, a
// wide string an i16 unit count and the units.
struct ProfileBlock {
    uint32_t version = 279;
    std::map<std::string, std::string> values;
    std::map<std::string, std::u16string> wideValues;
    std::map<std::string, std::vector<std::string>> lists;

    bool operator==(const ProfileBlock& other) const
    {
        return version == other.version && values == other.values && wideValues == other.wideValues
            && lists == other.lists;
    }
};

// Appends little-endian fields to a byte string.
class BlockBytes {
public:
    BlockBytes& U32(uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            mBytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        return *this;
    }
    BlockBytes& U16(uint16_t value)
    {
        mBytes.push_back(static_cast<char>(value & 0xFF));
        mBytes.push_back(static_cast<char>(value >> 8));
        return *this;
    }
    BlockBytes& Str(const std::string& text)
    {
        U16(static_cast<uint16_t>(text.size()));
        mBytes += text;
        return *this;
    }
    BlockBytes& WStr(const std::u16string& text)
    {
        U16(static_cast<uint16_t>(text.size()));
        for (char16_t unit : text)
            U16(unit);
        return *this;
    }
    BlockBytes& Raw(const std::string& bytes)
    {
        mBytes += bytes;
        return *this;
    }
    const std::string& Bytes() const { return mBytes; }

private:
    std::string mBytes;
};

// The bytes of a block, each map in its (byte) order.
inline std::string EncodeProfileBlock(const ProfileBlock& block)
{
    BlockBytes out;
    out.U32(block.version).U32(static_cast<uint32_t>(block.values.size()));
    for (const auto& [key, value] : block.values)
        out.Str(key).Str(value);
    out.U32(static_cast<uint32_t>(block.wideValues.size()));
    for (const auto& [key, value] : block.wideValues)
        out.Str(key).WStr(value);
    out.U32(static_cast<uint32_t>(block.lists.size()));
    for (const auto& [key, list] : block.lists) {
        out.Str(key).U16(static_cast<uint16_t>(list.size()));
        for (const std::string& item : list)
            out.Str(item);
    }
    return out.Bytes();
}

// Reads back a well-formed block that a profile wrote; ok is false when
// the bytes end early or more follow.
class ProfileBlockReader {
public:
    explicit ProfileBlockReader(const std::string& bytes)
        : mBytes(bytes)
    {
    }

    ProfileBlock Read(bool& ok)
    {
        ProfileBlock block;
        block.version = U32();
        for (uint32_t n = U32(); n > 0 && mOk; --n) {
            const std::string key = Str();
            block.values[key] = Str();
        }
        for (uint32_t n = U32(); n > 0 && mOk; --n) {
            const std::string key = Str();
            block.wideValues[key] = WStr();
        }
        for (uint32_t n = U32(); n > 0 && mOk; --n) {
            const std::string key = Str();
            std::vector<std::string>& list = block.lists[key];
            for (uint16_t items = U16(); items > 0 && mOk; --items)
                list.push_back(Str());
        }
        ok = mOk && mPos == mBytes.size();
        return block;
    }

private:
    uint8_t Byte()
    {
        if (mPos >= mBytes.size()) {
            mOk = false;
            return 0;
        }
        return static_cast<uint8_t>(mBytes[mPos++]);
    }
    uint16_t U16()
    {
        const uint16_t low = Byte();
        return static_cast<uint16_t>(low | (Byte() << 8));
    }
    uint32_t U32()
    {
        const uint32_t low = U16();
        return low | (static_cast<uint32_t>(U16()) << 16);
    }
    std::string Str()
    {
        std::string text;
        for (uint16_t n = U16(); n > 0 && mOk; --n)
            text.push_back(static_cast<char>(Byte()));
        return text;
    }
    std::u16string WStr()
    {
        std::u16string text;
        for (uint16_t n = U16(); n > 0 && mOk; --n)
            text.push_back(static_cast<char16_t>(U16()));
        return text;
    }

    const std::string& mBytes;
    size_t mPos = 0;
    bool mOk = true;
};
