#include "appframework/pakformat.h"

#include <algorithm>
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

// Scrambles whole key words from bytes[i] up to end, the first key word
// being `word`; answers where it stopped and leaves `word` at the next key
// word.
size_t ScrambleWords(uint8_t* bytes, size_t i, size_t end, uint32_t& word)
{
    for (; i + 4 <= end; i += 4, ++word) {
        uint32_t value = 0;
        std::memcpy(&value, bytes + i, 4);
        value ^= LittleEndianWord(word);
        std::memcpy(bytes + i, &value, 4);
    }
    return i;
}

// How many bytes lie from the address to the next 64-byte boundary.
size_t BytesToCacheLine(const uint8_t* address)
{
    constexpr size_t kCacheLine = 64;
    return (kCacheLine - reinterpret_cast<uintptr_t>(address) % kCacheLine) % kCacheLine;
}

#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
// Key words side by side, Bytes of them at a time, each lane wrapping on its
// own.
template <size_t Bytes> struct KeyVector {
    typedef uint32_t Lanes __attribute__((vector_size(Bytes)));
};

// Scrambles whole blocks of two vectors of key words from bytes[i], the
// first lane's key word being `word`; answers where it stopped and leaves
// `word` at the next key word. Inlined into each processor's version below,
// so that every version works in vectors its processor holds in one
// register (a wider vector would go through memory).
template <size_t Bytes>
__attribute__((always_inline)) inline size_t ScrambleVectors(
    uint8_t* bytes, size_t i, size_t count, uint32_t& word)
{
    typedef typename KeyVector<Bytes>::Lanes Lanes;
    constexpr uint32_t kLanes = Bytes / sizeof(uint32_t);
    Lanes keys {};
    for (uint32_t lane = 0; lane < kLanes; ++lane)
        keys[lane] = word + lane;
    const Lanes step = Lanes {} + kLanes;
    for (; i + 2 * Bytes <= count; i += 2 * Bytes) {
        Lanes first;
        Lanes second;
        std::memcpy(&first, bytes + i, Bytes);
        std::memcpy(&second, bytes + i + Bytes, Bytes);
        first ^= keys;
        second ^= keys + step;
        std::memcpy(bytes + i, &first, Bytes);
        std::memcpy(bytes + i + Bytes, &second, Bytes);
        keys += step + step;
    }
    word = keys[0];
    return i;
}

#if defined(__x86_64__) && !defined(__clang__)
// One version for processors with 64-byte vectors, one for those with
// 32-byte vectors and one for any other; the program picks one when it loads.
__attribute__((target("avx512f"))) size_t ScrambleBlocks(
    uint8_t* bytes, size_t i, size_t count, uint32_t& word)
{
    return ScrambleVectors<64>(bytes, i, count, word);
}

__attribute__((target("avx2"))) size_t ScrambleBlocks(uint8_t* bytes, size_t i, size_t count, uint32_t& word)
{
    return ScrambleVectors<32>(bytes, i, count, word);
}

__attribute__((target("default"))) size_t ScrambleBlocks(
    uint8_t* bytes, size_t i, size_t count, uint32_t& word)
#else
size_t ScrambleBlocks(uint8_t* bytes, size_t i, size_t count, uint32_t& word)
#endif
{
    return ScrambleVectors<16>(bytes, i, count, word);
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
    // Up to the first byte of a key word one byte at a time; then whole
    // words up to the next 64-byte boundary of memory, so that the blocks
    // after them load and store whole cache lines (when the key words lie on
    // 4-byte boundaries of memory, as they do in buffers read from the
    // start of an entry); then blocks of key words, whole words and the
    // bytes left over.
    for (; i < count && (offset + i) % 4 != 0; ++i)
        ScrambleByte(bytes[i], base, offset + static_cast<uint32_t>(i));
    uint32_t word = base + (offset + static_cast<uint32_t>(i)) / 4;
    i = ScrambleWords(bytes, i, std::min(count, i + BytesToCacheLine(bytes + i)), word);
    i = ScrambleBlocks(bytes, i, count, word);
    i = ScrambleWords(bytes, i, count, word);
    for (; i < count; ++i)
        ScrambleByte(bytes[i], base, offset + static_cast<uint32_t>(i));
}

bool IsSafeArchiveName(const std::string& name)
{
    return name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

} // namespace Pak
