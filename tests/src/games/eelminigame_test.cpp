// The eel and nautilus minigames: another object's shock pauses the wave
// time, the progress, the hazards and the death check; waiting objects
// count only while the level runs on; a dead buddy is held still.

#include "minigame_fixture.h"
#include "src/games/eelminigame.h"
#include "src/games/nautilusminigame.h"

#include <gtest/gtest.h>

namespace TEST_FILE_SCOPE {

using AppLib::BaseGame;
using AppLib::BuddyMiniGame;
using AppLib::GameObject;

class ShockPauseTest : public MinigameLevelTest {
protected:
    // The sublevel's game in a running wave with 20 s left.
    BaseGame* Running(Sublevel sublevel)
    {
        BaseGame* game = Start<BaseGame>(sublevel);
        if (!game)
            return nullptr;
        mix = dynamic_cast<BuddyMiniGame*>(game);
        game->mStopSpawning = false;
        game->mInBetweenWavesCountdown = 0;
        game->mPlayer->SetPosXY(700, 550);
        mix->mIntroActive = false;
        mix->mWaveTimer = 20.0f;
        mix->mWaveTimerStart = 33.0f;
        mix->mHazardTimer = 100.0f;
        return game;
    }

    // An enemy on the board (or waiting to join) shocked for the seconds.
    TestEnemy* Shocked(BaseGame& game, float seconds, bool waiting)
    {
        auto* enemy = new TestEnemy();
        enemy->SetHitPoints(10);
        game.AddObject(enemy, !waiting);
        enemy->mShockTime = seconds;
        return enemy;
    }

    BuddyMiniGame* mix = nullptr;
};

TEST_F(ShockPauseTest, AnotherObjectsShockPausesTheMinigame)
{
    for (const Sublevel sublevel : { EEL, NAUTILUS }) {
        SCOPED_TRACE(sublevel);
        BaseGame* game = Running(sublevel);
        ASSERT_NE(game, nullptr);
        Shocked(*game, 1.0f, false);
        const float progress = game->GetLevelProgress();
        MinigameLevelTest::Steps(*game, 5);
        EXPECT_FLOAT_EQ(mix->mWaveTimer, 20.0f);
        EXPECT_FLOAT_EQ(game->GetLevelProgress(), progress);
        EXPECT_FLOAT_EQ(mix->mHazardTimer, 100.0f) << "no hazards either";
        // A killed buddy: the level waits for the shock to end.
        game->mPlayer->SetHitPoints(-1);
        MinigameLevelTest::Steps(*game, 5);
        EXPECT_FALSE(game->mStopSpawning) << "no death check during the shock";
        MinigameLevelTest::Steps(*game, 100);
        EXPECT_TRUE(game->mStopSpawning) << "after the shock";
    }
}

// The eel game with its minigame step in reach.
class OpenEel : public AppLib::EelMiniGame {
public:
    using EelMiniGame::EelMiniGame;
    using EelMiniGame::RunMiniGameStep;
};

TEST_F(ShockPauseTest, WaitingShockedObjectsCountOnlyWhileTheLevelRunsOn)
{
    OpenEel* eel = StartGame(new OpenEel(world.app.get()), EEL);
    ASSERT_NE(eel, nullptr);
    mix = eel;
    eel->mStopSpawning = false;
    eel->mWaveTimer = 20.0f;
    Shocked(*eel, 5.0f, true);
    struct Row {
        const char* what;
        bool stopSpawning;
        int buddyHitPoints;
        int counted;
    };
    const Row rows[] = {
        { "running", false, 60, 1 },
        { "spawning stopped", true, 60, 0 },
        { "buddy killed", false, -1, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        eel->mStopSpawning = row.stopSpawning;
        eel->mPlayer->SetHitPoints(row.buddyHitPoints);
        eel->RunMiniGameStep();
        EXPECT_EQ(eel->mShockedCount, row.counted);
    }
    // A shocked object on the board always counts.
    Shocked(*eel, 5.0f, false);
    eel->mStopSpawning = true;
    eel->RunMiniGameStep();
    EXPECT_EQ(eel->mShockedCount, 1);
}

TEST_F(ShockPauseTest, ADeadBuddyIsHeldStill)
{
    for (const Sublevel sublevel : { EEL, NAUTILUS }) {
        SCOPED_TRACE(sublevel);
        BaseGame* game = Running(sublevel);
        ASSERT_NE(game, nullptr);
        auto* buddy = dynamic_cast<AppLib::PlayerBuddy*>(game->mPlayer);
        buddy->SetTargetSpeed(3.0f);
        buddy->SetSpeed(3.0f);
        buddy->SetHitPoints(0);
        game->UpdateGameMode();
        EXPECT_FLOAT_EQ(buddy->GetTargetSpeed(), 0.0f);
        EXPECT_FLOAT_EQ(buddy->GetSpeed(), 0.0f);
    }
}

} // namespace
