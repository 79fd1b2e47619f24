#pragma once

#include <cstddef>
#include <cstdint>

namespace AppLib {

class Buffer;

// The save file's framing. Little-endian; a string is a 16-bit byte count
// and the bytes (Buffer::WriteString).
//
//   string "player"          the marker
//   u16    version           259 (258 is still read)
//   i16    n                 profile count
//   n x    string "profile", string name, the profile's block
//   string game type
//   0xFF bytes                up to a length that is a multiple of 4
//   u32    checksum          of everything before it
//
// A version-258 file ends after the game type: no padding, no checksum.
//
// The extended copy holds the same bytes, scrambled byte by byte (see
// ScrambleSaveBytes).

constexpr uint16_t kSaveFileVersion = 259;
constexpr uint16_t kOldSaveFileVersion = 258;
constexpr const char* kSaveFileMarker = "player";
constexpr const char* kSaveProfileMarker = "profile";

// The sum of the bytes, each unsigned, in 32 bits with wrap-around, XOR-ed
// with their count: the bytes 01 02 03 give 6 ^ 3 = 5.
uint32_t SaveFileChecksum(const uint8_t* bytes, size_t count);

// Appends single 1 bits until the length is a whole number of 32-bit words
// (0 to 3 bytes 0xFF after whole bytes), then the checksum of everything
// before it.
void SealSaveFile(Buffer& buffer);

// The extended copy's scrambler: byte i is XOR-ed with key byte i, the top
// byte of a 32-bit linear congruential sequence (x := x * 1664525 +
// 1013904223, starting from 0x4B52534D, stepped once before each byte).
// Each byte changes by its position alone, so scrambling twice gives the
// bytes back: the same call unscrambles.
void ScrambleSaveBytes(Buffer& buffer);

enum class SaveFileCheck {
    Ok,
    BadHeader, // not the string "player" at the start
    BadVersion, // neither 258 nor 259
    BadChecksum, // a version-259 file whose last four bytes are not the checksum of the rest
};

// Whether the bytes begin with the plain header: the string "player".
bool HasPlainSaveHeader(const Buffer& bytes);
// Checks the header, the version and, for version 259, the checksum, before
// anything is parsed.
SaveFileCheck CheckSaveFile(const Buffer& bytes);

} // namespace AppLib
