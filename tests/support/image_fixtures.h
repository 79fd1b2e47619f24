#pragma once

#include <cstdint>
#include <string>
#include <vector>

// PNG and JPEG files for tests, written with libpng and libjpeg directly so
// that every layout a reader must handle can be made.

// A PNG file described as the file stores it.
struct PngFixture {
    uint32_t width = 1;
    uint32_t height = 1;
    int colorType = 6; // 0 gray, 2 RGB, 3 palette, 4 gray and alpha, 6 RGB and alpha
    int bitDepth = 8;
    bool interlaced = false;
    // The rows as stored, see PackRows.
    std::vector<uint8_t> rows;
    // Palette entries 0xRRGGBB.
    std::vector<uint32_t> palette;
    // Transparency chunk: alpha of each palette entry, or the one transparent
    // colour of a gray (one value) or RGB (three values) file.
    std::vector<uint8_t> paletteAlpha;
    std::vector<uint16_t> transparentColor;
    // Text entries with empty texts, written before or after the image data.
    std::vector<std::string> keywords;
    std::vector<std::string> keywordsAfterImage;
};

// Sample values packed as PNG rows: samplesPerRow values a row, each of
// bitDepth bits (16-bit values high byte first, smaller ones from the high
// bits of a byte), every row padded to whole bytes.
std::vector<uint8_t> PackRows(const std::vector<uint16_t>& samples, size_t samplesPerRow, int bitDepth);

// The file's bytes; empty when libpng refuses the description.
std::string EncodePng(const PngFixture& fixture);

// A PNG file of the size whose pixels are all half-transparent black.
std::string BlankPng(uint32_t width, uint32_t height);

// JPEG data of width x height pixels with 1 (gray), 3 (RGB) or 4 (CMYK)
// samples each, rows from the top; empty when libjpeg refuses.
std::string EncodeJpeg(uint32_t width, uint32_t height, int components, const std::vector<uint8_t>& samples,
    bool progressive = false);

// The PNG file with the width and height in its header replaced (the
// header's checksum made to match); the image data stays as it was.
std::string WithPngSize(std::string png, uint32_t width, uint32_t height);

// The PNG file with a chunk of the type and data put right after its header
// chunk, its length field saying declaredLength (the data's size unless
// given) and its checksum made to match the type and data.
std::string WithPngChunk(std::string png, const std::string& type, const std::string& data);
std::string WithPngChunk(
    std::string png, const std::string& type, const std::string& data, uint32_t declaredLength);

// The JPEG data with the width and height of its baseline frame header
// replaced; the image data stays as it was.
std::string WithJpegSize(std::string jpeg, uint16_t width, uint16_t height);
