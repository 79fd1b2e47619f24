/*
 * Turns the game's medal list into store achievements, each titled from a fixed table. It then
 * registers per-sublevel death statistics and five run statistics. A medal with no title throws
 * and stops the build.
 */
#include "families/families.h"

#include "src/medals.h"

#include <map>
#include <stdexcept>

namespace SampleContent {

const std::map<std::string, std::string>& MedalTitles()
{
    // A function-local static, built once on first use and shared by every call.
    static const std::map<std::string, std::string> titles = {
        { "medal_bees", "Beekeeper" },
        { "medal_chickens", "Chickening Out" },
        { "medal_sawsharks", "Sawshark Massacre" },
        { "medal_limbs", "Krelstorm It" },
        { "medal_reveals", "See to Shining Sea" },
        { "medal_pufferhits", "Puff Baddie" },
        { "medal_turtleblocks", "Turtle Power" },
        { "medal_hard", "The Hard Way" },
        { "medal_endlessoceanmaster", "Endless Ocean Master" },
    };
    return titles;
}

void AddStoreTable(Content& content)
{
    // Every medal is an achievement of the same name.
    for (int i = 0; i < AppLib::kNumMedals; ++i) {
        // Medals are looked up by index, from 0 to kNumMedals - 1.
        const AppLib::MedalInfo* medal = AppLib::GetMedalInfo(i);
        const auto title = MedalTitles().find(medal->mName);
        // Throwing here means a new medal cannot slip into the store without a title.
        if (title == MedalTitles().end())
            throw std::runtime_error(std::string("no store title for the medal ") + medal->mName);
        content.store.AddAchievement(
            medal->mName, title->second, "Reach the medal's goal of " + std::to_string(medal->mGoal));
    }

    // Deaths per sublevel (numbered from 1), and the run statistics.
    const std::vector<int> sublevels = content.levels.SublevelCounts();
    // Levels and sublevels are both numbered from 1. Level 0's third sublevel gives "1_3", so the
    // names "stat_deaths_1_3" and "stat_finaldeath_1_3".
    for (size_t level = 0; level < sublevels.size(); ++level) {
        for (int sublevel = 0; sublevel < sublevels[level]; ++sublevel) {
            const std::string place = std::to_string(level + 1) + "_" + std::to_string(sublevel + 1);
            content.store.AddStatistic("stat_deaths_" + place);
            content.store.AddStatistic("stat_finaldeath_" + place);
        }
    }
    // Five whole-run statistics, added after all the per-sublevel ones.
    for (const char* name : { "stat_total_gametime", "stat_total_gamesplayed", "stat_gametime_min",
             "stat_gametime_max", "stat_final_legcount" })
        content.store.AddStatistic(name);
}

} // namespace SampleContent
