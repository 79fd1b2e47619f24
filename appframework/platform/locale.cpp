/*
 * Maps locale names from the environment to the platform's language ids by their two-letter
 * language part.
 */
#include "appframework/platform/locale.h"

#include <cstdlib>

namespace Platform {

int LanguageIdFromLocaleName(const std::string& name)
{
    // The language is the part before the territory, codeset or modifier.
    const std::string language = name.substr(0, name.find_first_of("_.@"));
    // Matching is exact and case-sensitive: "de_AT" gives German, while "C", "EN" or "deu" give
    // kLanguageUnknown.
    static const struct {
        const char* code;
        int id;
    } kLanguages[] = {
        { "en", kLanguageEnglish },
        { "fr", kLanguageFrench },
        { "es", kLanguageSpanish },
        { "de", kLanguageGerman },
        { "it", kLanguageItalian },
    };
    for (const auto& entry : kLanguages) {
        if (language == entry.code) {
            return entry.id;
        }
    }
    return kLanguageUnknown;
}

int UserLanguageId()
{
    // The first variable that is set and not empty decides, even for an unknown language: LC_ALL=C
    // gives unknown without reading LANG.
    for (const char* variable : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != 0) {
            return LanguageIdFromLocaleName(value);
        }
    }
    return kLanguageUnknown;
}

} // namespace Platform
