// The electric-pole tutorial: the early pole of each npc record that lists
// "electricpole", and the first pole on the board kept at rest.

#include "src/games/electricpoletutorial.h"

#include "src/electricpole.h"
#include "city_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::ElectricPole;

// The poles on the board, in creation order, after the level content of
// the world's sublevel on the pole tutorial.
std::vector<ElectricPole*> PolesAfterContent(CityWorld& world)
{
    auto* game = world.InstallGame(new AppLib::ElectricPoleTutorialGame(world.app.get()));
    world.game = game;
    game->mLevelFolder = std::string(kCityFolder) + "/";
    game->CreateLevelContent();
    std::vector<ElectricPole*> poles;
    for (AppLib::GameObject* object : game->mObjects) {
        if (auto* pole = dynamic_cast<ElectricPole*>(object))
            poles.push_back(pole);
    }
    return poles;
}

std::map<std::string, std::string> ContentWith(const std::string& records)
{
    return CityContent("buildings=\"2\" shortbuildings=\"1\" minblocks=\"4\"", CityElements() + records);
}

// Npc records placed far down the street, so that the street's own
// placement puts no pole near its start.
constexpr const char* kFar = "minx=\"100000\" clusterspread=\"15\" maxcount=\"1\"";

TEST(ElectricPoleTutorialTest, ARecordListingElectricpoleGetsAnEarlyPoleAtRest)
{
    CityWorld world(ContentWith(std::string("<npc name=\"cone,electricpole\" ") + kFar + " />\n"));
    const std::vector<ElectricPole*> poles = PolesAfterContent(world);
    ASSERT_FALSE(poles.empty());
    EXPECT_GE(poles[0]->GetPos().x, 819.0f);
    EXPECT_LT(poles[0]->GetPos().x, 834.0f);
    EXPECT_FALSE(poles[0]->mAutoShock);
    for (size_t i = 1; i < poles.size(); ++i)
        EXPECT_TRUE(poles[i]->mAutoShock) << i;
}

TEST(ElectricPoleTutorialTest, ANameInAnotherCaseGetsNoEarlyPoleButTheFirstPoleStillRests)
{
    CityWorld world(ContentWith(std::string("<npc name=\"ElectricPole\" ") + kFar + " />\n"));
    const std::vector<ElectricPole*> poles = PolesAfterContent(world);
    for (ElectricPole* pole : poles)
        EXPECT_GT(pole->GetPos().x, 2000.0f) << "no early pole";
    if (!poles.empty()) {
        EXPECT_FALSE(poles[0]->mAutoShock);
    }
}

TEST(ElectricPoleTutorialTest, TwoRecordsGiveTwoEarlyPolesOfWhichOnlyTheFirstRests)
{
    CityWorld world(ContentWith(std::string("<npc name=\"electricpole\" ") + kFar + " />\n<npc name=\"electricpole\" "
        + kFar + " />\n"));
    const std::vector<ElectricPole*> poles = PolesAfterContent(world);
    ASSERT_GE(poles.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_GE(poles[i]->GetPos().x, 819.0f) << i;
        EXPECT_LT(poles[i]->GetPos().x, 834.0f) << i;
    }
    EXPECT_FALSE(poles[0]->mAutoShock);
    EXPECT_TRUE(poles[1]->mAutoShock);
}

} // namespace
