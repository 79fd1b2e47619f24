/*
 * Converts text between 8-bit, 16-bit and UTF-8 forms, and offers case changes, trimming,
 * splitting and XML entity decoding. The widen and narrow pairs map each byte to the 16-bit unit
 * of the same number and back. The UTF-8 pair decodes and encodes code points, using surrogate
 * pairs above U+FFFF and U+FFFD for anything invalid. Case helpers change only ASCII letters,
 * except WStringTransform, which goes through towlower.
 */
#include "appframework/textutil.h"

#include <cwctype>

namespace {

constexpr char16_t kReplacementCharacter = 0xFFFD;

// The number of bytes of the UTF-8 sequence starting with lead, or 0 when
// lead cannot start one.
int SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    // Reached by continuation bytes 0x80 to 0xBF, by 0xC0 and 0xC1, which can only start over-long
    // two-byte forms, and by 0xF5 and up, which would pass U+10FFFF.
    return 0;
}

// Decodes the sequence of length bytes at text[at]; false when it is cut
// short, over-long, a surrogate or beyond U+10FFFF.
bool DecodeSequence(const std::string& text, size_t at, int length, char32_t& point)
{
    // Both tables are indexed by length: the lowest code point needing that many bytes, and the
    // mask for the lead byte's payload. Example: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9,
    // at least 0x80, so it is accepted; E0 80 80 gives 0, below 0x800, so it is rejected as
    // over-long.
    static const char32_t kSmallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
    static const unsigned char kLeadBits[] = { 0, 0x7F, 0x1F, 0x0F, 0x07 };
    if (at + length > text.size())
        return false;
    point = static_cast<unsigned char>(text[at]) & kLeadBits[length];
    for (int i = 1; i < length; ++i) {
        const unsigned char next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return false;
        point = (point << 6) | (next & 0x3F);
    }
    return point >= kSmallest[length] && point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF);
}


template <typename Char> bool IsWhiteSpace(Char c)
{
    // Space plus tab, line feed, vertical tab, form feed and carriage return; the same test serves
    // 8-bit and 16-bit text.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

template <typename Char> Char AsciiLower(Char c)
{
    // Only A to Z change, so bytes from 0x80 and units above 0x7F keep their value.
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
    // An unknown name gives just '&', and the name itself is dropped.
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
        // One unit above 0xFF makes the whole result empty rather than partial.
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
    // towlower follows the current C locale, so results beyond ASCII can differ between locales.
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
    // Pieces are appended to what the vector already holds. Runs of delimiters give no empty
    // pieces: ",a,,b" split on "," yields "a" and "b".
    size_t start = text.find_first_not_of(delimiters);
    while (start != std::string::npos) {
        const size_t end = text.find_first_of(delimiters, start);
        // For the last piece end is npos, and substr clamps the huge count to the rest of the
        // text; find_first_not_of from npos then ends the loop.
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
        // The semicolon may lie anywhere later: "R&D; x" becomes "R& x", since "D" is no entity
        // name. An '&' with no later ';' is copied as it is.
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

std::u16string Utf8ToWString(const std::string& text)
{
    std::u16string result;
    size_t at = 0;
    while (at < text.size()) {
        const int length = SequenceLength(static_cast<unsigned char>(text[at]));
        char32_t point = 0;
        // Only one byte is skipped, so each remaining byte of a broken sequence is checked on its
        // own; a cut-short E2 82 at the end yields two U+FFFD.
        if (length == 0 || !DecodeSequence(text, at, length, point)) {
            result.push_back(kReplacementCharacter);
            ++at;
            continue;
        }
        if (point >= 0x10000) {
            // Example: U+1F600 minus 0x10000 is 0xF600; its top ten bits 0x3D give 0xD83D and its
            // low ten bits 0x200 give 0xDE00.
            point -= 0x10000;
            result.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
            result.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
        } else {
            result.push_back(static_cast<char16_t>(point));
        }
        at += length;
    }
    return result;
}

std::string WStringToUtf8(const std::u16string& text)
{
    std::string result;
    for (size_t at = 0; at < text.size(); ++at) {
        char32_t point = text[at];
        const bool high = point >= 0xD800 && point <= 0xDBFF;
        const bool low = point >= 0xDC00 && point <= 0xDFFF;
        // A high surrogate joins the next unit only when that unit is low; a lone surrogate of
        // either kind becomes U+FFFD, written as three bytes.
        if (high && at + 1 < text.size() && text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF) {
            point = 0x10000 + ((point - 0xD800) << 10) + (text[at + 1] - 0xDC00);
            ++at;
        } else if (high || low) {
            point = kReplacementCharacter;
        }
        if (point < 0x80) {
            result.push_back(static_cast<char>(point));
        } else if (point < 0x800) {
            result.push_back(static_cast<char>(0xC0 | (point >> 6)));
            result.push_back(static_cast<char>(0x80 | (point & 0x3F)));
        } else if (point < 0x10000) {
            result.push_back(static_cast<char>(0xE0 | (point >> 12)));
            result.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (point & 0x3F)));
        } else {
            result.push_back(static_cast<char>(0xF0 | (point >> 18)));
            result.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (point & 0x3F)));
        }
    }
    return result;
}
