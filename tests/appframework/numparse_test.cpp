/*
 * Checks the number parsers against tables of input text and expected results. The strict parsers
 * (ParseInt, ParseDouble and their wide forms) must accept the whole string or fail, and they
 * write the value (0 on failure) into the output either way. StringToInt and StringToDouble must
 * give that same value. Each row runs through both the narrow and the WidenString form, so the two
 * must agree. LeadingInt and LeadingDouble read only a prefix and are checked for their own rules
 * of sign, stopping point, saturation and overflow.
 */
#include "appframework/numparse.h"

#include "appframework/textutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace TEST_FILE_SCOPE {

// One strict-parse row: the input, whether parsing must succeed, and the value expected in the
// output, which is 0 for every failing row.
struct IntCase {
    const char* text;
    bool ok;
    int value;
};

// Hex takes "0x" or "0X", but after a minus only a bare "x": "-x10" gives -16 while "-0x10" fails.
// A lone "-" or "0x" succeeds as 0. Hex keeps 32 bits and wraps into int, so "0xFFFFFFFF" gives -1
// and "-xFFFFFFFF" negates that to 1, while "0x100000000" fails. Decimal outside int range fails,
// but leading zeros do not count toward overflow.
const IntCase kIntCases[] = {
    { "0", true, 0 },
    { "42", true, 42 },
    { "-42", true, -42 },
    { "0x1F", true, 31 },
    { "0X1f", true, 31 },
    { "-x10", true, -16 },
    { "-0x10", false, 0 },
    { "-", true, 0 },
    { "0x", true, 0 },
    { "", false, 0 },
    { "12a", false, 0 },
    { "x10", false, 0 },
    { "5x3", false, 0 },
    { "+5", false, 0 },
    { " 5", false, 0 },
    { "5 ", false, 0 },
    { "1.5", false, 0 },
    { "0xFG", false, 0 },
    { "2147483647", true, 2147483647 },
    { "-2147483648", true, std::numeric_limits<int>::min() },
    { "2147483648", false, 0 },
    { "-2147483649", false, 0 },
    { "99999999999", false, 0 },
    { "00000000000000000000042", true, 42 },
    { "184467440737095516160", false, 0 },
    { "0x7FFFFFFF", true, 2147483647 },
    { "0xFFFFFFFF", true, -1 },
    { "0x80000000", true, std::numeric_limits<int>::min() },
    { "0x100000000", false, 0 },
    { "-x1", true, -1 },
    { "-xFFFFFFFF", true, 1 },
};

TEST(NumParse, ParseIntTable)
{
    for (const IntCase& c : kIntCases) {
        // A nonzero seed shows the parser writes the output on every row, including the 0 left by
        // a failure.
        int value = 12345;
        EXPECT_EQ(ParseInt(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(StringToInt(c.text), c.value) << c.text;

        int wideValue = 12345;
        // The wide parser must match the narrow one row by row, success flag and value alike.
        EXPECT_EQ(ParseWInt(WidenString(c.text), wideValue), c.ok) << c.text;
        EXPECT_EQ(wideValue, c.value) << c.text;
        EXPECT_EQ(WStringToInt(WidenString(c.text)), c.value) << c.text;
    }
}

// One strict double row, laid out like IntCase.
struct DoubleCase {
    const char* text;
    bool ok;
    double value;
};

// Only digits, one leading minus and one point are accepted: exponents, "+", spaces, a second
// point and commas fail. "." and "-" succeed as zero, and integer parts of 11 to 14 digits must
// come back exact.
const DoubleCase kDoubleCases[] = {
    { "1.25", true, 1.25 },
    { "-.5", true, -0.5 },
    { "42", true, 42.0 },
    { "3.", true, 3.0 },
    { ".", true, 0.0 },
    { "-", true, -0.0 },
    { "0.125", true, 0.125 },
    { "1e3", false, 0 },
    { "", false, 0 },
    { "+1", false, 0 },
    { " 1", false, 0 },
    { "1.2.3", false, 0 },
    { "1,5", false, 0 },
    { "12345678901.5", true, 12345678901.5 },
    { "-98765432109876", true, -98765432109876.0 },
};

TEST(NumParse, ParseDoubleTable)
{
    for (const DoubleCase& c : kDoubleCases) {
        double value = 7;
        EXPECT_EQ(ParseDouble(c.text, value), c.ok) << c.text;
        // EXPECT_DOUBLE_EQ treats -0.0 and 0.0 as equal, so the sign of "-" is not checked here
        // but in the next test.
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        EXPECT_DOUBLE_EQ(StringToDouble(c.text), c.value) << c.text;

        double wideValue = 7;
        EXPECT_EQ(ParseWDouble(WidenString(c.text), wideValue), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(wideValue, c.value) << c.text;
        EXPECT_DOUBLE_EQ(WStringToDouble(WidenString(c.text)), c.value) << c.text;
    }
}

// "-0" must keep its sign bit, and "0" must not have one.
TEST(NumParse, MinusZeroIsNegativeZero)
{
    double value = 0;
    ASSERT_TRUE(ParseDouble("-0", value));
    EXPECT_TRUE(std::signbit(value));
    ASSERT_TRUE(ParseDouble("0", value));
    EXPECT_FALSE(std::signbit(value));
}

// 401 digits exceeds the largest double (about 1.8e308), so parsing fails and writes 0, while 301
// digits still fits. Underflow is not a failure: a 1 after 400 zeros parses as 0.
TEST(NumParse, ParseDoubleFailsWhenTheValueOverflows)
{
    const std::string huge = "1" + std::string(400, '0');
    double value = 7;
    EXPECT_FALSE(ParseDouble(huge, value));
    EXPECT_EQ(value, 0.0);
    EXPECT_FALSE(ParseDouble("-" + huge + ".5", value));
    EXPECT_EQ(StringToDouble(huge), 0.0);

    const std::string large = "1" + std::string(300, '0');
    EXPECT_TRUE(ParseDouble(large, value));
    EXPECT_TRUE(std::isfinite(value));

    EXPECT_TRUE(ParseDouble("0." + std::string(400, '0') + "1", value));
    EXPECT_EQ(value, 0.0);
}

// LeadingInt skips leading whitespace, takes one optional "+" or "-", then decimal digits up to
// the first other character. It reads no hex ("0x1F" stops at 0), clamps to the int limits, and
// gives 0 when no digit follows the sign.
TEST(NumParse, LeadingIntTable)
{
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        { "42", 42 },
        { "  \t-17abc", -17 },
        { "+8", 8 },
        { "12.9", 12 },
        { "3,4", 3 },
        { "", 0 },
        { "abc", 0 },
        { "-", 0 },
        { "- 5", 0 },
        { "0x1F", 0 },
        { "2147483647", 2147483647 },
        { "2147483648", 2147483647 },
        { "99999999999999999999999", 2147483647 },
        { "-2147483648", std::numeric_limits<int>::min() },
        { "-99999999999", std::numeric_limits<int>::min() },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LeadingInt(c.text), c.value) << c.text;
    }
}

// LeadingDouble accepts an exponent but drops an incomplete one, so "4e" and "4e+" give 4. "inf",
// "nan" and hex give 0, and results that underflow give 0.
TEST(NumParse, LeadingDoubleTable)
{
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        { "1.5", 1.5 },
        { "  -2.25xyz", -2.25 },
        { "+.5", 0.5 },
        { "7.", 7.0 },
        { "1e3", 1000.0 },
        { "2.5E-2,", 0.025 },
        { "4e", 4.0 },
        { "4e+", 4.0 },
        { "3.0.1", 3.0 },
        { ".", 0.0 },
        { "", 0.0 },
        { "inf", 0.0 },
        { "nan", 0.0 },
        { "0x10", 0.0 },
        { "1e-400", 0.0 },
        { "0.00001e-400", 0.0 },
        { "12345678901.25", 12345678901.25 },
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(LeadingDouble(c.text), c.value) << c.text;
    }
}

// Overflow gives HUGE_VAL with the input's sign. "0.001e312" is 1e309 and overflows, and an
// exponent of 20 digits must still end at infinity.
TEST(NumParse, LeadingDoubleOverflowGivesSignedInfinity)
{
    EXPECT_EQ(LeadingDouble("1e400"), HUGE_VAL);
    EXPECT_EQ(LeadingDouble("-1e400"), -HUGE_VAL);
    EXPECT_EQ(LeadingDouble("0.001e312"), HUGE_VAL);
    EXPECT_EQ(LeadingDouble("1" + std::string(400, '0')), HUGE_VAL);
    EXPECT_EQ(LeadingDouble("5e99999999999999999999"), HUGE_VAL);
}

} // namespace
