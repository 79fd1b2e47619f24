#pragma once

#include <string>
#include <vector>

// Helpers over 8-bit texts (one byte a character) and 16-bit texts (one
// 16-bit unit a character). The two convert unit for byte: codes 0 to 255
// only, never through a multi-byte encoding. Case changes touch only the
// ASCII letters; white space is blank, tab, line feed, vertical tab, form
// feed and carriage return. All are pure functions, safe from any thread.

// Each byte becomes the unit of the same number (128-255 give U+0080-U+00FF).
std::u16string WidenString(const std::string& text);
std::u16string StringToWString(const std::string& text);
// Each unit up to 255 becomes the byte of the same number. When any unit is
// above 255 the conversion fails and the result is empty.
std::string NarrowWString(const std::u16string& text);
std::string WStringToString(const std::u16string& text);

std::string StringToLower(const std::string& text);
std::string StringToUpper(const std::string& text);
std::string StringToUpperCopy(const std::string& text);
std::u16string WStringToLower(const std::u16string& text);
// Each unit passed through the C library's wide lower-case function
// (towlower) in the program's character locale.
std::u16string WStringTransform(const std::u16string& text);

// Without leading and trailing white space.
std::string StringTrim(const std::string& text);
std::u16string WStringTrim(const std::u16string& text);

// Appends to pieces every maximal run of characters that are not among the
// delimiters, in order. Never produces an empty piece; pieces is not
// emptied first.
void SplitString(const std::string& text, std::vector<std::string>& pieces, const std::string& delimiters);

// UTF-8 text as 16-bit text (characters above U+FFFF as surrogate pairs);
// every byte that does not start a well-formed sequence becomes U+FFFD.
std::u16string Utf8ToWString(const std::string& text);
// 16-bit text as UTF-8; surrogate pairs become one character, a lone
// surrogate becomes U+FFFD.
std::string WStringToUtf8(const std::u16string& text);

// Replaces the entities &lt; &amp; &gt; &quot; &apos; &nbsp; (a blank) and
// &cr; (a line feed); any other "&name;" becomes "&" alone. An "&" without a
// later ";" is kept as it is; numeric references are not decoded.
std::u16string DecodeXmlEntities(const std::u16string& text);
