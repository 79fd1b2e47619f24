/*
 * Builds Flash movie bytes from pixel-based inputs: SwfBits packs most-significant-first bit
 * fields and little-endian integers, tag and action helpers wrap bodies in headers, and
 * SwfShapeRecords streams edge records through its own SwfBits. Helpers convert pixels to twips
 * and fractions to 16.16 or 8.8 fixed point, and size signed fields with SwfSignedBitsFor. Data
 * flows bottom-up: values become bit fields, fields become tag bodies, bodies become tags, and
 * SwfFile prepends the header and deflates when compressed. WritePictureMovie drives the whole
 * chain, turning pictures and frames into bitmap, shape, placement, label, action and frame tags.
 */
#include "support/swf_writer.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

enum : uint16_t {
    kTagEnd = 0,
    kTagShowFrame = 1,
    kTagDefineShape = 2,
    kTagDefineBits = 6,
    kTagSetBackgroundColor = 9,
    kTagDoAction = 12,
    kTagDefineSound = 14,
    kTagStartSound = 15,
    kTagDefineBitsLossless = 20,
    kTagDefineBitsJpeg2 = 21,
    kTagDefineShape2 = 22,
    kTagPlaceObject2 = 26,
    kTagRemoveObject2 = 28,
    kTagDefineShape3 = 32,
    kTagDefineBitsJpeg3 = 35,
    kTagDefineBitsLossless2 = 36,
    kTagDefineSprite = 39,
    kTagFrameLabel = 43,
    kTagDefineShape4 = 83,
};

// Rounds to the nearest twip, so 1.5 px gives 30 and 0.01 px gives 0.
int32_t Twips(float pixels)
{
    return static_cast<int32_t>(std::lround(pixels * 20.0f));
}

// 16.16 fixed point as used for MATRIX scale and skew, e.g. 0.5 gives 32768 and 1.0 gives 65536.
int32_t Fixed16(float value)
{
    return static_cast<int32_t>(std::lround(value * 65536.0f));
}

std::string Deflate(const std::string& bytes)
{
    // compressBound gives the worst-case output size; the buffer is then shrunk to what compress2
    // actually wrote.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string packed(size, '\0');
    // Level 9 is the strongest zlib level; any failure throws rather than returning partial data.
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
            reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()), 9)
        != Z_OK)
        throw std::runtime_error("compress2 failed");
    packed.resize(size);
    return packed;
}

// Little-endian u32 through SwfBits, reused for the file length field.
std::string LE32(uint32_t value)
{
    return SwfBits().U32(value).Bytes();
}

} // namespace

SwfBits& SwfBits::Bits(uint32_t value, int count)
{
    for (int bit = count - 1; bit >= 0; --bit) {
        // A new zero byte is opened only when the previous one is full or was closed by Align, so
        // bit fields pack across byte boundaries.
        if (mBitsInLast == 0)
            mBytes.push_back('\0');
        // Bits are taken from the top of the count down, and 0x80 >> mBitsInLast fills each byte
        // from its high end. For example, Bits(5, 3) on an empty writer gives the byte 0xA0, with
        // 3 bits used.
        if ((value >> bit) & 1u)
            mBytes.back() = static_cast<char>(mBytes.back() | (0x80 >> mBitsInLast));
        mBitsInLast = (mBitsInLast + 1) % 8;
    }
    return *this;
}

SwfBits& SwfBits::SignedBits(int32_t value, int count)
{
    // Two's complement, truncated to count bits, e.g. SignedBits(-1, 4) writes 1111. A count of 0
    // writes nothing, which Matrix relies on for a zero translation; the 32 case avoids an
    // undefined shift.
    return Bits(static_cast<uint32_t>(value) & (count >= 32 ? ~0u : ((1u << count) - 1)), count);
}

SwfBits& SwfBits::Align()
{
    // Only resets the counter; the unused low bits of the last byte are already zero, and the next
    // Bits call opens a fresh byte.
    mBitsInLast = 0;
    return *this;
}

SwfBits& SwfBits::U8(uint8_t value)
{
    // Aligning first makes every integer start on a byte boundary even after an odd run of bits.
    Align();
    mBytes.push_back(static_cast<char>(value));
    return *this;
}

SwfBits& SwfBits::U16(uint16_t value)
{
    // Low byte first, so 0x1234 is written as 0x34, 0x12.
    return U8(static_cast<uint8_t>(value)).U8(static_cast<uint8_t>(value >> 8));
}

SwfBits& SwfBits::U32(uint32_t value)
{
    return U16(static_cast<uint16_t>(value)).U16(static_cast<uint16_t>(value >> 16));
}

SwfBits& SwfBits::Raw(const std::string& bytes)
{
    Align();
    mBytes += bytes;
    return *this;
}

SwfBits& SwfBits::String(const std::string& text)
{
    return Raw(text).U8(0);
}

SwfBits& SwfBits::Fixed8(float value)
{
    // For example, a frame rate of 30 gives 7680, written as the bytes 0x00 and 0x1E.
    const int32_t fixed = static_cast<int32_t>(std::lround(value * 256.0f));
    return U8(static_cast<uint8_t>(fixed & 0xFF)).U8(static_cast<uint8_t>((fixed >> 8) & 0xFF));
}

SwfBits& SwfBits::Rect(float x, float y, float width, float height)
{
    // RECT order is xMin, xMax, yMin, yMax in twips. A 100 x 50 rectangle at the origin gives 0,
    // 2000, 0, 1000, which needs 12 bits each, so 5 + 48 bits fill 7 bytes.
    const std::vector<int32_t> values = { Twips(x), Twips(x + width), Twips(y), Twips(y + height) };
    return RectBits(SwfSignedBitsFor(values), values[0], values[1], values[2], values[3]);
}

SwfBits& SwfBits::RectBits(int bits, int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax)
{
    // RECT starts and ends on a byte boundary: the 5-bit count, then the four values at that
    // width, with the last byte padded.
    Align();
    Bits(static_cast<uint32_t>(bits), 5);
    for (int32_t value : { xMin, xMax, yMin, yMax })
        SignedBits(value, bits);
    return Align();
}

SwfBits& SwfBits::Matrix(float scaleX, float scaleY, float skew0, float skew1, float x, float y)
{
    Align();
    // The scale part is skipped only when both scales are exactly 1, so SwfPlaceCharacter's 1, 1
    // writes just a flag bit.
    const bool hasScale = scaleX != 1.0f || scaleY != 1.0f;
    Bits(hasScale ? 1 : 0, 1);
    if (hasScale) {
        const int bits = SwfSignedBitsFor({ Fixed16(scaleX), Fixed16(scaleY) });
        Bits(static_cast<uint32_t>(bits), 5)
            .SignedBits(Fixed16(scaleX), bits)
            .SignedBits(Fixed16(scaleY), bits);
    }
    const bool hasSkew = skew0 != 0.0f || skew1 != 0.0f;
    Bits(hasSkew ? 1 : 0, 1);
    if (hasSkew) {
        const int bits = SwfSignedBitsFor({ Fixed16(skew0), Fixed16(skew1) });
        Bits(static_cast<uint32_t>(bits), 5)
            .SignedBits(Fixed16(skew0), bits)
            .SignedBits(Fixed16(skew1), bits);
    }
    const int32_t tx = Twips(x);
    const int32_t ty = Twips(y);
    // A zero translation is written as a 5-bit count of 0 and no values; otherwise both values
    // share one width.
    const int bits = tx == 0 && ty == 0 ? 0 : SwfSignedBitsFor({ tx, ty });
    Bits(static_cast<uint32_t>(bits), 5).SignedBits(tx, bits).SignedBits(ty, bits);
    return Align();
}

SwfBits& SwfBits::ColorTransform(
    const std::optional<std::vector<int32_t>>& multiply, const std::optional<std::vector<int32_t>>& add)
{
    Align();
    std::vector<int32_t> all;
    for (const auto& terms : { multiply, add }) {
        if (terms)
            all.insert(all.end(), terms->begin(), terms->end());
    }
    // One width covers all terms. For example, multiply {256, 256, 256, 128} needs 10 bits,
    // because 256 does not fit the 9-bit range of -256 to 255.
    const int bits = all.empty() ? 0 : SwfSignedBitsFor(all);
    // The flags come add first, then multiply, then a 4-bit width, but the terms are written
    // multiply first, then add.
    Bits(add ? 1 : 0, 1).Bits(multiply ? 1 : 0, 1).Bits(static_cast<uint32_t>(bits), 4);
    for (const auto& terms : { multiply, add }) {
        if (!terms)
            continue;
        for (int32_t term : *terms)
            SignedBits(term, bits);
    }
    return Align();
}

SwfBits& SwfBits::RGB(uint8_t r, uint8_t g, uint8_t b)
{
    return U8(r).U8(g).U8(b);
}

SwfBits& SwfBits::RGBA(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return RGB(r, g, b).U8(a);
}

std::string SwfBits::Bytes() const
{
    return mBytes;
}

int SwfSignedBitsFor(const std::vector<int32_t>& values)
{
    // The width starts at 1, so an empty list or {0} gives 1. For example, {1} needs 2 bits, {200}
    // needs 9, and {2000} needs 12. It never grows past 32.
    int bits = 1;
    for (int32_t value : values) {
        while (bits < 32 && (value < -(int64_t(1) << (bits - 1)) || value >= (int64_t(1) << (bits - 1))))
            ++bits;
    }
    return bits;
}

std::string SwfTag(uint16_t code, const std::string& body, bool longForm)
{
    // The short form holds lengths 0 to 62 in the low 6 bits; 63 is the escape to the long form,
    // hence the strict < 0x3F. For example, ShowFrame (code 1, empty body) becomes the bytes 0x40,
    // 0x00.
    if (!longForm && body.size() < 0x3F)
        return SwfBits().U16(static_cast<uint16_t>(code << 6 | body.size())).Raw(body).Bytes();
    return SwfTagDeclaring(code, static_cast<uint32_t>(body.size()), body);
}

std::string SwfTagDeclaring(uint16_t code, uint32_t declaredLength, const std::string& body)
{
    // The low 6 bits are set to the escape value, followed by a u32 length that can deliberately
    // differ from the body's size.
    return SwfBits().U16(static_cast<uint16_t>(code << 6 | 0x3F)).U32(declaredLength).Raw(body).Bytes();
}

std::string SwfHeaderBody(const SwfHeaderFields& fields)
{
    return SwfBits()
        .Rect(fields.x, fields.y, fields.width, fields.height)
        .Fixed8(fields.frameRate)
        .U16(fields.frameCount)
        .Bytes();
}

std::string SwfFile(const SwfHeaderFields& fields, const std::string& tags)
{
    // The body is everything after the 8-byte signature-and-length prefix, which is why the length
    // field adds 8.
    const std::string body = SwfHeaderBody(fields) + tags;
    // The version is appended as a single byte, making the usual four-byte signature.
    const std::string signature
        = std::string(fields.compressed ? "CWS" : "FWS") + static_cast<char>(fields.version);
    return SwfFileRaw(signature, static_cast<uint32_t>(8 + body.size()), body);
}

std::string SwfFileRaw(const std::string& signature, uint32_t declaredLength, const std::string& body)
{
    // Signatures longer than four bytes are cut; shorter ones are padded to four with a fixed
    // filler byte, so the length field always starts at offset 4.
    const std::string head = signature.size() >= 4 ? signature.substr(0, 4)
                                                   : signature + std::string(4 - signature.size(), '\x0A');
    // The deflation choice depends only on the first character, so a malformed signature starting
    // with 'C' still gets a compressed body while the length stays as declared.
    const bool compressed = !signature.empty() && signature[0] == 'C';
    return head + LE32(declaredLength) + (compressed ? Deflate(body) : body);
}

std::string SwfEnd()
{
    return SwfTag(kTagEnd, "");
}

std::string SwfShowFrame()
{
    return SwfTag(kTagShowFrame, "");
}

std::string SwfSetBackgroundColor(uint8_t r, uint8_t g, uint8_t b)
{
    return SwfTag(kTagSetBackgroundColor, SwfBits().RGB(r, g, b).Bytes());
}

std::string SwfFrameLabel(const std::string& label)
{
    return SwfTag(kTagFrameLabel, SwfBits().String(label).Bytes());
}

std::string SwfRemoveObject2(uint16_t depth)
{
    return SwfTag(kTagRemoveObject2, SwfBits().U16(depth).Bytes());
}

std::string SwfStartSound(uint16_t soundId)
{
    // The id and a SOUNDINFO without options.
    return SwfTag(kTagStartSound, SwfBits().U16(soundId).U8(0).Bytes());
}

std::string SwfDefineSprite(uint16_t id, uint16_t frameCount, const std::string& tags)
{
    // A sprite's body is its id, its frame count and its own nested tag stream, which should carry
    // its own ShowFrame and End tags.
    return SwfTag(kTagDefineSprite, SwfBits().U16(id).U16(frameCount).Raw(tags).Bytes());
}

std::string SwfPlaceObject2(const SwfPlacement& placement)
{
    SwfBits bits;
    // The flag byte runs from the high bit: a zero reserved bit, then clip depth, name, ratio,
    // colour transform, matrix and character. The last bit marks a move, set when no character is
    // given, so the placement modifies whatever already sits at that depth.
    bits.Bits(0, 1)
        .Bits(placement.clipDepth ? 1 : 0, 1)
        .Bits(placement.name ? 1 : 0, 1)
        .Bits(placement.ratio ? 1 : 0, 1)
        .Bits(placement.multiply || placement.add ? 1 : 0, 1)
        .Bits(placement.matrix ? 1 : 0, 1)
        .Bits(placement.character ? 1 : 0, 1)
        .Bits(placement.character ? 0 : 1, 1);
    bits.U16(placement.depth);
    // The optional fields follow in the format's fixed order (character, matrix, colour transform,
    // ratio, name, clip depth), the reverse of their flag bits.
    if (placement.character)
        bits.U16(*placement.character);
    if (placement.matrix) {
        const std::vector<float>& m = *placement.matrix;
        // at() throws when fewer than six matrix values are supplied.
        bits.Matrix(m.at(0), m.at(1), m.at(2), m.at(3), m.at(4), m.at(5));
    }
    if (placement.multiply || placement.add)
        bits.ColorTransform(placement.multiply, placement.add);
    if (placement.ratio)
        bits.U16(*placement.ratio);
    if (placement.name)
        bits.String(*placement.name);
    if (placement.clipDepth)
        bits.U16(*placement.clipDepth);
    return SwfTag(kTagPlaceObject2, bits.Bytes());
}

std::string SwfPlaceCharacter(uint16_t depth, uint16_t character, float x, float y)
{
    SwfPlacement placement;
    placement.depth = depth;
    placement.character = character;
    placement.matrix = std::vector<float> { 1, 1, 0, 0, x, y };
    return SwfPlaceObject2(placement);
}

std::string SwfDoAction(const std::vector<std::string>& actions)
{
    std::string body;
    for (const std::string& action : actions)
        body += action;
    // A zero byte ends the action list after the concatenated actions.
    return SwfTag(kTagDoAction, body + std::string(1, '\0'));
}

std::string SwfActionStop()
{
    return std::string(1, '\x07');
}

std::string SwfActionPlay()
{
    return std::string(1, '\x06');
}

std::string SwfActionNextFrame()
{
    return std::string(1, '\x04');
}

std::string SwfActionGetUrl(const std::string& url, const std::string& target)
{
    return SwfActionLong(0x83, SwfBits().String(url).String(target).Bytes());
}

std::string SwfActionPushString(const std::string& text)
{
    return SwfActionPush(0, SwfBits().String(text).Bytes());
}

std::string SwfActionPush(uint8_t type, const std::string& value)
{
    return SwfActionLong(0x96, SwfBits().U8(type).Raw(value).Bytes());
}

std::string SwfActionLong(uint8_t code, const std::string& data)
{
    // A long action is a code byte, a u16 data length and the data; truncation to 16 bits is not
    // checked.
    return SwfBits().U8(code).U16(static_cast<uint16_t>(data.size())).Raw(data).Bytes();
}

std::string SwfDefineSound(uint16_t id, uint8_t format, uint8_t rateIndex, bool sixteenBits, bool stereo,
    uint32_t samples, const std::string& data)
{
    SwfBits bits;
    // The id is followed by one byte of packed sound flags (4 + 2 + 1 + 1 bits), then the sample
    // count and the raw data.
    bits.U16(id).Bits(format, 4).Bits(rateIndex, 2).Bits(sixteenBits ? 1 : 0, 1).Bits(stereo ? 1 : 0, 1);
    bits.U32(samples).Raw(data);
    return SwfTag(kTagDefineSound, bits.Bytes());
}

std::string SwfDefineBitsLossless(
    uint16_t id, uint16_t width, uint16_t height, const std::vector<uint32_t>& pixels, int version)
{
    std::string argb;
    // Each 0xAARRGGBB pixel is split high byte first into A, R, G, B bytes before deflation.
    for (uint32_t pixel : pixels) {
        for (int shift : { 24, 16, 8, 0 })
            argb.push_back(static_cast<char>((pixel >> shift) & 0xFF));
    }
    return SwfDefineBitsLosslessRaw(id, 5, width, height, Deflate(argb), version);
}

std::string SwfDefineBitsLosslessPalette(uint16_t id, uint16_t width, uint16_t height,
    const std::vector<uint32_t>& palette, const std::vector<uint8_t>& indices, int version)
{
    std::string data;
    for (uint32_t entry : palette) {
        for (int shift : { 16, 8, 0 })
            data.push_back(static_cast<char>((entry >> shift) & 0xFF));
    }
    data.append(indices.begin(), indices.end());
    // The colour table size byte holds entries minus one, e.g. 256 entries gives 255. It is
    // written uncompressed ahead of the deflated table and indices.
    const std::string sizeByte(1, static_cast<char>(palette.size() - 1));
    return SwfDefineBitsLosslessRaw(id, 3, width, height, sizeByte + Deflate(data), version);
}

std::string SwfDefineBitsLosslessRaw(
    uint16_t id, uint8_t format, uint16_t width, uint16_t height, const std::string& data, int version)
{
    const std::string body = SwfBits().U16(id).U8(format).U16(width).U16(height).Raw(data).Bytes();
    // Any version other than 2 falls back to the original lossless tag.
    return SwfTag(version == 2 ? kTagDefineBitsLossless2 : kTagDefineBitsLossless, body);
}

std::string SwfDefineBits(uint16_t id, const std::string& jpeg)
{
    // The picture, then 2 bytes the reader passes over.
    return SwfTag(kTagDefineBits, SwfBits().U16(id).Raw(jpeg).U16(0).Bytes());
}

std::string SwfDefineBitsJpeg2(uint16_t id, const std::string& jpeg)
{
    return SwfTag(kTagDefineBitsJpeg2, SwfBits().U16(id).Raw(jpeg).Bytes());
}

std::string SwfDefineBitsJpeg3(uint16_t id, const std::string& jpeg, const std::string& alpha)
{
    SwfBits bits;
    // The u32 JPEG length lets a reader find where the deflated alpha plane starts.
    bits.U16(id).U32(static_cast<uint32_t>(jpeg.size())).Raw(jpeg);
    if (!alpha.empty())
        bits.Raw(Deflate(alpha));
    return SwfTag(kTagDefineBitsJpeg3, bits.Bytes());
}

SwfShapeRecords::SwfShapeRecords(int fillBits, int lineBits)
    : mFillBits(fillBits)
    , mLineBits(lineBits)
{
    // The 4-bit fill and line index widths begin the record stream; the same widths are used later
    // for StyleChange's indices.
    mBits.Bits(static_cast<uint32_t>(fillBits), 4).Bits(static_cast<uint32_t>(lineBits), 4);
}

SwfShapeRecords& SwfShapeRecords::StyleChange(std::optional<std::pair<float, float>> moveTo,
    std::optional<uint32_t> fill0, std::optional<uint32_t> fill1, std::optional<uint32_t> line)
{
    // The first zero bit marks a non-edge record; the second leaves out new style lists.
    mBits.Bits(0, 1).Bits(0, 1);
    mBits.Bits(line ? 1 : 0, 1).Bits(fill1 ? 1 : 0, 1).Bits(fill0 ? 1 : 0, 1).Bits(moveTo ? 1 : 0, 1);
    if (moveTo) {
        const int32_t x = Twips(moveTo->first);
        const int32_t y = Twips(moveTo->second);
        // The move-to is absolute in twips and sized separately from later edges.
        const int bits = SwfSignedBitsFor({ x, y });
        mBits.Bits(static_cast<uint32_t>(bits), 5).SignedBits(x, bits).SignedBits(y, bits);
    }
    if (fill0)
        mBits.Bits(*fill0, mFillBits);
    if (fill1)
        mBits.Bits(*fill1, mFillBits);
    if (line)
        mBits.Bits(*line, mLineBits);
    return *this;
}

SwfShapeRecords& SwfShapeRecords::Line(float dx, float dy)
{
    const int32_t x = Twips(dx);
    const int32_t y = Twips(dy);
    // Edge widths are stored minus 2 in 4 bits, so at least 2 bits are used. For example,
    // Line(100, 0) gives 2000 twips, 12 bits, and a stored 10.
    const int bits = std::max(SwfSignedBitsFor({ x, y }), 2);
    mBits.Bits(1, 1).Bits(1, 1).Bits(static_cast<uint32_t>(bits - 2), 4);
    // A diagonal edge writes both deltas; otherwise a vertical or horizontal flag picks one delta.
    // Line(0, 0) takes the vertical branch with a zero dy.
    if (x != 0 && y != 0) {
        mBits.Bits(1, 1).SignedBits(x, bits).SignedBits(y, bits);
    } else if (x == 0) {
        mBits.Bits(0, 1).Bits(1, 1).SignedBits(y, bits);
    } else {
        mBits.Bits(0, 1).Bits(0, 1).SignedBits(x, bits);
    }
    return *this;
}

SwfShapeRecords& SwfShapeRecords::Curve(float controlX, float controlY, float anchorX, float anchorY)
{
    const std::vector<int32_t> values = { Twips(controlX), Twips(controlY), Twips(anchorX), Twips(anchorY) };
    const int bits = std::max(SwfSignedBitsFor(values), 2);
    // A curve record is an edge bit 1 followed by a straight flag 0, then control and anchor
    // deltas all at one width.
    mBits.Bits(1, 1).Bits(0, 1).Bits(static_cast<uint32_t>(bits - 2), 4);
    for (int32_t value : values)
        mBits.SignedBits(value, bits);
    return *this;
}

std::string SwfShapeRecords::Finish()
{
    // Six zero bits form the end record: a non-edge type with no flags set. The last byte is then
    // padded by Bytes.
    mBits.Bits(0, 6);
    return mBits.Bytes();
}

std::string SwfBitmapFill(uint8_t type, uint16_t bitmapId, float scaleX, float scaleY, float x, float y)
{
    return SwfBits().U8(type).U16(bitmapId).Matrix(scaleX, scaleY, 0, 0, x, y).Bytes();
}

std::string SwfSolidFill(int shapeVersion, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    SwfBits bits;
    // The leading fill type byte of zero selects a solid fill.
    bits.U8(0x00);
    if (shapeVersion >= 3)
        bits.RGBA(r, g, b, a);
    else
        bits.RGB(r, g, b);
    return bits.Bytes();
}

std::string SwfStyleCount(uint32_t count, bool extended)
{
    // Counts of 255 or more, or when forced, use the 0xFF escape and a u16. An exact 255 therefore
    // also takes the long form.
    if (!extended && count < 0xFF)
        return SwfBits().U8(static_cast<uint8_t>(count)).Bytes();
    return SwfBits().U8(0xFF).U16(static_cast<uint16_t>(count)).Bytes();
}

std::string SwfDefineShape(int shapeVersion, uint16_t id, float x, float y, float width, float height,
    const std::string& fillStyles, const std::string& lineStyles, const std::string& records)
{
    SwfBits bits;
    bits.U16(id).Rect(x, y, width, height);
    // Shape version 4 repeats the rectangle as the edge bounds and adds a zero flags byte before
    // the styles.
    if (shapeVersion == 4)
        bits.Rect(x, y, width, height).U8(0);
    bits.Raw(fillStyles).Raw(lineStyles).Raw(records);
    const uint16_t code = shapeVersion == 0 ? kTagDefineShape
        : shapeVersion == 2                 ? kTagDefineShape2
        : shapeVersion == 3                 ? kTagDefineShape3
                                            : kTagDefineShape4;
    return SwfTag(code, bits.Bytes());
}

std::string SwfBitmapRectShape(uint16_t id, uint16_t bitmapId, float width, float height, int shapeVersion)
{
    // A matrix scale of 20 twips per pixel draws the bitmap at its pixel size from the shape's
    // origin.
    const std::string fills = SwfStyleCount(1) + SwfBitmapFill(0x41, bitmapId, 20, 20, 0, 0);
    // Style index 1 is the single bitmap fill, written in 1 bit. The four edges trace the
    // rectangle clockwise and return to (0, 0), closing the outline.
    const std::string records = SwfShapeRecords(1, 0)
                                    .StyleChange(std::pair { 0.0f, 0.0f }, 1u)
                                    .Line(width, 0)
                                    .Line(0, height)
                                    .Line(-width, 0)
                                    .Line(0, -height)
                                    .Finish();
    return SwfDefineShape(shapeVersion, id, 0, 0, width, height, fills, SwfStyleCount(0), records);
}

std::string WritePictureMovie(const SwfPictureMovie& movie)
{
    constexpr uint16_t kFirstBitmap = 1;
    // Shape ids are offset from bitmap ids so the two ranges do not collide below 1000 pictures.
    constexpr uint16_t kFirstShape = 1001;
    constexpr uint16_t kDepth = 1;
    constexpr uint16_t kMarkerClip = 3000;
    constexpr uint16_t kMarkerDepth = 2;
    // A multiplying term of 1.0.
    constexpr int32_t kOpaque = 256;
    std::string tags;
    for (size_t i = 0; i < movie.pictures.size(); ++i) {
        const SwfPicture& picture = movie.pictures[i];
        const uint16_t bitmap = static_cast<uint16_t>(kFirstBitmap + i);
        tags += SwfDefineBitsLossless(bitmap, picture.width, picture.height, picture.pixels, 2);
        tags += SwfBitmapRectShape(
            static_cast<uint16_t>(kFirstShape + i), bitmap, picture.width, picture.height);
    }
    if (movie.centreMarker) {
        // The marker is a one-frame empty sprite placed at its own depth before the first
        // ShowFrame, so it appears in frame one and stays there.
        tags += SwfDefineSprite(kMarkerClip, 1, SwfShowFrame() + SwfEnd());
        SwfPlacement marker;
        marker.depth = kMarkerDepth;
        marker.character = kMarkerClip;
        marker.matrix = std::vector<float> { 1, 1, 0, 0, movie.width / 2, movie.height / 2 };
        marker.name = "center";
        tags += SwfPlaceObject2(marker);
    }
    // -1 means nothing is placed at kDepth; this lets the next frame choose between placing anew,
    // modifying, or removing.
    int shown = -1;
    // The multiplying alpha term the shown picture has (8.8 fixed point).
    int32_t shownAlpha = kOpaque;
    for (const SwfPictureFrame& frame : movie.frames) {
        // Switching pictures or going to -1 removes the old object first, so a new character can
        // be placed at the same depth.
        if (frame.picture != shown && shown >= 0)
            tags += SwfRemoveObject2(kDepth);
        if (frame.picture >= 0) {
            SwfPlacement place;
            place.depth = kDepth;
            // The same picture again is sent without a character (a move of the existing object),
            // and only a new placement resets the tracked alpha to opaque.
            if (frame.picture != shown) {
                place.character = static_cast<uint16_t>(kFirstShape + frame.picture);
                shownAlpha = kOpaque;
            }
            place.matrix = std::vector<float> { frame.scale, frame.scale, 0, 0, frame.x, frame.y };
            const int32_t alpha
                = static_cast<int32_t>(std::lround(std::clamp(frame.alpha, 0.0f, 1.0f) * kOpaque));
            if (alpha != shownAlpha) {
                place.multiply = std::vector<int32_t> { kOpaque, kOpaque, kOpaque, alpha };
                shownAlpha = alpha;
            }
            if (!frame.name.empty())
                place.name = frame.name;
            tags += SwfPlaceObject2(place);
        }
        shown = frame.picture;
        // Labels and actions are written before ShowFrame, so they belong to this frame.
        if (!frame.label.empty())
            tags += SwfFrameLabel(frame.label);
        std::vector<std::string> actions;
        if (!frame.event.empty())
            actions.push_back(SwfActionPushString(frame.event));
        if (frame.stop)
            actions.push_back(SwfActionStop());
        if (!actions.empty())
            tags += SwfDoAction(actions);
        tags += SwfShowFrame();
    }
    tags += SwfEnd();
    SwfHeaderFields header;
    header.width = movie.width;
    header.height = movie.height;
    header.frameRate = movie.frameRate;
    // The frame count equals the number of ShowFrame tags written, one per frame entry.
    header.frameCount = static_cast<uint16_t>(movie.frames.size());
    header.compressed = movie.compressed;
    return SwfFile(header, tags);
}
