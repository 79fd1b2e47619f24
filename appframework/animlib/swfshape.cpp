// Reading the shape tags of a Flash movie.

#include "appframework/animlib/swfshape.h"

#include "appframework/animlib/swfreader.h"

namespace AnimLib {

namespace {

// The join style that carries a miter limit.
constexpr uint8_t kMiterJoin = 2;

// A style list's count: a byte, or 0xFF and a u16 count.
uint32_t ReadStyleCount(SwfReader& reader)
{
    // A count byte of 0xFF means a u16 count follows: bytes FF 2C 01 give 300. If that u16 cannot
    // be read, 255 stands, and a missing count byte gives 0, so the caller reads no styles.
    uint8_t count = 0;
    if (!reader.U8(count))
        return 0;
    uint16_t extended = 0;
    if (count == 0xFF && reader.U16(extended))
        return extended;
    return count;
}

// The colour of a style: RGBA from shape version 3 on, else RGB.
void ReadStyleColor(SwfReader& reader, Color& color, int shapeVersion)
{
    // Shape versions 0 and 2 store three-byte colours; versions 3 and 4 store four, alpha
    // included.
    if (shapeVersion >= 3)
        reader.RGBA(color);
    else
        reader.RGB(color);
}

// A signed n-bit distance in twips, in pixels.
float ReadTwips(SwfReader& reader, int bits)
{
    int32_t value = 0;
    // One pixel is 20 twips, so a raw -50 becomes -2.5 pixels; a bit count of 0 gives 0.
    reader.Bits(bits, true, value);
    return static_cast<float>(value) / 20.0f;
}

// The LINESTYLE2 fields after the width: caps, join, flags and the miter
// limit.
template <typename Style> void ReadLineStyle2Flags(SwfReader& reader, Style& style)
{
    // These fields fill exactly 16 bits: start cap 2, join 2, four flag bits, 5 skipped, the
    // no-close bit and the end cap 2. So the miter limit that follows a miter join starts on a
    // byte boundary.
    style.startCap = static_cast<uint8_t>(reader.UBits(2));
    style.joinStyle = static_cast<uint8_t>(reader.UBits(2));
    uint16_t flags = 0;
    // The four stream bits map, in this order, onto flag values 0x1, 0x2, 0x4 and 0x8.
    for (uint16_t bit :
        { SWF_LINE_HAS_FILL, SWF_LINE_NO_HSCALE, SWF_LINE_NO_VSCALE, SWF_LINE_PIXEL_HINTING }) {
        if (reader.UBits(1))
            flags |= bit;
    }
    reader.UBits(5);
    if (reader.UBits(1))
        flags |= SWF_LINE_NO_CLOSE;
    // The end cap lands in bits 5 and 6: an end cap of 2 adds 0x40.
    flags |= static_cast<uint16_t>(reader.UBits(2) << 5);
    style.flags = flags;
    if (style.joinStyle == kMiterJoin)
        reader.U16(style.miterLimit);
}

// The five flag bits, low to high, are move, fill style 0, fill style 1, line style and new
// styles, and the fields follow in that order. fillBits and lineBits are the caller's, so a
// new-styles record changes the index widths of every later record.
void ReadStyleChange(
    SwfReader& reader, int flags, int& fillBits, int& lineBits, int shapeVersion, SwfShapeRecord& record)
{
    record.kind = SWF_RECORD_STYLE_CHANGE;
    if (flags & 0x1) {
        // A 5-bit width, then x and y both at that width; a width of 0 gives a move to 0,0.
        const int bits = static_cast<int>(reader.UBits(5));
        record.x = ReadTwips(reader, bits);
        record.y = ReadTwips(reader, bits);
    }
    if (flags & 0x2)
        record.fillStyle0 = reader.UBits(fillBits);
    if (flags & 0x4)
        record.fillStyle1 = reader.UBits(fillBits);
    if (flags & 0x8)
        record.lineStyle = reader.UBits(lineBits);
    if (flags & 0x10) {
        // The style lists begin with a byte read, so they start on a byte boundary. The two 4-bit
        // widths after them apply to the records that follow, not to this one.
        record.newStyles = std::make_unique<SwfNewStyles>();
        ReadFillStyles(reader, record.newStyles->fillStyles, shapeVersion);
        ReadLineStyles(reader, record.newStyles->lineStyles, shapeVersion);
        fillBits = static_cast<int>(reader.UBits(4));
        lineBits = static_cast<int>(reader.UBits(4));
    }
}

void ReadEdge(SwfReader& reader, SwfShapeRecord& record)
{
    // The width field plus 2 gives 2 to 17 bits per value: a field of 3 means 5-bit deltas.
    const bool straight = reader.UBits(1) != 0;
    const int bits = static_cast<int>(reader.UBits(4)) + 2;
    if (!straight) {
        record.kind = SWF_RECORD_CURVED_EDGE;
        record.x = ReadTwips(reader, bits);
        record.y = ReadTwips(reader, bits);
        record.anchorX = ReadTwips(reader, bits);
        record.anchorY = ReadTwips(reader, bits);
        return;
    }
    record.kind = SWF_RECORD_STRAIGHT_EDGE;
    // A general line carries both deltas. Otherwise the next bit picks a vertical line (y only) or
    // a horizontal one (x only), and the other delta stays at its 0 default.
    if (reader.UBits(1)) {
        record.x = ReadTwips(reader, bits);
        record.y = ReadTwips(reader, bits);
    } else if (reader.UBits(1)) {
        record.y = ReadTwips(reader, bits);
    } else {
        record.x = ReadTwips(reader, bits);
    }
}

} // namespace

// Both edge sets exist from construction, so ReadDefineMorphShape fills them without checking for
// null.
MorphShape::MorphShape()
    : mStartShape(std::make_unique<Shape>())
    , mEndShape(std::make_unique<Shape>())
{
}

// Read results are not checked, so a cut-short body leaves later fields at their defaults. The
// offset of 0 given to ReadShapeRecords turns off morph-marker counting.
std::unique_ptr<Shape> ReadDefineShape(SwfReader& reader, int shapeVersion)
{
    auto shape = std::make_unique<Shape>();
    reader.U16(shape->mId);
    reader.Rect(shape->mBounds);
    if (shapeVersion == 4) {
        reader.Rect(shape->mEdgeBounds);
        // Five bits are skipped, then the three flag bits in the order listed, which fills out one
        // byte.
        reader.UBits(5);
        for (uint16_t bit :
            { SWF_SHAPE_FILL_WINDING, SWF_SHAPE_NON_SCALING_STROKES, SWF_SHAPE_SCALING_STROKES }) {
            if (reader.UBits(1))
                shape->mFlags |= bit;
        }
    }
    ReadFillStyles(reader, shape->mFillStyles, shapeVersion);
    ReadLineStyles(reader, shape->mLineStyles, shapeVersion);
    ReadShapeRecords(reader, shape.get(), shapeVersion, 0);
    return shape;
}

std::unique_ptr<MorphShape> ReadDefineMorphShape(SwfReader& reader, int morphVersion)
{
    auto shape = std::make_unique<MorphShape>();
    reader.U16(shape->mId);
    reader.Rect(shape->mStartBounds);
    reader.Rect(shape->mEndBounds);
    if (morphVersion == 2) {
        reader.Rect(shape->mStartEdgeBounds);
        reader.Rect(shape->mEndEdgeBounds);
        // Six bits are skipped, then the two flag bits, which fills out one byte.
        reader.UBits(6);
        for (uint16_t bit : { SWF_MORPH_NON_SCALING_STROKES, SWF_MORPH_SCALING_STROKES }) {
            if (reader.UBits(1))
                shape->mFlags |= bit;
        }
    }
    uint32_t endOffset = 0;
    reader.U32(endOffset);
    // The offset counts from here to the end edges.
    const size_t offsetBase = reader.BytePos();
    ReadMorphFillStyles(reader, shape->mFillStyles, morphVersion);
    ReadMorphLineStyles(reader, shape->mLineStyles, morphVersion);
    // Morph edges start no styles; RGBA is their colour form.
    constexpr int kEdgeVersion = 3;
    // Takes off the bytes the style lists used: an offset of 120 with 80 bytes of styles leaves 40
    // for the start edges. If the styles ran past the offset, left is 0 or below and no marker is
    // placed.
    const int64_t left = int64_t(endOffset) - int64_t(reader.BytePos() - offsetBase);
    ReadShapeRecords(reader, shape->mStartShape.get(), kEdgeVersion, left);
    // The end edges follow straight after the start edges' end record, with no offset to count.
    ReadShapeRecords(reader, shape->mEndShape.get(), kEdgeVersion, 0);
    return shape;
}

bool ReadShapeRecords(SwfReader& reader, Shape* target, int shapeVersion, int64_t endShapeOffset)
{
    // At the end of the data it answers false and appends nothing. before is taken ahead of the
    // bit-count byte, so that byte counts against the offset too.
    reader.AlignToByte();
    if (reader.AtEnd())
        return false;
    size_t before = reader.BytePos();
    int fillBits = static_cast<int>(reader.UBits(4));
    int lineBits = static_cast<int>(reader.UBits(4));
    // Counts the bytes of each record (the end record too) off the offset.
    const auto countOff = [&] {
        if (endShapeOffset <= 0)
            return;
        // BytePos rounds up, so a record ending mid-byte is charged its partial byte. With an
        // offset of 5, records ending 3 and then 5 bytes in bring it to 2 and then 0, and the
        // marker follows the second record. Once the offset reaches 0 or goes below, counting
        // stops, so there is at most one marker.
        endShapeOffset -= static_cast<int64_t>(reader.BytePos() - before);
        before = reader.BytePos();
        if (endShapeOffset == 0)
            target->mRecords.emplace_back().kind = SWF_RECORD_MORPH_MARKER;
    };
    for (;;) {
        SwfShapeRecord record;
        const bool more = ReadShapeRecord(reader, fillBits, lineBits, shapeVersion, record);
        // The end record is not stored, but countOff below still counts its bytes.
        if (more)
            target->mRecords.push_back(std::move(record));
        countOff();
        // Answers true however the loop ended, at the end record or at the end of the data.
        if (!more)
            return true;
    }
}

bool ReadShapeRecord(SwfReader& reader, int& fillBits, int& lineBits, int shapeVersion, SwfShapeRecord& out)
{
    int32_t isEdge = 0;
    // A first bit of 1 means an edge. A 0 followed by five zero flag bits is the end record, which
    // ends the list.
    if (!reader.Bits(1, false, isEdge))
        return false;
    if (isEdge) {
        ReadEdge(reader, out);
        return true;
    }
    int32_t flags = 0;
    if (!reader.Bits(5, false, flags) || flags == 0)
        return false;
    ReadStyleChange(reader, flags, fillBits, lineBits, shapeVersion, out);
    return true;
}

// Styles are appended to what the vector holds, and the loop stops at the end of the data, however
// large the count.
void ReadFillStyles(SwfReader& reader, std::vector<SwfFillStyle>& styles, int shapeVersion)
{
    const uint32_t count = ReadStyleCount(reader);
    for (uint32_t i = 0; i < count && !reader.AtEnd(); ++i) {
        styles.emplace_back();
        ReadFillStyle(reader, styles.back(), shapeVersion);
    }
}

void ReadFillStyle(SwfReader& reader, SwfFillStyle& style, int shapeVersion)
{
    // When the type byte cannot be read, the style keeps its defaults. Types outside the cases and
    // the bitmap range read nothing further.
    if (!reader.U8(style.type))
        return;
    switch (style.type) {
    case SWF_FILL_SOLID:
        style.hasColor = true;
        ReadStyleColor(reader, style.color, shapeVersion);
        break;
    case SWF_FILL_LINEAR_GRADIENT:
    case SWF_FILL_RADIAL_GRADIENT:
        style.hasMatrix = true;
        reader.Matrix(style.matrix);
        ReadGradient(reader, style.gradient, shapeVersion);
        break;
    case SWF_FILL_FOCAL_GRADIENT:
        style.hasMatrix = true;
        reader.Matrix(style.matrix);
        ReadFocalGradient(reader, style, shapeVersion);
        break;
    default:
        if (!style.IsBitmap())
            break;
        style.hasBitmap = true;
        style.hasMatrix = true;
        reader.U16(style.bitmapId);
        // Only the two scale entries are divided below: Matrix has already turned the translations
        // into pixels, and the skews are kept. A stream scale of 20, one bitmap pixel per 20
        // twips, becomes 1.
        reader.Matrix(style.matrix);
        // The matrix maps the bitmap's pixels to twips.
        style.matrix.m[0] /= 20.0f;
        style.matrix.m[4] /= 20.0f;
        break;
    }
}

void ReadLineStyles(SwfReader& reader, std::vector<SwfLineStyle>& styles, int shapeVersion)
{
    const uint32_t count = ReadStyleCount(reader);
    for (uint32_t i = 0; i < count && !reader.AtEnd(); ++i) {
        SwfLineStyle& style = styles.emplace_back();
        uint16_t width = 0;
        reader.U16(width);
        // Integer division truncates: a width of 30 twips becomes 1 pixel.
        style.width = width / 20;
        // Versions 0 to 3 store only a colour. Version 4 stores the LINESTYLE2 flags, then either
        // a fill or an RGBA colour.
        if (shapeVersion != 4) {
            ReadStyleColor(reader, style.color, shapeVersion);
            continue;
        }
        ReadLineStyle2Flags(reader, style);
        if (style.flags & SWF_LINE_HAS_FILL) {
            style.fill = std::make_unique<SwfFillStyle>();
            // The fill is read as version 4, so a solid fill inside a line reads RGBA.
            ReadFillStyle(reader, *style.fill, 4);
        } else {
            reader.RGBA(style.color);
        }
    }
}

void ReadGradient(SwfReader& reader, SwfGradient& gradient, int shapeVersion)
{
    // Spread, interpolation and a 4-bit count share one byte, so there are at most 15 records.
    // Each record is a ratio byte and a colour in the shape version's form, appended to the
    // records already held.
    reader.AlignToByte();
    gradient.spreadMode = static_cast<uint8_t>(reader.UBits(2));
    gradient.interpolationMode = static_cast<uint8_t>(reader.UBits(2));
    const uint32_t count = reader.UBits(4);
    for (uint32_t i = 0; i < count && !reader.AtEnd(); ++i) {
        SwfGradientRecord& record = gradient.records.emplace_back();
        reader.U8(record.ratio);
        ReadStyleColor(reader, record.color, shapeVersion);
    }
}

void ReadFocalGradient(SwfReader& reader, SwfFillStyle& style, int shapeVersion)
{
    ReadGradient(reader, style.gradient, shapeVersion);
    uint16_t focal = 0;
    // An 8.8 value read as unsigned: bytes 80 01 give 384 / 256 = 1.5. A failed read leaves
    // focalPoint as it was.
    if (reader.U16(focal))
        style.focalPoint = static_cast<float>(focal) / 256.0f;
}

void ReadMorphFillStyles(SwfReader& reader, std::vector<SwfMorphFillStyle>& styles, int morphVersion)
{
    const uint32_t count = ReadStyleCount(reader);
    // As in ReadFillStyles, styles are appended and the loop stops at the end of the data.
    for (uint32_t i = 0; i < count && !reader.AtEnd(); ++i) {
        styles.emplace_back();
        ReadMorphFillStyle(reader, styles.back(), morphVersion);
    }
}

void ReadMorphFillStyle(SwfReader& reader, SwfMorphFillStyle& style, int /*morphVersion*/)
{
    // Morph colours here are always RGBA, and bitmap matrices are kept as read, with no division
    // of the scales. Types outside the cases and the bitmap range read nothing further.
    if (!reader.U8(style.type))
        return;
    switch (style.type) {
    case SWF_FILL_SOLID:
        reader.RGBA(style.startColor);
        reader.RGBA(style.endColor);
        break;
    case SWF_FILL_LINEAR_GRADIENT:
    case SWF_FILL_RADIAL_GRADIENT:
        reader.Matrix(style.startGradientMatrix);
        reader.Matrix(style.endGradientMatrix);
        ReadMorphGradient(reader, style.gradient);
        break;
    default:
        if (style.type < SWF_FILL_BITMAP_FIRST || style.type > SWF_FILL_BITMAP_LAST)
            break;
        style.hasBitmap = true;
        reader.U16(style.bitmapId);
        reader.Matrix(style.startBitmapMatrix);
        reader.Matrix(style.endBitmapMatrix);
        break;
    }
}

void ReadMorphGradient(SwfReader& reader, std::vector<SwfMorphGradientRecord>& gradient)
{
    // The count is a whole byte here, not 4 bits. Ratios become fractions: 255 gives 1.0, 51 gives
    // 0.2.
    uint8_t count = 0;
    reader.U8(count);
    for (uint32_t i = 0; i < count && !reader.AtEnd(); ++i) {
        SwfMorphGradientRecord& record = gradient.emplace_back();
        uint8_t ratio = 0;
        reader.U8(ratio);
        record.startRatio = static_cast<float>(ratio) / 255.0f;
        reader.RGBA(record.startColor);
        ratio = 0;
        reader.U8(ratio);
        record.endRatio = static_cast<float>(ratio) / 255.0f;
        reader.RGBA(record.endColor);
    }
}

void ReadMorphLineStyles(SwfReader& reader, std::vector<SwfMorphLineStyle>& styles, int morphVersion)
{
    const uint32_t count = ReadStyleCount(reader);
    for (uint32_t i = 0; i < count && !reader.AtEnd(); ++i) {
        styles.emplace_back();
        ReadMorphLineStyle(reader, styles.back(), morphVersion);
    }
}

void ReadMorphLineStyle(SwfReader& reader, SwfMorphLineStyle& style, int morphVersion)
{
    uint16_t width = 0;
    reader.U16(width);
    // Morph widths stay fractional: 30 twips gives 1.5 pixels.
    style.startWidth = static_cast<float>(width) / 20.0f;
    width = 0;
    reader.U16(width);
    style.endWidth = static_cast<float>(width) / 20.0f;
    // Version 1 stores two RGBA colours. Version 2 stores the LINESTYLE2 flags, then a morph fill
    // or the two colours.
    if (morphVersion != 2) {
        reader.RGBA(style.startColor);
        reader.RGBA(style.endColor);
        return;
    }
    ReadLineStyle2Flags(reader, style);
    if (style.flags & SWF_LINE_HAS_FILL) {
        style.fill = std::make_unique<SwfMorphFillStyle>();
        ReadMorphFillStyle(reader, *style.fill, morphVersion);
    } else {
        reader.RGBA(style.startColor);
        reader.RGBA(style.endColor);
    }
}

} // namespace AnimLib
