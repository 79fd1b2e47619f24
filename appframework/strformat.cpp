/*
 * Formats text printf-style. StrFormat and StrVFormat handle 8-bit text by trying a fixed buffer
 * first and formatting again at the exact size when the text does not fit. WStrFormat and
 * WStrVFormat walk a 16-bit format themselves: ParseConversion reads each conversion and takes any
 * "*" arguments, and FormatConversion takes the value from the same va_list copy. Numbers go
 * through snprintf with a rebuilt narrow format and are then widened, while strings and characters
 * stay 16-bit and are padded with blanks. FillNumberField and FillTextField replace the first "%d"
 * or "%s" marker in a text.
 */
#include "appframework/strformat.h"

#include "appframework/textutil.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace {

// What one conversion asks for, with "*" width and precision resolved.
struct Conversion {
    // Characters of "-+ #0" in the order written; numbers pass them all to snprintf, while strings
    // and characters use only "-".
    std::string flags;
    // -1 when absent, as for precision; both are checked for >= 0 before use.
    int width = -1;
    int precision = -1;
    std::string length;
    // 0 when the format ends or the type unit is not ASCII.
    char type = 0;

    bool LeftAligned() const { return flags.find('-') != std::string::npos; }
};

bool IsOneOf(char16_t c, const char* set)
{
    for (; *set != 0; ++set) {
        // The set is ASCII, so units above 0x7F never match.
        if (c == static_cast<unsigned char>(*set)) {
            return true;
        }
    }
    return false;
}

int ReadCount(const char16_t*& p)
{
    int count = 0;
    while (*p >= u'0' && *p <= u'9') {
        // Stops growing past 100000 but keeps consuming digits: "1234567" reads as 123456, so the
        // int cannot overflow.
        count = count < 100000 ? count * 10 + (*p - u'0') : count;
        ++p;
    }
    return count;
}

// Reads the conversion after a "%" up to and including its type character
// (type 0 when the format ends first). "*" arguments are taken from args.
const char16_t* ParseConversion(const char16_t* p, va_list* args, Conversion& conversion)
{
    while (IsOneOf(*p, "-+ #0")) {
        conversion.flags.push_back(static_cast<char>(*p++));
    }
    if (*p == u'*') {
        ++p;
        conversion.width = va_arg(*args, int);
        if (conversion.width < 0) {
            conversion.flags.push_back('-');
            // A negative "*" width means left alignment; INT32_MIN becomes 0 because negating it
            // would overflow.
            conversion.width = conversion.width == INT32_MIN ? 0 : -conversion.width;
        }
    } else if (*p >= u'0' && *p <= u'9') {
        conversion.width = ReadCount(p);
    }
    if (*p == u'.') {
        ++p;
        if (*p == u'*') {
            ++p;
            // A negative precision argument stays negative, and later checks treat it as absent.
            conversion.precision = va_arg(*args, int);
        } else {
            conversion.precision = ReadCount(p);
        }
    }
    while (IsOneOf(*p, "hlLjzt")) {
        conversion.length.push_back(static_cast<char>(*p++));
    }
    // A non-ASCII unit is left unconsumed; the caller then copies it as ordinary text.
    if (*p != 0 && *p < 0x80) {
        conversion.type = static_cast<char>(*p++);
    }
    return p;
}

// printf of one value through the 8-bit C library, widened.
template <typename T> std::u16string FormatNumber(const Conversion& conversion, T value)
{
    // Flags "-", width 8, precision 2 and type 'f' rebuild "%-8.2f".
    std::string format = "%" + conversion.flags;
    if (conversion.width >= 0) {
        format += std::to_string(conversion.width);
    }
    if (conversion.precision >= 0) {
        format += "." + std::to_string(conversion.precision);
    }
    format += conversion.length;
    format += conversion.type;
    // The first call only measures; an error or empty result gives empty text.
    const int needed = std::snprintf(nullptr, 0, format.c_str(), value);
    if (needed <= 0) {
        return std::u16string();
    }
    std::string text(static_cast<size_t>(needed), '\0');
    // size() + 1 lets snprintf write its terminator at text.data()[size()] without cutting the
    // last character.
    std::snprintf(text.data(), text.size() + 1, format.c_str(), value);
    return WidenString(text);
}

std::u16string FormatSigned(const Conversion& conversion, va_list* args)
{
    const std::string& length = conversion.length;
    if (length == "l") {
        return FormatNumber(conversion, va_arg(*args, long));
    }
    if (length == "ll") {
        return FormatNumber(conversion, va_arg(*args, long long));
    }
    if (length == "j") {
        return FormatNumber(conversion, va_arg(*args, intmax_t));
    }
    if (length == "z" || length == "t") {
        return FormatNumber(conversion, va_arg(*args, ptrdiff_t));
    }
    // "h" and "hh" land here too: such values arrive promoted to int, and the kept length letter
    // makes snprintf narrow them.
    return FormatNumber(conversion, va_arg(*args, int));
}

std::u16string FormatUnsigned(const Conversion& conversion, va_list* args)
{
    const std::string& length = conversion.length;
    if (length == "l") {
        return FormatNumber(conversion, va_arg(*args, unsigned long));
    }
    if (length == "ll") {
        return FormatNumber(conversion, va_arg(*args, unsigned long long));
    }
    if (length == "j") {
        return FormatNumber(conversion, va_arg(*args, uintmax_t));
    }
    if (length == "z" || length == "t") {
        // "z" and "t" are both read as size_t here, but as ptrdiff_t in FormatSigned.
        return FormatNumber(conversion, va_arg(*args, size_t));
    }
    return FormatNumber(conversion, va_arg(*args, unsigned int));
}

std::u16string FormatFloating(const Conversion& conversion, va_list* args)
{
    if (conversion.length == "L") {
        return FormatNumber(conversion, va_arg(*args, long double));
    }
    return FormatNumber(conversion, va_arg(*args, double));
}

// Pads text with blanks to the conversion's width.
std::u16string Pad(const Conversion& conversion, std::u16string text)
{
    // Width counts UTF-16 units; "0" has no effect here, only blanks pad.
    if (conversion.width > 0 && text.size() < static_cast<size_t>(conversion.width)) {
        const std::u16string blanks(static_cast<size_t>(conversion.width) - text.size(), u' ');
        text = conversion.LeftAligned() ? text + blanks : blanks + text;
    }
    return text;
}

std::u16string FormatString(const Conversion& conversion, va_list* args)
{
    std::u16string text;
    // 'S' or an "h" length takes a narrow char pointer and widens it; anything else takes a
    // char16_t pointer. A null pointer prints "(null)".
    if (conversion.type == 'S' || conversion.length == "h") {
        const char* narrow = va_arg(*args, const char*);
        text = WidenString(narrow != nullptr ? narrow : "(null)");
    } else {
        const char16_t* wide = va_arg(*args, const char16_t*);
        text = wide != nullptr ? wide : u"(null)";
    }
    // Precision cuts the text to that many UTF-16 units before padding.
    if (conversion.precision >= 0 && text.size() > static_cast<size_t>(conversion.precision)) {
        text.resize(static_cast<size_t>(conversion.precision));
    }
    return Pad(conversion, text);
}

std::u16string FormatCharacter(const Conversion& conversion, va_list* args)
{
    const int value = va_arg(*args, int);
    const char16_t unit
        = conversion.length == "h" ? static_cast<unsigned char>(value) : static_cast<char16_t>(value);
    return Pad(conversion, std::u16string(1, unit));
}

// The text of one conversion; false for a type this formatter does not know.
bool FormatConversion(const Conversion& conversion, va_list* args, std::u16string& text)
{
    switch (conversion.type) {
    case 'd':
    case 'i':
        text = FormatSigned(conversion, args);
        return true;
    case 'u':
    case 'o':
    case 'x':
    case 'X':
        text = FormatUnsigned(conversion, args);
        return true;
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
        text = FormatFloating(conversion, args);
        return true;
    case 'p':
        text = FormatNumber(conversion, va_arg(*args, void*));
        return true;
    case 's':
    case 'S':
        text = FormatString(conversion, args);
        return true;
    case 'c':
        text = FormatCharacter(conversion, args);
        return true;
    case 'n':
        // Writing through an argument is never wanted; the pointer is skipped.
        va_arg(*args, void*);
        text.clear();
        return true;
    case '%':
        // Takes no argument and ignores flags and width.
        text = u"%";
        return true;
    default:
        // False makes WStrVFormat copy the conversion's text unchanged.
        return false;
    }
}

} // namespace

std::string StrFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = StrVFormat(format, args);
    va_end(args);
    return text;
}

std::string StrVFormat(const char* format, va_list args)
{
    // Most texts fit the fixed buffer; longer ones are formatted again at
    // their exact size.
    char fixed[161];
    va_list first;
    // Each vsnprintf pass consumes a va_list, so each pass works on its own copy and args stays
    // untouched for the second pass.
    va_copy(first, args);
    const int needed = std::vsnprintf(fixed, sizeof(fixed), format, first);
    va_end(first);
    if (needed < 0) {
        return std::string();
    }
    // needed excludes the terminator, so texts of up to 160 characters are returned from the fixed
    // buffer.
    if (static_cast<size_t>(needed) < sizeof(fixed)) {
        return std::string(fixed, static_cast<size_t>(needed));
    }
    std::string text(static_cast<size_t>(needed), '\0');
    va_list second;
    va_copy(second, args);
    std::vsnprintf(text.data(), text.size() + 1, format, second);
    va_end(second);
    return text;
}

std::u16string WStrFormat(const char16_t* format, ...)
{
    va_list args;
    va_start(args, format);
    std::u16string text = WStrVFormat(format, args);
    va_end(args);
    return text;
}

std::u16string WStrVFormat(const char16_t* format, va_list args)
{
    va_list remaining;
    // The helpers advance this copy through a pointer, so arguments are consumed in format order.
    va_copy(remaining, args);
    std::u16string text;
    const char16_t* p = format;
    while (*p != 0) {
        if (*p != u'%') {
            text.push_back(*p++);
            continue;
        }
        const char16_t* start = p;
        Conversion conversion;
        // A "%" ending the format gives type 0 and is copied as written.
        p = ParseConversion(p + 1, &remaining, conversion);
        std::u16string converted;
        if (FormatConversion(conversion, &remaining, converted)) {
            text += converted;
        } else {
            // An unknown conversion is copied as written.
            text.append(start, p);
        }
    }
    va_end(remaining);
    return text;
}

namespace {

// The text with the first occurrence of the field marker replaced.
std::u16string FillField(const std::u16string& text, const char16_t* marker, const std::u16string& value)
{
    std::u16string filled = text;
    const size_t at = filled.find(marker);
    if (at != std::u16string::npos)
        filled.replace(at, 2, value);
    return filled;
}

} // namespace

std::u16string FillNumberField(const std::u16string& text, int number)
{
    // "Level %d" with 3 gives "Level 3".
    return FillField(text, u"%d", WStrFormat(u"%d", number));
}

std::u16string FillTextField(const std::u16string& text, const std::u16string& field)
{
    return FillField(text, u"%s", field);
}
