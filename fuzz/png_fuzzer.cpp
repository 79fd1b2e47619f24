// PNG images: the input is the image file, read from the disk through the
// file layer. A bitmap that loads must have pixels for its whole size.

#include "fuzzworkspace.h"

#include "appframework/bitmap.h"
#include "appframework/pngfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzWorkspace::Get().WriteFile("image.png", data, size);
    const std::unique_ptr<ImageLib::Bitmap> bitmap = ImageLib::LoadPNG(path);
    if (bitmap == nullptr)
        return 0;
    const uint64_t pixels = uint64_t(bitmap->GetWidth()) * uint64_t(bitmap->GetHeight());
    FuzzRequire(bitmap->GetWidth() > 0 && bitmap->GetHeight() > 0 && pixels <= ImageLib::kMaxBitmapPixels,
        "a loaded bitmap has a sensible size");
    // Every pixel is there: reading the last one stays inside the bitmap.
    volatile uint32_t last = bitmap->GetBits()[pixels - 1];
    (void)last;
    return 0;
}
