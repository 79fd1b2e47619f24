/*
 * Reads typed values from XML attributes for the levels file and scans numbers in short strings.
 * The value getters go through Text, which returns an empty string for a missing attribute, then
 * parse with LeadingInt, LeadingDouble or StringToDouble. The Or variants use the fallback only
 * when the attribute is absent, not when its text fails to parse. TextScanner walks its text by
 * mPos: ReadInt and ReadFloat find where a number's text ends, then parse only that substring. The
 * pair scanners chain two reads around a separator and leave any output whose read fails
 * unchanged.
 */
#include "src/levelsattributes.h"

#include "appframework/numparse.h"
#include "appframework/textutil.h"
#include "appframework/xmlelement.h"

#include <cmath>
#include <limits>

namespace LevelsFile {

namespace {

bool IsWhiteSpace(char c)
{
    // The range '\t' to '\r' covers tab, newline, vertical tab, form feed and carriage return.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

bool HasAttribute(const AppLib::XMLElement& element, const char16_t* name)
{
    return element.FindAttribute(name) != nullptr;
}

std::string Text(const AppLib::XMLElement& element, const char16_t* name)
{
    const std::u16string* value = element.FindAttribute(name);
    return value == nullptr ? std::string() : WStringToString(*value);
}

std::string LowerText(const AppLib::XMLElement& element, const char16_t* name)
{
    return StringToLower(Text(element, name));
}

int Integer(const AppLib::XMLElement& element, const char16_t* name)
{
    return LeadingInt(Text(element, name));
}

float Float(const AppLib::XMLElement& element, const char16_t* name)
{
    return ToFloat(LeadingDouble(Text(element, name)));
}

float Number(const AppLib::XMLElement& element, const char16_t* name)
{
    return ToFloat(StringToDouble(Text(element, name)));
}

float FloatOr(const AppLib::XMLElement& element, const char16_t* name, float fallback)
{
    return HasAttribute(element, name) ? Float(element, name) : fallback;
}

int IntegerOr(const AppLib::XMLElement& element, const char16_t* name, int fallback)
{
    return HasAttribute(element, name) ? Integer(element, name) : fallback;
}

void AppendList(const AppLib::XMLElement& element, const char16_t* name, std::vector<std::string>& list)
{
    SplitString(Text(element, name), list, ",");
}

float ToFloat(double value)
{
    constexpr double largest = std::numeric_limits<float>::max();
    // A double beyond float's range becomes ±infinity, since converting it would be undefined in
    // C++. Worked example: 1e39 gives +infinity. NaN fails both tests and stays NaN.
    if (value > largest)
        return std::numeric_limits<float>::infinity();
    if (value < -largest)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

void TextScanner::SkipWhiteSpace()
{
    while (mPos < mText.size() && IsWhiteSpace(mText[mPos]))
        ++mPos;
}

size_t TextScanner::SkipDigits()
{
    const size_t start = mPos;
    while (mPos < mText.size() && IsDigit(mText[mPos]))
        ++mPos;
    // The count of digits passed, 0 when none were there.
    return mPos - start;
}

bool TextScanner::ReadInt(int& value)
{
    SkipWhiteSpace();
    const size_t start = mPos;
    if (mPos < mText.size() && (mText[mPos] == '-' || mText[mPos] == '+'))
        ++mPos;
    if (SkipDigits() == 0)
        return false;
    // Worked example: " -42,7" parses "-42" and leaves mPos on the comma.
    value = LeadingInt(mText.substr(start, mPos - start));
    return true;
}

bool TextScanner::ReadFloat(float& value)
{
    SkipWhiteSpace();
    const size_t start = mPos;
    if (mPos < mText.size() && (mText[mPos] == '-' || mText[mPos] == '+'))
        ++mPos;
    size_t digits = SkipDigits();
    if (mPos < mText.size() && mText[mPos] == '.') {
        ++mPos;
        digits += SkipDigits();
    }
    // Digits on either side of the point count, so ".5" and "5." are read but "." alone is not.
    if (digits == 0)
        return false;
    // An exponent counts only when digits follow its letter and sign.
    if (mPos < mText.size() && (mText[mPos] == 'e' || mText[mPos] == 'E')) {
        const size_t beforeExponent = mPos;
        ++mPos;
        if (mPos < mText.size() && (mText[mPos] == '-' || mText[mPos] == '+'))
            ++mPos;
        if (SkipDigits() == 0)
            mPos = beforeExponent;
    }
    value = ToFloat(LeadingDouble(mText.substr(start, mPos - start)));
    return true;
}

bool TextScanner::Match(const char* pattern)
{
    for (; *pattern != '\0'; ++pattern) {
        // Whitespace in the pattern matches any run of whitespace, including none. Every other
        // character must match exactly.
        if (IsWhiteSpace(*pattern)) {
            SkipWhiteSpace();
        } else if (mPos < mText.size() && mText[mPos] == *pattern) {
            ++mPos;
        } else {
            return false;
        }
    }
    return true;
}

void ScanIntPair(const std::string& text, int& first, int& second)
{
    TextScanner scanner(text);
    // ReadInt skips whitespace before a number but Match(",") does not, so "3, 4" gives both
    // numbers while "3 ,4" stops at the space and leaves second unchanged.
    if (scanner.ReadInt(first) && scanner.Match(","))
        scanner.ReadInt(second);
}

void ScanFloatPair(const std::string& text, const char* separator, float& first, float& second)
{
    TextScanner scanner(text);
    if (scanner.ReadFloat(first) && scanner.Match(separator))
        scanner.ReadFloat(second);
}

} // namespace LevelsFile
