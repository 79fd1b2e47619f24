/*
 * Builds test images in memory and then alters their encoded bytes. PNGs are written by libpng
 * from a PngFixture, and JPEGs by libjpeg from raw samples. Each encoder keeps its state in a
 * writer struct that lives in the caller's frame, because a library error longjmps back to the
 * setjmp in the Write function. That jump skips destructors in that frame, but the writer's own
 * destructor still frees the library objects. Any failure gives an empty string. The With...
 * helpers patch sizes or add chunks, recomputing PNG checksums so that only the intended field is
 * wrong.
 */
#include "support/image_fixtures.h"

#include <png.h>

#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>
#include <stdexcept>
#include <zlib.h>

namespace {

// Made in EncodePng's frame, so its destructor releases the libpng structs whether writing
// returned normally or jumped back on an error.
struct PngWriter {
    ~PngWriter() { png_destroy_write_struct(&png, &info); }

    png_structp png = nullptr;
    png_infop info = nullptr;
    // Everything the writing needs lives here: libpng's errors jump back
    // over WritePng's frame.
    std::string bytes;
    // These arrays are handed to libpng by pointer, so they must stay alive until png_write_end.
    std::vector<png_text> texts;
    std::vector<png_color> palette;
    std::vector<png_bytep> rows;
};

// libpng's write callback: the io pointer is the writer, registered by png_set_write_fn in
// WritePng, and every output block is appended to its string.
void AppendBytes(png_structp png, png_bytep data, size_t length)
{
    static_cast<PngWriter*>(png_get_io_ptr(png))->bytes.append(reinterpret_cast<const char*>(data), length);
}

// Nothing to flush, because the output only ever grows in memory.
void Flush(png_structp) { }

// Each keyword becomes an uncompressed text chunk with empty text whose key points into the
// caller's string, so those strings must outlive the write. assign replaces the previous call's
// entries, which lets one writer be used for both keyword lists.
void SetKeywords(PngWriter& writer, const std::vector<std::string>& keywords)
{
    static char empty[1] = { '\0' };
    writer.texts.assign(keywords.size(), png_text {});
    for (size_t i = 0; i < keywords.size(); ++i) {
        writer.texts[i].compression = PNG_TEXT_COMPRESSION_NONE;
        writer.texts[i].key = const_cast<char*>(keywords[i].c_str());
        writer.texts[i].text = empty;
    }
    if (!keywords.empty())
        png_set_text(writer.png, writer.info, writer.texts.data(), static_cast<int>(writer.texts.size()));
}

void SetTransparency(PngWriter& writer, const PngFixture& fixture)
{
    // Palette alpha takes precedence, and a transparent colour is ignored when both are given. One
    // transparent value is read as grey, more as red, green and blue.
    if (!fixture.paletteAlpha.empty()) {
        png_set_tRNS(writer.png, writer.info, fixture.paletteAlpha.data(),
            static_cast<int>(fixture.paletteAlpha.size()), nullptr);
    } else if (!fixture.transparentColor.empty()) {
        png_color_16 colour = {};
        if (fixture.transparentColor.size() == 1) {
            colour.gray = fixture.transparentColor[0];
        } else {
            colour.red = fixture.transparentColor[0];
            colour.green = fixture.transparentColor[1];
            colour.blue = fixture.transparentColor[2];
        }
        png_set_tRNS(writer.png, writer.info, nullptr, 0, &colour);
    }
}

bool WritePng(PngWriter& writer, const PngFixture& fixture)
{
    // Must come first: any libpng error after this returns false here, and EncodePng then returns
    // an empty string.
    if (setjmp(png_jmpbuf(writer.png)))
        return false;
    png_set_write_fn(writer.png, &writer, AppendBytes, Flush);
    png_set_IHDR(writer.png, writer.info, fixture.width, fixture.height, fixture.bitDepth, fixture.colorType,
        fixture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    for (uint32_t entry : fixture.palette)
        writer.palette.push_back(png_color { png_byte(entry >> 16), png_byte(entry >> 8), png_byte(entry) });
    if (!writer.palette.empty())
        png_set_PLTE(writer.png, writer.info, writer.palette.data(), static_cast<int>(writer.palette.size()));
    SetTransparency(writer, fixture);
    SetKeywords(writer, fixture.keywords);
    // Keywords set so far, and the palette and transparency, are written before the image data.
    png_write_info(writer.png, writer.info);
    // Assumes equal-length rows, e.g. 24 bytes of rows for height 2 gives 12 bytes per row.
    const size_t rowBytes = fixture.rows.size() / fixture.height;
    for (uint32_t y = 0; y < fixture.height; ++y)
        writer.rows.push_back(const_cast<png_bytep>(fixture.rows.data() + y * rowBytes));
    png_write_image(writer.png, writer.rows.data());
    // These text chunks are emitted by png_write_end, after the image data.
    SetKeywords(writer, fixture.keywordsAfterImage);
    png_write_end(writer.png, writer.info);
    return true;
}

struct JpegWriter {
    ~JpegWriter()
    {
        jpeg_destroy_compress(&compressor);
        std::free(output);
    }

    // The manager is the first member, so LeaveJpeg can cast libjpeg's err pointer back to the
    // Trap and reach its jump buffer.
    struct Trap {
        jpeg_error_mgr manager;
        std::jmp_buf jump;
    } trap;
    jpeg_compress_struct compressor {};
    unsigned char* output = nullptr;
    unsigned long outputSize = 0;
};

// Replaces libjpeg's default error exit so an error returns false from WriteJpeg instead of ending
// the process.
[[noreturn]] void LeaveJpeg(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegWriter::Trap*>(info->err)->jump, 1);
}

bool WriteJpeg(JpegWriter& writer, uint32_t width, uint32_t height, int components,
    const std::vector<uint8_t>& samples, bool progressive)
{
    writer.compressor.err = jpeg_std_error(&writer.trap.manager);
    writer.trap.manager.error_exit = LeaveJpeg;
    // Set before jpeg_create_compress so errors during creation are caught too.
    if (setjmp(writer.trap.jump))
        return false;
    jpeg_create_compress(&writer.compressor);
    jpeg_mem_dest(&writer.compressor, &writer.output, &writer.outputSize);
    writer.compressor.image_width = width;
    writer.compressor.image_height = height;
    writer.compressor.input_components = components;
    // 1 component means greyscale and 3 means RGB; any other count is taken as CMYK.
    writer.compressor.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&writer.compressor);
    jpeg_set_quality(&writer.compressor, 95, TRUE);
    if (progressive)
        jpeg_simple_progression(&writer.compressor);
    jpeg_start_compress(&writer.compressor, TRUE);
    for (uint32_t y = 0; y < height; ++y) {
        // Rows are packed with no padding: row y starts at y × width × components.
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() + size_t(y) * width * size_t(components));
        jpeg_write_scanlines(&writer.compressor, &row, 1);
    }
    jpeg_finish_compress(&writer.compressor);
    return true;
}

// Overwrites existing bytes with the low length bytes of value, most significant first, e.g.
// 0x0102 with length 2 gives 01 02.
void PutBigEndian(std::string& bytes, size_t at, uint32_t value, int length)
{
    for (int i = 0; i < length; ++i)
        bytes[at + size_t(i)] = static_cast<char>(value >> (8 * (length - 1 - i)));
}

} // namespace

// Packs one value per sample into PNG row bytes. 16-bit samples take two bytes, high byte first.
// Smaller depths fill each byte from its high bits, and every row starts a new byte whose unused
// bits stay zero. For example, depth 2 with row 3, 1, 2 gives 0xC0 | 0x10 | 0x08 = 0xD8.
std::vector<uint8_t> PackRows(const std::vector<uint16_t>& samples, size_t samplesPerRow, int bitDepth)
{
    std::vector<uint8_t> rows;
    for (size_t start = 0; start < samples.size(); start += samplesPerRow) {
        if (bitDepth == 16) {
            for (size_t i = 0; i < samplesPerRow; ++i) {
                rows.push_back(static_cast<uint8_t>(samples[start + i] >> 8));
                rows.push_back(static_cast<uint8_t>(samples[start + i]));
            }
            continue;
        }
        const int perByte = 8 / bitDepth;
        for (size_t i = 0; i < samplesPerRow; i += perByte) {
            uint8_t byte = 0;
            for (int k = 0; k < perByte; ++k) {
                const uint16_t value = i + k < samplesPerRow ? samples[start + i + k] : 0;
                byte = static_cast<uint8_t>(byte | value << (8 - bitDepth * (k + 1)));
            }
            rows.push_back(byte);
        }
    }
    return rows;
}

std::string EncodePng(const PngFixture& fixture)
{
    PngWriter writer;
    writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (writer.png)
        writer.info = png_create_info_struct(writer.png);
    if (!writer.info || !WritePng(writer, fixture))
        return {};
    return writer.bytes;
}

std::string EncodeJpeg(
    uint32_t width, uint32_t height, int components, const std::vector<uint8_t>& samples, bool progressive)
{
    JpegWriter writer;
    if (!WriteJpeg(writer, width, height, components, samples, progressive))
        return {};
    // Copied out before the writer's destructor frees the library's buffer.
    return std::string(reinterpret_cast<const char*>(writer.output), writer.outputSize);
}

std::string WithPngSize(std::string png, uint32_t width, uint32_t height)
{
    // Signature (8 bytes), then the header chunk: length (4), "IHDR", 13
    // bytes of data starting with width and height, checksum of type and data.
    constexpr size_t kType = 12;
    constexpr size_t kData = 16;
    // 33 bytes covers the signature plus the whole header chunk; the checksum sits at byte 29.
    if (png.size() < kData + 17 || png.compare(kType, 4, "IHDR") != 0)
        throw std::invalid_argument("not a PNG file");
    PutBigEndian(png, kData, width, 4);
    PutBigEndian(png, kData + 4, height, 4);
    const auto* typeAndData = reinterpret_cast<const Bytef*>(png.data() + kType);
    // The checksum covers the type and all 13 data bytes, so the patched file still passes CRC
    // checks.
    PutBigEndian(png, kData + 13, static_cast<uint32_t>(crc32(0, typeAndData, 4 + 13)), 4);
    return png;
}

std::string WithPngChunk(std::string png, const std::string& type, const std::string& data)
{
    return WithPngChunk(std::move(png), type, data, static_cast<uint32_t>(data.size()));
}

// declaredLength may differ from data's size, producing a chunk whose length field disagrees with
// its contents. The chunk is inserted right after the header chunk, at byte 33.
std::string WithPngChunk(
    std::string png, const std::string& type, const std::string& data, uint32_t declaredLength)
{
    // Signature (8 bytes), then the header chunk: length, type, 13 bytes of
    // data and checksum, 25 bytes in all.
    constexpr size_t kAfterHeader = 8 + 25;
    if (png.size() < kAfterHeader || type.size() != 4)
        throw std::invalid_argument("not a PNG file or not a chunk type");
    std::string chunk(4, '\0');
    PutBigEndian(chunk, 0, declaredLength, 4);
    const std::string typeAndData = type + data;
    chunk += typeAndData;
    chunk.append(4, '\0');
    const auto* bytes = reinterpret_cast<const Bytef*>(typeAndData.data());
    const uLong checksum = crc32(0, bytes, static_cast<uInt>(typeAndData.size()));
    PutBigEndian(chunk, chunk.size() - 4, static_cast<uint32_t>(checksum), 4);
    return png.insert(kAfterHeader, chunk);
}

std::string WithJpegSize(std::string jpeg, uint16_t width, uint16_t height)
{
    // The frame marker FF C0, then length (2), precision (1), height, width.
    const size_t frame = jpeg.find("\xFF\xC0");
    if (frame == std::string::npos)
        throw std::invalid_argument("no baseline frame header");
    // Height comes before width in the frame header; no checksum needs updating.
    PutBigEndian(jpeg, frame + 5, height, 2);
    PutBigEndian(jpeg, frame + 7, width, 2);
    return jpeg;
}

std::string BlankPng(uint32_t width, uint32_t height)
{
    PngFixture fixture;
    fixture.width = width;
    fixture.height = height;
    std::vector<uint16_t> samples;
    // Four 8-bit samples per pixel (0, 0, 0, 128), e.g. width 2 gives 8-byte rows.
    for (size_t i = 0; i < size_t(width) * height; ++i)
        samples.insert(samples.end(), { 0, 0, 0, 128 });
    fixture.rows = PackRows(samples, size_t(width) * 4, 8);
    return EncodePng(fixture);
}
