#pragma once

#include "appframework/iachievementmanager.h"

#include <cstdint>
#include <map>
#include <string>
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

    std::vector<std::string> unlocked;
    std::map<std::string, int32_t> stats;
    bool setStatsFail = false;
};
