#include "appframework/pakformat.h"

#include <cstring>

namespace Pak {

namespace {

// The key word in the byte order it is combined in: little-endian.
uint32_t LittleEndianWord(uint32_t word)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return __builtin_bswap32(word);
#else
    return word;
#endif
}

void ScrambleByte(uint8_t& byte, uint32_t base, uint32_t at)
{
    const uint32_t word = base + at / 4;
    byte ^= static_cast<uint8_t>(word >> (8 * (at % 4)));
}

#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
// Sixteen key words side by side, each lane wrapping on its own.
typedef uint32_t KeyBlock __attribute__((vector_size(64)));

// Scrambles whole 64-byte blocks from bytes[i], the first lane's key word
// being `word`; answers where it stopped and leaves `word` at the next key
// word. Made three times where the compiler can: for processors with
// 64-byte vectors and for those with 32-byte vectors, one of them picked
// when the program loads on such a processor, and for any other.
#if defined(__x86_64__) && !defined(__clang__)
__attribute__((target_clones("avx512f", "avx2", "default")))
#endif
size_t ScrambleBlocks(uint8_t* bytes, size_t i, size_t count, uint32_t& word)
{
    KeyBlock keys = { word, word + 1, word + 2, word + 3, word + 4, word + 5, word + 6, word + 7, word + 8,
        word + 9, word + 10, word + 11, word + 12, word + 13, word + 14, word + 15 };
    constexpr uint32_t kLanes = sizeof(KeyBlock) / sizeof(uint32_t);
    const KeyBlock step = KeyBlock {} + kLanes;
    for (; i + 2 * sizeof(KeyBlock) <= count; i += 2 * sizeof(KeyBlock)) {
        KeyBlock first;
        KeyBlock second;
        std::memcpy(&first, bytes + i, sizeof first);
        std::memcpy(&second, bytes + i + sizeof first, sizeof second);
        first ^= keys;
        second ^= keys + step;
        std::memcpy(bytes + i, &first, sizeof first);
        std::memcpy(bytes + i + sizeof first, &second, sizeof second);
        keys += step + step;
    }
    word = keys[0];
    return i;
}
#else
size_t ScrambleBlocks(uint8_t* /*bytes*/, size_t i, size_t /*count*/, uint32_t& /*word*/)
{
    return i;
}
#endif

} // namespace

void ScrambleArchiveBytes(uint8_t* bytes, size_t count, uint32_t dataSize, uint32_t offset)
{
    // Offsets past 4 GiB cannot occur: entries are at most 2 GiB.
    const uint32_t base = ARCHIVE_SCRAMBLE_KEY + dataSize;
    size_t i = 0;
    // Up to the first byte of a key word one byte at a time, then blocks
    // of key words, then whole words, then the bytes left over.
    for (; i < count && (offset + i) % 4 != 0; ++i)
        ScrambleByte(bytes[i], base, offset + static_cast<uint32_t>(i));
    uint32_t word = base + (offset + static_cast<uint32_t>(i)) / 4;
    i = ScrambleBlocks(bytes, i, count, word);
    for (; i + 4 <= count; i += 4, ++word) {
        uint32_t value = 0;
        std::memcpy(&value, bytes + i, 4);
        value ^= LittleEndianWord(word);
        std::memcpy(bytes + i, &value, 4);
    }
    for (; i < count; ++i)
        ScrambleByte(bytes[i], base, offset + static_cast<uint32_t>(i));
}

bool IsSafeArchiveName(const std::string& name)
{
    return name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

} // namespace Pak
