#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace Platform {

// Result codes carried by the store's results. The numbers are the store
// platform's own, which callers compare.
enum class StoreResult : int32_t {
    Ok = 1,
    Fail = 2,
    // Some values failed to validate and the store reverted them.
    InvalidParameter = 8,
};

// Identifies an asynchronous request; its result carries the same number.
// 0 means no request was made.
using StoreCall = uint64_t;
// A leaderboard of the running game; 0 means none.
using LeaderboardHandle = uint64_t;
// A set of downloaded leaderboard entries; 0 means none.
using LeaderboardEntries = uint64_t;
using StoreUserId = uint64_t;

enum class LeaderboardSort { Ascending, Descending };

// Broadcast results: every listener receives them.
struct StatsReceived {
    uint64_t gameId = 0;
    StoreResult result = StoreResult::Fail;
};
struct StatsStored {
    uint64_t gameId = 0;
    StoreResult result = StoreResult::Fail;
};
struct AchievementStored {
    uint64_t gameId = 0;
    std::string apiName;
};

// Results of calls: every listener receives them too and compares the call
// with the one it waits for.
struct GlobalStatsReceived {
    StoreCall call = 0;
    uint64_t gameId = 0;
    StoreResult result = StoreResult::Fail;
};
struct PlayerCountReceived {
    StoreCall call = 0;
    bool success = false;
    int32_t players = 0;
};
struct LeaderboardFound {
    StoreCall call = 0;
    LeaderboardHandle leaderboard = 0;
    bool found = false;
};
struct ScoresDownloaded {
    StoreCall call = 0;
    LeaderboardHandle leaderboard = 0;
    // Read with GetDownloadedScore while this result is being delivered.
    LeaderboardEntries entries = 0;
    int32_t entryCount = 0;
};

struct LeaderboardEntry {
    StoreUserId user = 0;
    // 1 for the best score.
    int32_t globalRank = 0;
    int32_t score = 0;
};

class StoreCloud;
struct StoreConfig;
class StoreState;

// The store platform: the user's statistics and achievements, global
// statistics, leaderboards, cloud files, server time. This build emulates it
// locally: the configuration (application id, statistics, achievements) comes
// from a table file (format in storeconfig.h), the state lives in files under
// a data folder, and there is one user, the local one, whose name is the
// login name.
//
// Requests answer at once whether they were accepted; their results are
// delivered to the listeners only from a later RunCallbacks, on the thread
// that calls it, never from inside the request. Results of requests made
// while results are being delivered wait for the next RunCallbacks.
//
// While the store is not running (before Init, after Shutdown, or after a
// failed Init) every call answers false, 0 or empty, touches no file and
// requests nothing. The player's statistics and achievements are readable and
// writable only once a RequestUserStats has been answered.
//
// Any thread may call; calls are serialised by a re-entrant lock, which is
// not held while listeners run (the warning hook runs with it held, and may
// call the store from its thread).
class Store {
public:
    // Receives the store's results. Every operation does nothing by default.
    class Listener {
    public:
        virtual void OnStatsReceived(const StatsReceived& /*result*/) { }
        virtual void OnStatsStored(const StatsStored& /*result*/) { }
        virtual void OnAchievementStored(const AchievementStored& /*result*/) { }
        virtual void OnGlobalStatsReceived(const GlobalStatsReceived& /*result*/) { }
        virtual void OnPlayerCountReceived(const PlayerCountReceived& /*result*/) { }
        virtual void OnLeaderboardFound(const LeaderboardFound& /*result*/) { }
        virtual void OnScoresDownloaded(const ScoresDownloaded& /*result*/) { }

    protected:
        // Listeners are never deleted through this interface.
        ~Listener() = default;
    };

    Store();
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Session -----------------------------------------------------------

    // Starts the store: reads the configuration table and the saved state
    // under dataFolder ("store/" for statistics, achievements and
    // leaderboards, "cloud/" for cloud files; both are created). False, with
    // a message on standard error, when the table or a state file cannot be
    // read or understood, or the folders cannot be created; the store then
    // stays stopped. True at once when already running.
    bool Init(const std::string& configFile, const std::string& dataFolder);
    // The same with a table already read.
    bool Init(const StoreConfig& config, const std::string& dataFolder);
    // Stops the store: results not yet delivered are dropped; values set but
    // not saved with SaveStats are lost. Listeners stay registered.
    void Shutdown();
    bool IsRunning() const;
    // Delivers the results waiting now to every listener, in the order the
    // requests were made, on the calling thread.
    void RunCallbacks();
    // Registers a listener (once; adding again does nothing). The listener
    // must be removed before it goes away. May be called before Init.
    void AddListener(Listener* listener);
    void RemoveListener(Listener* listener);

    // Utilities and friends ---------------------------------------------

    uint32_t GetAppId() const;
    // The game id the results carry: the application id in the low 24 bits.
    uint64_t GetGameId() const;
    // Seconds since 1 January 1970 (UTC) from the local clock.
    uint32_t GetServerTime() const;
    // The hook receives the store's warnings (a statistic or achievement
    // name the table does not list, a state file that could not be
    // written), on the thread of the call that caused them; it stays across
    // restarts. An empty function removes it.
    void SetWarningHook(std::function<void(const std::string& text)> hook);
    StoreUserId GetLocalUser() const;
    // A user's name in UTF-8: the login name for the local user, the stored
    // name for others known from leaderboards, else empty.
    std::string GetPlayerName(StoreUserId user) const;

    // The player's statistics and achievements --------------------------

    // Asks for the player's statistics and achievements; answered by
    // OnStatsReceived with Ok.
    bool RequestUserStats();
    // Reading or writing a statistic fails for names the table does not list
    // and for the other type. Writes take effect at once for reads but are
    // kept only by SaveStats. Non-finite floats are refused.
    bool GetStatInt(const std::string& name, int32_t& value);
    bool GetStatFloat(const std::string& name, float& value);
    bool SetStatInt(const std::string& name, int32_t value);
    bool SetStatFloat(const std::string& name, float value);
    // Saves the statistics and achievements. Answered by OnStatsStored (Ok,
    // or Fail when the files could not be written) after one
    // OnAchievementStored for every achievement unlocked since the last save.
    bool SaveStats();
    bool GetAchievement(const std::string& apiName, bool& achieved);
    bool SetAchievement(const std::string& apiName);
    bool ClearAchievement(const std::string& apiName);
    // Sets every statistic to 0, clears the achievements too when asked, and
    // saves as SaveStats does.
    bool ResetAllStats(bool achievementsToo);
    uint32_t GetAchievementCount();
    // The api name of the achievement at index in the table's order; empty
    // outside the range.
    std::string GetAchievementApiName(uint32_t index);
    // "name" gives the display name, "desc" the description (UTF-8); empty
    // for other keys and unknown achievements.
    std::string GetAchievementAttribute(const std::string& apiName, const std::string& key);

    // Global statistics and players -------------------------------------

    // Asks for the global statistics (the totals of all players, which here
    // are the local player's saved values); history days are accepted and
    // unused. Needs the player's statistics first. Answered by
    // OnGlobalStatsReceived with Ok.
    StoreCall RequestGlobalStats(int historyDays);
    // Only after global statistics were received; an int statistic reads as
    // a 64-bit integer, a float one as a double.
    bool GetGlobalStatInt64(const std::string& name, int64_t& value);
    bool GetGlobalStatDouble(const std::string& name, double& value);
    // Answered by OnPlayerCountReceived: one player, the local one.
    StoreCall RequestPlayerCount();

    // Leaderboards ------------------------------------------------------

    // Finds the leaderboard of that name, creating it with the sort when
    // missing. Answered by OnLeaderboardFound; found is false for an empty
    // name, a name longer than 128 bytes or one holding control characters.
    StoreCall FindOrCreateLeaderboard(const std::string& name, LeaderboardSort sort);
    // The name of a found leaderboard; empty for unknown handles.
    std::string GetLeaderboardName(LeaderboardHandle leaderboard);
    // Records the local user's score, keeping an equal or better one already
    // there (by the leaderboard's sort), and saves. False for an unknown
    // handle or when the leaderboard could not be saved (the score is then
    // kept for this session only). No result is delivered.
    bool UploadScoreKeepBest(LeaderboardHandle leaderboard, int32_t score);
    // Downloads the entries ranked rangeStart to rangeEnd places around the
    // local user's own (-10, 10: ten above to ten below); none when the user
    // has no score there. Answered by OnScoresDownloaded.
    StoreCall DownloadScoresAroundUser(LeaderboardHandle leaderboard, int rangeStart, int rangeEnd);
    // One entry of a download, 0 to entryCount - 1; valid only while its
    // ScoresDownloaded result is being delivered.
    bool GetDownloadedScore(LeaderboardEntries entries, int index, LeaderboardEntry& entry);

    // Cloud files -------------------------------------------------------
    //
    // One flat folder of files named by bare names: 1 to 250 ASCII letters,
    // digits, spaces, ".", "_" and "-", neither "." nor holding "..". Every
    // call refuses other names (so no name can reach outside the folder).

    // Writes the file whole, replacing it; a crash leaves the old or the new
    // contents. Bytes may be null only for a length of 0.
    bool CloudWrite(const std::string& name, const void* bytes, int32_t length);
    // Reads up to capacity bytes from the start of the file; the number read,
    // 0 on any failure.
    int32_t CloudRead(const std::string& name, void* buffer, int32_t capacity);
    bool CloudExists(const std::string& name);
    // The file's length; 0 when it does not exist.
    int32_t CloudSize(const std::string& name);
    bool CloudDelete(const std::string& name);

private:
    using Result = std::variant<StatsReceived, StatsStored, AchievementStored, GlobalStatsReceived,
        PlayerCountReceived, LeaderboardFound, ScoresDownloaded>;

    // The helpers below expect the lock to be held.
    bool StatsReady() const { return IsRunning() && mStatsReceived; }
    // True when the player's statistics are ready and name is a statistic of
    // that type; warns about names the table does not list.
    bool CheckStat(const std::string& name, bool isFloat);
    // True when the player's statistics are ready and the table lists the
    // achievement; warns about names it does not list.
    bool CheckAchievement(const std::string& apiName);
    bool FindLeaderboard(LeaderboardHandle leaderboard, size_t& index) const;
    StoreCall NextCall() { return ++mLastCall; }
    // Saves the statistics and queues the results SaveStats promises.
    void SaveUserStats();
    // Calls the warning hook; it runs with the lock held.
    void Warn(const std::string& text);

    void Deliver(const Result& result);
    // True when the listener is still registered; takes the lock.
    bool IsListening(Listener* listener) const;

    mutable std::recursive_mutex mMutex;
    std::unique_ptr<StoreConfig> mConfig;
    std::unique_ptr<StoreState> mState;
    std::unique_ptr<StoreCloud> mCloud;
    std::string mStateFolder;
    // Counts Init calls, so a delivery that started before a restart stops.
    uint64_t mSession = 0;
    bool mStatsReceived = false;
    bool mGlobalStatsReceived = false;
    StoreCall mLastCall = 0;
    std::deque<Result> mPending;
    // Download sets by their handle, until their result has been delivered.
    std::map<LeaderboardEntries, std::vector<LeaderboardEntry>> mDownloads;
    LeaderboardEntries mLastDownload = 0;
    std::vector<Listener*> mListeners;
    std::function<void(const std::string&)> mWarningHook;
};

// The process's store, not started until its Init. It is never destroyed,
// so static destructors may still call it (to shut it down).
Store& GetStore();

} // namespace Platform
