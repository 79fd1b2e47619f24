/*
 * Font measuring and drawing do nothing here: every width is 0 and no text is drawn. Per-character
 * widths go through StringWidth. Process-wide tables, created on first use, hold images and
 * integers by name.
 */
#include "appframework/font.h"

#include <map>

namespace AppLib {

namespace {

std::map<std::string, ImageRef>& NamedImages()
{
    static std::map<std::string, ImageRef> images;
    return images;
}

std::map<std::string, int>& NamedInts()
{
    static std::map<std::string, int> ints;
    return ints;
}

} // namespace

int Font::StringWidth(const std::u16string& /*text*/)
{
    return 0;
}

int Font::CharWidth(char16_t character)
{
    return StringWidth(std::u16string(1, character));
}

int Font::CharWidthKern(char16_t character, char16_t /*previous*/)
{
    return CharWidth(character);
}

void Font::DrawString(IGraphicsDevice* /*device*/, float /*x*/, float /*y*/, const std::u16string& /*text*/,
    const Color& /*color*/, const Rect& /*clip*/)
{
}

void Font::DrawStringInRect(Rect& result, IGraphicsDevice* /*device*/, const std::u16string& /*text*/,
    const Rect& /*rect*/, const Color& /*color*/, const Rect& /*clip*/, bool /*centreHorizontally*/,
    bool /*centreVertically*/, bool /*draw*/)
{
    // Nothing is laid out, so the result is a default-constructed Rect.
    result = Rect();
}

ImageRef GetNamedImage(const std::string& name)
{
    // operator[] adds a default ImageRef for an unknown name, so a lookup can grow the table.
    return NamedImages()[name];
}

void SetNamedImage(const std::string& name, const ImageRef& image)
{
    NamedImages()[name] = image;
}

void ClearNamedImages()
{
    NamedImages().clear();
}

int GetNamedInt(const std::string& name)
{
    // An unknown name yields 0 and is added to the table.
    return NamedInts()[name];
}

void SetNamedInt(const std::string& name, int value)
{
    NamedInts()[name] = value;
}

} // namespace AppLib
