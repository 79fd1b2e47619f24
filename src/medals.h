#pragma once

#include <cstdint>
#include <string>

class PlayerProfile;

namespace AppLib {

class IAchievementManager;

// One of the game's medals. The name is also the key of the profile counter
// that earns it and the name of the store platform's achievement.
struct MedalInfo {
    const char* mName;
    // The counter value that earns the medal.
    int32_t mGoal;
    // Read by the medals screen, as is the image.
    int32_t mFlag;
    const char* mImagePath;
};

constexpr int kNumMedals = 9;

// The medal of the table at index (0 to kNumMedals - 1); null outside.
const MedalInfo* GetMedalInfo(int index);
// The first medal whose name equals name, both lower-cased; null when none.
const MedalInfo* FindMedal(const std::string& name);

// Sets the limb-medal counters ("medal_bees", "medal_chickens",
// "medal_sawsharks") from the profile's current limbs, then enters in the
// profile and unlocks every medal whose counter has reached its goal. Does
// nothing while the profile's medals are locked ("medalsunlocked" false),
// and nothing when called during a check: setting a counter runs the
// profile's medal check, which leads back here. Main thread only.
void CheckLegMedals(PlayerProfile& profile, IAchievementManager& achievements);

// The store platform's achievements and statistics, through the
// achievements manager.
void UnlockAchievement(IAchievementManager& achievements, const std::string& name);
void IncrementStat(IAchievementManager& achievements, const std::string& name, int32_t delta);
bool SetStatInt(IAchievementManager& achievements, const std::string& name, int32_t value);
bool GetStatInt(IAchievementManager& achievements, const std::string& name, int32_t* value);

} // namespace AppLib
