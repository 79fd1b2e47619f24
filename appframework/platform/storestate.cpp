/*
 * Keeps the store emulation's statistics, achievements and leaderboards in memory and mirrors them
 * to two tab-separated text files in a folder. Load parses both files into a scratch StoreState
 * built from the same config, one line at a time through ForEachStateLine and per-file handlers,
 * and moves the results into this object only when both files parse. The Save calls rebuild a
 * whole file from the current state and write it through ReplaceWhole. SaveUserStats then copies
 * current values to stored ones, which FindStoredStat and NewlyAchieved read. Score lists stay
 * best-first whether loaded or updated.
 */
#include "appframework/platform/storestate.h"

#include "appframework/platform/storefiles.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>

namespace Platform {
namespace {

const char* const kUserStatsFile = "stats.txt";
const char* const kLeaderboardsFile = "leaderboards.txt";

// from_chars must consume the whole text, so "12x", " 12", "+12" and the empty text all fail, and
// value is written only on success.
template <typename T> bool ParseNumber(const std::string& text, T& value)
{
    const char* end = text.data() + text.size();
    T parsed {};
    const auto result = std::from_chars(text.data(), end, parsed);
    if (result.ec != std::errc() || result.ptr != end)
        return false;
    value = parsed;
    return true;
}

// Shortest text that reads back as the same value.
template <typename T> std::string FormatNumber(T value)
{
    // to_chars with no format or precision gives the shortest text that reads back exactly, for
    // example 0.1f as "0.1".
    char text[32];
    const auto result = std::to_chars(text, text + sizeof(text), value);
    return std::string(text, result.ptr);
}

bool ParseStatValue(const std::string& text, StoreState::Stat& stat)
{
    if (!stat.isFloat)
        return ParseNumber(text, stat.intValue);
    float value = 0.0f;
    // from_chars accepts "inf" and "nan"; refusing them keeps a statistic finite.
    if (!ParseNumber(text, value) || !std::isfinite(value))
        return false;
    stat.floatValue = value;
    return true;
}

std::string FormatStatValue(const StoreState::Stat& stat)
{
    return stat.isFloat ? FormatNumber(stat.floatValue) : FormatNumber(stat.intValue);
}

bool IsBetter(LeaderboardSort sort, int32_t score, int32_t than)
{
    // Equal scores are never better, so ties keep their order under stable_sort and an equal score
    // is refused by KeepBestScore.
    return sort == LeaderboardSort::Descending ? score > than : score < than;
}

// Tabs and line breaks would break the file's lines.
std::string WithoutLineBreaksOrTabs(std::string text)
{
    // For example "a\tb\n" becomes "a b ", so the name stays the fourth field of a single score
    // line.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return text;
}

// Puts the problem of a file's line into error; false, for returning.
bool LineError(std::string& error, const std::string& path, size_t lineIndex, const std::string& problem)
{
    error = path + ":" + std::to_string(lineIndex + 1) + ": " + problem;
    return false;
}

// Hands each meaningful line of a state file, with its fields, to the
// handler, which answers the line's problem or nothing. A missing file has
// no lines. False, with the file and line in error, for the first problem or
// when the file exists but cannot be read.
using StateLineHandler
    = std::function<std::string(const std::string& line, const std::vector<std::string>& fields)>;
bool ForEachStateLine(const std::string& path, std::string& error, const StateLineHandler& handle)
{
    std::error_code status;
    // When existence cannot be determined, status is set and the read below reports the failure;
    // only a confirmed absence counts as an empty file.
    if (!std::filesystem::exists(path, status) && !status)
        return true;
    std::string text;
    if (!StoreFiles::ReadWhole(path, text)) {
        error = path + ": cannot be read";
        return false;
    }
    const std::vector<std::string> lines = StoreFiles::SplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Skipped lines keep their index, so reported line numbers match the file. SplitFields
        // yields at least one field, so handlers may read fields[0].
        if (StoreFiles::IsCommentOrBlank(lines[i]))
            continue;
        const std::string problem = handle(lines[i], StoreFiles::SplitFields(lines[i]));
        if (!problem.empty())
            return LineError(error, path, i, problem);
    }
    return true;
}

} // namespace

StoreState::StoreState(const StoreConfig& config)
    : mConfig(config)
{
    // Only configured statistics get entries; FindStat's null for any other name is how the loader
    // spots foreign lines.
    for (const StoreConfig::Stat& stat : config.stats) {
        Stat value;
        value.isFloat = stat.isFloat;
        mStats[stat.name] = value;
    }
    // Stored equals current at start, so nothing reads as changed.
    mStoredStats = mStats;
}

bool StoreState::Load(const std::string& folder, std::string& error)
{
    // Parsing into a scratch object means a failure in either file leaves every member of this
    // object as it was.
    StoreState loaded(mConfig);
    if (!loaded.LoadUserStats(folder + "/" + kUserStatsFile, error)
        || !loaded.LoadLeaderboards(folder + "/" + kLeaderboardsFile, error))
        return false;
    // Everything is replaced rather than merged, so a second Load does not pile up foreign lines
    // or leaderboards.
    mStats = std::move(loaded.mStats);
    mStoredStats = mStats;
    mAchieved = std::move(loaded.mAchieved);
    mStoredAchieved = mAchieved;
    mForeignLines = std::move(loaded.mForeignLines);
    mLeaderboards = std::move(loaded.mLeaderboards);
    return true;
}

bool StoreState::LoadUserStats(const std::string& path, std::string& error)
{
    return ForEachStateLine(
        path, error, [this](const std::string& line, const std::vector<std::string>& fields) {
            // The field count is checked with the keyword, so a stat line with an extra field is
            // an error, not a foreign line. A repeated line for a known statistic overwrites the
            // earlier value.
            if (fields[0] == "stat" && fields.size() == 3) {
                Stat* stat = FindStat(fields[1]);
                if (stat == nullptr)
                    mForeignLines.push_back(line);
                else if (!ParseStatValue(fields[2], *stat))
                    return "bad value for statistic \"" + fields[1] + "\"";
                return std::string();
            }
            if (fields[0] == "achieved" && fields.size() == 2) {
                if (mConfig.FindAchievement(fields[1]) == nullptr)
                    mForeignLines.push_back(line);
                else
                    mAchieved.insert(fields[1]);
                return std::string();
            }
            return std::string("not a statistic or achievement line");
        });
}

bool StoreState::LoadLeaderboards(const std::string& path, std::string& error)
{
    const bool loaded
        = ForEachStateLine(path, error, [this](const std::string&, const std::vector<std::string>& fields) {
              if (fields[0] == "leaderboard" && fields.size() == 3)
                  return AddLeaderboardLine(fields);
              if (fields[0] == "score" && fields.size() == 4)
                  return AddScoreLine(fields);
              return std::string("not a leaderboard or score line");
          });
    if (!loaded)
        return false;
    // A hand-edited file may list scores out of order.
    for (Leaderboard& board : mLeaderboards)
        std::stable_sort(board.scores.begin(), board.scores.end(),
            [&](const Score& a, const Score& b) { return IsBetter(board.sort, a.score, b.score); });
    return true;
}

std::string StoreState::AddLeaderboardLine(const std::vector<std::string>& fields)
{
    // Only the exact lowercase words are accepted.
    const bool descending = fields[2] == "descending";
    if (!descending && fields[2] != "ascending")
        return "sort must be \"descending\" or \"ascending\"";
    const bool known = std::any_of(mLeaderboards.begin(), mLeaderboards.end(),
        [&](const Leaderboard& board) { return board.name == fields[1]; });
    if (known)
        return "leaderboard \"" + fields[1] + "\" listed twice";
    mLeaderboards.push_back(
        { fields[1], descending ? LeaderboardSort::Descending : LeaderboardSort::Ascending, {} });
    return std::string();
}

std::string StoreState::AddScoreLine(const std::vector<std::string>& fields)
{
    // A score belongs to the nearest leaderboard line above it. User id 0 is refused, and one user
    // may hold only one score per board, matching what KeepBestScore keeps.
    Score score { 0, 0, fields[3] };
    if (mLeaderboards.empty())
        return "score before any leaderboard";
    if (!ParseNumber(fields[1], score.user) || score.user == 0 || !ParseNumber(fields[2], score.score))
        return "bad user id or score";
    std::vector<Score>& scores = mLeaderboards.back().scores;
    if (std::any_of(scores.begin(), scores.end(), [&](const Score& s) { return s.user == score.user; }))
        return "second score of user " + fields[1];
    scores.push_back(score);
    return std::string();
}

bool StoreState::SaveUserStats(const std::string& folder)
{
    std::string text;
    // Statistics and achievements follow table order, then the foreign lines as read. mStats
    // already holds every configured name, so operator[] adds nothing.
    for (const StoreConfig::Stat& stat : mConfig.stats)
        text += "stat\t" + stat.name + "\t" + FormatStatValue(mStats[stat.name]) + "\n";
    for (const StoreConfig::Achievement& achievement : mConfig.achievements)
        if (IsAchieved(achievement.apiName))
            text += "achieved\t" + achievement.apiName + "\n";
    for (const std::string& line : mForeignLines)
        text += line + "\n";
    // Stored values change only after the write succeeds, so after a failed save NewlyAchieved
    // still reports the same names.
    if (!StoreFiles::ReplaceWhole(folder + "/" + kUserStatsFile, text))
        return false;
    mStoredStats = mStats;
    mStoredAchieved = mAchieved;
    return true;
}

bool StoreState::SaveLeaderboards(const std::string& folder) const
{
    std::string text;
    // Boards are written in vector order with their scores already best-first, so reading the file
    // back gives the same ranks.
    for (const Leaderboard& board : mLeaderboards) {
        text += "leaderboard\t" + board.name + "\t"
            + (board.sort == LeaderboardSort::Descending ? "descending" : "ascending") + "\n";
        for (const Score& score : board.scores)
            text += "score\t" + FormatNumber(score.user) + "\t" + FormatNumber(score.score) + "\t"
                + score.playerName + "\n";
    }
    return StoreFiles::ReplaceWhole(folder + "/" + kLeaderboardsFile, text);
}

StoreState::Stat* StoreState::FindStat(const std::string& name)
{
    const auto found = mStats.find(name);
    return found == mStats.end() ? nullptr : &found->second;
}

const StoreState::Stat* StoreState::FindStoredStat(const std::string& name) const
{
    const auto found = mStoredStats.find(name);
    return found == mStoredStats.end() ? nullptr : &found->second;
}

// Names outside the table are accepted here but are never saved or reported by NewlyAchieved,
// which both walk the table.
void StoreState::SetAchieved(const std::string& apiName, bool achieved)
{
    if (achieved)
        mAchieved.insert(apiName);
    else
        mAchieved.erase(apiName);
}

void StoreState::Reset(bool achievementsToo)
{
    // isFloat is kept; both value fields are zeroed. Stored values are left alone.
    for (auto& [name, stat] : mStats) {
        stat.intValue = 0;
        stat.floatValue = 0.0f;
    }
    if (achievementsToo)
        mAchieved.clear();
}

std::vector<std::string> StoreState::NewlyAchieved() const
{
    std::vector<std::string> names;
    for (const StoreConfig::Achievement& achievement : mConfig.achievements)
        if (IsAchieved(achievement.apiName) && mStoredAchieved.count(achievement.apiName) == 0)
            names.push_back(achievement.apiName);
    return names;
}

size_t StoreState::FindOrAddLeaderboard(const std::string& name, LeaderboardSort sort)
{
    // When the name already exists its own sort is kept and the sort argument is ignored.
    for (size_t i = 0; i < mLeaderboards.size(); ++i)
        if (mLeaderboards[i].name == name)
            return i;
    mLeaderboards.push_back({ name, sort, {} });
    return mLeaderboards.size() - 1;
}

bool StoreState::KeepBestScore(size_t index, StoreUserId user, int32_t score, const std::string& playerName)
{
    // index must be below GetLeaderboardCount. An improved score is erased and reinserted, so it
    // can move up.
    Leaderboard& board = mLeaderboards[index];
    std::vector<Score>& scores = board.scores;
    const auto own
        = std::find_if(scores.begin(), scores.end(), [&](const Score& s) { return s.user == user; });
    if (own != scores.end()) {
        if (!IsBetter(board.sort, score, own->score))
            return false;
        scores.erase(own);
    }
    // After every equal or better score: who reached a score first ranks first.
    const auto place = std::find_if(
        scores.begin(), scores.end(), [&](const Score& s) { return IsBetter(board.sort, score, s.score); });
    scores.insert(place, { user, score, WithoutLineBreaksOrTabs(playerName) });
    return true;
}

std::vector<LeaderboardEntry> StoreState::ScoresAroundUser(
    size_t index, StoreUserId user, int rangeStart, int rangeEnd) const
{
    const std::vector<Score>& scores = mLeaderboards[index].scores;
    const auto own
        = std::find_if(scores.begin(), scores.end(), [&](const Score& s) { return s.user == user; });
    std::vector<LeaderboardEntry> entries;
    if (own == scores.end())
        return entries;
    // 64-bit arithmetic keeps ownIndex plus an extreme range from overflowing. Example: own index
    // 5, range -2..2 and 6 scores give indexes 3..5 (clamped), ranks 4..6.
    const int64_t ownIndex = own - scores.begin();
    const int64_t first = std::max<int64_t>(0, ownIndex + rangeStart);
    const int64_t last = std::min<int64_t>(static_cast<int64_t>(scores.size()) - 1, ownIndex + rangeEnd);
    for (int64_t i = first; i <= last; ++i) {
        const Score& score = scores[static_cast<size_t>(i)];
        entries.push_back({ score.user, static_cast<int32_t>(i + 1), score.score });
    }
    return entries;
}

std::string StoreState::FindPlayerName(StoreUserId user) const
{
    // Boards are searched in vector order, so the name comes from the earliest board where the
    // user has a score.
    for (const Leaderboard& board : mLeaderboards)
        for (const Score& score : board.scores)
            if (score.user == user)
                return score.playerName;
    return {};
}

} // namespace Platform
