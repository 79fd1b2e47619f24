#pragma once

// The pieces of the ".m5k" baked-animation file shared by its reader
// (Anim::LoadM5k) and writer (Anim::WriteM5k). All integers are
// little-endian.

#include <cstdint>
#include <cstdio>
#include <string>

namespace Pak {
class PFileHandle;
}

namespace AnimLib {

// A 32-bit sign-magnitude fixed-point number: bit 31 the sign (1 negative),
// bits 16-30 the integer part, bits 0-15 the fraction in 1/65536. Magnitudes
// must stay below 32768: the integer part of a larger one runs into the
// sign bit.
struct M5kFixed {
    uint32_t word = 0;

    // The integer part and the fraction both truncated toward zero.
    static M5kFixed FromFloat(float value);
    float ToFloat() const;
};

// Reads one M5kFixed through the file layer; false, leaving out unchanged,
// when the 4 bytes are not there.
bool ReadFixed(Pak::PFileHandle* file, float* out);
// Writes one M5kFixed; true when the write succeeded.
bool WriteFixed(FILE* file, float value);
// Reads a u16 byte count and that many bytes into out (emptied first);
// false as soon as a read fails, out then holding what was read.
bool ReadM5kString(Pak::PFileHandle* file, std::string* out);
// Writes the u16 byte count and then the bytes; false when a write failed
// or the text is longer than a count can say.
bool WriteM5kString(FILE* file, const std::string& text);
// One read of size bytes through the file layer: the bytes read, or -1 when
// there is no file layer.
int32_t ReadM5kBytes(void* buffer, uint32_t size, Pak::PFileHandle* file);
// Closes a file opened through the file layer; null is ignored.
void CloseM5kFile(Pak::PFileHandle* file);

} // namespace AnimLib
