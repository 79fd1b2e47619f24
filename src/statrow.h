#pragma once

#include <cstdint>
#include <string>

// One line of the statistics view: a store statistic's name as shown, its
// key in the store and its value. Copied by value into the view's lists.
struct StatRow {
    // The key without its prefix ("centipedesub", "total_gametime").
    std::string mName;
    // The whole key the achievements manager knows ("stat_spawned_sub").
    std::string mStatKey;
    // The player's value (a 32-bit statistic, sign-extended) or the global
    // total.
    int64_t mValue = 0;
    // A second value slot the view leaves alone.
    double mGlobalValue = 0.0;
    // Set for every row the view makes.
    bool mFlag = true;
};
