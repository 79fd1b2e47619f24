/*
 * Loads a bitmap from a PNG or JPEG file picked by the path's extension, and premultiplies its
 * colour by alpha when the shared atomic flag is set. LoadImageByName splits off the extension,
 * tries the matching decoder or decoders on the base plus a fixed lowercase extension, names the
 * result after the path as passed, and then checks the flag. SetPremultiplyOnLoad is the flag's
 * only writer.
 */
#include "appframework/imagelib.h"

#include "appframework/bitmap.h"
#include "appframework/jpegfile.h"
#include "appframework/pngfile.h"
#include "appframework/textutil.h"

#include <atomic>

namespace ImageLib {
namespace {

// Read by the loading thread, set by the main thread.
std::atomic<bool> gPremultiplyOnLoad { false };

// Takes the 8-bit channel at shift, scales it and truncates it back into place. A factor from 0 to
// 1 keeps it within 8 bits. For example, 64 times 128/255 gives 32.125, which becomes 32.
uint32_t ScaledChannel(uint32_t pixel, int shift, float factor)
{
    const auto channel = static_cast<float>((pixel >> shift) & 0xFF);
    return static_cast<uint32_t>(channel * factor) << shift;
}

// Multiplies red, green and blue by alpha / 255, truncating; alpha stays.
void Premultiply(Bitmap& bitmap)
{
    bitmap.mPremultiplied = true;
    const size_t count = size_t(bitmap.mWidth) * size_t(bitmap.mHeight);
    uint32_t* pixels = bitmap.GetBits();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t alpha = pixels[i] >> 24;
        const float factor = static_cast<float>(alpha) / 255.0f;
        pixels[i] = alpha << 24 | ScaledChannel(pixels[i], 16, factor) | ScaledChannel(pixels[i], 8, factor)
            | ScaledChannel(pixels[i], 0, factor);
    }
}

} // namespace

std::unique_ptr<Bitmap> LoadImageByName(const std::string& path)
{
    // A dot counts only after the last separator. "dir.v1/photo" has no extension and tries both
    // decoders, while "a/b.PNG" reads "a/b.png" only.
    const size_t separator = path.find_last_of("\\/");
    const size_t dot = path.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (separator == std::string::npos || dot > separator);
    const std::string base = hasExtension ? path.substr(0, dot) : path;
    const std::string extension = hasExtension ? StringToLower(path.substr(dot)) : std::string();

    std::unique_ptr<Bitmap> bitmap;
    if (extension == ".png" || extension.empty())
        bitmap = LoadPNG(base + ".png");
    if (!bitmap && (extension == ".jpg" || extension.empty()))
        bitmap = LoadJPEG(base + ".jpg");
    if (!bitmap)
        return nullptr;
    bitmap->mName = path;
    if (gPremultiplyOnLoad)
        Premultiply(*bitmap);
    return bitmap;
}

void SetPremultiplyOnLoad(bool premultiply)
{
    gPremultiplyOnLoad = premultiply;
}

} // namespace ImageLib
