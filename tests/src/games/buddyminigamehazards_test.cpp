// What falls onto the buddy: single mines before the patterns, the zapper
// patterns by the wave, the missile from wave 4, and the closing mine field
// of the last wave with its funnel and winding channel, each at its places
// on a board 1366 pixels wide.

#include "minigame_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::HomingMissile;
using AppLib::MineFalling;
using AppLib::ShellMine;
using AppLib::ZapperSection;

constexpr float kPi = static_cast<float>(M_PI);

class HazardSpawnTest : public MinigameTest {
protected:
    HazardSpawnTest() { game = InstallMiniGame(); }

    // Every queued object leaves and is deleted.
    void ClearQueue()
    {
        for (GameObject* object : game->mPendingObjects)
            delete object;
        game->mPendingObjects.clear();
    }

    // The kinds (class names) of what calls of SpawnHazards at the wave
    // queue.
    std::set<std::string> KindsSpawned(int wave, int calls)
    {
        world.Profile().SetWaveNum(wave);
        std::set<std::string> kinds;
        for (int call = 0; call < calls; ++call) {
            game->BuddyMiniGame::SpawnHazards();
            for (GameObject* object : game->mPendingObjects) {
                if (auto* zapper = dynamic_cast<ZapperSection*>(object))
                    kinds.insert("zapper" + std::to_string(static_cast<int>(std::lround(zapper->mDrawAngle * 4 / kPi))));
                else
                    kinds.insert(object->mClassName);
            }
            ClearQueue();
        }
        return kinds;
    }

    // The x of each queued zapper section.
    std::vector<float> ZapperXs()
    {
        std::vector<float> xs;
        for (ZapperSection* zapper : Queued<ZapperSection>(*game))
            xs.push_back(zapper->GetPos().x);
        return xs;
    }

    TestMiniGame* game = nullptr;
};

TEST_F(HazardSpawnTest, WhatFallsDependsOnTheWave)
{
    EXPECT_EQ(KindsSpawned(0, 300), std::set<std::string>({ "minefalling" })) << "single mines before wave 1";
    EXPECT_EQ(KindsSpawned(1, 400), std::set<std::string>({ "minefalling", "zapper0" })) << "rows only";
    EXPECT_EQ(KindsSpawned(3, 400), std::set<std::string>({ "minefalling", "zapper0" })) << "no missile yet";
    EXPECT_EQ(KindsSpawned(4, 2000),
        std::set<std::string>({ "minefalling", "homingmissile", "zapper0", "zapper1", "zapper2", "zapper3" }))
        << "from the second-to-last wave: every pattern, and the missile";
}

TEST_F(HazardSpawnTest, EveryQueuedHazardIsAWaveMemberFallingAtTheWaveSpeed)
{
    world.Profile().SetWaveNum(4);
    const float fall = (1.5f + 4.0f) * 0.6f;
    std::set<std::string> seen;
    for (int call = 0; call < 2000 && seen.size() < 3; ++call) {
        game->BuddyMiniGame::SpawnHazards();
        for (GameObject* object : game->mPendingObjects) {
            SCOPED_TRACE(object->mClassName);
            seen.insert(object->mClassName);
            EXPECT_TRUE(object->HasGameFlags(GameObject::GAMEFLAG_WAVE_MEMBER));
            EXPECT_LT(object->GetPos().y, 0.0f) << "above the board";
            if (dynamic_cast<HomingMissile*>(object)) {
                // (RandomFloat(1) + w / 2 + 1) x 0.6.
                EXPECT_GE(object->GetSpeed(), 0.6f * 3.0f);
                EXPECT_LT(object->GetSpeed(), 0.6f * 4.0f);
                EXPECT_FLOAT_EQ(object->mAngle, 1.5f * kPi);
                EXPECT_FALSE(dynamic_cast<HomingMissile*>(object)->mTurnToTarget);
            } else {
                EXPECT_FLOAT_EQ(object->GetSpeed(), fall);
            }
            if (dynamic_cast<MineFalling*>(object)) {
                EXPECT_FLOAT_EQ(object->GetPos().y, -100.0f);
                EXPECT_GE(object->GetScale().x, 0.8f);
                EXPECT_LE(object->GetScale().x, 1.5f);
            }
        }
        ClearQueue();
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_FALSE(SoundsOf(kMissileSound).empty()) << "a missile is heard as it comes";
}

TEST_F(HazardSpawnTest, PatternsLieAtTheirPlacesAndLengthenThePause)
{
    world.Profile().SetWaveNum(4);
    std::map<int, int> found;
    for (int call = 0; call < 3000 && found.size() < 4; ++call) {
        game->mHazardTimer = 0;
        game->BuddyMiniGame::SpawnHazards();
        const std::vector<ZapperSection*> zappers = Queued<ZapperSection>(*game);
        if (zappers.empty()) {
            ClearQueue();
            continue;
        }
        const int pattern = static_cast<int>(std::lround(zappers.front()->mDrawAngle * 4 / kPi));
        found[pattern] = static_cast<int>(zappers.size());
        const std::vector<float> xs = ZapperXs();
        if (pattern == 0) {
            // Thirteen places 100 apart from x 83; the gaps among the first
            // nine.
            EXPECT_TRUE(zappers.size() == 11 || zappers.size() == 12);
            for (const float x : xs)
                EXPECT_FLOAT_EQ(std::fmod(x - 83.0f, 100.0f), 0.0f);
            for (int place = 9; place < 13; ++place)
                EXPECT_NE(std::find(xs.begin(), xs.end(), 83.0f + 100.0f * place), xs.end());
            EXPECT_FLOAT_EQ(zappers.front()->GetPos().y, -150.0f);
            EXPECT_NEAR(game->mHazardTimer, 150.0f / 4 / 60, 1e-5f);
        } else if (pattern == 2) {
            EXPECT_FLOAT_EQ(zappers[1]->GetPos().x - zappers[0]->GetPos().x, 0.0f) << "a column";
            EXPECT_EQ(zappers.size(), 5u);
            EXPECT_NEAR(game->mHazardTimer, 150.0f / 4 / 60, 1e-5f);
        } else if (pattern == 1) {
            EXPECT_FLOAT_EQ(zappers[1]->GetPos().x - zappers[0]->GetPos().x, 71.0f) << "rising to the right";
            EXPECT_NEAR(game->mHazardTimer, 100.0f / 4 / 60, 1e-5f);
        } else {
            EXPECT_FLOAT_EQ(zappers[1]->GetPos().x - zappers[0]->GetPos().x, -71.0f) << "rising to the left";
            EXPECT_NEAR(game->mHazardTimer, 150.0f / 4 / 60, 1e-5f);
        }
        ClearQueue();
    }
    EXPECT_EQ(found[1], 6) << "the line to the right: board width / 200";
    EXPECT_EQ(found[2], 5);
    EXPECT_EQ(found[3], 5) << "the line to the left: always five";
    EXPECT_TRUE(found.count(0));
}

TEST_F(HazardSpawnTest, TheLastWaveClosesWithOneMineFieldAndAWindingChannel)
{
    world.Profile().SetWaveNum(5);
    game->mWaveTimer = 10.5f;
    game->BuddyMiniGame::SpawnHazards();
    EXPECT_FALSE(game->mFinalFieldSpawned) << "ten seconds or more left";
    ClearQueue();

    game->mWaveTimer = 9.9f;
    game->mHazardTimer = 0;
    game->BuddyMiniGame::SpawnHazards();
    EXPECT_TRUE(game->mFinalFieldSpawned);
    EXPECT_FALSE(game->mPickupsEnabled);
    EXPECT_TRUE(game->mStopSpawning);
    EXPECT_NEAR(game->mHazardTimer, 1200.0f / 5 / 60, 1e-5f);

    // Mines by row (y), shells by row.
    std::map<float, std::vector<float>> mines;
    std::map<float, float> shells;
    for (GameObject* object : game->mPendingObjects) {
        if (dynamic_cast<MineFalling*>(object))
            mines[object->GetPos().y].push_back(object->GetPos().x);
        else if (dynamic_cast<ShellMine*>(object))
            shells[object->GetPos().y] = object->GetPos().x;
    }
    // The funnel: rows at y -150, -250 on the edges (62 and 1304), then
    // one and two columns in.
    EXPECT_EQ(mines[-150.0f], std::vector<float>({ 62, 1304 }));
    EXPECT_EQ(mines[-250.0f], std::vector<float>({ 62, 1304 }));
    EXPECT_EQ(mines[-350.0f], std::vector<float>({ 162, 1204 }));
    EXPECT_EQ(mines[-450.0f], std::vector<float>({ 262, 1104 }));
    // The closing row at -550: columns 3 to 10 but for the two-column
    // mouth, which starts at column 5 to 8.
    const std::vector<float>& closing = mines[-550.0f];
    EXPECT_EQ(closing.size(), 6u);
    int mouth = -1;
    for (int column = 3; column <= 10; ++column) {
        if (std::find(closing.begin(), closing.end(), 62.0f + 100.0f * column) == closing.end()) {
            mouth = column;
            break;
        }
    }
    EXPECT_GE(mouth, 5);
    EXPECT_LE(mouth, 8);
    // The channel: eight rows, each a shell between its opening's columns
    // and a mine on either side, the opening walking at most a column a
    // row within columns 1 to 8.
    ASSERT_EQ(shells.size(), 8u);
    int previous = mouth;
    for (int row = 0; row < 8; ++row) {
        const float y = -650.0f - 100.0f * row;
        SCOPED_TRACE(y);
        ASSERT_TRUE(shells.count(y));
        const int gap = static_cast<int>(std::lround((shells[y] - 62.0f - 50.0f) / 100.0f));
        EXPECT_FLOAT_EQ(shells[y], 62.0f + 100.0f * gap + 50.0f);
        EXPECT_GE(gap, 1);
        EXPECT_LE(gap, 8);
        EXPECT_LE(std::abs(gap - previous), 1);
        EXPECT_EQ(mines[y], std::vector<float>({ 62.0f + 100.0f * (gap - 1), 62.0f + 100.0f * (gap + 2) }));
        previous = gap;
    }
    ClearQueue();

    game->mStopSpawning = false;
    game->BuddyMiniGame::SpawnHazards();
    EXPECT_TRUE(Queued<ShellMine>(*game).empty()) << "only once";
    EXPECT_FALSE(game->mStopSpawning);
}

// A sublevel whose waves end before wave 1 still closes with a pause (as
// wave 1's) rather than a division by 0.
TEST_F(HazardSpawnTest, AClosingFieldBeforeWaveOneStillPauses)
{
    game->mLastWaveNum = 0;
    world.Profile().SetWaveNum(0);
    game->mWaveTimer = 1.0f;
    game->BuddyMiniGame::SpawnHazards();
    EXPECT_FALSE(game->mFinalFieldSpawned) << "a last wave of 0 has no closing field";
    ClearQueue();
    game->mLastWaveNum = -1;
    game->mHazardTimer = 0;
    game->BuddyMiniGame::SpawnHazards();
    EXPECT_TRUE(game->mFinalFieldSpawned);
    EXPECT_NEAR(game->mHazardTimer, 20.0f, 1e-4f);
}

} // namespace
