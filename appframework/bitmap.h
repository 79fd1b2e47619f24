#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace ImageLib {

// A 32-bit picture in memory, unrelated to the graphics device. Image files
// are read into bitmaps and written from them; the graphics device and the
// animation library read and write the fields directly. Whoever receives a
// bitmap from a loader owns it.
class Bitmap {
public:
    Bitmap() = default;
    virtual ~Bitmap() = default;
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    int32_t GetWidth() const { return mWidth; }
    int32_t GetHeight() const { return mHeight; }
    uint32_t* GetBits() const { return mBits.get(); }

    int32_t mWidth = 0;
    int32_t mHeight = 0;
    // mWidth x mHeight pixels, rows from the top, each 0xAARRGGBB (in memory
    // the bytes blue, green, red, alpha); may be null.
    std::unique_ptr<uint32_t[]> mBits;
    // The colour channels have been multiplied by alpha.
    bool mPremultiplied = false;
    int32_t mOffsetX = 0;
    int32_t mOffsetY = 0;
    // The cel grid; both at least 1 for a bitmap read from a file.
    int32_t mRows = 1;
    int32_t mColumns = 1;
    // The path the bitmap was loaded by; empty for a new bitmap.
    std::string mName;
};

// The most pixels a bitmap read from a file may have: 8192 x 8192 (256 MiB
// of pixels). A file declaring more is refused before anything is allocated.
constexpr uint64_t kMaxBitmapPixels = uint64_t(8192) * 8192;

// Pixels for a picture of that size read from a file, or null when a side is
// 0, the size exceeds kMaxBitmapPixels or memory runs out.
std::unique_ptr<uint32_t[]> AllocateBitmapPixels(uint32_t width, uint32_t height);

// Whether the bitmap has pixels that can be written: both sides at least 1
// and pixels present.
bool HasPixels(const Bitmap& bitmap);

} // namespace ImageLib
