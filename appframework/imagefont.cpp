/*
 * Measures and draws text by running each character through the layers an ImageFont selects from a
 * shared, reference-counted font descriptor. Setting the point size, scale or tags only clears
 * mActiveLayersValid. PrepareIfNeeded then rebuilds the layers and metrics when the next character
 * is measured or drawn. StringWidth and DrawStringEx walk the text the same way and decode
 * backslash escapes with ReadEscape. DrawStringInRect breaks lines through WrapLines, which
 * measures ever longer prefixes with StringWidth. Drawing holds one process-wide lock and restores
 * the device state it changed.
 */
#include "appframework/imagefont.h"

#include "appframework/critsect.h"
#include "appframework/fontdata.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/matrix3.h"
#include "appframework/textutil.h"

#include <algorithm>
#include <cstdlib>
#include <cwctype>

namespace AppLib {

namespace {

// One escape of a text (a backslash and what follows it).
struct Escape {
    enum Kind {
        // A backslash ends the text: nothing after it is measured or drawn.
        END,
        // "\<name>": the named inline image.
        IMAGE,
        // "\C" or "\c" and up to 8 hexadecimal digits: a colour change.
        COLOR,
        // "\" and two more characters, skipped.
        SKIP,
    };

    Kind kind = END;
    std::string imageName;
    uint32_t color = 0;
    // Where the text goes on after the escape.
    size_t next = 0;
    // The character examined last, which counts as the previous character
    // for kerning: the escape's letter, or the last of an image name.
    char16_t last = 0;
};

// The text's characters from first to end, each reduced to its low 8 bits.
std::string LowBytes(const std::u16string& text, size_t first, size_t end)
{
    std::string bytes;
    // A character above 0xFF loses its high bits, so it reads as a different byte in a name or
    // colour.
    for (size_t i = first; i < end; ++i)
        bytes += static_cast<char>(text[i] & 0xFF);
    return bytes;
}

// Decodes the escape whose backslash is at the given index; a backslash that ends the text gives
// END. Example: in "a\C80FF0000b" from the backslash at 1, the letter is at 2 and next is min(11,
// 12) = 11. The eight characters at 3 to 10 parse as 0x80FF0000, and drawing goes on at 'b'.
Escape ReadEscape(const std::u16string& text, size_t backslash)
{
    Escape escape;
    const size_t letter = backslash + 1;
    if (letter >= text.size())
        return escape;
    escape.last = text[letter];
    if (escape.last == u'<') {
        // The name runs to the next ">" or the end of the text.
        const size_t close = std::min(text.find(u'>', letter + 1), text.size());
        escape.kind = Escape::IMAGE;
        escape.imageName = LowBytes(text, letter + 1, close);
        // For "\<>" this is the '<' itself. Without a closing '>', the name runs to the end and
        // next is the text's size.
        escape.last = text[close - 1];
        escape.next = std::min(close + 1, text.size());
    } else if (escape.last == u'C' || escape.last == u'c') {
        escape.kind = Escape::COLOR;
        // The escape always spans the letter and the eight characters after it (fewer at the
        // text's end), whether or not they are digits.
        escape.next = std::min(letter + 9, text.size());
        // Leading blanks and "0x" are allowed; reading stops at the first
        // character that is no hexadecimal digit.
        escape.color = static_cast<uint32_t>(
            std::strtoul(LowBytes(text, letter + 1, escape.next).c_str(), nullptr, 16));
    } else {
        escape.kind = Escape::SKIP;
        escape.next = std::min(letter + 2, text.size());
    }
    return escape;
}

int InlineImageWidth(const std::string& name)
{
    const Image* image = GetNamedImage(name).Get();
    return image != nullptr ? image->GetWidth() : 0;
}

// The adjustment of the glyph's advance when the character next follows it.
int KerningBefore(const GlyphInfo& glyph, uint32_t next)
{
    const auto found = glyph.mKerning.find(next);
    return found != glyph.mKerning.end() ? found->second : 0;
}

// Held while any image font draws, so that one thread at a time does.
CritSect& DrawLock()
{
    // A function-local static is constructed once, on first use, even when threads race to reach
    // it.
    static CritSect lock;
    return lock;
}

bool IsWhiteSpace(char16_t character)
{
    return std::iswspace(static_cast<wint_t>(character)) != 0;
}

} // namespace

ImageFont::ImageFont(AppBase* app, const std::string& path)
    : mFontData(new FontData)
{
    // Each ImageFont sharing the descriptor holds one count, and the last destructor deletes it.
    ++mFontData->mRefCount;
    mFontData->LoadFontFile(app, path);
    mPointSize = mFontData->mDefaultPointSize;
    Prepare();
    // Prepare has just run, so the first measurement does not repeat it.
    mActiveLayersValid = true;
}

ImageFont::ImageFont(const ImageFont& other)
    : Font(other)
    , mFontData(other.mFontData)
    , mPointSize(other.mPointSize)
    , mTags(other.mTags)
    , mActiveLayersValid(other.mActiveLayersValid)
    , mScale(other.mScale)
{
    ++mFontData->mRefCount;
    // Layers of an out-of-date source are rebuilt on first use instead.
    if (mActiveLayersValid)
        mActiveLayers = other.mActiveLayers;
}

ImageFont::~ImageFont()
{
    if (--mFontData->mRefCount == 0)
        delete mFontData;
}

Font* ImageFont::Duplicate()
{
    return new ImageFont(*this);
}

bool ImageFont::IsLoaded() const
{
    return mFontData->mLoaded;
}

void ImageFont::Prepare()
{
    if (!IsLoaded())
        return;
    mActiveLayers.clear();
    mAscent = 0;
    mAscentPadding = 0;
    mHeight = 0;
    mLineSpacingOffset = 0;
    // Layers are taken in descriptor order. The first selected one seeds the padding and the line
    // spacing offset.
    for (const FontLayerDef& layer : mFontData->mLayers) {
        if (SelectsLayer(layer))
            Activate(layer, mActiveLayers.empty());
    }
}

bool ImageFont::SelectsLayer(const FontLayerDef& layer) const
{
    // A maximum of -1 means no upper bound. Example: a layer for 10 to -1 is chosen at 12 points;
    // one for 10 to 11 is not.
    if (mPointSize < layer.mMinPointSize || (layer.mMaxPointSize != -1 && mPointSize > layer.mMaxPointSize))
        return false;
    // HasTag upper-cases its argument, so descriptor tags match the font's tags regardless of
    // case. An empty required list passes, and an empty excluded list rejects nothing.
    const auto asked = [this](const std::string& tag) { return HasTag(tag); };
    return std::all_of(layer.mRequiredTags.begin(), layer.mRequiredTags.end(), asked)
        && std::none_of(layer.mExcludedTags.begin(), layer.mExcludedTags.end(), asked);
}

void ImageFont::Activate(const FontLayerDef& layer, bool first)
{
    ActiveFontLayer active;
    active.mLayer = &layer;
    active.mImage = layer.mImage.Get();
    // Copying the rectangles of codes 0 to 255 lets DrawCharacter index them directly. Higher
    // codes have no rectangle and are not drawn, though they still advance the pen.
    for (uint32_t code = 0; code < active.mGlyphRects.size(); ++code)
        active.mGlyphRects[code] = mFontData->FindGlyph(layer, code).mImageRect;
    mActiveLayers.push_back(active);

    // Truncates toward zero. Example: with scale 1.5, an ascent of 11 becomes 16.
    const auto scaled = [this](int value) { return static_cast<int>(value * mScale); };
    mAscent = std::max(mAscent, scaled(layer.mAscent));
    mHeight = std::max(mHeight, scaled(layer.mHeight != 0 ? layer.mHeight : layer.mDefaultHeight));
    const int padding = scaled(layer.mAscentPadding);
    // Seeding from the first layer matters because the 0 that Prepare starts from would otherwise
    // always win the minimum for positive paddings.
    mAscentPadding = first ? padding : std::min(mAscentPadding, padding);
    const int lineSpacingOffset = scaled(layer.mLineSpacingOffset);
    // Seeded the same way, so that negative offsets are not lost to the starting 0.
    mLineSpacingOffset = first ? lineSpacingOffset : std::max(mLineSpacingOffset, lineSpacingOffset);
}

void ImageFont::PrepareIfNeeded()
{
    if (!mActiveLayersValid)
        Prepare();
    // Set even when Prepare did nothing for an unloaded descriptor, so such a font does not retry
    // on every call.
    mActiveLayersValid = true;
}

std::vector<ActiveFontLayer>& ImageFont::GetActiveLayers()
{
    return mActiveLayers;
}

int ImageFont::GetCharWidth(char16_t character)
{
    return GetCharWidthKern(character, 0);
}

int ImageFont::GetCharWidthKern(char16_t character, char16_t previous)
{
    PrepareIfNeeded();
    const uint32_t code = mFontData->MapChar(character);
    const uint32_t before = previous != 0 ? mFontData->MapChar(previous) : 0;
    const double size = mPointSize * mScale;
    int widest = 0;
    for (const ActiveFontLayer& active : mActiveLayers) {
        const FontLayerDef& layer = *active.mLayer;
        // A layer made for a point size scales to the font's point size;
        // any other by the font's scale alone.
        const auto scaled = [&](int value) {
            // Example: a layer made at 20 points, in a font of 10 points with scale 1.5, gives
            // size 15. A 12-pixel advance then measures 12 * 15 / 20 = 9.
            return static_cast<int>(layer.mPointSize != 0 ? value * size / layer.mPointSize : value * mScale);
        };
        const int advance = scaled(mFontData->FindGlyph(layer, code).mWidth);
        // The kerning is looked up in the previous character's glyph, keyed by the current code,
        // and the layer's spacing is added only after a previous character.
        const int kern = previous != 0
            ? scaled(KerningBefore(mFontData->FindGlyph(layer, before), code) + layer.mSpacing)
            : 0;
        // Starting from 0 keeps the result at least 0, and a font with no layers measures 0.
        widest = std::max(widest, advance + kern + active.mExtraAdvance);
    }
    return widest;
}

int ImageFont::StringWidth(const std::u16string& text)
{
    if (!IsLoaded())
        return 0;
    int width = 0;
    int widest = 0;
    char16_t previous = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char16_t character = text[i];
        if (character == u'\\') {
            const Escape escape = ReadEscape(text, i);
            if (escape.kind == Escape::END)
                break;
            if (escape.kind == Escape::IMAGE)
                width += InlineImageWidth(escape.imageName);
            // Kerning after an escape uses its letter or the last character of the image name.
            previous = escape.last;
            i = escape.next;
            continue;
        }
        if (character == u'\n') {
            widest = std::max(widest, width);
            width = 0;
        } else {
            // Every character, the first included, adds mCharSpacing. A line feed adds nothing and
            // starts a new line, so the widest line is the result.
            width += GetCharWidthKern(character, previous) + mCharSpacing;
        }
        previous = character;
        ++i;
    }
    return std::max(widest, width);
}

void ImageFont::DrawString(IGraphicsDevice* device, float x, float y, const std::u16string& text,
    const Color& color, const Rect& clip)
{
    DrawStringEx(device, x, y, text, color, clip, nullptr);
}

void ImageFont::DrawStringEx(IGraphicsDevice* device, float x, float y, const std::u16string& text,
    const Color& /*color*/, const Rect& /*clip*/, int* width)
{
    // Taken before the loaded check, so even an empty draw waits for other threads.
    AutoCrit hold(DrawLock());
    // Read before any layer changes it, so the device's state is restored at the end.
    const bool premultiplied = device->IsPremultipliedAlpha();
    if (!IsLoaded()) {
        if (width != nullptr)
            *width = 0;
        return;
    }
    PrepareIfNeeded();
    const Color startColor = device->GetColor();
    const int startDrawMode = device->GetDrawMode();
    Color color = startColor;
    int pen = static_cast<int>(x);
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == u'\\') {
            const Escape escape = ReadEscape(text, i);
            if (escape.kind == Escape::END)
                break;
            if (escape.kind == Escape::IMAGE) {
                pen += DrawInlineImage(device, escape.imageName, pen, y);
            } else if (escape.kind == Escape::COLOR) {
                // Each colour escape starts again from its own value and is combined with the
                // start colour through Modulate, so colours do not compound.
                color = Color(escape.color);
                color.Modulate(startColor.r, startColor.g, startColor.b, startColor.a);
            }
            i = escape.next;
            continue;
        }
        const uint32_t next = i + 1 < text.size() ? mFontData->MapChar(text[i + 1]) : 0;
        pen = DrawCharacter(device, mFontData->MapChar(text[i]), next, pen, y, color);
        ++i;
    }
    if (width != nullptr)
        *width = static_cast<int>(pen - x);
    device->SetDrawMode(startDrawMode);
    device->SetColor(startColor);
    device->SetPremultipliedAlpha(premultiplied, false);
}

int ImageFont::DrawCharacter(
    IGraphicsDevice* device, uint32_t code, uint32_t next, int pen, float y, const Color& color)
{
    // The widest advance over the layers wins, as in GetCharWidthKern. Advances here are in
    // descriptor pixels, with no point-size or scale factor.
    int newPen = pen;
    for (const ActiveFontLayer& active : mActiveLayers) {
        const FontLayerDef& layer = *active.mLayer;
        const GlyphInfo& glyph = mFontData->FindGlyph(layer, code);
        device->SetDrawMode(layer.mDrawMode);
        device->SetColor(color);
        const Rect* source = code < active.mGlyphRects.size() ? &active.mGlyphRects[code] : nullptr;
        if (active.mImage != nullptr && source != nullptr && source->width > 0 && source->height > 0) {
            device->SetPremultipliedAlpha(
                (active.mImage->GetFlags() & Image::kPremultipliedAlpha) != 0, false);
            // The glyph's offset is measured from the layer's ascent line.
            const int drawX = pen + layer.mOffset.x + glyph.mOffset.x;
            // Example: baseline 100, layer ascent 20, glyph offset y 3, layer offset y 0 put the
            // rectangle's top at 100 - 17 = 83.
            const int drawY = static_cast<int>(y - (layer.mAscent - glyph.mOffset.y - layer.mOffset.y));
            device->DrawImageMatrix(active.mImage, Matrix3(), *source, drawX, drawY);
        }
        const int kern = next != 0 ? KerningBefore(glyph, next) + layer.mSpacing : 0;
        // Kerning here is looked up in the current glyph for the following code.
        newPen = std::max(newPen, pen + glyph.mWidth + kern + mCharSpacing + active.mExtraAdvance);
    }
    return newPen;
}

int ImageFont::DrawInlineImage(IGraphicsDevice* device, const std::string& name, int pen, float y)
{
    const ImageRef handle = GetNamedImage(name);
    Image* image = handle.Get();
    if (image == nullptr)
        return 0;
    const Color previous = device->GetColor();
    device->SetColor(Color(255, 255, 255, 255));
    device->DrawImageMatrixAt(
        image, Matrix3(), pen, static_cast<int>(y - image->GetHeight() + GetNamedInt(name)));
    device->SetColor(previous);
    return image->GetWidth() + mCharSpacing;
}

void ImageFont::DrawStringInRect(Rect& result, IGraphicsDevice* device, const std::u16string& text,
    const Rect& rect, const Color& color, const Rect& clip, bool centreHorizontally, bool centreVertically,
    bool draw)
{
    PrepareIfNeeded();
    const int lineHeight = GetLineSpacing();
    int top = rect.y;
    // Centring happens only when drawing. The measuring pass runs with both draw and
    // centreVertically off, so it recurses once.
    if (draw && centreVertically) {
        Rect measured;
        DrawStringInRect(measured, device, text, rect, color, clip, centreHorizontally, false, false);
        // Example: with a rectangle height of 100 and a measured height of 40, the top moves down
        // 50 - 20 = 30.
        top += rect.height / 2 - measured.height / 2;
    }
    std::vector<std::u16string> lines;
    if (!WrapLines(text, rect.width, lines)) {
        result = Rect();
        return;
    }
    // The large x is replaced by the leftmost line's x. Text with no lines leaves x at 100000 with
    // width and height 0.
    result = Rect(100000, top, 0, static_cast<int>(lines.size()) * lineHeight);
    int lineY = top;
    for (const std::u16string& line : lines) {
        const int lineWidth = StringWidth(line);
        const int lineX = centreHorizontally ? rect.x + rect.width / 2 - lineWidth / 2 : rect.x;
        if (draw)
            DrawString(device, static_cast<float>(lineX), static_cast<float>(lineY), line, color, clip);
        result.x = std::min(result.x, lineX);
        result.width = std::max(result.width, lineWidth);
        lineY += lineHeight;
    }
}

bool ImageFont::WrapLines(const std::u16string& text, int width, std::vector<std::u16string>& lines)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t lastBlank = std::u16string::npos;
        size_t i = start;
        bool fits = true;
        for (; i < text.size(); ++i) {
            if (IsWhiteSpace(text[i]))
                lastBlank = i;
            // Each step measures the whole prefix again, and it fits only when strictly narrower
            // than the width. Example: with width 50 and each character 10 wide with spacing,
            // "abcd" measures 40 and fits, "abcde" measures 50 and breaks, so the line is "abcd".
            fits = StringWidth(text.substr(start, i - start + 1)) < width;
            if (!fits || text[i] == u'\n')
                break;
        }
        if (fits) {
            // The end of the text, or a line feed, which no line keeps.
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        } else if (i == 0) {
            return false;
        } else if (lastBlank != std::u16string::npos && lastBlank > start) {
            // The line keeps its last blank.
            lines.push_back(text.substr(start, lastBlank + 1 - start));
            start = lastBlank + 1;
        } else if (i > start) {
            lines.push_back(text.substr(start, i - start));
            start = i;
        } else {
            // A line whose first character alone is too wide would never
            // advance: the layout ends with the lines before it.
            break;
        }
    }
    return true;
}

void ImageFont::SetPointSize(int pointSize)
{
    mPointSize = pointSize;
    mActiveLayersValid = false;
}

int ImageFont::GetDefaultPointSize() const
{
    return mFontData->mDefaultPointSize;
}

void ImageFont::SetScale(double scale)
{
    mScale = scale;
    mActiveLayersValid = false;
}

bool ImageFont::AddTag(const std::string& tag)
{
    if (HasTag(tag))
        return false;
    // Stored upper case, and HasTag has just ruled out duplicates.
    mTags.push_back(StringToUpper(tag));
    mActiveLayersValid = false;
    return true;
}

bool ImageFont::RemoveTag(const std::string& tag)
{
    const auto found = std::find(mTags.begin(), mTags.end(), StringToUpper(tag));
    if (found == mTags.end())
        return false;
    mTags.erase(found);
    mActiveLayersValid = false;
    return true;
}

bool ImageFont::HasTag(const std::string& tag) const
{
    return std::find(mTags.begin(), mTags.end(), StringToUpper(tag)) != mTags.end();
}

std::string ImageFont::GetDefine(const std::string& name)
{
    const DataElement* define = mFontData->LookupDefine(name);
    return define != nullptr ? DescParser::ElementToText(*define) : std::string();
}

} // namespace AppLib
