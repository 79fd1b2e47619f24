/*
 * Checks how a locale name maps to a language id and how the user's language is picked from the
 * environment. The name cases show that only the language part counts, before any territory,
 * encoding or modifier. Names outside the known set give the unknown id, including C, POSIX, full
 * words and the empty string. The environment cases set or unset LC_ALL, LC_MESSAGES and LANG, and
 * expect the first non-empty one in that order to decide.
 */
#include "appframework/platform/locale.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace TEST_FILE_SCOPE {

TEST(Locale, LanguageIdFromLocaleNameTable)
{
    struct Case {
        const char* name;
        int id;
    };
    const Case cases[] = {
        { "en_US.UTF-8", Platform::kLanguageEnglish },
        { "en", Platform::kLanguageEnglish },
        { "de_DE.UTF-8", Platform::kLanguageGerman },
        { "fr_CA", Platform::kLanguageFrench },
        { "es_MX@euro", Platform::kLanguageSpanish },
        { "it.UTF-8", Platform::kLanguageItalian },
        { "C", Platform::kLanguageUnknown },
        { "C.UTF-8", Platform::kLanguageUnknown },
        { "POSIX", Platform::kLanguageUnknown },
        { "ja_JP.UTF-8", Platform::kLanguageUnknown },
        { "english", Platform::kLanguageUnknown },
        { "", Platform::kLanguageUnknown },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Platform::LanguageIdFromLocaleName(c.name), c.id) << '"' << c.name << '"';
    }
}

// Each test runs in its own process, so the environment can be changed.
TEST(Locale, FirstSetVariableWins)
{
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        int id;
    };
    // An empty value is passed over like an unset one, but C stops the search: LANG=de_DE is then
    // ignored and the result is unknown.
    const Case cases[] = {
        { "de_DE", "fr_FR", "it_IT", Platform::kLanguageGerman },
        { "", "fr_FR", "it_IT", Platform::kLanguageFrench },
        { nullptr, nullptr, "it_IT", Platform::kLanguageItalian },
        { nullptr, "", "es_ES", Platform::kLanguageSpanish },
        { "C", nullptr, "de_DE", Platform::kLanguageUnknown },
        { nullptr, nullptr, nullptr, Platform::kLanguageUnknown },
    };
    for (const Case& c : cases) {
        const char* names[] = { "LC_ALL", "LC_MESSAGES", "LANG" };
        const char* values[] = { c.all, c.messages, c.lang };
        for (int i = 0; i < 3; ++i) {
            if (values[i] != nullptr) {
                setenv(names[i], values[i], 1);
            } else {
                unsetenv(names[i]);
            }
        }
        EXPECT_EQ(Platform::UserLanguageId(), c.id)
            << (c.all ? c.all : "-") << ' ' << (c.messages ? c.messages : "-") << ' '
            << (c.lang ? c.lang : "-");
    }
}

} // namespace
