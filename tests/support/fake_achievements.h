#pragma once

#include "appframework/iachievementmanager.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// An achievements manager without a store: it records every unlock in call
// order and keeps int statistics in a map. Reading a statistic that was
// never set fails, as the store's does for an unknown name; setStatsFail
// makes writes fail too.
class FakeAchievements final : public AppLib::IAchievementManager {
public:
    void UnlockAchievement(const std::string& apiName) override { unlocked.push_back(apiName); }
    bool GetStatInt(const std::string& name, int32_t* value) override
    {
        const auto found = stats.find(name);
        if (found == stats.end())
            return false;
        *value = found->second;
        return true;
    }
    bool SetStatInt(const std::string& name, int32_t value) override
    {
        if (setStatsFail)
            return false;
        stats[name] = value;
        return true;
    }
    bool IncrementStat(const std::string& name, int32_t delta) override
    {
        if (setStatsFail)
            return false;
        stats[name] += delta;
        return true;
    }

    // Requests are noted in call order; the global one is refused while
    // refuseGlobal is set. Idle while idle is set.
    bool RequestStats() override
    {
        requests.push_back("RequestStats");
        return true;
    }
    bool RequestGlobalStats(int historyDays) override
    {
        requests.push_back("RequestGlobalStats " + std::to_string(historyDays));
        return !refuseGlobal;
    }
    bool IsIdle() override { return idle; }
    // Scores sent to leaderboards are noted in call order.
    bool UploadLeaderboardScore(const std::string& leaderboard, int32_t score) override
    {
        uploads.push_back({ leaderboard, score });
        return true;
    }
    bool GetGlobalStatInt64(const std::string& name, int64_t* value) override
    {
        const auto found = globalStats.find(name);
        if (found == globalStats.end())
            return false;
        *value = found->second;
        return true;
    }

    std::vector<std::string> unlocked;
    std::map<std::string, int32_t> stats;
    std::map<std::string, int64_t> globalStats;
    std::vector<std::string> requests;
    std::vector<std::pair<std::string, int32_t>> uploads;
    bool setStatsFail = false;
    bool refuseGlobal = false;
    bool idle = true;
};
