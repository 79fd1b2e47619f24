#pragma once

#include <memory>
#include <string>

namespace ImageLib {

class Bitmap;

// Reads a PNG file through the file layer (default source policy) into a new
// bitmap. Every 8-bit colour type is read, with a palette and a transparency
// chunk; 16-bit channels are reduced to 8 bits and interlaced files are
// de-interlaced. The text entries "x%d", "y%d", "c%d" and "r%d" set the
// offsets and the cel grid (a grid value below 1 leaves 1). The name stays
// empty and the pixels are not premultiplied. Null when the file is missing
// or damaged, or declares more than kMaxBitmapPixels pixels.
std::unique_ptr<Bitmap> LoadPNG(const std::string& path);

// Writes the bitmap to a file on disk (created or replaced) as an 8-bit RGBA
// PNG, pixels as stored, with the text entries "x%d", "y%d", "c%d" and
// "r%d" (empty texts) for the offsets and the cel grid. False when the bitmap
// has no pixels or the file cannot be written; a partly written file may
// remain.
bool SavePNG(const std::string& path, const Bitmap& bitmap);

} // namespace ImageLib
