#include "appframework/textutil.h"

#include <cwctype>

namespace {

template <typename Char> bool IsWhiteSpace(Char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

template <typename Char> Char AsciiLower(Char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<Char>(c - 'A' + 'a') : c;
}

template <typename Char> Char AsciiUpper(Char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<Char>(c - 'a' + 'A') : c;
}

template <typename Text, typename Change> Text ChangeEach(Text text, Change change)
{
    for (auto& c : text) {
        c = change(c);
    }
    return text;
}

template <typename Text> Text Trim(const Text& text)
{
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsWhiteSpace(text[first])) {
        ++first;
    }
    while (last > first && IsWhiteSpace(text[last - 1])) {
        --last;
    }
    return text.substr(first, last - first);
}

// The character an entity name stands for, or '&' for an unknown name.
char16_t EntityCharacter(const std::u16string& name)
{
    static const struct {
        const char16_t* name;
        char16_t character;
    } kEntities[] = {
        { u"lt", u'<' },
        { u"amp", u'&' },
        { u"gt", u'>' },
        { u"quot", u'"' },
        { u"apos", u'\'' },
        { u"nbsp", u' ' },
        { u"cr", u'\n' },
    };
    for (const auto& entity : kEntities) {
        if (name == entity.name) {
            return entity.character;
        }
    }
    return u'&';
}

} // namespace

std::u16string WidenString(const std::string& text)
{
    std::u16string wide(text.size(), u'\0');
    for (size_t i = 0; i < text.size(); ++i) {
        wide[i] = static_cast<unsigned char>(text[i]);
    }
    return wide;
}

std::u16string StringToWString(const std::string& text)
{
    return WidenString(text);
}

std::string NarrowWString(const std::u16string& text)
{
    std::string narrow(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] > 0xFF) {
            return std::string();
        }
        narrow[i] = static_cast<char>(text[i]);
    }
    return narrow;
}

std::string WStringToString(const std::u16string& text)
{
    return NarrowWString(text);
}

std::string StringToLower(const std::string& text)
{
    return ChangeEach(text, AsciiLower<char>);
}

std::string StringToUpper(const std::string& text)
{
    return ChangeEach(text, AsciiUpper<char>);
}

std::string StringToUpperCopy(const std::string& text)
{
    return StringToUpper(text);
}

std::u16string WStringToLower(const std::u16string& text)
{
    return ChangeEach(text, AsciiLower<char16_t>);
}

std::u16string WStringTransform(const std::u16string& text)
{
    return ChangeEach(text, [](char16_t c) { return static_cast<char16_t>(std::towlower(c)); });
}

std::string StringTrim(const std::string& text)
{
    return Trim(text);
}

std::u16string WStringTrim(const std::u16string& text)
{
    return Trim(text);
}

void SplitString(const std::string& text, std::vector<std::string>& pieces, const std::string& delimiters)
{
    size_t start = text.find_first_not_of(delimiters);
    while (start != std::string::npos) {
        const size_t end = text.find_first_of(delimiters, start);
        pieces.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(delimiters, end);
    }
}

std::u16string DecodeXmlEntities(const std::u16string& text)
{
    std::u16string decoded;
    decoded.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t semicolon = text[pos] == u'&' ? text.find(u';', pos + 1) : std::u16string::npos;
        if (semicolon == std::u16string::npos) {
            decoded.push_back(text[pos]);
            ++pos;
            continue;
        }
        decoded.push_back(EntityCharacter(text.substr(pos + 1, semicolon - pos - 1)));
        pos = semicolon + 1;
    }
    return decoded;
}
