#pragma once

#include <string>
#include <vector>

namespace AppLib {
class XMLElement;
} // namespace AppLib

// How the levels file's attribute values read. Names are compared exactly as
// written; a missing attribute reads as the empty text. Values are 16-bit
// texts in the file and are narrowed before they are converted.
namespace LevelsFile {

bool HasAttribute(const AppLib::XMLElement& element, const char16_t* name);
// The value, narrowed; empty when missing.
std::string Text(const AppLib::XMLElement& element, const char16_t* name);
// The same with the ASCII letters lower-cased.
std::string LowerText(const AppLib::XMLElement& element, const char16_t* name);
// The longest leading decimal integer (white space and a sign allowed); 0
// when there is none.
int Integer(const AppLib::XMLElement& element, const char16_t* name);
// The longest leading decimal floating-point number; 0 when there is none.
float Float(const AppLib::XMLElement& element, const char16_t* name);
// A whole text that is an optionally signed decimal number with a fraction;
// 0 when it is anything else.
float Number(const AppLib::XMLElement& element, const char16_t* name);
// The float of the value when the element has the attribute (so an empty
// value gives 0), else the default.
float FloatOr(const AppLib::XMLElement& element, const char16_t* name, float fallback);
int IntegerOr(const AppLib::XMLElement& element, const char16_t* name, int fallback);
// Appends the value's comma-separated pieces to the list, empty pieces
// dropped.
void AppendList(const AppLib::XMLElement& element, const char16_t* name, std::vector<std::string>& list);

// A double as a float, out-of-range values becoming an infinity of their sign.
float ToFloat(double value);

// Reads values from a text as the C library's sscanf reads them for a
// pattern of "%d", "%f" and literal text, stopping at the first value or
// literal that does not match. Numbers follow the leading-number rules above
// (no hexadecimal, infinities or NaNs).
class TextScanner {
public:
    explicit TextScanner(const std::string& text)
        : mText(text)
    {
    }

    // "%d": white space, then a sign and digits.
    bool ReadInt(int& value);
    // "%f": white space, then a sign, digits with an optional fraction and an
    // optional exponent.
    bool ReadFloat(float& value);
    // Literal pattern text: white space in it matches any run of white space
    // (none included), any other character only itself.
    bool Match(const char* pattern);

private:
    void SkipWhiteSpace();
    size_t SkipDigits();

    std::string mText;
    size_t mPos = 0;
};

// sscanf(text, "%d,%d"): a value that cannot be read keeps what it held.
void ScanIntPair(const std::string& text, int& first, int& second);
// sscanf(text, "%f<separator>%f"), such as "%f,%f" or "%f to %f".
void ScanFloatPair(const std::string& text, const char* separator, float& first, float& second);

} // namespace LevelsFile
