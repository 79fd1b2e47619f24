/*
 * Checks the narrow and 16-bit printf-style formatters and the two single-field fillers by
 * comparing their output with expected strings. StrFormat is tested on short text, on lengths
 * either side of 160 characters and on a result of 1.5 million characters. WStrFormat runs a table
 * of conversions, flags, widths and odd format strings, where each row is a named lambda whose
 * result is compared. FillNumberField and FillTextField must replace only the first field they
 * look for and leave every other percent sign as written.
 */
#include "appframework/strformat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <functional>
#include <string>

namespace TEST_FILE_SCOPE {

TEST(StrFormat, ShortAndLongResults)
{
    EXPECT_EQ(StrFormat("%s=%d", "level", 3), "level=3");
    EXPECT_EQ(StrFormat("plain"), "plain");
    EXPECT_EQ(StrFormat("%s", ""), "");

    // Nine letters, a dash and a 190-wide zero-padded 7 make exactly 200 characters.
    const std::string twoHundred = StrFormat("%s-%0190d", "abcdefghi", 7);
    ASSERT_EQ(twoHundred.size(), 200u);
    EXPECT_EQ(twoHundred, "abcdefghi-" + std::string(189, '0') + "7");

    // 160 and 161 characters sit on either side of one length, and both must come back whole.
    const std::string exactFit = StrFormat("%0160d", 1);
    EXPECT_EQ(exactFit.size(), 160u);
    const std::string oneOver = StrFormat("%0161d", 1);
    EXPECT_EQ(oneOver, std::string(160, '0') + "1");
}

TEST(StrFormat, ResultsBeyondAMillionCharactersComeBackWhole)
{
    // 1,500,000 characters plus the two brackets, checked by size and by the two ends.
    const std::string big(1500000, 'q');
    const std::string text = StrFormat("<%s>", big.c_str());
    ASSERT_EQ(text.size(), big.size() + 2);
    EXPECT_EQ(text.front(), '<');
    EXPECT_EQ(text.back(), '>');
}

TEST(WStrFormat, SixteenBitStringArgument)
{
    // A 16-bit string with units above 255, passed through %s.
    const std::u16string name = u"Zo\u00EB \u20AC";
    EXPECT_EQ(WStrFormat(u"%s has %d", name.c_str(), 3), u"Zo\u00EB \u20AC has 3");
}

// One table row: a name for the failure message, a lambda that formats, and the text it must
// return.
struct WideCase {
    const char* name;
    std::function<std::u16string()> format;
    std::u16string expected;
};

// Rows worth tracing: %hd of 70000 keeps 70000 − 65536 = 4464, and %hhu of 300 keeps 300 − 256 =
// 44. A negative * width left-aligns. %hs and %S take narrow strings, whose byte E9 becomes unit
// 00E9. A null %s prints (null). An unknown %y and a trailing lone % are printed as written.
const WideCase kWideCases[] = {
    { "right aligned", [] { return WStrFormat(u"[%5s]", u"ab"); }, u"[   ab]" },
    { "left aligned", [] { return WStrFormat(u"[%-5s]", u"ab"); }, u"[ab   ]" },
    { "precision cuts", [] { return WStrFormat(u"[%.2s]", u"abcdef"); }, u"[ab]" },
    { "star width and precision", [] { return WStrFormat(u"[%*.*s]", 4, 1, u"xyz"); }, u"[   x]" },
    { "negative star width", [] { return WStrFormat(u"[%*d]", -4, 7); }, u"[7   ]" },
    { "long string form", [] { return WStrFormat(u"%ls", u"wide"); }, u"wide" },
    { "narrow string", [] { return WStrFormat(u"%hs|%S", "caf\xE9", "x"); }, u"caf\u00E9|x" },
    { "null string", [] { return WStrFormat(u"%s", static_cast<const char16_t*>(nullptr)); }, u"(null)" },
    { "characters", [] { return WStrFormat(u"%c%hc%3c", 0x20AC, 'A', 'z'); }, u"\u20ACA  z" },
    { "integers", [] { return WStrFormat(u"%d %i %u %x %X %o", -5, 6, 7u, 255u, 255u, 8u); },
        u"-5 6 7 ff FF 10" },
    { "integer flags", [] { return WStrFormat(u"%+d|%05d|%-4d|%#x", 3, 42, 1, 26u); },
        u"+3|00042|1   |0x1a" },
    { "long integers", [] { return WStrFormat(u"%ld %lld %llu", -70000L, LLONG_MIN, ULLONG_MAX); },
        u"-70000 -9223372036854775808 18446744073709551615" },
    { "size and short", [] { return WStrFormat(u"%zu %hd %hhu", size_t { 12 }, 70000, 300); },
        u"12 4464 44" },
    { "floating", [] { return WStrFormat(u"%.2f %e %g %5.1f", 3.14159, 1500.0, 0.5, 2.25); },
        u"3.14 1.500000e+03 0.5   2.2" },
    { "long double", [] { return WStrFormat(u"%.1Lf", 2.5L); }, u"2.5" },
    { "percent", [] { return WStrFormat(u"100%%"); }, u"100%" },
    { "no conversions", [] { return WStrFormat(u"plain \u00E9"); }, u"plain \u00E9" },
    { "unknown conversion kept", [] { return WStrFormat(u"%y and %d", 4); }, u"%y and 4" },
    { "lone percent at the end", [] { return WStrFormat(u"50%"); }, u"50%" },
    { "n writes nothing",
        [] {
            // %n must not write to count and must not print anything. The lambda returns "written"
            // if count changed, so the row fails.
            int count = 0;
            std::u16string text = WStrFormat(u"ab%ncd", &count);
            return count == 0 ? text : u"written";
        },
        u"abcd" },
    { "two hundred characters", [] { return WStrFormat(u"%s%0190d", u"abcdefghi", 7); },
        u"abcdefghi" + std::u16string(189, u'0') + u"7" },
};

TEST(WStrFormat, ConversionTable)
{
    for (const WideCase& c : kWideCases) {
        EXPECT_EQ(c.format(), c.expected) << c.name;
    }
}

// Texts of data files: only the first "%d" is filled; anything else that
// looks like a format stays as written.
TEST(FillNumberField, FillsTheFirstNumberFieldAndNothingElse)
{
    // Only the first %d takes the number. The second %d, the %s and the %n stay as text, and text
    // with no %d comes back unchanged.
    EXPECT_EQ(FillNumberField(u"Up to %d limbs", 9), u"Up to 9 limbs");
    EXPECT_EQ(FillNumberField(u"%d of %d, %s %n", -3), u"-3 of %d, %s %n");
    EXPECT_EQ(FillNumberField(u"No number", 4), u"No number");
}

TEST(FillTextField, FillsTheFirstTextFieldWithTheTextAsWritten)
{
    EXPECT_EQ(FillTextField(u"You reached %s!", u"THE DEEP"), u"You reached THE DEEP!");
    // The text put in is never read as a format, nor is the rest.
    EXPECT_EQ(FillTextField(u"%s and %s %d", u"100% %n"), u"100% %n and %s %d");
    // Without a %s field the text comes back as it was.
    EXPECT_EQ(FillTextField(u"No field", u"x"), u"No field");
}

} // namespace
