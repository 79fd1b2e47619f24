/*
 * The strict parsers run one template per kind over either string type, reading digit by digit
 * with plain character comparisons; the To wrappers ignore the answer and keep the zero the
 * parsers leave on failure. The leading readers share ScanLeadingNumber, which finds the sign,
 * digits, fraction and exponent and records where they lie. LeadingInt then accumulates the digits
 * with clamping, while LeadingDouble hands the unsigned digits to std::from_chars and resolves
 * out-of-range results with IsTooLarge.
 */
#include "appframework/numparse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The largest decimal magnitude of a positive int; a negative one may be one larger, as INT_MIN
// is.
constexpr uint64_t kMaxIntMagnitude = static_cast<uint64_t>(std::numeric_limits<int>::max());

template <typename Char> bool IsDigit(Char c)
{
    return c >= '0' && c <= '9';
}

template <typename Char> bool IsWhiteSpace(Char c)
{
    // Space plus tab, line feed, vertical tab, form feed and carriage return, the set isspace uses
    // in the C locale.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The value of c as a digit of base 10 or 16; -1 when it is none.
template <typename Char> int DigitValue(Char c, int base)
{
    if (IsDigit(c)) {
        return static_cast<int>(c - '0');
    }
    // Letters count only once ParseIntText has switched to base 16, so "1f" fails as a decimal.
    if (base == 16 && c >= 'a' && c <= 'f') {
        return static_cast<int>(c - 'a' + 10);
    }
    if (base == 16 && c >= 'A' && c <= 'F') {
        return static_cast<int>(c - 'A' + 10);
    }
    return -1;
}

// Decimal values must fit an int; hexadecimal ones may fill 32 bits.
uint64_t LargestMagnitude(int base, bool negative)
{
    if (base == 16) {
        return 0xFFFFFFFFu;
    }
    // With a 32-bit int, "2147483648" fails while "-2147483648" passes and becomes INT_MIN through
    // SignedValue.
    return negative ? kMaxIntMagnitude + 1 : kMaxIntMagnitude;
}

// Applies the sign to a magnitude of at most 32 bits, wrapping as a 32-bit
// two's complement value.
int SignedValue(uint64_t magnitude, bool negative)
{
    uint32_t bits = static_cast<uint32_t>(magnitude);
    if (negative) {
        // Unsigned negation wraps instead of overflowing: magnitude 2147483648 gives bits
        // 0x80000000, which read back as INT_MIN.
        bits = 0u - bits;
    }
    return static_cast<int32_t>(bits);
}

// Accumulates the magnitude in 64 bits and checks the bound after each digit, so the product never
// overflows: the bound is at most 0xFFFFFFFF, and that times 16 plus 15 still fits.
template <typename Text> bool ParseIntText(const Text& text, int& value)
{
    value = 0;
    if (text.empty()) {
        return false;
    }
    const bool negative = text[0] == '-';
    int base = 10;
    uint64_t magnitude = 0;
    for (size_t i = negative ? 1 : 0; i < text.size(); ++i) {
        const int digit = DigitValue(text[i], base);
        if (digit >= 0) {
            magnitude = magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
            if (magnitude > LargestMagnitude(base, negative)) {
                return false;
            }
        } else if (base == 10 && (text[i] == 'x' || text[i] == 'X') && i == 1 && magnitude == 0) {
            // The x is accepted only at index 1 with a zero magnitude, that is right after the
            // sign or after a single "0"; "00x1" fails because its x stands at index 2.
            base = 16;
        } else {
            return false;
        }
    }
    value = SignedValue(magnitude, negative);
    return true;
}

// Builds the integer part as number * 10 + digit and adds each fraction digit times a falling
// power of ten: "2.75" gives 2, then adds 0.7 and 0.05, and the result is the sum of these terms
// in double arithmetic.
template <typename Text> bool ParseDoubleText(const Text& text, double& value)
{
    value = 0;
    if (text.empty()) {
        return false;
    }
    const bool negative = text[0] == '-';
    double number = 0;
    bool inFraction = false;
    double scale = 0.1;
    for (size_t i = negative ? 1 : 0; i < text.size(); ++i) {
        // A second "." is not skipped; it reaches the digit check and fails the parse.
        if (text[i] == '.' && !inFraction) {
            inFraction = true;
            continue;
        }
        if (!IsDigit(text[i])) {
            return false;
        }
        const int digit = static_cast<int>(text[i] - '0');
        if (inFraction) {
            number += digit * scale;
            scale /= 10;
        } else {
            number = number * 10 + digit;
        }
    }
    // Only a very long integer part can reach infinity here, since the fraction adds less than 1.
    if (!std::isfinite(number)) {
        return false;
    }
    // copysign keeps the sign even for zero, so "-0" and "-0.0" give negative zero.
    value = negative ? std::copysign(number, -1.0) : number;
    return true;
}

// The pieces of a leading decimal number found by ScanLeadingNumber.
struct LeadingNumber {
    bool negative = false;
    // The digits, the "." and the exponent, without the sign.
    size_t numberStart = 0;
    // Stops before an "e" that no exponent digit follows, so "5e" is read as 5.
    size_t numberEnd = 0;
    // The digit counts on each side of the "." let IsTooLarge place the first significant digit.
    size_t integerDigits = 0;
    size_t fractionDigits = 0;
    // Position of the first digit after the ".".
    size_t fractionStart = 0;
    // The written exponent, clamped far beyond every double's range.
    long exponent = 0;
};

// The length of the run of decimal digits that starts at pos; 0 when pos is at the end.
size_t CountDigits(const std::string& text, size_t pos)
{
    size_t end = pos;
    while (end < text.size() && IsDigit(text[end])) {
        ++end;
    }
    return end - pos;
}

// Scans white space, a sign, digits, a fraction and an exponent. Answers
// false when no digit stands before or after the ".".
bool ScanLeadingNumber(const std::string& text, bool withFraction, LeadingNumber& number)
{
    size_t pos = 0;
    while (pos < text.size() && IsWhiteSpace(text[pos])) {
        ++pos;
    }
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        number.negative = text[pos] == '-';
        ++pos;
    }
    number.numberStart = pos;
    number.integerDigits = CountDigits(text, pos);
    pos += number.integerDigits;
    // Only LeadingDouble asks for a fraction and exponent; for LeadingInt a "." ends the number,
    // so "3.9" reads as 3.
    if (withFraction && pos < text.size() && text[pos] == '.') {
        number.fractionStart = pos + 1;
        number.fractionDigits = CountDigits(text, pos + 1);
        pos += 1 + number.fractionDigits;
    }
    if (number.integerDigits + number.fractionDigits == 0) {
        return false;
    }
    number.numberEnd = pos;
    if (withFraction && pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        size_t exponentPos = pos + 1;
        bool exponentNegative = false;
        if (exponentPos < text.size() && (text[exponentPos] == '-' || text[exponentPos] == '+')) {
            exponentNegative = text[exponentPos] == '-';
            ++exponentPos;
        }
        const size_t exponentDigits = CountDigits(text, exponentPos);
        if (exponentDigits > 0) {
            for (size_t i = exponentPos; i < exponentPos + exponentDigits; ++i) {
                // Clamping at each digit keeps the long small however many exponent digits are
                // written; 1000000 already lies far beyond a double's range.
                number.exponent = std::min(number.exponent * 10 + (text[i] - '0'), 1000000L);
            }
            number.exponent = exponentNegative ? -number.exponent : number.exponent;
            number.numberEnd = exponentPos + exponentDigits;
        }
    }
    return true;
}

// Whether a number that does not fit a double is too large (rather than too
// small): its first significant digit stands at a positive power of ten.
bool IsTooLarge(const std::string& text, const LeadingNumber& number)
{
    for (size_t i = 0; i < number.integerDigits; ++i) {
        if (text[number.numberStart + i] != '0') {
            // For "12e400" the first digit is nonzero and stands at 10^(2-0-1+400) = 10^401, so
            // the value is too large.
            return static_cast<long>(number.integerDigits - i - 1) + number.exponent > 0;
        }
    }
    for (size_t i = 0; i < number.fractionDigits; ++i) {
        if (text[number.fractionStart + i] != '0') {
            // In "0.003e-400" the first nonzero digit is the third fraction digit, at 10^(-3-400),
            // so the value is too small.
            return -static_cast<long>(i + 1) + number.exponent > 0;
        }
    }
    return false;
}

} // namespace

bool ParseInt(const std::string& text, int& value)
{
    return ParseIntText(text, value);
}

bool ParseWInt(const std::u16string& text, int& value)
{
    return ParseIntText(text, value);
}

int StringToInt(const std::string& text)
{
    int value = 0;
    // ParseInt has already set value to 0 on failure, so its answer can be ignored here.
    ParseInt(text, value);
    return value;
}

int WStringToInt(const std::u16string& text)
{
    int value = 0;
    ParseWInt(text, value);
    return value;
}

bool ParseDouble(const std::string& text, double& value)
{
    return ParseDoubleText(text, value);
}

bool ParseWDouble(const std::u16string& text, double& value)
{
    return ParseDoubleText(text, value);
}

double StringToDouble(const std::string& text)
{
    double value = 0;
    ParseDouble(text, value);
    return value;
}

double WStringToDouble(const std::u16string& text)
{
    double value = 0;
    ParseWDouble(text, value);
    return value;
}

int LeadingInt(const std::string& text)
{
    LeadingNumber number;
    if (!ScanLeadingNumber(text, false, number)) {
        return 0;
    }
    // Clamping each step at the bound keeps the magnitude at most 2^31 for a 32-bit int, so
    // magnitude * 10 never overflows 64 bits; "-99999999999" clamps to 2147483648 and becomes
    // INT_MIN.
    const uint64_t largest = number.negative ? kMaxIntMagnitude + 1 : kMaxIntMagnitude;
    uint64_t magnitude = 0;
    for (size_t i = number.numberStart; i < number.numberEnd; ++i) {
        magnitude = std::min(magnitude * 10 + static_cast<uint64_t>(text[i] - '0'), largest);
    }
    return SignedValue(magnitude, number.negative);
}

double LeadingDouble(const std::string& text)
{
    LeadingNumber number;
    if (!ScanLeadingNumber(text, true, number)) {
        return 0;
    }
    double magnitude = 0;
    // The range starts after the sign because std::from_chars accepts no "+"; the sign is applied
    // at the end instead.
    const char* first = text.data() + number.numberStart;
    const char* last = text.data() + number.numberEnd;
    // On out-of-range input from_chars leaves magnitude unchanged, so IsTooLarge chooses between
    // infinity and zero.
    if (std::from_chars(first, last, magnitude).ec == std::errc::result_out_of_range) {
        magnitude = IsTooLarge(text, number) ? HUGE_VAL : 0.0;
    }
    return number.negative ? -magnitude : magnitude;
}
