/*
 * Keeps the fixed medal table and awards medals from the profile. CheckLegMedals writes three limb
 * counters from the profile's limb types, then records and unlocks each medal whose counter has
 * met its goal. A file-level flag, held by a scoped guard for the whole check, makes any nested
 * call return at once. The other functions pass straight through to the achievements manager.
 */
#include "src/medals.h"

#include "appframework/iachievementmanager.h"
#include "appframework/textutil.h"
#include "src/playerprofile.h"

namespace AppLib {

namespace {

// The table's order is the medal index that GetMedalInfo takes and that the medals screen builds
// its tiles from. All names are lower case, which FindMedal relies on.
const MedalInfo kMedals[kNumMedals] = {
    { "medal_bees", 5, 0, "images/medalsscreen/medal_beekeeper" },
    { "medal_chickens", 5, 0, "images/medalsscreen/medal_chickeningout" },
    { "medal_sawsharks", 4, 0, "images/medalsscreen/medal_sawsharkmassacre" },
    { "medal_limbs", 8, 0, "images/medalsscreen/medal_krelstormit" },
    { "medal_reveals", 50, 1, "images/medalsscreen/medal_seetoshiningsee" },
    { "medal_pufferhits", 10, 0, "images/medalsscreen/medal_puffbaddie" },
    { "medal_turtleblocks", 25, 1, "images/medalsscreen/medal_turtlepower" },
    { "medal_hard", 1, 0, "images/medalsscreen/medal_thehardway" },
    { "medal_endlessoceanmaster", 50, 0, "images/medalsscreen/medal_endlessoceanmaster" },
};

// Set while a leg-medal check runs, for the whole process.
bool gCheckingLegMedals = false;

// Clears the flag on every exit, including the early return when medals are locked.
class CheckGuard {
public:
    CheckGuard() { gCheckingLegMedals = true; }
    ~CheckGuard() { gCheckingLegMedals = false; }
    CheckGuard(const CheckGuard&) = delete;
    CheckGuard& operator=(const CheckGuard&) = delete;
};

struct LimbCounts {
    int32_t bees = 0;
    int32_t chickens = 0;
    int32_t sawsharks = 0;
};

LimbCounts CountMedalLimbs(PlayerProfile& profile)
{
    LimbCounts counts;
    const int limbs = profile.GetLegTypeCount();
    for (int i = 0; i < limbs; ++i) {
        const std::string kind = profile.GetLegType(i);
        // Two kinds of limb count toward the bee medal and two toward the chicken medal; every
        // other kind counts toward none.
        if (kind == "beeleg" || kind == "queenbeeleg")
            ++counts.bees;
        else if (kind == "chickenleg" || kind == "superchickenleg")
            ++counts.chickens;
        else if (kind == "sawshark")
            ++counts.sawsharks;
    }
    return counts;
}

} // namespace

const MedalInfo* GetMedalInfo(int index)
{
    if (index < 0 || index >= kNumMedals)
        return nullptr;
    return &kMedals[index];
}

const MedalInfo* FindMedal(const std::string& name)
{
    // The table's names are lower case, so lower-casing the argument makes the match
    // case-insensitive: "Medal_Bees" finds "medal_bees".
    const std::string lower = StringToLower(name);
    for (const MedalInfo& medal : kMedals) {
        if (lower == medal.mName)
            return &medal;
    }
    return nullptr;
}

void CheckLegMedals(PlayerProfile& profile, IAchievementManager& achievements)
{
    // Setting a counter below leads back into this function; this flag ends that nested call here.
    if (gCheckingLegMedals)
        return;
    // The guard is made before the lock check, so the flag is set even for the early return, and
    // the guard clears it.
    CheckGuard guard;
    if (!profile.GetBool("medalsunlocked", false))
        return;

    const LimbCounts counts = CountMedalLimbs(profile);
    profile.SetMedalStat("medal_bees", counts.bees);
    profile.SetMedalStat("medal_chickens", counts.chickens);
    profile.SetMedalStat("medal_sawsharks", counts.sawsharks);

    for (const MedalInfo& medal : kMedals) {
        // Every medal is checked, not only the three limb ones. For example, 5 bee limbs meet the
        // goal of 5.
        if (profile.GetInt(medal.mName, 0) >= medal.mGoal) {
            profile.AddAchievedMedal(medal.mName);
            UnlockAchievement(achievements, medal.mName);
        }
    }
}

void UnlockAchievement(IAchievementManager& achievements, const std::string& name)
{
    achievements.UnlockAchievement(name);
}

void IncrementStat(IAchievementManager& achievements, const std::string& name, int32_t delta)
{
    achievements.IncrementStat(name, delta);
}

bool SetStatInt(IAchievementManager& achievements, const std::string& name, int32_t value)
{
    return achievements.SetStatInt(name, value);
}

bool GetStatInt(IAchievementManager& achievements, const std::string& name, int32_t* value)
{
    return achievements.GetStatInt(name, value);
}

} // namespace AppLib
