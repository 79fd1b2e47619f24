/*
 * Checks conversions between 8-bit, 16-bit and UTF-8 strings, ASCII-only case changes, trimming,
 * splitting and XML entity decoding, each by comparing outputs for fixed inputs. Widening and
 * narrowing map each byte to the unit with the same code. Narrowing gives an empty result for the
 * whole text when any unit is above 255. UTF-8 conversion must round-trip valid text, including a
 * character beyond 16 bits, and put U+FFFD in place of malformed input.
 */
#include "appframework/textutil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

TEST(TextUtil, WideningMapsEveryByteToTheSameCode)
{
    std::string all;
    // Every byte from 1 to 255, so position i holds code i + 1.
    for (int code = 1; code < 256; ++code) {
        all.push_back(static_cast<char>(code));
    }
    const std::u16string wide = WidenString(all);
    ASSERT_EQ(wide.size(), all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(wide[i], static_cast<char16_t>(i + 1));
    }
    EXPECT_EQ(StringToWString(all), wide);
    EXPECT_EQ(NarrowWString(wide), all);
    EXPECT_EQ(WStringToString(wide), all);
}

TEST(TextUtil, NarrowingFailsWholeOnAUnitAbove255)
{
    // One unit above 255 anywhere empties the whole result. 00E9 fits and narrows to byte E9.
    EXPECT_EQ(NarrowWString(u"abc\u0100"), "");
    EXPECT_EQ(WStringToString(u"\u20ACx"), "");
    EXPECT_EQ(NarrowWString(u"caf\u00E9"), "caf\xE9");
    // 20,000 units, to cover text far longer than the short cases.
    const std::u16string longText(20000, u'q');
    EXPECT_EQ(NarrowWString(longText), std::string(20000, 'q'));
}

TEST(TextUtil, CaseChangesTouchOnlyAsciiLetters)
{
    // @ and [ sit just before and after A–Z, and ` and { just around a–z. They and the bytes C0
    // and E0 stay as they are.
    EXPECT_EQ(StringToLower("AbC-Z@[\xC0"), "abc-z@[\xC0");
    EXPECT_EQ(StringToUpper("aBc-z`{\xE0"), "ABC-Z`{\xE0");
    EXPECT_EQ(StringToUpperCopy("mixed Case"), "MIXED CASE");
    EXPECT_EQ(WStringToLower(u"HeLLo \u00C0\u0391"), u"hello \u00C0\u0391");
    EXPECT_EQ(WStringTransform(u"HeLLo"), u"hello");
}

TEST(TextUtil, TrimRemovesEveryKindOfWhiteSpace)
{
    EXPECT_EQ(StringTrim(" \t\n\v\f\rword  in\tside \r\n"), "word  in\tside");
    EXPECT_EQ(StringTrim(" \t \r\n"), "");
    EXPECT_EQ(StringTrim(""), "");
    EXPECT_EQ(StringTrim("x"), "x");
    // The no-break space 00A0 counts as content, not white space.
    EXPECT_EQ(WStringTrim(u"\t wide \u00A0 "), u"wide \u00A0");
}

TEST(TextUtil, SplitStringDropsEmptyPiecesAndAppends)
{
    struct Case {
        const char* text;
        const char* delimiters;
        std::vector<std::string> pieces;
    };
    // Empty pieces before, between and after delimiters are dropped. A text of only delimiters
    // gives none, and blanks inside a piece are not trimmed.
    const Case cases[] = {
        { ",a,,b,", ",", { "a", "b" } },
        { "one two\tthree", " \t", { "one", "two", "three" } },
        { "", ",", {} },
        { ",,,", ",", {} },
        { "whole", ",", { "whole" } },
        { " a ", ",", { " a " } },
    };
    for (const Case& c : cases) {
        std::vector<std::string> pieces;
        SplitString(c.text, pieces, c.delimiters);
        EXPECT_EQ(pieces, c.pieces) << '"' << c.text << '"';
    }

    // Pieces are appended after what the vector already held.
    std::vector<std::string> kept = { "first" };
    SplitString("x;y", kept, ";");
    EXPECT_EQ(kept, (std::vector<std::string> { "first", "x", "y" }));
}

TEST(TextUtil, DecodeXmlEntities)
{
    struct Case {
        std::u16string text;
        std::u16string decoded;
    };
    // Known entities decode, with &cr; giving a line feed and &nbsp; a space. Any other &...;
    // collapses to a lone &, numeric ones included. An & with no closing ; stays as written.
    // Decoding is one pass, so &amp;lt; becomes &lt;.
    const Case cases[] = {
        { u"1 &lt; 2 &amp;&cr;", u"1 < 2 &\n" },
        { u"&gt;&quot;&apos;&nbsp;", u">\"' " },
        { u"&foo;", u"&" },
        { u"a & b", u"a & b" },
        { u"&amp", u"&amp" },
        { u"&#65;", u"&" },
        { u"&;", u"&" },
        { u"&amp;lt;", u"&lt;" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeXmlEntities(c.text), c.decoded);
    }
}


TEST(TextUtil, Utf8ConversionsRoundTripAndReplaceMalformedBytes)
{
    const struct {
        std::string utf8;
        std::u16string wide;
    } cases[] = {
        { "", u"" },
        { "abc", u"abc" },
        { "\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9" },
        { "\xE2\x82\xAC", u"\u20AC" },
        { "\xF0\x9F\x98\x80", u"\U0001F600" },
    };
    // Each case is run both ways; the last becomes a surrogate pair in 16 bits.
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToWString(c.utf8), c.wide) << c.utf8;
        EXPECT_EQ(WStringToUtf8(c.wide), c.utf8) << c.utf8;
    }
    // Cut short, over-long, a lone continuation byte, an encoded surrogate.
    EXPECT_EQ(Utf8ToWString("a\xC3"), u"a\uFFFD");
    // The over-long pair gives one replacement per byte, and the encoded surrogate gives three.
    EXPECT_EQ(Utf8ToWString("\xC0\xAF"), u"\uFFFD\uFFFD");
    EXPECT_EQ(Utf8ToWString("\x80x"), u"\uFFFDx");
    EXPECT_EQ(Utf8ToWString("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");
    // A lone surrogate cannot be written as UTF-8.
    EXPECT_EQ(WStringToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
}

} // namespace
