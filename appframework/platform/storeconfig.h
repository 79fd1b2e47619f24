#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

// The store side's configuration of one game: its application id, the
// statistics it keeps and its achievements. It is read from a text table,
// UTF-8, one entry a line, fields separated by single tabs:
//
//     # Lines starting with "#" and blank lines are skipped.
//     appid<TAB>1234567
//     stat<TAB>stat_total_gametime<TAB>int
//     stat<TAB>stat_gametime_min<TAB>float
//     achievement<TAB>ACH_FIRST_WIN<TAB>First Win<TAB>Win your first game
//
// - "appid" appears exactly once: a decimal number from 1 to 16777215 (the
//   id fills the low 24 bits of the 64-bit game id).
// - "stat" names a statistic and its type, "int" (signed 32-bit) or "float".
// - "achievement" gives the api name, the display name and the description.
// Api names are 1 to 128 ASCII letters, digits and underscores, each unique
// among the statistics and among the achievements. Achievements keep the
// table's order.
struct StoreConfig {
    struct Stat {
        std::string name;
        bool isFloat = false;
    };
    struct Achievement {
        std::string apiName;
        std::string displayName;
        std::string description;
    };

    uint32_t appId = 0;
    std::vector<Stat> stats;
    std::vector<Achievement> achievements;

    // Reads the table at path into config. On failure config is unchanged
    // and error names the file, the line and what is wrong.
    static bool Load(const std::string& path, StoreConfig& config, std::string& error);
    // Reads the table from its text; name stands for the file in errors.
    static bool Parse(
        const std::string& text, const std::string& name, StoreConfig& config, std::string& error);

    const Stat* FindStat(const std::string& name) const;
    const Achievement* FindAchievement(const std::string& apiName) const;
};

} // namespace Platform
