#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace ImageLib {

class Bitmap;

// Reads a JPEG file through the file layer (default source policy) into a new
// bitmap of opaque pixels; gray and colour files are read, others (such as
// CMYK) refused. Data that ends early gives a warning and the picture as far
// as it was decoded. The name stays empty and the pixels are not
// premultiplied. Null when the file is missing or the library reports a
// fatal error (nothing is ever ended), or the file declares more than
// kMaxBitmapPixels pixels.
std::unique_ptr<Bitmap> LoadJPEG(const std::string& path);

// As LoadJPEG, from JPEG data in memory that stays valid during the call.
// Null at once unless the data starts with the start-of-image marker FF D8.
std::unique_ptr<Bitmap> LoadJPEGFromMemory(const uint8_t* data, size_t size);

// Writes the bitmap to a file on disk (created or replaced) as a baseline
// JPEG of the given quality (0 to 100); alpha is dropped. False when the
// bitmap has no pixels or the file cannot be written; a partly written file
// may remain.
bool SaveJPEG(const std::string& path, const Bitmap& bitmap, int quality);

} // namespace ImageLib
