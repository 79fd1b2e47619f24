/*
 * Builds .m5k animation files byte by byte. M5kBytes appends little-endian fields to one growing
 * string, and Chunk nests one builder's bytes inside another behind a tag and a length. A file is
 * built by calling Header first, then Chunk once per part, then Finish, which patches the body
 * size into the header. SampleM5k assembles the sample from one builder per chunk, using Deflate
 * and PixelBytes for image data, and the Sample* values let tests compare what a reader decodes.
 */
#include "support/m5k_fixtures.h"

#include <zlib.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

// Source field of a TEXS record that carries its own pixel bytes (a byte count, then the data);
// the sub-image records name image 1 here instead and give four corner pairs.
constexpr uint16_t kOwnPixels = 0xFFFF;

} // namespace

M5kBytes& M5kBytes::U8(uint8_t value)
{
    mBytes.push_back(static_cast<char>(value));
    return *this;
}

M5kBytes& M5kBytes::U16(uint16_t value)
{
    // Low byte first: U16(0x1234) appends 0x34 then 0x12. U32 and I32 build on this, so every
    // wider field is little-endian too.
    return U8(static_cast<uint8_t>(value)).U8(static_cast<uint8_t>(value >> 8));
}

M5kBytes& M5kBytes::U32(uint32_t value)
{
    return U16(static_cast<uint16_t>(value)).U16(static_cast<uint16_t>(value >> 16));
}

M5kBytes& M5kBytes::I32(int32_t value)
{
    return U32(static_cast<uint32_t>(value));
}

uint32_t M5kFixedWordOf(float value)
{
    const double magnitude = std::fabs(static_cast<double>(value));
    const auto whole = static_cast<uint32_t>(magnitude);
    // Sign-magnitude: the top bit holds the sign and the rest holds the magnitude. For -1.25,
    // whole is 1 and fraction is 0.25 * 65536 = 0x4000, giving the word 0x80014000.
    const auto fraction = static_cast<uint32_t>((magnitude - whole) * 65536.0);
    return (value < 0 ? 0x80000000u : 0u) | (whole << 16) | fraction;
}

M5kBytes& M5kBytes::Fixed(float value)
{
    return U32(M5kFixedWordOf(value));
}

M5kBytes& M5kBytes::Text(const std::string& text)
{
    return U16(static_cast<uint16_t>(text.size())).Raw(text);
}

M5kBytes& M5kBytes::Raw(const std::string& bytes)
{
    mBytes += bytes;
    return *this;
}

M5kBytes& M5kBytes::Zeros(size_t count)
{
    mBytes.append(count, '\0');
    return *this;
}

M5kBytes& M5kBytes::Header(uint16_t version, const std::string& magic)
{
    // Version (2 bytes), the magic, then zeros up to 36 bytes; with "ANIM" that is 30 zeros.
    // Finish later writes into bytes 12 to 15 of this padding.
    return U16(version).Raw(magic).Zeros(36 - 2 - magic.size());
}

M5kBytes& M5kBytes::Chunk(const std::string& tag, const M5kBytes& body)
{
    Raw(tag).U32(static_cast<uint32_t>(body.Size())).Raw(body.Bytes());
    // The offset just past the body, counted in this builder's own bytes.
    chunkEnds.push_back(mBytes.size());
    return *this;
}

M5kBytes& M5kBytes::Finish()
{
    // Needs the 36-byte header at the start. The count excludes it, so HeaderOnlyM5k stores 0.
    const auto body = static_cast<uint32_t>(mBytes.size() - 36);
    for (int i = 0; i < 4; ++i)
        mBytes[static_cast<size_t>(12 + i)] = static_cast<char>(body >> (8 * i));
    return *this;
}

std::string Deflate(const std::string& bytes)
{
    // compressBound is zlib's largest possible output for this input. The string is cut to the
    // real size after level-6 compression, and any zlib error throws.
    std::string packed(compressBound(bytes.size()), '\0');
    uLongf size = packed.size();
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
            reinterpret_cast<const Bytef*>(bytes.data()), bytes.size(), 6)
        != Z_OK)
        throw std::runtime_error("compress2 failed");
    packed.resize(size);
    return packed;
}

std::vector<uint32_t> SampleAtlasPixels()
{
    std::vector<uint32_t> pixels;
    // Opaque pixels whose channels step by 7, 5 and 3. No channel carries into the next for i up
    // to 31 (31 * 7 = 217), so i = 31 gives 0xFFD99B5D.
    for (uint32_t i = 0; i < 32; ++i)
        pixels.push_back(0xFF000000u | (i * 0x00070503u));
    return pixels;
}

std::vector<uint32_t> SampleRawPixels()
{
    return { 0x80112233, 0xFF445566, 0x00000000, 0x7F7F7F7F };
}

std::string SampleSoundData()
{
    return std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
}

std::string PixelBytes(const std::vector<uint32_t>& pixels)
{
    M5kBytes bytes;
    // Each pixel is written little-endian, so 0x80112233 becomes 33 22 11 80.
    for (uint32_t pixel : pixels)
        bytes.U32(pixel);
    return bytes.Bytes();
}

namespace {

M5kBytes SampleHdr()
{
    M5kBytes hdr;
    hdr.U16(1).U32(1).I32(-10).I32(-20).I32(320).I32(240).U16(30);
    hdr.I32(0).I32(0).I32(320).I32(240).Zeros(24);
    return hdr;
}

M5kBytes SampleTexs()
{
    M5kBytes texs;
    texs.U32(4);
    const std::string atlas = Deflate(PixelBytes(SampleAtlasPixels()));
    texs.U16(1).U16(kOwnPixels).U16(5).U16(4).U16(8).U16(4);
    texs.U32(static_cast<uint32_t>(atlas.size())).Raw(atlas);
    const float halves[2][8] = { { 0, 0, 0.5f, 0, 0.5f, 1, 0, 1 }, { 0.5f, 0, 1, 0, 1, 1, 0.5f, 1 } };
    for (int i = 0; i < 2; ++i) {
        texs.U16(static_cast<uint16_t>(2 + i)).U16(1).U16(5).U16(4).U16(4).U16(4);
        for (float corner : halves[i])
            texs.Fixed(corner);
    }
    const std::string raw = PixelBytes(SampleRawPixels());
    texs.U16(7).U16(kOwnPixels).U16(0).U16(0).U16(2).U16(2);
    texs.U32(static_cast<uint32_t>(raw.size())).Raw(raw);
    return texs;
}

M5kBytes SampleFrms()
{
    M5kBytes frms;
    frms.U32(3);
    // Frame 0.
    frms.U32(4);
    frms.U32(0x80 | 0x20 | 0x8 | 0x1 | 0x2).U32(0x04030201).U32(0x80FF8040);
    for (float element : { 1.5f, -0.5f, 10.0f, 0.0f, 1.0f, 20.0f, 0.0f, 0.0f, 1.0f })
        frms.Fixed(element);
    frms.U16(1);
    frms.U32(0x200 | 0x8 | 0x400 | 0x800 | 0x1000).U32(0x10).U32(0xFFFFFFFF);
    for (float element : { 1.0f, 0.0f, 2.0f, 0.0f, 1.0f, 3.0f, 0.0f, 0.0f, 1.0f })
        frms.Fixed(element);
    frms.U16(2).U16(3).Fixed(0).Fixed(0).Fixed(4).Fixed(0).Fixed(4).Fixed(4);
    frms.U32(0x100);
    frms.U32(0x10 | 0x40).U16(0).U16(5);
    // Frame 1.
    frms.U32(2);
    frms.U32(0x200 | 0x8);
    for (float element : { 1.0f, 0.0f, -1.25f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f })
        frms.Fixed(element);
    frms.U16(7);
    frms.U32(0x10).U16(2);
    // Frame 2.
    frms.U32(2);
    frms.U32(0x200 | 0x20).U16(3).U16(3);
    frms.U32(0x4);
    return frms;
}

} // namespace

M5kBytes SampleM5k()
{
    M5kBytes file;
    file.Header();
    file.Chunk("HDR ", SampleHdr());
    file.Chunk("TEXS", SampleTexs());
    file.Chunk("NAMS", M5kBytes().U32(2).Text("idle").U16(0).U16(2).Text("hit").U16(2).U16(1));
    file.Chunk("STRS", M5kBytes().U32(4).Text("playsound splash").Text("arm").Text("hit").Text("gun"));
    file.Chunk("SNDS",
        M5kBytes().U32(1).U16(5).U8(0).U8(2).U8(16).U16(22050).U32(8).Zeros(3).Raw(SampleSoundData()));
    file.Chunk("TEST", M5kBytes().U32(2).Fixed(1.5f).Fixed(-2));
    file.Chunk("XTRA", M5kBytes().Raw("xyz"));
    file.Chunk("FRMS", SampleFrms());
    return file.Finish();
}

M5kBytes HeaderOnlyM5k()
{
    return M5kBytes().Header().Finish();
}
