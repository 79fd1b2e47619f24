/*
 * Tests FixedText, a text buffer of fixed capacity: how it writes hex and decimal numbers, and
 * that text appended beyond the capacity is cut off instead of overflowing.
 */
#include "appframework/fixedtext.h"

#include <gtest/gtest.h>

#include <limits>

namespace TEST_FILE_SCOPE {

TEST(FixedText, NumbersAreWrittenWithoutTheCLibrary)
{
    struct HexCase {
        uint64_t value;
        int minDigits;
        bool upperCase;
        const char* expected;
    };
    // minDigits pads with leading zeros but does not shorten a longer value: 0x7FFD12345678 prints
    // all 12 digits with a minimum of 8.
    const HexCase hexCases[] = {
        { 0, 8, true, "00000000" },
        { 0, 1, false, "0" },
        { 0xC0000005, 1, false, "c0000005" },
        { 0xABC, 4, true, "0ABC" },
        { 0x7FFD12345678, 8, true, "7FFD12345678" },
        { std::numeric_limits<uint64_t>::max(), 1, true, "FFFFFFFFFFFFFFFF" },
    };
    for (const HexCase& c : hexCases) {
        FixedText<32> text;
        text.AppendHex(c.value, c.minDigits, c.upperCase);
        EXPECT_STREQ(text.CStr(), c.expected);
    }

    // The int64 minimum has no positive counterpart, which makes it the edge case for printing a
    // negative number.
    const std::pair<int64_t, const char*> decimalCases[] = {
        { 0, "0" },
        { -3, "-3" },
        { 2147483647, "2147483647" },
        { std::numeric_limits<int64_t>::min(), "-9223372036854775808" },
    };
    for (const auto& [value, expected] : decimalCases) {
        FixedText<32> text;
        text.AppendDecimal(value);
        EXPECT_STREQ(text.CStr(), expected);
    }
}

TEST(FixedText, WhatDoesNotFitIsDropped)
{
    // A capacity of 6 holds six characters. After "abcd" only two hex digits fit, and the leading
    // ones, 12, are kept.
    FixedText<6> text;
    text.Append("abcd");
    text.AppendHex(0x1234, 4);
    EXPECT_STREQ(text.CStr(), "abcd12");
    EXPECT_EQ(text.Size(), 6u);
    text.Append('x');
    EXPECT_STREQ(text.CStr(), "abcd12");

    text.Clear();
    EXPECT_TRUE(text.IsEmpty());
    // The count argument takes only the first 3 characters of the string.
    text.Append("longer than room", 3);
    EXPECT_STREQ(text.CStr(), "lon");
}

} // namespace
