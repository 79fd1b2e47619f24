/*
 * Maps the platform's user language to the game's language index by a linear search of a fixed
 * table, then derives the image-variant code, the currency symbol and the price text from that
 * index. Every function asks the platform again through GetUserLanguageIndex, so no state is kept
 * and each result follows the current setting.
 */
#include "appframework/language.h"

#include "appframework/platform/locale.h"
#include "appframework/strformat.h"

namespace {

constexpr int kEnglishIndex = 0;
// Index for any language the table lacks; it has no row of its own, so GetLanguageCode falls
// through to "en" for it.
constexpr int kOtherIndex = 7;

// The languages the game knows, with their index and image-variant code.
const struct {
    int platformId;
    int index;
    const char* code;
} kLanguages[] = {
    { Platform::kLanguageEnglish, kEnglishIndex, "en" },
    { Platform::kLanguageFrench, 2, "fr" },
    { Platform::kLanguageSpanish, 3, "sp" },
    { Platform::kLanguageGerman, 4, "de" },
    { Platform::kLanguageItalian, 5, "it" },
};

} // namespace

int GetUserLanguageIndex()
{
    const int platformId = Platform::UserLanguageId();
    for (const auto& language : kLanguages) {
        if (language.platformId == platformId) {
            return language.index;
        }
    }
    return kOtherIndex;
}

std::string GetLanguageCode()
{
    const int index = GetUserLanguageIndex();
    for (const auto& language : kLanguages) {
        if (language.index == index) {
            return language.code;
        }
    }
    return "en";
}

std::u16string GetCurrencySymbol()
{
    const int index = GetUserLanguageIndex();
    return (index == kEnglishIndex || index == kOtherIndex) ? u"$" : u"\u20AC";
}

std::u16string FormatNumberWithCommas(int number)
{
    if (number < 0) {
        return std::u16string();
    }
    const std::u16string digits = WStrFormat(u"%d", number);
    std::u16string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before position i when the digits remaining to its right number a multiple
        // of three: for "1234567" (size 7) that is at i = 1 (6 left) and i = 4 (3 left).
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped.push_back(u',');
        }
        grouped.push_back(digits[i]);
    }
    return grouped;
}

std::u16string FormatPrice(int amount, bool grouped)
{
    const std::u16string text = grouped ? FormatNumberWithCommas(amount) : WStrFormat(u"%d", amount);
    return GetUserLanguageIndex() == kEnglishIndex ? u"$" + text : text;
}
