#pragma once

#include <string>

namespace Platform {

// Primary language ids of the user's language, numbered as on the original
// platform.
constexpr int kLanguageUnknown = 0;
constexpr int kLanguageGerman = 7;
constexpr int kLanguageEnglish = 9;
constexpr int kLanguageSpanish = 10;
constexpr int kLanguageFrench = 12;
constexpr int kLanguageItalian = 16;

// The user's language, from the first of LC_ALL, LC_MESSAGES and LANG that
// is set and not empty; kLanguageUnknown for any other language or when none
// is set. Read on every call; any thread.
int UserLanguageId();

// The language id of a locale name such as "de_DE.UTF-8", "fr" or "C".
int LanguageIdFromLocaleName(const std::string& name);

} // namespace Platform
