/*
 * Tests the medal table and the leg-medal check, which reads a player profile and reports medals
 * to an achievements store (here a fake that records unlocks and stats). The fixture hooks the
 * check into the profile, so raising or setting a medal counter runs it, just as a direct
 * CheckLegMedals call does. The check does nothing until the profile's "medalsunlocked" flag is
 * set. Once set, it counts the "legtypes" list into the leg counters, and each counter at its goal
 * adds its medal to "achieved_medals" and unlocks it in the store. The statistics helpers pass
 * straight through to the store.
 */
#include "src/medals.h"

#include "src/playerprofile.h"
#include "support/fake_achievements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::CheckLegMedals;
using List = std::vector<std::string>;

// A profile whose medal counters run the leg-medal check, as the
// application connects them, over a fake store.
class MedalsTest : public ::testing::Test {
protected:
    // The lambda captures this, so the check always reads the fixture's own profile and fake
    // store; tests that build their own profile call CheckLegMedals directly instead.
    MedalsTest()
    {
        profile.SetMedalCheck([this] { CheckLegMedals(profile, achievements); });
    }

    // Every check is gated on this flag: until it is true, neither counters nor lists change.
    void UnlockMedals() { profile.SetBool("medalsunlocked", true); }

    PlayerProfile profile;
    FakeAchievements achievements;
};

TEST(MedalTable, NineMedalsInOrder)
{
    // The rows are in table index order; flag is 1 only for the reveals and turtle-blocks medals.
    const struct {
        const char* name;
        int32_t goal;
        int32_t flag;
        const char* image;
    } expected[] = {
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
    // Asserted first so the loop never indexes past the nine expected rows if the table grows.
    ASSERT_EQ(AppLib::kNumMedals, 9);
    for (int i = 0; i < AppLib::kNumMedals; ++i) {
        const AppLib::MedalInfo* medal = AppLib::GetMedalInfo(i);
        ASSERT_NE(medal, nullptr);
        EXPECT_STREQ(medal->mName, expected[i].name);
        EXPECT_EQ(medal->mGoal, expected[i].goal) << expected[i].name;
        EXPECT_EQ(medal->mFlag, expected[i].flag) << expected[i].name;
        EXPECT_STREQ(medal->mImagePath, expected[i].image);
    }
    // Only indices 0 to 8 resolve; -1 and 9 give nullptr rather than a neighbouring row.
    EXPECT_EQ(AppLib::GetMedalInfo(-1), nullptr);
    EXPECT_EQ(AppLib::GetMedalInfo(9), nullptr);
    // "Medal_Hard" finds row 7, so the name lookup ignores letter case; an unknown name gives
    // nullptr.
    EXPECT_EQ(AppLib::FindMedal("Medal_Hard"), AppLib::GetMedalInfo(7));
    EXPECT_EQ(AppLib::FindMedal("medal_nuclearblast"), nullptr);
}

TEST_F(MedalsTest, LockedMedalsChangeNothingUntilUnlocked)
{
    // Five bee legs and a hard counter at its goal of 1 would earn two medals, yet while locked
    // the bee counter stays unset (the -1 default) and nothing is achieved or unlocked.
    profile.SetList("legtypes", List(5, "beeleg"));
    profile.SetInt("medal_hard", 1);
    CheckLegMedals(profile, achievements);
    EXPECT_EQ(profile.GetInt("medal_bees", -1), -1);
    EXPECT_EQ(profile.GetAchievedMedalCount(), 0);
    EXPECT_TRUE(achievements.unlocked.empty());

    // The same inputs after unlocking: the bee counter becomes 5, and both medals are recorded and
    // unlocked in table order, bees (row 0) before hard (row 7).
    UnlockMedals();
    CheckLegMedals(profile, achievements);
    EXPECT_EQ(profile.GetInt("medal_bees", -1), 5);
    EXPECT_EQ(profile.GetList("achieved_medals"), (List { "medal_bees", "medal_hard" }));
    EXPECT_EQ(achievements.unlocked, (List { "medal_bees", "medal_hard" }));
}

TEST_F(MedalsTest, LimbsCountTowardsTheirMedals)
{
    // One case: the legs to set, the three leg counters they should produce, and the medals they
    // should earn, in order.
    struct LimbCase {
        const char* name;
        List limbs;
        int32_t bees;
        int32_t chickens;
        int32_t sawsharks;
        List earned;
    };
    // Both bee kinds count (3 plus 2 makes the goal of 5) and other legs are ignored; four bees or
    // three sawsharks stay one short of goals 5 and 4; names differing in case, spacing or suffix
    // count nothing.
    const LimbCase cases[] = {
        { "five bees of both kinds",
            { "beeleg", "queenbeeleg", "beeleg", "tentacle", "queenbeeleg", "beeleg" }, 5, 0, 0,
            { "medal_bees" } },
        { "four bees", { "beeleg", "beeleg", "queenbeeleg", "queenbeeleg" }, 4, 0, 0, {} },
        { "five chickens", { "chickenleg", "superchickenleg", "chickenleg", "chickenleg", "superchickenleg" },
            0, 5, 0, { "medal_chickens" } },
        { "four sawsharks", List(4, "sawshark"), 0, 0, 4, { "medal_sawsharks" } },
        { "three sawsharks", List(3, "sawshark"), 0, 0, 3, {} },
        { "names compared exactly", { "BeeLeg", "beeleg ", "SawShark", "chicken", "queenbee" }, 0, 0, 0, {} },
        { "all three",
            { "beeleg", "beeleg", "beeleg", "beeleg", "beeleg", "chickenleg", "chickenleg", "chickenleg",
                "chickenleg", "chickenleg", "sawshark", "sawshark", "sawshark", "sawshark" },
            5, 5, 4, { "medal_bees", "medal_chickens", "medal_sawsharks" } },
    };
    for (const LimbCase& c : cases) {
        // A fresh profile and store for each case, with no hooked check, so only the explicit call
        // runs.
        PlayerProfile checked;
        FakeAchievements store;
        checked.SetBool("medalsunlocked", true);
        checked.SetList("legtypes", c.limbs);
        CheckLegMedals(checked, store);
        EXPECT_EQ(checked.GetMedalStat("medal_bees"), c.bees) << c.name;
        EXPECT_EQ(checked.GetMedalStat("medal_chickens"), c.chickens) << c.name;
        EXPECT_EQ(checked.GetMedalStat("medal_sawsharks"), c.sawsharks) << c.name;
        EXPECT_EQ(checked.GetList("achieved_medals"), c.earned) << c.name;
        EXPECT_EQ(store.unlocked, c.earned) << c.name;
    }
}

TEST_F(MedalsTest, LosingLimbsLowersTheCountersButKeepsTheMedal)
{
    UnlockMedals();
    profile.SetList("legtypes", List(5, "beeleg"));
    CheckLegMedals(profile, achievements);
    ASSERT_TRUE(profile.IsMedalAchieved("medal_bees"));

    // Trimming the legs to two lowers the bee counter to 2, but the medal stays achieved and is
    // not unlocked a second time.
    profile.SetLegTypeCount(2);
    CheckLegMedals(profile, achievements);
    EXPECT_EQ(profile.GetMedalStat("medal_bees"), 2);
    EXPECT_TRUE(profile.IsMedalAchieved("medal_bees"));
    EXPECT_EQ(profile.GetAchievedMedalCount(), 1);
    // Only medals at their goal are unlocked, so the bees were not again.
    EXPECT_EQ(achievements.unlocked, List { "medal_bees" });
}

// Reveals at 49, one short of 50, stay unearned. Hard (1 of 1) and endless (50 of 50) are earned.
TEST_F(MedalsTest, EveryCounterAtItsGoalEarnsItsMedalAgainAtEachCheck)
{
    UnlockMedals();
    profile.SetInt("medal_hard", 1);
    profile.SetInt("medal_reveals", 49);
    profile.SetInt("medal_endlessoceanmaster", 50);
    CheckLegMedals(profile, achievements);
    EXPECT_EQ(profile.GetList("achieved_medals"), (List { "medal_hard", "medal_endlessoceanmaster" }));
    EXPECT_EQ(achievements.unlocked, (List { "medal_hard", "medal_endlessoceanmaster" }));

    // A second check adds no duplicate to the achieved list but unlocks both again, so the store
    // holds four entries.
    CheckLegMedals(profile, achievements);
    EXPECT_EQ(profile.GetAchievedMedalCount(), 2);
    EXPECT_EQ(achievements.unlocked.size(), 4u);
}

// Raising a counter runs the check, which sets counters itself and so runs
// the check again from within; the inner run returns at once.
TEST_F(MedalsTest, CounterChangesRunTheCheckWithoutRecursing)
{
    UnlockMedals();
    profile.SetList("legtypes", List(4, "sawshark"));
    // The ten puffer hits meet their goal of 10 and run the check through the hook, which also
    // counts the four sawshark legs; both medals are earned in table order.
    profile.AddMedalStat(10, "medal_pufferhits");
    EXPECT_EQ(profile.GetList("achieved_medals"), (List { "medal_sawsharks", "medal_pufferhits" }));
    EXPECT_EQ(achievements.unlocked, (List { "medal_sawsharks", "medal_pufferhits" }));

    // A later check, after medals were locked again and unlocked, runs
    // normally: the guard was cleared.
    profile.SetBool("medalsunlocked", false);
    // While locked, raising a counter still runs the check, but it unlocks nothing, so the store
    // stays at two.
    profile.AddMedalStat(1, "medal_turtleblocks");
    EXPECT_EQ(achievements.unlocked.size(), 2u);
    UnlockMedals();
    // Reaching 25 with medals unlocked earns the turtle medal, so the check still runs after the
    // earlier nested runs.
    profile.SetMedalStat("medal_turtleblocks", 25);
    EXPECT_TRUE(profile.IsMedalAchieved("medal_turtleblocks"));
}

TEST(MedalStatistics, HelpersForwardToTheAchievementsManager)
{
    FakeAchievements store;
    AppLib::UnlockAchievement(store, "medal_hard");
    EXPECT_EQ(store.unlocked, List { "medal_hard" });

    // Increments accumulate: 2 then 3 gives 5.
    AppLib::IncrementStat(store, "stat_total_gamesplayed", 2);
    AppLib::IncrementStat(store, "stat_total_gamesplayed", 3);
    int32_t value = -1;
    EXPECT_TRUE(AppLib::GetStatInt(store, "stat_total_gamesplayed", &value));
    EXPECT_EQ(value, 5);

    EXPECT_TRUE(AppLib::SetStatInt(store, "stat_gametime_min", 40));
    EXPECT_TRUE(AppLib::GetStatInt(store, "stat_gametime_min", &value));
    EXPECT_EQ(value, 40);

    value = -1;
    // An unknown stat reports false and leaves the output untouched.
    EXPECT_FALSE(AppLib::GetStatInt(store, "stat_unknown", &value));
    EXPECT_EQ(value, -1);
    // With the store set to fail, setting a stat reports false.
    store.setStatsFail = true;
    EXPECT_FALSE(AppLib::SetStatInt(store, "stat_gametime_min", 1));
}

} // namespace
