/*
 * Allocates pixel storage for file-read bitmaps within the size cap, and tests whether a bitmap
 * has writable pixels.
 */
#include "appframework/bitmap.h"

#include <new>

namespace ImageLib {

std::unique_ptr<uint32_t[]> AllocateBitmapPixels(uint32_t width, uint32_t height)
{
    // Multiplying in 64 bits keeps two large 32-bit sides from wrapping under the cap.
    const uint64_t count = uint64_t(width) * height;
    if (count == 0 || count > kMaxBitmapPixels)
        return nullptr;
    return std::unique_ptr<uint32_t[]>(new (std::nothrow) uint32_t[count]);
}

bool HasPixels(const Bitmap& bitmap)
{
    return bitmap.mWidth > 0 && bitmap.mHeight > 0 && bitmap.mBits != nullptr;
}

} // namespace ImageLib
