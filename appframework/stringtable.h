#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace AppLib {
class Buffer;
} // namespace AppLib

// The localised text table: one process-wide map from lower-case key to
// 16-bit text, filled at start-up from "properties/strings_en.txt" and never
// cleared. Filled on the main thread before other threads read it.
//
// The strings file, one byte a character (a 0 byte ends it):
// - each line is "key=value"; a line that starts with ';', '/' or '-' is a
//   comment (a blank before it makes it none);
// - '"' toggles quoting and is kept; '=' inside quotes is kept, outside it
//   starts the value (and a second one is dropped);
// - '\r' and '\n' escapes give a carriage return and a line feed, '\\' a
//   backslash; any other escaped character keeps its backslash;
// - a carriage return or a line feed ends a line, even inside quotes; the
//   quote and escape states carry on into the next line;
// - keys and values keep their blanks; the last line is dropped unless it
//   ends in a line end; a key given again takes the later value.

using LocalizedStrings = std::map<std::string, std::u16string>;

// The entries of a strings file's bytes, keys lower-cased.
LocalizedStrings ParseLocalizedStrings(const AppLib::Buffer& fileBytes);
// Adds the entries of a strings file's bytes to the table.
void LoadLocalizedStringsFromBuffer(const AppLib::Buffer& fileBytes);
// Reads the file and adds its entries to the table; false, with the table
// unchanged, when the file cannot be read.
bool LoadLocalizedStrings(const std::string& path);

// The text of the key (looked up lower-cased); empty when it is missing.
std::u16string GetLocalizedString(const std::string& key);

// One caller's look-up of one key, kept for reading the same key again: the
// text found (null for none) and the table's version it was found under.
// Every load takes the table to a new version; a new slot has never looked
// up. A text found stays where it is for the process's life.
struct LocalizedStringSlot {
    const std::u16string* text = nullptr;
    uint64_t version = 0;
};
// The text GetLocalizedString gives for the key, looked up only when the
// slot is older than the table. A slot serves one key only. Main thread.
const std::u16string& GetLocalizedString(LocalizedStringSlot& slot, const std::string& key);
