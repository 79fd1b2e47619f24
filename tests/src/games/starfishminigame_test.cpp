// The starfish minigame: its waves run out twice as fast while spawning is
// on, and shocks pause nothing.

#include "minigame_fixture.h"
#include "src/games/starfishminigame.h"

#include <gtest/gtest.h>

namespace TEST_FILE_SCOPE {

using AppLib::StarfishMiniGame;

class StarfishMiniGameTest : public MinigameLevelTest {
};

TEST_F(StarfishMiniGameTest, AWaveRunsOutTwiceAsFast)
{
    struct Row {
        int wave;
        int steps;
    };
    // Wave 1 lasts 33 s, wave 0 17.5 s.
    for (const Row& row : { Row { 1, 1650 }, Row { 0, 875 } }) {
        SCOPED_TRACE(row.wave);
        StarfishMiniGame* game = Start<StarfishMiniGame>(STARFISH);
        ASSERT_NE(game, nullptr);
        game->mPlayer->SetPosXY(700, 550);
        game->mIntroActive = false;
        world.Profile().SetWaveNum(row.wave);
        game->mInBetweenWavesCountdown = 0;
        game->StartWave();
        ASSERT_FALSE(game->mStopSpawning);
        // A shocked enemy pauses nothing here.
        auto* enemy = new TestEnemy();
        game->AddObject(enemy, true);
        enemy->mShockTime = 100.0f;
        int steps = 0;
        while (!game->mStopSpawning && steps < 4000) {
            game->Tick();
            ++steps;
            // Nothing falls onto the buddy in this test.
            game->mHazardTimer = 100.0f;
        }
        EXPECT_NEAR(steps, row.steps, 1);
    }
}

} // namespace
