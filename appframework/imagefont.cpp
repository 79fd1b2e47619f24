#include "appframework/imagefont.h"

#include "appframework/fontdata.h"
#include "appframework/image.h"
#include "appframework/textutil.h"

#include <algorithm>
#include <cstdlib>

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
    for (size_t i = first; i < end; ++i)
        bytes += static_cast<char>(text[i] & 0xFF);
    return bytes;
}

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
        escape.last = text[close - 1];
        escape.next = std::min(close + 1, text.size());
    } else if (escape.last == u'C' || escape.last == u'c') {
        escape.kind = Escape::COLOR;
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

// The adjustment of the advance of previous when code follows it.
int Kerning(const FontData& fontData, const FontLayerDef& layer, uint32_t previous, uint32_t code)
{
    const GlyphInfo& glyph = fontData.FindGlyph(layer, previous);
    const auto found = glyph.mKerning.find(code);
    return found != glyph.mKerning.end() ? found->second : 0;
}

} // namespace

ImageFont::ImageFont(AppBase* app, const std::string& path)
    : mFontData(new FontData)
{
    ++mFontData->mRefCount;
    mFontData->LoadFontFile(app, path);
    mPointSize = mFontData->mDefaultPointSize;
    Prepare();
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
    for (const FontLayerDef& layer : mFontData->mLayers) {
        if (SelectsLayer(layer))
            Activate(layer, mActiveLayers.empty());
    }
}

bool ImageFont::SelectsLayer(const FontLayerDef& layer) const
{
    if (mPointSize < layer.mMinPointSize || (layer.mMaxPointSize != -1 && mPointSize > layer.mMaxPointSize))
        return false;
    const auto asked = [this](const std::string& tag) { return HasTag(tag); };
    return std::all_of(layer.mRequiredTags.begin(), layer.mRequiredTags.end(), asked)
        && std::none_of(layer.mExcludedTags.begin(), layer.mExcludedTags.end(), asked);
}

void ImageFont::Activate(const FontLayerDef& layer, bool first)
{
    ActiveFontLayer active;
    active.mLayer = &layer;
    active.mImage = layer.mImage.Get();
    for (uint32_t code = 0; code < active.mGlyphRects.size(); ++code)
        active.mGlyphRects[code] = mFontData->FindGlyph(layer, code).mImageRect;
    mActiveLayers.push_back(active);

    const auto scaled = [this](int value) { return static_cast<int>(value * mScale); };
    mAscent = std::max(mAscent, scaled(layer.mAscent));
    mHeight = std::max(mHeight, scaled(layer.mHeight != 0 ? layer.mHeight : layer.mDefaultHeight));
    const int padding = scaled(layer.mAscentPadding);
    mAscentPadding = first ? padding : std::min(mAscentPadding, padding);
    const int lineSpacingOffset = scaled(layer.mLineSpacingOffset);
    mLineSpacingOffset = first ? lineSpacingOffset : std::max(mLineSpacingOffset, lineSpacingOffset);
}

void ImageFont::PrepareIfNeeded()
{
    if (!mActiveLayersValid)
        Prepare();
    mActiveLayersValid = true;
}

const std::vector<ActiveFontLayer>& ImageFont::GetActiveLayers()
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
            return static_cast<int>(layer.mPointSize != 0 ? value * size / layer.mPointSize : value * mScale);
        };
        const int advance = scaled(mFontData->FindGlyph(layer, code).mWidth);
        const int kern
            = previous != 0 ? scaled(Kerning(*mFontData, layer, before, code) + layer.mSpacing) : 0;
        widest = std::max(widest, advance + kern);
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
            previous = escape.last;
            i = escape.next;
            continue;
        }
        if (character == u'\n') {
            widest = std::max(widest, width);
            width = 0;
        } else {
            width += GetCharWidthKern(character, previous) + mCharSpacing;
        }
        previous = character;
        ++i;
    }
    return std::max(widest, width);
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
