#pragma once

#include <memory>
#include <string>

namespace ImageLib {

class Bitmap;

// Loads an image file into a new bitmap by the path's extension, which is
// the text from the last '.' on when that '.' follows the last '\' or '/':
// ".png" (any case) reads base + ".png" only, ".jpg" reads base + ".jpg"
// only, no extension tries base + ".png", then base + ".jpg"; any other
// extension loads nothing. The bitmap's name is the path as passed; with
// premultiply-on-load on, its colour channels are multiplied by alpha. Null
// when nothing loaded.
std::unique_ptr<Bitmap> LoadImageByName(const std::string& path);

// Turns premultiplication of images loaded by LoadImageByName on or off
// (off at start). Any thread.
void SetPremultiplyOnLoad(bool premultiply);

} // namespace ImageLib
