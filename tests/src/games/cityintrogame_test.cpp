// The city intro mode: spawning held until the watched building is hit, and
// the roll-right hint after 10 s left of three quarters of the width.

#include "src/games/cityintrogame.h"

#include "src/building.h"
#include "src/enemy.h"
#include "city_fixture.h"

#include <gtest/gtest.h>

namespace TEST_FILE_SCOPE {

using AppLib::CityIntroGame;

class CityIntroTest : public ::testing::Test {
protected:
    // The default street has two buildings, one of them short, and at least four blocks; the
    // derived fixture passes a street with no buildings instead.
    explicit CityIntroTest(const std::map<std::string, std::string>& content
        = CityContent("buildings=\"2\" shortbuildings=\"1\" minblocks=\"4\"", CityElements()))
        : world(content)
    {
        intro = world.InstallGame(new CityIntroGame(world.app.get()));
        world.game = intro;
        intro->mLevelFolder = std::string(kCityFolder) + "/";
        // The members `world`, `intro` and `head` are declared in that order and so are all built
        // before this body runs, which is why `head` can be set up here.
        head->SetHitPoints(60);
        intro->mPlayer = head;
        intro->AddObject(head, true);
    }

    // Steps until the idle time reaches the seconds.
    void StepFor(float seconds)
    {
        // Adding 0.5 before the cast rounds to the nearest whole tick count, so a leftover
        // fraction of a step is not simply truncated away.
        const int steps = static_cast<int>(seconds / world.Step() + 0.5f);
        for (int i = 0; i < steps; ++i)
            intro->Tick();
    }

    CityWorld world;
    CityIntroGame* intro = nullptr;
    TestPlayer* head = new TestPlayer();
};

TEST_F(CityIntroTest, TheQuietStartEndsWithAHitOnTheWatchedBuilding)
{
    auto* building = new AppLib::EnemyBuilding();
    building->SetHitPoints(100);
    intro->AddObject(building, false);
    intro->CreateLevelContent();
    ASSERT_EQ(std::count(building->mListeners.begin(), building->mListeners.end(), intro), 1);
    EXPECT_TRUE(intro->mFirstBuildingUntouched);
    auto* attacker = new ProbeObject();
    intro->AddObject(attacker, true);
    building->TakeHit(attacker, 10, 0.0f, 0.0f);
    EXPECT_FALSE(intro->mFirstBuildingUntouched);
}

TEST_F(CityIntroTest, TheHintShowsAfterTenSecondsLeftOfTheLineAndGoesForGoodPastIt)
{
    // At a width of 1024 the line sits at three quarters, x = 768: 700 is left of it and 768 is on
    // it.
    ASSERT_EQ(intro->mWidth, 1024);
    head->SetPosXY(700.0f, 500.0f);
    StepFor(9.9f);
    EXPECT_FALSE(intro->mShowRollRightHint);
    // 9.9 s plus 0.2 s brings the idle time just past 10 s.
    StepFor(0.2f);
    EXPECT_TRUE(intro->mShowRollRightHint);
    head->SetPosXY(768.0f, 500.0f);
    intro->Tick();
    EXPECT_FALSE(intro->mShowRollRightHint);
    // The hint stays off after going back left for 11 s, because crossing the line ended it for
    // good.
    head->SetPosXY(100.0f, 500.0f);
    StepFor(11.0f);
    EXPECT_FALSE(intro->mShowRollRightHint);
}

TEST_F(CityIntroTest, AHeadStraightPastTheLineNeverSeesTheHint)
{
    head->SetPosXY(800.0f, 500.0f);
    StepFor(12.0f);
    // The hint was never shown at all, rather than shown and then hidden.
    EXPECT_FALSE(intro->mRollRightHintShown);
}

// A street of the intro mode without buildings.
class CityIntroWithoutBuildingsTest : public CityIntroTest {
protected:
    CityIntroWithoutBuildingsTest()
        : CityIntroTest(CityContent("buildings=\"0\" minblocks=\"4\"", CityElements(false)))
    {
    }
};

TEST_F(CityIntroWithoutBuildingsTest, AStreetWithoutABuildingNeverEndsItsQuietStart)
{
    intro->CreateLevelContent();
    head->SetPosXY(800.0f, 500.0f);
    // The wave number is noted so the test can check that 20 s of stepping never moves it on.
    const int wave = intro->GetWaveNum();
    StepFor(20.0f);
    EXPECT_TRUE(intro->mFirstBuildingUntouched);
    EXPECT_TRUE(intro->mStopSpawning);
    EXPECT_EQ(intro->GetWaveNum(), wave) << "the pause between waves keeps restarting";
    EXPECT_TRUE(IdsOnBoard<AppLib::Enemy>(*intro).empty());
}

} // namespace
