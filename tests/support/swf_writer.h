#pragma once

// Writes Flash movies field by field, independently of the library's movie
// reader, for the tests, the fuzz seeds and the sample content: an MSB-first
// bit writer, tags in their short and long header forms, uncompressed
// ("FWS") and compressed ("CWS") files, the tags the reader understands, and
// a whole movie of pictures for content. Pixels are 0xAARRGGBB values.
// Distances are given in pixels and written in twips (x 20).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Bit fields most significant bit first; whole fields (integers, strings,
// RECT, MATRIX, ...) start on a byte boundary, as in the format.
class SwfBits {
public:
    SwfBits& Bits(uint32_t value, int count);
    SwfBits& SignedBits(int32_t value, int count);
    // Pads the last byte with zero bits.
    SwfBits& Align();
    SwfBits& U8(uint8_t value);
    SwfBits& U16(uint16_t value);
    SwfBits& U32(uint32_t value);
    SwfBits& Raw(const std::string& bytes);
    // The bytes and a 0 byte.
    SwfBits& String(const std::string& text);
    // 8.8 fixed point: the fraction byte, then the integer byte.
    SwfBits& Fixed8(float value);
    // A RECT of the pixel rectangle, with the fewest bits that hold it.
    SwfBits& Rect(float x, float y, float width, float height);
    // A RECT of raw twip values with the given bit count.
    SwfBits& RectBits(int bits, int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax);
    // A MATRIX: scale (written unless both are 1), rotate-skew (written
    // unless both are 0), translation in pixels.
    SwfBits& Matrix(float scaleX, float scaleY, float skew0, float skew1, float x, float y);
    SwfBits& Translation(float x, float y) { return Matrix(1, 1, 0, 0, x, y); }
    // A CXFORMWITHALPHA of raw signed terms r, g, b, a: the multiply terms
    // (8.8, 256 is 1.0) and the add terms, each written when given.
    SwfBits& ColorTransform(
        const std::optional<std::vector<int32_t>>& multiply, const std::optional<std::vector<int32_t>>& add);
    SwfBits& RGB(uint8_t r, uint8_t g, uint8_t b);
    SwfBits& RGBA(uint8_t r, uint8_t g, uint8_t b, uint8_t a);

    // The bytes written, the last one padded.
    std::string Bytes() const;

private:
    std::string mBytes;
    int mBitsInLast = 0;
};

// The fewest bits of a signed field that hold every value.
int SwfSignedBitsFor(const std::vector<int32_t>& values);

// A tag: the short header (code << 6 | length) for bodies under 63 bytes,
// else (or when asked) the long one with a u32 length.
std::string SwfTag(uint16_t code, const std::string& body, bool longForm = false);
// A tag whose header declares a length other than its body's.
std::string SwfTagDeclaring(uint16_t code, uint32_t declaredLength, const std::string& body);

// The file header fields after the signature.
struct SwfHeaderFields {
    float x = 0;
    float y = 0;
    float width = 100;
    float height = 50;
    float frameRate = 30;
    uint16_t frameCount = 1;
    uint8_t version = 10;
    bool compressed = false;
};

// The movie header body: RECT, rate and frame count.
std::string SwfHeaderBody(const SwfHeaderFields& fields);
// A whole file of the header and the tags: "FWS" with the body as it is, or
// "CWS" with the body deflated; the length field holds the uncompressed
// total either way.
std::string SwfFile(const SwfHeaderFields& fields, const std::string& tags);
// A file of any signature and length field around a body (compressed only
// when the signature starts with 'C').
std::string SwfFileRaw(const std::string& signature, uint32_t declaredLength, const std::string& body);

// Tags.
std::string SwfEnd();
std::string SwfShowFrame();
std::string SwfSetBackgroundColor(uint8_t r, uint8_t g, uint8_t b);
std::string SwfFrameLabel(const std::string& label);
std::string SwfRemoveObject2(uint16_t depth);
std::string SwfStartSound(uint16_t soundId);
std::string SwfDefineSprite(uint16_t id, uint16_t frameCount, const std::string& tags);

// What a PlaceObject2 carries.
struct SwfPlacement {
    uint16_t depth = 1;
    std::optional<uint16_t> character;
    // Written with SwfBits::Matrix when given: scale x, scale y, skew 0,
    // skew 1, x, y.
    std::optional<std::vector<float>> matrix;
    std::optional<std::vector<int32_t>> multiply;
    std::optional<std::vector<int32_t>> add;
    // 0 to 65535.
    std::optional<uint16_t> ratio;
    std::optional<std::string> name;
    std::optional<uint16_t> clipDepth;
};
std::string SwfPlaceObject2(const SwfPlacement& placement);
// A PlaceObject2 of a character at a depth, translated by (x, y).
std::string SwfPlaceCharacter(uint16_t depth, uint16_t character, float x = 0, float y = 0);

// DoAction: the actions (each from the helpers below) and the 0 that ends
// the list.
std::string SwfDoAction(const std::vector<std::string>& actions);
std::string SwfActionStop();
std::string SwfActionPlay();
std::string SwfActionNextFrame();
std::string SwfActionGetUrl(const std::string& url, const std::string& target);
std::string SwfActionPushString(const std::string& text);
// A push of one value of any type, given as its bytes after the type.
std::string SwfActionPush(uint8_t type, const std::string& value);
// Any action with a length and its data.
std::string SwfActionLong(uint8_t code, const std::string& data);

// DefineSound: 4 bits format, 2 bits rate index, 16-bit and stereo flags,
// the sample count and the data.
std::string SwfDefineSound(uint16_t id, uint8_t format, uint8_t rateIndex, bool sixteenBits, bool stereo,
    uint32_t samples, const std::string& data);

// Bitmaps. Lossless tags take 0xAARRGGBB pixels and store them as A, R, G,
// B bytes, deflated; version 2 is DefineBitsLossless2.
std::string SwfDefineBitsLossless(
    uint16_t id, uint16_t width, uint16_t height, const std::vector<uint32_t>& pixels, int version = 2);
// An 8-bit palette DefineBitsLossless (or 2): palette entries 0xRRGGBB,
// index rows padded to a multiple of 4 bytes.
std::string SwfDefineBitsLosslessPalette(uint16_t id, uint16_t width, uint16_t height,
    const std::vector<uint32_t>& palette, const std::vector<uint8_t>& indices, int version = 1);
// Any DefineBitsLossless (or 2) header and raw zlib data.
std::string SwfDefineBitsLosslessRaw(
    uint16_t id, uint8_t format, uint16_t width, uint16_t height, const std::string& data, int version = 1);
std::string SwfDefineBits(uint16_t id, const std::string& jpeg);
std::string SwfDefineBitsJpeg2(uint16_t id, const std::string& jpeg);
// The JPEG data and the alpha plane (one byte per pixel, deflated; none
// when empty).
std::string SwfDefineBitsJpeg3(uint16_t id, const std::string& jpeg, const std::string& alpha);

// Shape records of one shape, written as bits.
class SwfShapeRecords {
public:
    // The record bit counts of fill and line style indices.
    explicit SwfShapeRecords(int fillBits = 1, int lineBits = 0);

    // A style change: a move (when given), fill style 0 and 1 and the line
    // style (each when given).
    SwfShapeRecords& StyleChange(std::optional<std::pair<float, float>> moveTo, std::optional<uint32_t> fill0,
        std::optional<uint32_t> fill1 = std::nullopt, std::optional<uint32_t> line = std::nullopt);
    // A straight edge by (dx, dy): horizontal or vertical when one is 0.
    SwfShapeRecords& Line(float dx, float dy);
    SwfShapeRecords& Curve(float controlX, float controlY, float anchorX, float anchorY);
    // The end record; the records' bytes.
    std::string Finish();

private:
    SwfBits mBits;
    int mFillBits;
    int mLineBits;
};

// A fill style of type 0x40 to 0x43: the bitmap id and its matrix (scale
// in twips per pixel: 20 draws the bitmap at its size).
std::string SwfBitmapFill(uint8_t type, uint16_t bitmapId, float scaleX, float scaleY, float x, float y);
// A solid fill: RGB below shape version 3, RGBA from 3 on.
std::string SwfSolidFill(int shapeVersion, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
// A style list count: a byte, or 0xFF and a u16 when asked or needed.
std::string SwfStyleCount(uint32_t count, bool extended = false);

// A DefineShape tag (shape version 0, 2, 3 or 4) of the bounds, fill
// styles (the count and styles' bytes), line styles and records.
std::string SwfDefineShape(int shapeVersion, uint16_t id, float x, float y, float width, float height,
    const std::string& fillStyles, const std::string& lineStyles, const std::string& records);
// A shape of one rectangle width x height at (0, 0) filled with the bitmap
// at its size (fill type 0x41).
std::string SwfBitmapRectShape(
    uint16_t id, uint16_t bitmapId, float width, float height, int shapeVersion = 3);

// A movie of pictures, for content: every frame shows at most one picture
// with its top-left corner at (x, y), scaled from that corner and faded by
// an alpha, under an instance name when given; frames may carry a label, an
// event text and a stop action (a label's frames run to the first stop at
// or after it). Each picture becomes a DefineBitsLossless2 bitmap (ids from
// 1) and a rectangle shape filled with it (ids from 1001).
struct SwfPicture {
    uint16_t width = 0;
    uint16_t height = 0;
    // width x height, premultiplied alpha.
    std::vector<uint32_t> pixels;
};

struct SwfPictureFrame {
    // Index into the pictures; -1 shows nothing.
    int picture = -1;
    float x = 0;
    float y = 0;
    // Written as the placement's matrix scale.
    float scale = 1;
    // 0 (unseen) to 1, written as the alpha term of a multiplying colour
    // transform (white in red, green and blue) whenever it differs from
    // the alpha the picture shows with (1 when it is placed anew).
    float alpha = 1;
    std::string name;
    std::string label;
    std::string event;
    bool stop = false;
};

struct SwfPictureMovie {
    float width = 100;
    float height = 100;
    float frameRate = 30;
    std::vector<SwfPicture> pictures;
    std::vector<SwfPictureFrame> frames;
    bool compressed = true;
    // Places an empty clip named "center" at the middle of the stage in the
    // first frame: the anim's origin follows it, so the movie is drawn
    // centred on the point it is drawn at.
    bool centreMarker = false;
};

std::string WritePictureMovie(const SwfPictureMovie& movie);
