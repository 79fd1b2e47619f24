/*
 * Checks the per-language helpers under LC_ALL values set by each case: the language index and
 * code, the currency symbol, and how prices and numbers are grouped with commas. Every case sets
 * the locale afresh and then reads all helpers under it.
 */
#include "appframework/language.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

namespace TEST_FILE_SCOPE {

// Each test runs in its own process, so the environment can be changed.
void SetUserLocale(const char* locale)
{
    // The overwrite flag 1 replaces any earlier value, so each case sees only its own locale.
    setenv("LC_ALL", locale, 1);
}

TEST(Language, PerLanguageTable)
{
    struct Case {
        const char* locale;
        int index;
        const char* code;
        std::u16string currency;
        std::u16string groupedPrice;
        std::u16string plainPrice;
    };
    // Only en_US puts the symbol in front of prices. Other languages format bare numbers, and
    // ja_JP and C fall back to index 7 with code en and the dollar symbol. Spanish reports the
    // code sp.
    const Case cases[] = {
        { "en_US.UTF-8", 0, "en", u"$", u"$1,500", u"$1500" },
        { "fr_FR.UTF-8", 2, "fr", u"\u20AC", u"1,500", u"1500" },
        { "es_ES.UTF-8", 3, "sp", u"\u20AC", u"1,500", u"1500" },
        { "de_DE.UTF-8", 4, "de", u"\u20AC", u"1,500", u"1500" },
        { "it_IT.UTF-8", 5, "it", u"\u20AC", u"1,500", u"1500" },
        { "ja_JP.UTF-8", 7, "en", u"$", u"1,500", u"1500" },
        { "C", 7, "en", u"$", u"1,500", u"1500" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        SetUserLocale(c.locale);
        EXPECT_EQ(GetUserLanguageIndex(), c.index);
        EXPECT_EQ(GetLanguageCode(), c.code);
        EXPECT_EQ(GetCurrencySymbol(), c.currency);
        EXPECT_EQ(FormatPrice(1500, true), c.groupedPrice);
        EXPECT_EQ(FormatPrice(1500, false), c.plainPrice);
    }
}

TEST(Language, NegativePrices)
{
    SetUserLocale("en_GB");
    // For a negative amount the grouped form yields only the prefix, while the plain form prints
    // the sign. en_GB formats like en_US here.
    EXPECT_EQ(FormatPrice(-5, false), u"$-5");
    EXPECT_EQ(FormatPrice(-5, true), u"$");
    SetUserLocale("de_DE");
    EXPECT_EQ(FormatPrice(-5, false), u"-5");
    EXPECT_EQ(FormatPrice(-5, true), u"");
}

TEST(Language, FormatNumberWithCommasTable)
{
    struct Case {
        int number;
        std::u16string text;
    };
    // Negative numbers, INT_MIN included, give an empty string, and INT_MAX shows that the full
    // positive range is grouped.
    const Case cases[] = {
        { 0, u"0" },
        { 7, u"7" },
        { 999, u"999" },
        { 1000, u"1,000" },
        { 100000, u"100,000" },
        { 1234567, u"1,234,567" },
        { INT_MAX, u"2,147,483,647" },
        { -5, u"" },
        { INT_MIN, u"" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatNumberWithCommas(c.number), c.text) << c.number;
    }
}

} // namespace
