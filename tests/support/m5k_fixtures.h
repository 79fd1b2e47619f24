#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes the bytes of ".m5k" animation files field by field (little-endian),
// without the library's own writer, so that tests and fuzz seeds catch
// faults the reader and writer would share.
class M5kBytes {
public:
    M5kBytes& U8(uint8_t value);
    M5kBytes& U16(uint16_t value);
    M5kBytes& U32(uint32_t value);
    M5kBytes& I32(int32_t value);
    // A sign-magnitude 16.16 fixed-point number.
    M5kBytes& Fixed(float value);
    // A u16 byte count, then the bytes.
    M5kBytes& Text(const std::string& text);
    M5kBytes& Raw(const std::string& bytes);
    M5kBytes& Zeros(size_t count);
    // The 36-byte file header; the body size is filled in by Finish.
    M5kBytes& Header(uint16_t version = 1, const std::string& magic = "ANIM");
    // A chunk: the tag, the body's length and the body. Its end is noted in
    // chunkEnds.
    M5kBytes& Chunk(const std::string& tag, const M5kBytes& body);
    // Writes the header's body size (the bytes after the header).
    M5kBytes& Finish();

    const std::string& Bytes() const { return mBytes; }
    size_t Size() const { return mBytes.size(); }

    // Offsets at which chunks end, in order.
    std::vector<size_t> chunkEnds;

private:
    std::string mBytes;
};

// The word of a sign-magnitude 16.16 fixed-point number.
uint32_t M5kFixedWordOf(float value);

// zlib data of the bytes.
std::string Deflate(const std::string& bytes);

// The pixels of the sample's atlas (8 x 4) and raw image (2 x 2), the
// sample's sound data, and its pixels as little-endian bytes.
std::vector<uint32_t> SampleAtlasPixels();
std::vector<uint32_t> SampleRawPixels();
std::string SampleSoundData();
std::string PixelBytes(const std::vector<uint32_t>& pixels);

// The sample file, which uses every chunk and every record field:
// - "HDR ": centre flags 1, rectangle (-10, -20, 320, 240), 30 frames per
//   second, stage rectangle (0, 0, 320, 240);
// - "TEXS": image 1, an 8 x 4 atlas (zlib, premultiplied flag); images 2
//   and 3, 4 x 4 sub-images of its left and right halves; image 7, a 2 x 2
//   raw image (format 0);
// - "NAMS": "idle" frames 0 and 1, "hit" frame 2;
// - "STRS": "playsound splash", "arm", "hit", "gun";
// - "SNDS": sound 5, 2 channels, 16 bits, 22050 Hz, 8 bytes 1 to 8;
// - "TEST": 1.5 and -2; then an unknown chunk "XTRA" of 3 bytes;
// - "FRMS": frame 0: group start "arm" with both colours (add 0x04030201,
//   multiply 0x80FF8040) and the matrix (1.5, -0.5, 10 / 0, 1, 20); image 2
//   with scoped colours (add 0x10, multiply 0xFFFFFFFF), translated by
//   (2, 3), with the points (0, 0), (4, 0), (4, 4); a group end; the event
//   "playsound splash" with sound 5. Frame 1: image 7 translated by
//   (-1.25, 0); the event "hit". Frame 2: image 3 named "gun"; an end
//   marker.
M5kBytes SampleM5k();
// A file of the header alone.
M5kBytes HeaderOnlyM5k();
