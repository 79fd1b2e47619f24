/*
 * Tests the statistics view in the award screens' world, whose fake statistics store answers the
 * view's requests and counts them. A view is added as a widget, and the fixture's Update calls
 * drive its request cycle from ready through waiting for the player's statistics and then the
 * global ones. Key presses and the wheel change category, value mode, scroll and refresh.
 * DrawnTexts turns the view's DrawString calls into "text@x,y" strings so that content and layout
 * are checked together, and a subclass with no statistics source covers the unavailable state.
 */
#include "src/statsscreen.h"

#include "award_fixture.h"
#include "src/statrow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::StatsScreen;

// A statistics view without an achievements manager.
class StatsScreenWithoutStore : public StatsScreen {
protected:
    // Returning null is what sends the view to its unavailable state.
    AppLib::IAchievementManager* StatsSource() override { return nullptr; }
};

// The statistics view in the award screens' world, whose achievements
// manager is the flow world's fake, with the tiny face of the view.
class StatsScreenTest : public AwardScreenFixture {
protected:
    StatsScreenTest()
    {
        world.resources->AddLoadedFont("FONT_BUTTON_LAB_TINY", std::make_unique<FixedFont>(8, 12, 10));
        // A global total past 32 bits and a negative player value, so the lists show whether wide
        // and signed numbers come through whole.
        world.stats.globalStats["stat_damagedby_centipedesub"] = 5000000000LL;
        world.stats.stats["stat_damagedby_centipedesub"] = -3;
    }
    ~StatsScreenTest() override
    {
        // The view is taken out of the widget list before it is deleted, so the list is not left
        // holding a deleted view.
        if (screen) {
            world.Widgets().RemoveWidget(screen);
            delete screen;
        }
    }
    // The default builds a new view on each call; the fixture takes ownership of whichever view is
    // passed.
    StatsScreen* Add(StatsScreen* view = new StatsScreen())
    {
        screen = view;
        world.Widgets().AddWidget(screen);
        return screen;
    }
    // The view brought through a whole request cycle.
    StatsScreen* AddReady()
    {
        Add();
        // With the store idle, three updates take the view from ready through both waits back to
        // ready.
        Update(3);
        return screen;
    }
    std::vector<std::string> DrawnTexts()
    {
        // Clearing the log keeps only the strings of this one draw.
        world.device->calls.clear();
        screen->Draw(world.device);
        std::vector<std::string> texts;
        for (const DeviceCall& call : world.device->calls) {
            if (call.op == "DrawString")
                texts.push_back(WStringToUtf8(call.text) + "@" + std::to_string(call.x) + "," + std::to_string(call.y));
        }
        return texts;
    }

    StatsScreen* screen = nullptr;
};

TEST_F(StatsScreenTest, ARowStartsEmptyAndACopyKeepsItsWideValue)
{
    const StatRow empty;
    EXPECT_TRUE(empty.mName.empty());
    EXPECT_TRUE(empty.mStatKey.empty());
    EXPECT_EQ(empty.mValue, 0);
    EXPECT_EQ(empty.mGlobalValue, 0.0);
    // A fresh row's flag starts set, unlike its other fields.
    EXPECT_TRUE(empty.mFlag);
    StatRow row;
    row.mName = "sub";
    row.mStatKey = "stat_spawned_sub";
    // 2 to the 40th cannot fit in 32 bits, so the copy must carry the full 64-bit value.
    row.mValue = int64_t { 1 } << 40;
    const StatRow copy = row;
    EXPECT_EQ(copy.mName, "sub");
    EXPECT_EQ(copy.mStatKey, "stat_spawned_sub");
    EXPECT_EQ(copy.mValue, int64_t { 1 } << 40);
}

TEST_F(StatsScreenTest, ARequestCycleAsksForThePlayersThenTheGlobalStatisticsOnceIdle)
{
    Add();
    EXPECT_EQ(screen->mState, AppLib::STATS_READY);
    // While the store is busy the view waits on the player's statistics and only asks for them
    // once.
    world.stats.idle = false;
    Update();
    EXPECT_EQ(screen->mState, AppLib::STATS_WAIT_USER);
    EXPECT_EQ(world.stats.requests, (std::vector<std::string> { "RequestStats" }));
    Update(2);
    EXPECT_EQ(screen->mState, AppLib::STATS_WAIT_USER) << "not idle yet";
    world.stats.idle = true;
    // A refused global request keeps the view waiting on the player's statistics until a later
    // update asks again.
    world.stats.refuseGlobal = true;
    Update(2);
    EXPECT_EQ(screen->mState, AppLib::STATS_WAIT_USER) << "refused: asked again";
    world.stats.refuseGlobal = false;
    Update();
    EXPECT_EQ(screen->mState, AppLib::STATS_WAIT_GLOBAL);
    EXPECT_EQ(world.stats.requests.back(), "RequestGlobalStats 1");
    // A category picked while the cycle runs is dropped when it ends.
    screen->KeyChar(u'2');
    Update();
    EXPECT_EQ(screen->mState, AppLib::STATS_READY);
    EXPECT_EQ(screen->mCategory, 0) << "a cycle ends on the first category";
    EXPECT_EQ(screen->mCurrentList, &screen->mDamagedBy);
}

TEST_F(StatsScreenTest, TheListsFollowTheTableAndShowGlobalTotalsOrThePlayersValues)
{
    AddReady();
    EXPECT_EQ(screen->mDamagedBy.size(), 48u);
    EXPECT_EQ(screen->mSpawned.size(), 48u);
    EXPECT_EQ(screen->mShellShop.size(), 25u);
    EXPECT_EQ(screen->mLevelDeaths.size(), 30u);
    EXPECT_EQ(screen->mMisc.size(), 4u);
    EXPECT_EQ(screen->mDamagedBy[0].mName, "centipedesub");
    EXPECT_EQ(screen->mDamagedBy[0].mStatKey, "stat_damagedby_centipedesub");
    EXPECT_EQ(screen->mLevelDeaths[0].mName, "Level 1-1");
    EXPECT_EQ(screen->mLevelDeaths[29].mStatKey, "stat_deaths_5_6");
    EXPECT_EQ(screen->mMisc[0].mName, "total_gametime");
    EXPECT_EQ(screen->mShellShop[24].mName, "extralimb");

    std::vector<std::string> texts = DrawnTexts();
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], "DAMAGED BY@633,20");
    EXPECT_EQ(texts[1], "centipedesub@10,50");
    // The value column sits at x 250 on the same line as the name.
    EXPECT_EQ(texts[2], "5000000000@250,50") << "a total past 32 bits, whole";

    screen->KeyChar(u'u');
    texts = DrawnTexts();
    // The longer user title starts 50 pixels further left than the global one.
    EXPECT_EQ(texts[0], "DAMAGED BY    (USER)@583,20");
    EXPECT_EQ(texts[2], "-3@250,50");
    screen->KeyChar(u'U');
    // The upper-case key puts the global totals back into the rows.
    EXPECT_EQ(screen->mDamagedBy[0].mValue, 5000000000LL);
}

TEST_F(StatsScreenTest, CategoriesWrapAroundAndTheWheelScrollsOnlyLongLists)
{
    AddReady();
    screen->KeyChar(u'[');
    EXPECT_EQ(screen->mCategory, 4);
    EXPECT_EQ(screen->mCategoryTitle, "MISC");
    screen->KeyChar(u']');
    EXPECT_EQ(screen->mCategory, 0);
    EXPECT_EQ(screen->mCategoryTitle, "DAMAGED BY");

    for (int i = 0; i < 25; ++i)
        screen->MouseWheel(-1);
    // With 48 rows and 30 that never scroll, 25 notches downward stop at 48 - 30 = 18.
    EXPECT_EQ(screen->mScroll, 18);
    screen->MouseWheel(1);
    EXPECT_EQ(screen->mScroll, 17);
    screen->KeyChar(u'1');
    EXPECT_EQ(screen->mCurrentList, &screen->mSpawned);
    EXPECT_EQ(screen->mScroll, 0) << "a category starts at its first row";
    screen->KeyChar(u'3');
    screen->MouseWheel(-1);
    // Level deaths has exactly 30 rows, so the wheel leaves it at 0.
    EXPECT_EQ(screen->mScroll, 0) << "30 rows do not scroll";
    screen->KeyChar(u'o');
    EXPECT_TRUE(screen->mOrderToggle);
    EXPECT_EQ(screen->mLevelDeaths[0].mName, "Level 1-1") << "the table's order whatever the toggle";
}

TEST_F(StatsScreenTest, EscapeHidesTheViewAndKeepsItsListsAndARefreshWaitsForTheCycle)
{
    AddReady();
    screen->KeyChar(u'2');
    // Escape is reported as handled, and the view keeps its category and lists while hidden.
    EXPECT_TRUE(screen->KeyChar(27));
    EXPECT_FALSE(screen->mVisible);
    EXPECT_EQ(screen->mCurrentList, &screen->mShellShop);
    EXPECT_EQ(screen->mShellShop.size(), 25u);

    world.stats.idle = false;
    screen->KeyChar(u'r');
    Update();
    EXPECT_EQ(screen->mState, AppLib::STATS_WAIT_USER);
    // A refresh asked while the cycle is still waiting is held and starts once the cycle has
    // ended.
    screen->KeyChar(u'r');
    world.stats.idle = true;
    Update(2);
    EXPECT_EQ(screen->mState, AppLib::STATS_READY);
    Update();
    EXPECT_EQ(screen->mState, AppLib::STATS_WAIT_USER) << "the refresh asked while waiting runs next";
}

TEST_F(StatsScreenTest, WithoutAnAchievementsManagerTheStatisticsAreUnavailable)
{
    Add(new StatsScreenWithoutStore());
    Update();
    EXPECT_EQ(screen->mState, AppLib::STATS_UNAVAILABLE);
    // The unavailable view draws only this one line, at 400,350.
    EXPECT_EQ(DrawnTexts(), (std::vector<std::string> { "STATS CURRENTLY UNAVAILABLE@400,350" }));
}

} // namespace
