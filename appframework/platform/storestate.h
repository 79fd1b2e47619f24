#pragma once

#include "appframework/platform/store.h"
#include "appframework/platform/storeconfig.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Platform {

// What the store emulation keeps for the local user: statistics and
// achievements (the current values and the stored ones, as last saved or
// loaded) and the leaderboards. It knows nothing of sessions, threads or
// results; the Store drives it.
//
// Files, in the folder given to Load and the Save calls (tab-separated
// lines; lines of unknown statistics and achievements are kept as they are,
// so a table change loses nothing):
//   "stats.txt":        stat<TAB>name<TAB>value    achieved<TAB>api name
//   "leaderboards.txt": leaderboard<TAB>name<TAB>descending|ascending,
//                       followed by its scores in rank order:
//                       score<TAB>user id<TAB>score<TAB>player name
class StoreState {
public:
    struct Stat {
        bool isFloat = false;
        int32_t intValue = 0;
        float floatValue = 0.0f;
    };
    struct Score {
        StoreUserId user = 0;
        int32_t score = 0;
        std::string playerName;
    };
    struct Leaderboard {
        std::string name;
        LeaderboardSort sort = LeaderboardSort::Descending;
        // Best first; equal scores keep the order in which they were reached.
        std::vector<Score> scores;
    };

    // Every configured statistic at 0, nothing achieved, no leaderboards. The
    // config must outlive the state.
    explicit StoreState(const StoreConfig& config);

    // Reads the files in folder; a missing file counts as empty. False, with
    // error naming the file and line, when a file exists but cannot be read
    // or understood; the state is then unchanged, so nothing saved later can
    // overwrite data that was not understood.
    bool Load(const std::string& folder, std::string& error);
    // Writes "stats.txt"; on success the current values become the stored ones.
    bool SaveUserStats(const std::string& folder);
    bool SaveLeaderboards(const std::string& folder) const;

    // The current value of a configured statistic; null for other names.
    Stat* FindStat(const std::string& name);
    // The stored value of a configured statistic; null for other names.
    const Stat* FindStoredStat(const std::string& name) const;
    bool IsAchieved(const std::string& apiName) const { return mAchieved.count(apiName) != 0; }
    void SetAchieved(const std::string& apiName, bool achieved);
    // Every configured statistic to 0 and, when asked, every achievement
    // cleared. Not saved until SaveUserStats.
    void Reset(bool achievementsToo);
    // Api names achieved now but not in the stored values, in table order.
    std::vector<std::string> NewlyAchieved() const;

    // The index of the leaderboard of that name, added with the given sort
    // when missing.
    size_t FindOrAddLeaderboard(const std::string& name, LeaderboardSort sort);
    size_t GetLeaderboardCount() const { return mLeaderboards.size(); }
    const Leaderboard& GetLeaderboard(size_t index) const { return mLeaderboards[index]; }
    // Records the user's score unless the user already holds an equal or
    // better one. True when the leaderboard changed.
    bool KeepBestScore(size_t index, StoreUserId user, int32_t score, const std::string& playerName);
    // The entries ranked from rangeStart to rangeEnd places around the
    // user's own (negative: better places); empty when the user has no score.
    std::vector<LeaderboardEntry> ScoresAroundUser(
        size_t index, StoreUserId user, int rangeStart, int rangeEnd) const;
    // The name stored with the user's first score on any leaderboard; empty
    // when there is none.
    std::string FindPlayerName(StoreUserId user) const;

private:
    bool LoadUserStats(const std::string& path, std::string& error);
    bool LoadLeaderboards(const std::string& path, std::string& error);
    // One line of the leaderboards file, as fields; the line's problem or
    // nothing.
    std::string AddLeaderboardLine(const std::vector<std::string>& fields);
    std::string AddScoreLine(const std::vector<std::string>& fields);

    const StoreConfig& mConfig;
    std::map<std::string, Stat> mStats;
    std::map<std::string, Stat> mStoredStats;
    std::set<std::string> mAchieved;
    std::set<std::string> mStoredAchieved;
    // Lines of "stats.txt" naming statistics or achievements that the table
    // does not list, written back unchanged.
    std::vector<std::string> mForeignLines;
    std::vector<Leaderboard> mLeaderboards;
};

} // namespace Platform
