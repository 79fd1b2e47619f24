#pragma once

#include <string>

// Number parsing. The strict parsers accept only a whole text that is a
// number; the leading-number readers take the longest number at the start
// of a text, as the C library's atoi and strtod do. All are pure and safe
// from any thread; none depends on the C locale.

// An optional "-", then decimal digits, or hexadecimal digits after an "x"
// or "X" that stands at position 1 (sign included) with nothing but "0"
// before it: "0x1F" is 31, "-x10" is -16, "-0x10" fails, and a lone "-" is 0.
// No white space, no "+". Decimal values must lie within the range of int;
// hexadecimal ones may use all 32 bits ("0xFFFFFFFF" is -1). On failure,
// including overflow, value is 0 and the answer false.
bool ParseInt(const std::string& text, int& value);
bool ParseWInt(const std::u16string& text, int& value);
// The value of ParseInt, 0 when it fails.
int StringToInt(const std::string& text);
int WStringToInt(const std::u16string& text);

// An optional "-", decimal digits, optionally a "." and more digits: "-.5"
// is -0.5 and "-0" negative zero. No exponent, no "+", no white space. A
// value too large for a double fails. On failure value is 0 and the answer
// false.
bool ParseDouble(const std::string& text, double& value);
bool ParseWDouble(const std::u16string& text, double& value);
// The value of ParseDouble, 0 when it fails.
double StringToDouble(const std::string& text);
double WStringToDouble(const std::u16string& text);

// The longest leading decimal integer: white space skipped, an optional sign,
// then digits; 0 when there are none. Values beyond the range of int are
// clamped to it.
int LeadingInt(const std::string& text);
// The longest leading decimal number: white space skipped, an optional sign,
// digits with an optional "." and fraction, then an optional exponent; 0 when
// there is none. Too large a value gives an infinity of its sign, too small
// a value 0.
double LeadingDouble(const std::string& text);
