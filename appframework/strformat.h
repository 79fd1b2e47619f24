#pragma once

#include <cstdarg>
#include <string>

// printf-style formatting into new strings. Any thread.

// The C library's printf rules; the result is whole however long it is.
std::string StrFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string StrVFormat(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

// The same over 16-bit text. "%s" and "%ls" take a 16-bit string
// (const char16_t*), "%hs" and "%S" an 8-bit one (const char*), each byte
// becoming the unit of the same number; "%c" takes a 16-bit unit and "%hc"
// a byte (both passed as int). Numbers follow the printf rules. "%n" writes
// nothing. A null string prints "(null)".
std::u16string WStrFormat(const char16_t* format, ...);
std::u16string WStrVFormat(const char16_t* format, va_list args);

// The text with its first "%d" replaced by the number; the rest, other "%"
// sequences included, stays as written. For texts that come from data
// files (the string table, the levels data), which are never used as
// formats.
std::u16string FillNumberField(const std::u16string& text, int number);
// The text with its first "%s" replaced by the field, on the same terms.
std::u16string FillTextField(const std::u16string& text, const std::u16string& field);
