// JPEG images: the input is the image file, read from the disk through the
// file layer and from memory. Both reads must agree, and a bitmap that loads
// must have pixels for its whole size.

#include "fuzzworkspace.h"

#include "appframework/bitmap.h"
#include "appframework/jpegfile.h"

namespace {

void CheckBitmap(const ImageLib::Bitmap& bitmap)
{
    const uint64_t pixels = uint64_t(bitmap.GetWidth()) * uint64_t(bitmap.GetHeight());
    FuzzRequire(bitmap.GetWidth() > 0 && bitmap.GetHeight() > 0 && pixels <= ImageLib::kMaxBitmapPixels,
        "a loaded bitmap has a sensible size");
    // Every pixel is there: reading the last one stays inside the bitmap.
    volatile uint32_t last = bitmap.GetBits()[pixels - 1];
    (void)last;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzWorkspace::Get().WriteFile("image.jpg", data, size);
    const std::unique_ptr<ImageLib::Bitmap> fromFile = ImageLib::LoadJPEG(path);
    const std::unique_ptr<ImageLib::Bitmap> fromMemory = ImageLib::LoadJPEGFromMemory(data, size);
    FuzzRequire((fromFile == nullptr) == (fromMemory == nullptr), "file and memory reads agree");
    if (fromFile == nullptr)
        return 0;
    FuzzRequire(
        fromFile->GetWidth() == fromMemory->GetWidth() && fromFile->GetHeight() == fromMemory->GetHeight(),
        "file and memory reads give one size");
    CheckBitmap(*fromFile);
    CheckBitmap(*fromMemory);
    return 0;
}
