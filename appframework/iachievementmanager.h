#pragma once

#include <cstdint>
#include <string>

namespace AppLib {

// Notified when the scores of a leaderboard it asked for have arrived.
class LeaderboardListener {
public:
    virtual void ScoresDownloaded() = 0;

protected:
    // Listeners are never deleted through this interface.
    ~LeaderboardListener() = default;
};

// The game's door to the store platform's statistics, achievements and
// leaderboards. Every operation here does nothing and answers false, 0 or
// empty, so the game runs unchanged without a store; AchievementManager
// implements them over the store. Main thread only.
class IAchievementManager {
public:
    virtual ~IAchievementManager() = default;
    // Adds the manager to the system manager's and the console's listeners.
    virtual bool Register() { return false; }
    // Leaves the console's listeners and deletes the manager.
    virtual void Unregister() { }
    // The store application id as decimal text.
    virtual void Init(const std::string& /*appId*/) { }
    virtual int GetNumAchievements() { return 0; }
    virtual bool IsAchievementUnlocked(const std::string& /*apiName*/) { return false; }
    // The achievement at index, in the store's order; empty outside the range.
    virtual std::string GetAchievementId(int /*index*/) { return std::string(); }
    virtual std::u16string GetAchievementName(int /*index*/) { return std::u16string(); }
    virtual std::u16string GetAchievementDesc(int /*index*/) { return std::u16string(); }
    virtual void UnlockAchievement(const std::string& /*apiName*/) { }
    // The player's statistics. Set values are kept only once stored
    // (UnlockAchievement and IncrementStat store them).
    virtual bool GetStatFloat(const std::string& /*name*/, float* /*value*/) { return false; }
    virtual bool GetStatInt(const std::string& /*name*/, int32_t* /*value*/) { return false; }
    virtual bool SetStatFloat(const std::string& /*name*/, float /*value*/) { return false; }
    virtual bool SetStatInt(const std::string& /*name*/, int32_t /*value*/) { return false; }
    virtual bool IncrementStat(const std::string& /*name*/, int32_t /*delta*/) { return false; }
    // Asks for the totals of all players; readable once they arrived.
    virtual bool RequestGlobalStats(int /*historyDays*/) { return false; }
    // True when no store request is pending.
    virtual bool IsIdle() { return false; }
    virtual bool GetGlobalStatDouble(const std::string& /*name*/, double* /*value*/) { return false; }
    virtual bool GetGlobalStatInt64(const std::string& /*name*/, int64_t* /*value*/) { return false; }
    // Asks for the player's statistics and achievements.
    virtual bool RequestStats() { return false; }
    // Sends a score to the leaderboard of that name, keeping the player's
    // best one.
    virtual bool UploadLeaderboardScore(const std::string& /*leaderboard*/, int32_t /*score*/)
    {
        return false;
    }
    virtual int Reserved1() { return 0; }
    virtual bool Reserved2(uint32_t /*first*/, uint32_t /*second*/) { return false; }
    // Looks the leaderboard up when needed and downloads the scores around
    // the player; the listener (not owned, may be null) hears when they came.
    virtual bool DownloadLeaderboardScores(
        const std::string& /*leaderboard*/, LeaderboardListener* /*listener*/)
    {
        return false;
    }
};

} // namespace AppLib
