/*
 * Builds a bitmap font from a FreeType face. WriteImageFont sizes the face, reads its line metrics
 * and the space's advance, and rasterises each character from '!' to '~' into a Glyph. Each glyph
 * is grown by the outline width, with a spread copy of its coverage for the outline. Pack places
 * all glyphs in rows of one image width, so every layer image shares their positions. One PNG is
 * written per layer, then a descriptor whose commands map each character to its rectangle, offset
 * and advance, the outline layer's commands before the main layer's.
 */
#include "toolkit/imagefonts.h"

#include "appframework/bitmap.h"
#include "appframework/pngfile.h"
#include "content/contentfolder.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace SampleContent {

namespace {

constexpr char kFirstCharacter = '!';
constexpr char kLastCharacter = '~';
// Transparent pixels between glyphs, so that filtering never blends in a
// neighbour.
constexpr int kPadding = 2;

// One character's coverage as FreeType rendered it, grown by the outline
// width on every side.
struct Glyph {
    char character = 0;
    // In whole pixels, rounded from FreeType's 26.6 units.
    int advance = 0;
    // Offset of the grown bitmap's top-left from the pen on the baseline.
    int left = 0;
    // Height of the grown bitmap's top row above the baseline, counting upward.
    int top = 0;
    int width = 0;
    int height = 0;
    // Row-major, width times height bytes from 0 to 255.
    std::vector<uint8_t> coverage;
    // Empty when the outline width is 0.
    std::vector<uint8_t> outline;
    // Place of the grown bitmap in the layer images.
    int x = 0;
    int y = 0;
};

// 26.6 fixed point has 64 units per pixel, and adding 32 rounds to the nearest: 100 gives 132 >> 6
// = 2.
int RoundPixels(long value26Dot6)
{
    return static_cast<int>((value26Dot6 + 32) >> 6);
}

// The coverage spread by a disc of the radius: every pixel takes the
// largest coverage within the radius.
std::vector<uint8_t> Spread(const std::vector<uint8_t>& coverage, int width, int height, int radius)
{
    // Costs (2r+1) squared reads per pixel; radius 1 reads the five pixels of a plus sign, radius
    // 2 reads 13.
    std::vector<uint8_t> spread(coverage.size(), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t best = 0;
            for (int dy = -radius; dy <= radius; ++dy) {
                for (int dx = -radius; dx <= radius; ++dx) {
                    const int sx = x + dx;
                    const int sy = y + dy;
                    // Points outside the disc or the bitmap are skipped; the bitmap was grown by
                    // the radius, so the spread has room at the edges.
                    if (dx * dx + dy * dy > radius * radius || sx < 0 || sy < 0 || sx >= width
                        || sy >= height)
                        continue;
                    best = std::max(best, coverage[static_cast<size_t>(sy * width + sx)]);
                }
            }
            spread[static_cast<size_t>(y * width + x)] = best;
        }
    }
    return spread;
}

Glyph Rasterise(FT_Face face, char character, int outlineWidth)
{
    if (FT_Load_Char(face, static_cast<unsigned char>(character), FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
        throw std::runtime_error(std::string("FreeType cannot render '") + character + "'");
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    Glyph glyph;
    glyph.character = character;
    glyph.advance = RoundPixels(slot->advance.x);
    // Growing by the outline width on every side: a 7x10 bitmap with outline 2 becomes 11x14, its
    // left moves 2 left and its top 2 up.
    const int grow = outlineWidth;
    glyph.width = static_cast<int>(bitmap.width) + 2 * grow;
    glyph.height = static_cast<int>(bitmap.rows) + 2 * grow;
    glyph.left = slot->bitmap_left - grow;
    glyph.top = slot->bitmap_top + grow;
    glyph.coverage.assign(static_cast<size_t>(glyph.width * glyph.height), 0);
    // Copies the rendered rows into the middle of the grown bitmap; pitch is FreeType's stride
    // between rows.
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        for (unsigned column = 0; column < bitmap.width; ++column) {
            glyph.coverage[static_cast<size_t>(
                (static_cast<int>(row) + grow) * glyph.width + static_cast<int>(column) + grow)]
                = bitmap.buffer[static_cast<ptrdiff_t>(row) * bitmap.pitch + column];
        }
    }
    if (outlineWidth > 0)
        glyph.outline = Spread(glyph.coverage, glyph.width, glyph.height, outlineWidth);
    return glyph;
}

// Places the glyphs in rows of the width; answers the height used.
int Pack(std::vector<Glyph>& glyphs, int width)
{
    // Places glyphs in order, left to right, each row as tall as its tallest glyph.
    int x = kPadding;
    int y = kPadding;
    int rowHeight = 0;
    for (Glyph& glyph : glyphs) {
        // Wraps when the glyph and its padding pass the width: at x 240 a glyph 20 wide needs 262
        // > 256, so it starts the next row.
        if (x + glyph.width + kPadding > width) {
            x = kPadding;
            y += rowHeight + kPadding;
            rowHeight = 0;
        }
        glyph.x = x;
        glyph.y = y;
        x += glyph.width + kPadding;
        rowHeight = std::max(rowHeight, glyph.height);
    }
    // The last row's bottom plus padding.
    return y + rowHeight + kPadding;
}

uint8_t Channel(double value)
{
    // Rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
    return static_cast<uint8_t>(std::clamp(value, 0.0, 1.0) * 255.0 + 0.5);
}

// A layer image: each glyph's coverage (or outline) as the alpha of the
// colour, the colour shaded from the glyph's top line to its foot.
void WriteLayerImage(ContentFolder& folder, const std::string& path, const std::vector<Glyph>& glyphs,
    int width, int height, bool outline, const ImageFontStyle& style, int ascent, int descent)
{
    ImageLib::Bitmap bitmap;
    bitmap.mWidth = width;
    bitmap.mHeight = height;
    bitmap.mBits = std::make_unique<uint32_t[]>(static_cast<size_t>(width) * static_cast<size_t>(height));
    std::fill_n(bitmap.mBits.get(), static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
    for (const Glyph& glyph : glyphs) {
        const std::vector<uint8_t>& alpha = outline ? glyph.outline : glyph.coverage;
        for (int row = 0; row < glyph.height; ++row) {
            // 0 on the ascent line, 1 on the descent line.
            const double depth
                = std::clamp(static_cast<double>(ascent - glyph.top + row) / (ascent + descent), 0.0, 1.0);
            // The outline layer is flat; the main layer goes from white at depth 0 to footShade at
            // depth 1, so a white footShade gives plain white.
            const Rgba colour = outline
                ? style.outlineColour
                : Rgba { 1 + (style.footShade.r - 1) * depth, 1 + (style.footShade.g - 1) * depth,
                      1 + (style.footShade.b - 1) * depth, 1 };
            const uint32_t rgb = (uint32_t { Channel(colour.r) } << 16)
                | (uint32_t { Channel(colour.g) } << 8) | Channel(colour.b);
            for (int column = 0; column < glyph.width; ++column) {
                const uint32_t a = alpha[static_cast<size_t>(row * glyph.width + column)];
                // Zero-alpha pixels are skipped, so the padding stays 0 and no neighbour is
                // touched; the colour is stored unmultiplied.
                if (a != 0)
                    bitmap.mBits[static_cast<size_t>((glyph.y + row) * width + glyph.x + column)]
                        = (a << 24) | rgb;
            }
        }
    }
    if (!ImageLib::SavePNG(folder.Claim(path), bitmap))
        throw std::runtime_error("cannot write " + path);
}

// A character as the descriptor language writes it.
std::string CharacterToken(char character)
{
    // A quote is wrapped in double quotes and a backslash doubled; every other character goes in
    // single quotes, so '!' becomes "'!'".
    if (character == '\'')
        return "\"'\"";
    if (character == '\\')
        return "'\\\\'";
    return std::string("'") + character + "'";
}

std::string FileName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The commands of one layer. Both layers of an outlined font draw the same
// cells (the glyph layer's with its coverage inside the outline's margin),
// so they share rectangles and offsets.
std::string LayerCommands(const std::string& layer, const std::string& image,
    const std::vector<Glyph>& glyphs, int spaceAdvance, int ascent, int lineHeight)
{
    std::ostringstream characters;
    std::ostringstream rects;
    std::ostringstream offsets;
    std::ostringstream widths;
    for (const Glyph& glyph : glyphs) {
        // The four lists are built in the same order, so each character pairs with its rectangle,
        // offset and advance by position.
        characters << " " << CharacterToken(glyph.character);
        rects << " (" << glyph.x << " " << glyph.y << " " << glyph.width << " " << glyph.height << ")";
        // A glyph is drawn with its top at the baseline - (ascent - offset y).
        offsets << " (" << glyph.left << " " << ascent - glyph.top << ")";
        widths << " " << glyph.advance;
    }
    std::ostringstream out;
    out << "CreateLayer " << layer << ";\n"
        << "LayerSetImage " << layer << " '" << image << "';\n"
        << "LayerSetImageMap " << layer << " (" << characters.str() << " ) (" << rects.str() << " );\n"
        << "LayerSetCharOffsets " << layer << " (" << characters.str() << " ) (" << offsets.str() << " );\n"
        << "LayerSetCharWidths " << layer << " (" << characters.str() << " ' ' ) (" << widths.str() << " "
        << spaceAdvance << " );\n"
        << "LayerSetAscent " << layer << " " << ascent << ";\n"
        << "LayerSetHeight " << layer << " " << lineHeight << ";\n";
    return out.str();
}

} // namespace

void WriteImageFont(ContentFolder& folder, const Typefaces& typefaces, const std::string& descriptorPath,
    const ImageFontStyle& style)
{
    const FT_Face face = typefaces.Face(style.typeface);
    // A width of 0 makes FreeType use the height for both.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(style.pixelSize)) != 0)
        throw std::runtime_error("FreeType cannot size a font to " + std::to_string(style.pixelSize));
    const int ascent = RoundPixels(face->size->metrics.ascender);
    // FreeType's descender is negative below the baseline, so it is negated.
    const int descent = -RoundPixels(face->size->metrics.descender);
    // The outline grows each line at its top and bottom.
    const int lineHeight = RoundPixels(face->size->metrics.height) + 2 * style.outlineWidth;
    // Loaded without rendering, only for its advance.
    if (FT_Load_Char(face, ' ', FT_LOAD_TARGET_LIGHT) != 0)
        throw std::runtime_error("FreeType cannot load the space");
    const int spaceAdvance = RoundPixels(face->glyph->advance.x);

    std::vector<Glyph> glyphs;
    for (char c = kFirstCharacter; c <= kLastCharacter; ++c)
        glyphs.push_back(Rasterise(face, c, style.outlineWidth));
    // 512 wide from 26 pixels up; 16 pixels gives 160, so 256.
    const int width = style.pixelSize * 10 > 256 ? 512 : 256;
    // Rounded up to a multiple of 4: 101 becomes 104.
    const int height = (Pack(glyphs, width) + 3) / 4 * 4;

    // Drops the extension, so "fonts/title.txt" gives "fonts/title"; with no dot the whole path
    // stays.
    const std::string base = descriptorPath.substr(0, descriptorPath.rfind('.'));
    std::string descriptor = "SetDefaultPointSize " + std::to_string(style.pixelSize) + ";\n";
    if (style.outlineWidth > 0) {
        const std::string outlinePath = base + "_outline.png";
        WriteLayerImage(folder, outlinePath, glyphs, width, height, true, style, ascent, descent);
        descriptor
            += LayerCommands("Outline", FileName(outlinePath), glyphs, spaceAdvance, ascent, lineHeight);
    }
    const std::string mainPath = base + ".png";
    WriteLayerImage(folder, mainPath, glyphs, width, height, false, style, ascent, descent);
    descriptor += LayerCommands("Main", FileName(mainPath), glyphs, spaceAdvance, ascent, lineHeight);
    if (style.lineSpacingOffset != 0)
        descriptor += "LayerSetLineSpacingOffset Main " + std::to_string(style.lineSpacingOffset) + ";\n";
    // Written after both images.
    folder.WriteText(descriptorPath, descriptor);
}

} // namespace SampleContent
