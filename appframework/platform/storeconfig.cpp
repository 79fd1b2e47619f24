/*
 * Parses the tab-separated configuration table into a StoreConfig. Parse splits the text into
 * lines with StoreFiles, skips comment and blank lines, and hands each line's fields to AddEntry.
 * AddEntry checks the entry kind and its field count and appends the entry to a scratch table. The
 * first bad line stops parsing with an error naming the path and the line. Only a text that passes
 * every line and has an appid line replaces the caller's config. FindStat and FindAchievement
 * search by name one entry at a time; the parser also uses them to refuse duplicates.
 */
#include "appframework/platform/storeconfig.h"

#include "appframework/platform/storefiles.h"

#include <algorithm>
#include <charconv>

namespace Platform {
namespace {

constexpr size_t kMaxApiNameLength = 128;
// The largest 24-bit value, since the id fills the low 24 bits of the game id.
constexpr uint32_t kMaxAppId = 0xFFFFFF;

bool IsApiName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxApiNameLength)
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        // Any other byte, including every UTF-8 byte above ASCII, rejects the name.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

bool ParseAppId(const std::string& text, uint32_t& appId)
{
    uint32_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts no sign and no leading space, so "-5" and " 7" fail. parsed.ptr must
    // reach the end, so "12x" fails too. "16777216" parses but fails the range check.
    const auto parsed = std::from_chars(text.data(), end, value);
    if (parsed.ec != std::errc() || parsed.ptr != end || value == 0 || value > kMaxAppId)
        return false;
    // appId is written only on success, so a failed parse leaves the field as it was.
    appId = value;
    return true;
}

// Adds one table line to config; an empty result means success, else it
// says what is wrong with the line.
std::string AddEntry(const std::vector<std::string>& fields, StoreConfig& config, bool& sawAppId)
{
    // fields holds at least one element, because SplitFields returns one even for a line without
    // tabs.
    const std::string& kind = fields[0];
    if (kind == "appid") {
        // Field counts must match exactly. A trailing tab adds an empty field, so "appid", tab,
        // "5", tab gives three fields and fails.
        if (fields.size() != 2)
            return "\"appid\" takes one field";
        if (sawAppId)
            return "second \"appid\" line";
        if (!ParseAppId(fields[1], config.appId))
            return "application id must be a number from 1 to 16777215";
        sawAppId = true;
        return {};
    }
    if (kind == "stat") {
        if (fields.size() != 3)
            return "\"stat\" takes a name and a type";
        if (!IsApiName(fields[1]))
            return "bad statistic name \"" + fields[1] + "\"";
        if (fields[2] != "int" && fields[2] != "float")
            return "statistic type must be \"int\" or \"float\"";
        // Statistic names are unique only among statistics; a statistic and an achievement may
        // share a name, since each list is searched on its own.
        if (config.FindStat(fields[1]) != nullptr)
            return "statistic \"" + fields[1] + "\" listed twice";
        config.stats.push_back({ fields[1], fields[2] == "float" });
        return {};
    }
    if (kind == "achievement") {
        if (fields.size() != 4)
            return "\"achievement\" takes an api name, a display name and a description";
        if (!IsApiName(fields[1]))
            return "bad achievement name \"" + fields[1] + "\"";
        if (config.FindAchievement(fields[1]) != nullptr)
            return "achievement \"" + fields[1] + "\" listed twice";
        // The display name and the description are stored as given and may be empty.
        config.achievements.push_back({ fields[1], fields[2], fields[3] });
        return {};
    }
    return "unknown entry \"" + kind + "\"";
}

} // namespace

bool StoreConfig::Load(const std::string& path, StoreConfig& config, std::string& error)
{
    std::string text;
    // A read failure leaves config untouched.
    if (!StoreFiles::ReadWhole(path, text)) {
        error = path + ": cannot be read";
        return false;
    }
    return Parse(text, path, config, error);
}

bool StoreConfig::Parse(
    const std::string& text, const std::string& path, StoreConfig& config, std::string& error)
{
    // Entries go into this scratch table, so config changes only once the whole text is accepted.
    StoreConfig loaded;
    bool sawAppId = false;
    const std::vector<std::string> lines = StoreFiles::SplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (StoreFiles::IsCommentOrBlank(lines[i]))
            continue;
        const std::string problem = AddEntry(StoreFiles::SplitFields(lines[i]), loaded, sawAppId);
        if (!problem.empty()) {
            // Lines count from 1 and include skipped comment and blank lines, so a problem on the
            // fifth line of the text reports ":5:".
            error = path + ":" + std::to_string(i + 1) + ": " + problem;
            return false;
        }
    }
    // An empty text, or one holding only comments, fails here.
    if (!sawAppId) {
        error = path + ": no \"appid\" line";
        return false;
    }
    config = std::move(loaded);
    return true;
}

const StoreConfig::Stat* StoreConfig::FindStat(const std::string& name) const
{
    const auto found
        = std::find_if(stats.begin(), stats.end(), [&](const Stat& s) { return s.name == name; });
    // The pointer points into stats and stays valid only until the vector changes.
    return found == stats.end() ? nullptr : &*found;
}

const StoreConfig::Achievement* StoreConfig::FindAchievement(const std::string& apiName) const
{
    const auto found = std::find_if(
        achievements.begin(), achievements.end(), [&](const Achievement& a) { return a.apiName == apiName; });
    return found == achievements.end() ? nullptr : &*found;
}

} // namespace Platform
