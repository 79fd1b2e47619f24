#pragma once

#include <string>

// The user's language as the game uses it, and the number and price texts
// that depend on it. Any thread.

// 0 English, 2 French, 3 Spanish, 4 German, 5 Italian, 7 any other language.
int GetUserLanguageIndex();
// The code of the language index that names localised image variants:
// "en", "fr", "sp" (Spanish), "de", "it", and "en" for other languages.
std::string GetLanguageCode();
// "$" for English and other languages, the euro sign for the rest.
std::u16string GetCurrencySymbol();

// Decimal digits with "," between groups of three from the right
// (1234567 gives "1,234,567"); a negative number gives an empty text.
std::u16string FormatNumberWithCommas(int number);
// The amount, grouped with commas when asked, after a "$" for English (and
// alone for every other language index).
std::u16string FormatPrice(int amount, bool grouped);
