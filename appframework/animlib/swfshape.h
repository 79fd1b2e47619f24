#pragma once

// The shape tags of a Flash movie (DefineShape 1 to 4, DefineMorphShape 1
// and 2) read into shape records with their fill and line styles. Only
// bitmap fills are ever drawn (Anim::BuildShapePaths turns them into
// outlines); solid, gradient and line styles are read so that the stream
// stays in step, and kept.

#include "appframework/animlib/anim.h"
#include "appframework/color.h"
#include "appframework/matrix3.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace AnimLib {

class SwfReader;

// Fill style types.
enum : uint8_t {
    SWF_FILL_SOLID = 0x00,
    SWF_FILL_LINEAR_GRADIENT = 0x10,
    SWF_FILL_RADIAL_GRADIENT = 0x12,
    SWF_FILL_FOCAL_GRADIENT = 0x13,
    SWF_FILL_BITMAP_FIRST = 0x40, // 0x40 to 0x43: repeating, clipped, and both unsmoothed
    SWF_FILL_BITMAP_LAST = 0x43,
};

struct SwfGradientRecord {
    uint8_t ratio = 0;
    Color color;
};

struct SwfGradient {
    uint8_t spreadMode = 0;
    uint8_t interpolationMode = 0;
    std::vector<SwfGradientRecord> records;
};

struct SwfFillStyle {
    uint8_t type = 0;
    bool hasColor = false;
    Color color;
    bool hasMatrix = false;
    // Bitmap fills: maps the bitmap's pixels into the shape (scales already
    // divided by 20).
    Matrix3 matrix;
    SwfGradient gradient;
    float focalPoint = 0;
    bool hasBitmap = false;
    uint16_t bitmapId = 0;

    bool IsBitmap() const { return type >= SWF_FILL_BITMAP_FIRST && type <= SWF_FILL_BITMAP_LAST; }
};

// Bits of SwfLineStyle::flags (LINESTYLE2).
enum : uint16_t {
    SWF_LINE_HAS_FILL = 0x1,
    SWF_LINE_NO_HSCALE = 0x2,
    SWF_LINE_NO_VSCALE = 0x4,
    SWF_LINE_PIXEL_HINTING = 0x8,
    SWF_LINE_NO_CLOSE = 0x10,
    // Bits 5 and 6: the end cap.
};

struct SwfLineStyle {
    // Pixels, the twip width / 20 truncated.
    int32_t width = 0;
    Color color;
    // LINESTYLE2 only.
    uint8_t startCap = 0;
    uint8_t joinStyle = 0;
    uint16_t flags = 0;
    // 8.8, present for join style 2.
    uint16_t miterLimit = 0;
    std::unique_ptr<SwfFillStyle> fill;
};

struct SwfMorphGradientRecord {
    float startRatio = 0;
    Color startColor;
    float endRatio = 0;
    Color endColor;
};

struct SwfMorphFillStyle {
    uint8_t type = 0;
    Color startColor;
    Color endColor;
    Matrix3 startGradientMatrix;
    Matrix3 endGradientMatrix;
    std::vector<SwfMorphGradientRecord> gradient;
    bool hasBitmap = false;
    uint16_t bitmapId = 0;
    Matrix3 startBitmapMatrix;
    Matrix3 endBitmapMatrix;
};

struct SwfMorphLineStyle {
    float startWidth = 0;
    float endWidth = 0;
    Color startColor;
    Color endColor;
    // Version 2 only.
    uint8_t startCap = 0;
    uint8_t joinStyle = 0;
    uint16_t flags = 0;
    uint16_t miterLimit = 0;
    std::unique_ptr<SwfMorphFillStyle> fill;
};

enum SwfShapeRecordKind : uint8_t {
    SWF_RECORD_STYLE_CHANGE = 1,
    SWF_RECORD_STRAIGHT_EDGE = 2,
    SWF_RECORD_CURVED_EDGE = 3,
    // Where a morph shape's start edges reach its end-edge offset.
    SWF_RECORD_MORPH_MARKER = 100,
};

// Styles a style-change record starts.
struct SwfNewStyles {
    std::vector<SwfFillStyle> fillStyles;
    std::vector<SwfLineStyle> lineStyles;
};

// One shape record. Distances are pixels.
struct SwfShapeRecord {
    SwfShapeRecordKind kind = SWF_RECORD_STYLE_CHANGE;
    // Style change: the move-to point (0 without a move). Straight edge:
    // the delta in x and y. Curved edge: the control delta in x and y.
    float x = 0;
    float y = 0;
    // Curved edge: the anchor delta.
    float anchorX = 0;
    float anchorY = 0;
    // Style change: 1-based style indices, 0 when absent.
    uint32_t fillStyle0 = 0;
    uint32_t fillStyle1 = 0;
    uint32_t lineStyle = 0;
    // Style change: the styles it starts; null when none.
    std::unique_ptr<SwfNewStyles> newStyles;
};

// The base of the shape records a movie holds.
class BaseShape {
public:
    virtual ~BaseShape() = default;
};

// Bits of Shape::mFlags (DefineShape4).
enum : uint16_t {
    SWF_SHAPE_FILL_WINDING = 0x1,
    SWF_SHAPE_NON_SCALING_STROKES = 0x2,
    SWF_SHAPE_SCALING_STROKES = 0x4,
};

class Shape : public BaseShape {
public:
    uint16_t mId = 0;
    FRect mBounds;
    // DefineShape4 only.
    FRect mEdgeBounds;
    uint16_t mFlags = 0;
    std::vector<SwfFillStyle> mFillStyles;
    std::vector<SwfLineStyle> mLineStyles;
    std::vector<SwfShapeRecord> mRecords;
};

// Bits of MorphShape::mFlags (DefineMorphShape2).
enum : uint16_t {
    SWF_MORPH_NON_SCALING_STROKES = 0x1,
    SWF_MORPH_SCALING_STROKES = 0x2,
};

class MorphShape : public BaseShape {
public:
    MorphShape();

    uint16_t mId = 0;
    FRect mStartBounds;
    FRect mEndBounds;
    // DefineMorphShape2 only.
    FRect mStartEdgeBounds;
    FRect mEndEdgeBounds;
    uint16_t mFlags = 0;
    std::vector<SwfMorphFillStyle> mFillStyles;
    std::vector<SwfMorphLineStyle> mLineStyles;
    // The start edges and the end edges.
    std::unique_ptr<Shape> mStartShape;
    std::unique_ptr<Shape> mEndShape;
};

// A DefineShape tag body of version 0, 2, 3 or 4 (DefineShape 1 to 4).
std::unique_ptr<Shape> ReadDefineShape(SwfReader& reader, int shapeVersion);
// A DefineMorphShape tag body of morph version 1 or 2.
std::unique_ptr<MorphShape> ReadDefineMorphShape(SwfReader& reader, int morphVersion);

// Shape records up to the end record (or the end of the data) into the
// target. With an end-shape offset above 0, the bytes each record consumes
// are taken off it, and where it reaches exactly 0 a morph marker is
// appended.
bool ReadShapeRecords(SwfReader& reader, Shape* target, int shapeVersion, int64_t endShapeOffset);
// One record; false at the end record or the end of the data. A new-styles
// record updates the bit counts.
bool ReadShapeRecord(SwfReader& reader, int& fillBits, int& lineBits, int shapeVersion, SwfShapeRecord& out);
void ReadFillStyles(SwfReader& reader, std::vector<SwfFillStyle>& styles, int shapeVersion);
void ReadFillStyle(SwfReader& reader, SwfFillStyle& style, int shapeVersion);
void ReadLineStyles(SwfReader& reader, std::vector<SwfLineStyle>& styles, int shapeVersion);
void ReadGradient(SwfReader& reader, SwfGradient& gradient, int shapeVersion);
void ReadFocalGradient(SwfReader& reader, SwfFillStyle& style, int shapeVersion);
void ReadMorphFillStyles(SwfReader& reader, std::vector<SwfMorphFillStyle>& styles, int morphVersion);
void ReadMorphFillStyle(SwfReader& reader, SwfMorphFillStyle& style, int morphVersion);
void ReadMorphGradient(SwfReader& reader, std::vector<SwfMorphGradientRecord>& gradient);
void ReadMorphLineStyles(SwfReader& reader, std::vector<SwfMorphLineStyle>& styles, int morphVersion);
void ReadMorphLineStyle(SwfReader& reader, SwfMorphLineStyle& style, int morphVersion);

} // namespace AnimLib
