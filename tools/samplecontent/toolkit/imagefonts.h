#pragma once

#include "toolkit/canvas.h"
#include "toolkit/typefaces.h"

#include <string>

namespace SampleContent {

class ContentFolder;

// How an image font looks. Glyphs are white (with a light vertical shade
// when asked), so that text takes the colour it is drawn in; an outline, when
// it has a width, is a layer of its own drawn under them in its colour.
struct ImageFontStyle {
    Typeface typeface = Typeface::Sans;
    int pixelSize = 16;
    // The shade at the foot of a glyph (white for none).
    Rgba footShade = Hex(0xFFFFFF);
    int outlineWidth = 0;
    Rgba outlineColour = Hex(0x000000);
    // Added to the line height between lines (the font's own line spacing
    // offset); 0 writes none.
    int lineSpacingOffset = 0;
};

// Rasterises the printable ASCII characters (and the space's advance) with
// FreeType and writes an image font: the descriptor at the path (".txt",
// in the descriptor language the font loader reads) and, beside it, a PNG
// for each layer, named after the descriptor. Throws std::runtime_error.
void WriteImageFont(ContentFolder& folder, const Typefaces& typefaces, const std::string& descriptorPath,
    const ImageFontStyle& style);

} // namespace SampleContent
