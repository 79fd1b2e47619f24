/*
 * Builds the text of the game's four tables. Each Add checks that the target file format can hold
 * the entry and that it is new, and throws std::runtime_error otherwise. Xml and FileText write
 * out what was gathered in a fixed order. Manifest groups come in known order and then in first
 * use. Strings come in key order. Parameters come in the order added. Store lines give the
 * statistics first and then the achievements.
 */
#include "content/tables.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>

namespace SampleContent {

namespace {

// The application id of the store table; any number from 1 to 16777215.
constexpr const char* kStoreAppId = "424242";

// The final return is reached only for a value outside the three enumerators.
const char* ElementName(ResourceManifest::Kind kind)
{
    switch (kind) {
    case ResourceManifest::Kind::Image:
        return "Image";
    case ResourceManifest::Kind::Sound:
        return "Sound";
    case ResourceManifest::Kind::Font:
        return "Font";
    }
    return "";
}

// String keys add spaces to this set, and store api names add capitals.
bool IsKeyCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// A store api name: ASCII letters, digits and underscores.
void CheckApiName(const std::string& name)
{
    // "ACH_WIN_1" passes; "ach-win" fails on '-', and anything over 128 characters fails.
    if (name.empty() || name.size() > 128 || !std::all_of(name.begin(), name.end(), [](char c) {
            return IsKeyCharacter(c) || (c >= 'A' && c <= 'Z');
        }))
        throw std::runtime_error("not a store api name: " + name);
}

// A value the game reads as a whole number (it starts with a digit or a
// minus and holds no point) that goes on past the number, as "1-1" does: the
// game keeps only the number. A list (with a comma) is written in quotes and
// stays a text.
bool StartsAsAnotherNumber(const std::string& value)
{
    // Traces: "1-1" has no point or comma, starts with a digit and goes on with "-1", so it is
    // true. "12" and "-5" are false, "0.05" is false by its point, "true" is false by its first
    // letter, and "-" alone is false because nothing follows it.
    if (value.empty() || value.find_first_of(".,") != std::string::npos)
        return false;
    if (!std::isdigit(static_cast<unsigned char>(value[0])) && value[0] != '-')
        return false;
    return !std::all_of(
        value.begin() + 1, value.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

void CheckStoreText(const std::string& text)
{
    // The tab separates a store line's fields and a line end separates its lines.
    if (text.empty() || text.find_first_of("\t\r\n") != std::string::npos)
        throw std::runtime_error("not a store text: " + text);
}

} // namespace

// ---------------------------------------------------------------------------
// ResourceManifest

const std::vector<std::string>& ResourceManifest::KnownGroups()
{
    // This is built once, on the first call.
    static const std::vector<std::string> groups = { "Init", "TitleScreen", "Game" };
    return groups;
}

void ResourceManifest::Add(const std::string& group, Kind kind, const std::string& id,
    const std::string& path, const std::vector<std::pair<std::string, std::string>>& extra)
{
    // Ids are kept per kind, so an image and a sound may share an id.
    std::vector<std::string>& ids = mIds[kind];
    if (std::find(ids.begin(), ids.end(), id) != ids.end())
        throw std::runtime_error("resource declared twice: " + id);
    ids.push_back(id);
    // The known groups are seeded on the first Add, whatever group it names, so they always come
    // first. A known group that is never used is still written, as an empty Resources element.
    if (mGroups.empty()) {
        for (const std::string& known : KnownGroups())
            mGroups.emplace_back(known, std::vector<XmlElement>());
    }
    auto found = std::find_if(
        mGroups.begin(), mGroups.end(), [&](const auto& entry) { return entry.first == group; });
    // A group not seen before goes after every group already present.
    if (found == mGroups.end()) {
        mGroups.emplace_back(group, std::vector<XmlElement>());
        found = std::prev(mGroups.end());
    }
    XmlElement element(ElementName(kind));
    // The id and path come first, then the extra attributes in the order given.
    element.Set("id", id).Set("path", path);
    for (const auto& [name, value] : extra)
        element.Set(name, value);
    found->second.push_back(std::move(element));
}

std::string ResourceManifest::Xml() const
{
    XmlElement root("ResourceManifest");
    for (const auto& [group, resources] : mGroups) {
        XmlElement& element = root.Add(XmlElement("Resources"));
        element.Set("id", group);
        element.children = resources;
    }
    return WriteXml({ root });
}

// ---------------------------------------------------------------------------
// TextTable

void TextTable::Add(const std::string& key, const std::string& text)
{
    // Spaces too: the movies page's labels are keyed by city names.
    if (key.empty() || !std::all_of(key.begin(), key.end(), [](char c) { return IsKeyCharacter(c) || c == ' '; }))
        throw std::runtime_error("not a string key: " + key);
    // '=' outside quotes starts a value, and a second one is dropped; a line
    // end ends the entry. A backslash is written doubled (FileText).
    if (text.find_first_of("=\r\n\"") != std::string::npos)
        throw std::runtime_error("the strings file cannot hold the text of " + key);
    // emplace keeps the first text, and reports a duplicate through second.
    if (!mTexts.emplace(key, text).second)
        throw std::runtime_error("string given twice: " + key);
}

std::string TextTable::FileText() const
{
    std::string out;
    // std::map walks the keys in byte order, so the file is sorted by key and not by the order of
    // Add.
    for (const auto& [key, text] : mTexts) {
        out += key + "=";
        // The game reads a doubled backslash as one.
        for (const char c : text) {
            // For example, "a\b" is written as "a\\b".
            if (c == '\\')
                out += '\\';
            out += c;
        }
        out += "\n";
    }
    return out;
}

// ---------------------------------------------------------------------------
// ParmTable

ParmTable::ParmTable()
{
    // This line is added before any other and skips AddLine's checks. A later Add of
    // System,FileVersion still throws as a duplicate.
    mLines.push_back({ "System", "FileVersion", "1", false });
}

void ParmTable::Add(const std::string& group, const std::string& name, const std::string& value)
{
    // A value with a comma is a list and gets quotes.
    if (StartsAsAnotherNumber(value))
        throw std::runtime_error("the game would read " + group + "," + name + "," + value + " as a number");
    AddLine(group, name, value, value.find(',') != std::string::npos);
}

void ParmTable::AddText(const std::string& group, const std::string& name, const std::string& text)
{
    // Every AddText value is quoted, whatever it holds.
    if (text.find('.') != std::string::npos)
        throw std::runtime_error("the game would read " + group + "," + name + "," + text + " as a decimal");
    AddLine(group, name, text, true);
}

std::string ParmTable::Value(const std::string& group, const std::string& name) const
{
    // A value that was added empty reads the same as one that was never added.
    for (const Line& line : mLines) {
        if (line.group == group && line.name == name)
            return line.value;
    }
    return std::string();
}

void ParmTable::AddLine(
    const std::string& group, const std::string& name, const std::string& value, bool quoted)
{
    if (group.empty() || name.empty())
        throw std::runtime_error("a parameter needs a group and a name: '" + group + "', '" + name + "'");
    // A value may hold commas: it is written in quotes.
    for (const std::string* field : { &group, &name, &value }) {
        // Only the value may hold commas, since it alone is quoted. A comma in a group or name
        // would shift the fields.
        const char* forbidden = field == &value ? "\"\r\n" : ",\"\r\n";
        if (field->find_first_of(forbidden) != std::string::npos)
            throw std::runtime_error("the parameters file cannot hold " + group + "," + name + "," + value);
    }
    // The scan includes the FileVersion line.
    for (const Line& line : mLines) {
        if (line.group == group && line.name == name)
            throw std::runtime_error("parameter given twice: " + group + "," + name);
    }
    mLines.push_back({ group, name, value, quoted });
}

void ParmTable::AddGroup(
    const std::string& group, const std::vector<std::pair<const char*, const char*>>& values)
{
    for (const auto& [name, value] : values)
        Add(group, name, value);
}

std::string ParmTable::FileText() const
{
    std::string out;
    for (const Line& line : mLines)
        out += line.group + "," + line.name + "," + (line.quoted ? "\"" + line.value + "\"" : line.value)
            + "\n";
    return out;
}

// ---------------------------------------------------------------------------
// StoreTable

void StoreTable::AddStatistic(const std::string& name, bool isFloat)
{
    CheckApiName(name);
    // The trailing tab keeps "kills" from matching an existing "kills_total".
    const std::string start = "stat\t" + name + "\t";
    for (const std::string& line : mStatLines) {
        if (line.compare(0, start.size(), start) == 0)
            throw std::runtime_error("statistic given twice: " + name);
    }
    // For example, the result is "stat\tkills\tint".
    mStatLines.push_back(start + (isFloat ? "float" : "int"));
}

void StoreTable::AddAchievement(
    const std::string& apiName, const std::string& displayName, const std::string& description)
{
    CheckApiName(apiName);
    CheckStoreText(displayName);
    CheckStoreText(description);
    // The trailing tab works here as it does for statistics.
    const std::string start = "achievement\t" + apiName + "\t";
    for (const std::string& line : mAchievementLines) {
        if (line.compare(0, start.size(), start) == 0)
            throw std::runtime_error("achievement given twice: " + apiName);
    }
    mAchievementLines.push_back("achievement\t" + apiName + "\t" + displayName + "\t" + description);
}

std::string StoreTable::FileText() const
{
    // After the comment line and the appid line, all statistics come before all achievements,
    // whatever order they were added in.
    std::string out = "# The achievements and statistics the game reports to the local store.\n";
    out += std::string("appid\t") + kStoreAppId + "\n";
    for (const std::string& line : mStatLines)
        out += line + "\n";
    for (const std::string& line : mAchievementLines)
        out += line + "\n";
    return out;
}

} // namespace SampleContent
