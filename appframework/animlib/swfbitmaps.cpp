// The bitmap tags of a Flash movie: JPEG data (with a separate alpha plane
// in DefineBitsJPEG3) and zlib-compressed pixels, each made a bitmap of
// 0xAARRGGBB pixels under its character id. Pixel data that inflates short
// leaves the rest of the bitmap zero; a picture far larger than its data
// could ever inflate to is refused.

#include "appframework/animlib/swfmovie.h"

#include "appframework/bitmap.h"
#include "appframework/jpegfile.h"
#include "appframework/pngfile.h"
#include "appframework/strformat.h"

#include <algorithm>
#include <vector>

namespace AnimLib {

namespace {

// DefineBitsLossless formats.
constexpr uint8_t kFormatPalette = 3;
constexpr uint8_t kFormat32Bit = 5;
// Inflating never yields more than about 1032 bytes per byte of input.
constexpr uint64_t kMaxInflateRatio = 1032;

// Whether the compressed bytes could inflate to the size at all: a picture
// declared far larger than its data is refused before anything is made.
bool CouldInflateTo(size_t compressed, uint64_t size)
{
    return size <= uint64_t(compressed) * kMaxInflateRatio + 64;
}

// A zero-filled bitmap of the size; null for a side of 0 or more than
// ImageLib::kMaxBitmapPixels pixels.
std::unique_ptr<ImageLib::Bitmap> NewBitmap(uint16_t width, uint16_t height)
{
    std::unique_ptr<uint32_t[]> pixels = ImageLib::AllocateBitmapPixels(width, height);
    if (!pixels)
        return nullptr;
    std::fill_n(pixels.get(), size_t(width) * height, 0u);
    auto bitmap = std::make_unique<ImageLib::Bitmap>();
    bitmap->mWidth = width;
    bitmap->mHeight = height;
    bitmap->mBits = std::move(pixels);
    return bitmap;
}

// The rest of the tag body inflated into exactly size bytes, zero where the
// data gives out.
std::vector<uint8_t> InflateRest(SwfReader& reader, size_t size)
{
    std::vector<uint8_t> bytes(size, 0);
    InflateBuffer(reader.Here(), reader.BytesLeft(), bytes.data(), size);
    return bytes;
}

// Pixels of width x height x 4 inflated bytes A, R, G, B.
std::unique_ptr<ImageLib::Bitmap> Read32BitPixels(SwfReader& reader, uint16_t width, uint16_t height)
{
    if (!CouldInflateTo(reader.BytesLeft(), uint64_t(width) * height * 4))
        return nullptr;
    std::unique_ptr<ImageLib::Bitmap> bitmap = NewBitmap(width, height);
    if (!bitmap)
        return nullptr;
    const size_t count = size_t(width) * height;
    InflateBuffer(
        reader.Here(), reader.BytesLeft(), reinterpret_cast<uint8_t*>(bitmap->mBits.get()), count * 4);
    SwapPixelBytes(bitmap->mBits.get(), width, height);
    return bitmap;
}

// A palette of paletteSize RGB entries and rows of indices padded to a
// multiple of 4; an index beyond the palette is transparent black.
std::unique_ptr<ImageLib::Bitmap> ReadPalettePixels(
    SwfReader& reader, uint16_t width, uint16_t height, uint32_t paletteSize)
{
    const size_t stride = (size_t(width) + 3) / 4 * 4;
    if (!CouldInflateTo(reader.BytesLeft(), uint64_t(stride) * height))
        return nullptr;
    std::unique_ptr<ImageLib::Bitmap> bitmap = NewBitmap(width, height);
    if (!bitmap)
        return nullptr;
    const std::vector<uint8_t> bytes = InflateRest(reader, paletteSize * 3 + stride * height);
    const uint8_t* rows = bytes.data() + paletteSize * 3;
    for (size_t y = 0; y < height; ++y) {
        for (size_t x = 0; x < width; ++x) {
            const uint32_t index = rows[y * stride + x];
            if (index >= paletteSize)
                continue;
            const uint8_t* rgb = bytes.data() + index * 3;
            bitmap->mBits[y * width + x]
                = 0xFF000000u | uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2];
        }
    }
    return bitmap;
}

} // namespace

void SwapPixelBytes(uint32_t* pixels, uint32_t width, uint32_t height)
{
    uint8_t* bytes = reinterpret_cast<uint8_t*>(pixels);
    for (size_t i = 0; i < size_t(width) * height; ++i) {
        const uint8_t* argb = bytes + i * 4;
        pixels[i] = uint32_t(argb[0]) << 24 | uint32_t(argb[1]) << 16 | uint32_t(argb[2]) << 8 | argb[3];
    }
}

void SwfMovie::ReadDefineBits(SwfReader& reader, size_t length)
{
    uint16_t id = 0;
    if (length < 4 || !reader.U16(id))
        return;
    // The last 2 bytes of the tag are not part of the picture.
    const size_t size = std::min(length - 4, reader.BytesLeft());
    AddBitmap(id, ImageLib::LoadJPEGFromMemory(reader.Here(), size), "charID%d_DefineBits");
}

void SwfMovie::ReadDefineBitsJpeg2(SwfReader& reader)
{
    uint16_t id = 0;
    if (!reader.U16(id))
        return;
    AddBitmap(id, ImageLib::LoadJPEGFromMemory(reader.Here(), reader.BytesLeft()), "charID%d_DefineJPEG2");
}

void SwfMovie::ReadDefineBitsJpeg3(SwfReader& reader)
{
    uint16_t id = 0;
    uint32_t alphaOffset = 0;
    if (!reader.U16(id) || !reader.U32(alphaOffset))
        return;
    const size_t jpegSize = std::min<size_t>(alphaOffset, reader.BytesLeft());
    std::unique_ptr<ImageLib::Bitmap> bitmap = ImageLib::LoadJPEGFromMemory(reader.Here(), jpegSize);
    reader.Skip(jpegSize);
    if (bitmap && ImageLib::HasPixels(*bitmap) && reader.BytesLeft() > 0) {
        const size_t count = size_t(bitmap->mWidth) * size_t(bitmap->mHeight);
        const std::vector<uint8_t> alpha = InflateRest(reader, count);
        for (size_t i = 0; i < count; ++i)
            bitmap->mBits[i] = uint32_t(alpha[i]) << 24 | (bitmap->mBits[i] & 0x00FFFFFFu);
    }
    AddBitmap(id, std::move(bitmap), "charID%d_DefineJPEG3");
}

void SwfMovie::ReadDefineBitsLossless(SwfReader& reader)
{
    uint16_t id = 0;
    uint8_t format = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    if (!reader.U16(id) || !reader.U8(format) || !reader.U16(width) || !reader.U16(height))
        return;
    if (format == kFormatPalette) {
        uint8_t lastIndex = 0;
        if (reader.U8(lastIndex))
            AddBitmap(id, ReadPalettePixels(reader, width, height, lastIndex + 1u),
                "charID%d_DefineBitsLossless8bit");
    } else if (format == kFormat32Bit) {
        AddBitmap(id, Read32BitPixels(reader, width, height), "charID%d_DefineBitsLossless");
    }
}

void SwfMovie::ReadDefineBitsLossless2(SwfReader& reader)
{
    uint16_t id = 0;
    uint8_t format = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    if (!reader.U16(id) || !reader.U8(format) || !reader.U16(width) || !reader.U16(height))
        return;
    if (format == kFormatPalette) {
        uint8_t lastIndex = 0;
        reader.U8(lastIndex);
        GetAnimSystem()->ShowMessage(
            StrFormat("Indexed color %dx%d image found in animation '%s'... cmon people.", width, height,
                mFileName.c_str()));
    } else if (format == kFormat32Bit) {
        // The colours stay premultiplied, as the format stores them.
        AddBitmap(id, Read32BitPixels(reader, width, height), "charID%d_DefineBitsLossless2");
    }
}

void SwfMovie::AddBitmap(uint16_t id, std::unique_ptr<ImageLib::Bitmap> bitmap, const char* dumpFormat)
{
    if (!bitmap || !ImageLib::HasPixels(*bitmap))
        return;
    bitmap->mName = StrFormat("%d", id);
    if (mDumpImages)
        SaveMovieBitmap(StrFormat(dumpFormat, id), *bitmap);
    mBitmaps[id] = std::move(bitmap);
}

bool SwfMovie::SaveMovieBitmap(const std::string& name, ImageLib::Bitmap& bitmap)
{
    if (!mAlphaEnabled) {
        for (size_t i = 0; i < size_t(bitmap.mWidth) * size_t(bitmap.mHeight); ++i)
            bitmap.mBits[i] |= 0xFF000000u;
    }
    return ImageLib::SavePNG(mDumpFolder + name + ".png", bitmap);
}

} // namespace AnimLib
