// The frame the four buddy minigames share: the registry, the parameters,
// the level start with its swim-in and opening pause, the wave cycle, the
// steering, the progress bar and the bubble trail.

#include "minigame_fixture.h"
#include "src/bubble.h"
#include "src/games/eelminigame.h"
#include "src/games/nautilusminigame.h"
#include "src/games/pufferminigame.h"
#include "src/games/starfishminigame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace TEST_FILE_SCOPE {

using AppLib::BaseGame;
using AppLib::EelMiniGame;
using AppLib::NautilusMiniGame;
using AppLib::PufferMiniGame;
using AppLib::StarfishMiniGame;

constexpr float kStep = 0.01f;

class MiniGameModeTest : public MinigameLevelTest {
protected:
    // The game on its level with the buddy already swum in to the middle.
    StarfishMiniGame* Swimming()
    {
        // Start puts the game on its level; the buddy is then moved to x 700 and the intro flag
        // cleared by hand, so steering works at once without the swim-in.
        StarfishMiniGame* game = Start<StarfishMiniGame>(STARFISH);
        if (!game)
            return nullptr;
        game->mPlayer->SetPosXY(700, 550);
        game->mIntroActive = false;
        return game;
    }
};

TEST_F(MiniGameModeTest, TheRegistryMakesTheFourByNameInAnyCase)
{
    struct Row {
        const char* name;
        bool (*is)(BaseGame*);
    };
    // The names mix their letter case on purpose, and each row's function checks the made game's
    // dynamic type.
    const Row rows[] = {
        { "EelMiniGame", [](BaseGame* g) { return dynamic_cast<EelMiniGame*>(g) != nullptr; } },
        { "nautilusminigame", [](BaseGame* g) { return dynamic_cast<NautilusMiniGame*>(g) != nullptr; } },
        { "PUFFERMINIGAME", [](BaseGame* g) { return dynamic_cast<PufferMiniGame*>(g) != nullptr; } },
        { "StarfishMinigame", [](BaseGame* g) { return dynamic_cast<StarfishMiniGame*>(g) != nullptr; } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The game is owned here and freed at the end of each row.
        std::unique_ptr<BaseGame> game(AppLib::CreateGameByName(row.name, world.app.get()));
        ASSERT_NE(game, nullptr);
        EXPECT_TRUE(row.is(game.get()));
        EXPECT_EQ(game->GetGameType(), "minigame");
        EXPECT_FALSE(game->IsOceanMode());
        EXPECT_TRUE(game->IsUnderwater());
        EXPECT_FALSE(game->AreDoubleWavesAllowed());
        EXPECT_FALSE(game->AreNuclearWavesAllowed());
        EXPECT_FALSE(game->ShouldStartHugeWave());
        // Its parameters: the spawn counts raised, money hidden, progress
        // shown.
        EXPECT_EQ(game->mSubsToSpawnBase, 12);
        EXPECT_EQ(game->mSpawnMultPerWave, 5);
        EXPECT_FALSE(game->mShowMoney);
        EXPECT_TRUE(game->mShowProgressBar);
        EXPECT_FALSE(game->mScreenEffectsEnabled);
        // A missing speed parameter is made with the buddy's first speed.
        auto* mix = dynamic_cast<AppLib::BuddyMiniGame*>(game.get());
        ASSERT_NE(mix, nullptr);
        EXPECT_FLOAT_EQ(mix->mBuddySpeed, 3.0f);
    }
}

TEST_F(MiniGameModeTest, TheLevelStartSwimsTheBuddyInAndPausesThreeSeconds)
{
    struct Row {
        Sublevel sublevel;
        bool keepsFadeLockedHearts;
    };
    // Only the eel row expects extra hearts to survive the fade-locked setting.
    for (const Row& row : { Row { EEL, true }, Row { NAUTILUS, false }, Row { PUFFER, false }, Row { STARFISH, false } }) {
        SCOPED_TRACE(row.sublevel);
        // Both profile keys are set before Start so that the level start reads them.
        world.Profile().SetBool("fadelockedhearts", true);
        world.Profile().SetInt("starthearts", 3);
        BaseGame* game = Start<BaseGame>(row.sublevel);
        ASSERT_NE(game, nullptr);
        auto* mix = dynamic_cast<AppLib::BuddyMiniGame*>(game);
        ASSERT_NE(mix, nullptr);
        EXPECT_FLOAT_EQ(mix->mBuddySpeed, 3.0f);
        EXPECT_TRUE(mix->mIntroActive);
        // Only the eel's heart meter hears of the start hearts.
        EXPECT_FALSE(world.Profile().GetBool("fadelockedhearts", true));
        ASSERT_NE(game->mHeartUI, nullptr);
        EXPECT_EQ(game->mHeartUI->mExtraHearts > 0, row.keepsFadeLockedHearts);
        EXPECT_TRUE(game->mStopSpawning);
        EXPECT_FLOAT_EQ(game->mInBetweenWavesCountdown, 3.0f);
        ASSERT_NE(game->mPlayer, nullptr);
        // The buddy begins at a negative x and swims in from there.
        EXPECT_LT(game->mPlayer->GetPos().x, 0.0f) << "outside the left edge";
        EXPECT_EQ(game->mHeartUI, mix->mHeartUI) << "the board's heart meter is the buddy's";
    }
}

TEST_F(MiniGameModeTest, TheOpeningPauseRunsOnlyWhileNoWaveMemberLives)
{
    StarfishMiniGame* game = Start<StarfishMiniGame>(STARFISH);
    ASSERT_NE(game, nullptr);
    const int firstWave = world.Profile().GetWaveNum();
    // While one wave member is alive the pause is held. 400 steps would otherwise be more than
    // enough to use up 3 s.
    game->mActiveWaveMemberCount = 1;
    for (int step = 0; step < 400; ++step)
        game->UpdateSpawning();
    EXPECT_FLOAT_EQ(game->mInBetweenWavesCountdown, 3.0f) << "held while a member lives";
    game->mActiveWaveMemberCount = 0;
    int steps = 0;
    // The loop is capped at 400 so that a pause which never ends cannot hang the test.
    while (world.Profile().GetWaveNum() == firstWave && steps < 400) {
        game->UpdateSpawning();
        ++steps;
    }
    // At 0.01 s a step, 300 steps drain the 3 s pause and the wave advances on the next one, 301
    // in all.
    EXPECT_EQ(steps, 301);
    EXPECT_FALSE(game->mStopSpawning);
}

TEST_F(MiniGameModeTest, DuringTheSwimInOnlyTheRightInputWorks)
{
    StarfishMiniGame* game = Start<StarfishMiniGame>(STARFISH);
    ASSERT_NE(game, nullptr);
    auto* buddy = game->mPlayer;
    // x 100 is left of the middle, so the swim-in is still running.
    game->mPlayer->SetPosXY(100, 550);
    game->OnLeftInput();
    EXPECT_GT(buddy->GetTargetSpeed(), 0.0f) << "left refused: still swimming in";
    game->OnAttackInput();
    EXPECT_FALSE(game->mHasAttacked);
    game->UpdateGameMode();
    EXPECT_FLOAT_EQ(buddy->GetTargetSpeed(), 3.0f) << "swimming right";
    EXPECT_TRUE(game->mIntroActive);
    // x 683 counts as the middle reached, so this update ends the intro and both left and attack
    // then work.
    buddy->SetPosXY(683, 550);
    game->UpdateGameMode();
    EXPECT_FALSE(game->mIntroActive) << "the middle reached";
    game->OnLeftInput();
    EXPECT_FLOAT_EQ(buddy->GetTargetSpeed(), -3.0f);
    game->OnAttackInput();
    EXPECT_TRUE(game->mHasAttacked);
}

TEST_F(MiniGameModeTest, FromTheRightTheSwimInEndsAtOnce)
{
    StarfishMiniGame* game = Start<StarfishMiniGame>(STARFISH);
    ASSERT_NE(game, nullptr);
    // The buddy starts past the right edge, already beyond the middle, so one update ends the
    // intro.
    game->mPlayer->SetPosXY(1.1f * game->mWidth, 550);
    game->UpdateGameMode();
    EXPECT_FALSE(game->mIntroActive);
}

TEST_F(MiniGameModeTest, WaveLengthsFollowEachGamesRule)
{
    struct Row {
        Sublevel sublevel;
        std::vector<float> lengths; // waves -1, 0, 1, 2
    };
    // Both tables are indexed by wave + 1. ruleB is ruleA moved one wave earlier: under ruleA wave
    // 1 lasts 17.5 s, under ruleB it lasts 33 s and wave 0 lasts 17.5 s.
    const std::vector<float> ruleA = { 0, 0, 17.5f, 33 };
    const std::vector<float> ruleB = { 0, 17.5f, 33, 33 };
    for (const Row& row : { Row { EEL, ruleB }, Row { NAUTILUS, ruleB }, Row { PUFFER, ruleA }, Row { STARFISH, ruleB } }) {
        SCOPED_TRACE(row.sublevel);
        Start<BaseGame>(row.sublevel);
        // The board is read back from the app because Start's return value is not used here.
        BaseGame& game = *world.app->mBoard;
        auto* mix = dynamic_cast<AppLib::BuddyMiniGame*>(&game);
        ASSERT_NE(mix, nullptr);
        for (int wave = -1; wave <= 2; ++wave) {
            world.Profile().SetWaveNum(wave);
            game.StartWave();
            EXPECT_FLOAT_EQ(mix->mWaveTimer, row.lengths[static_cast<size_t>(wave + 1)]) << wave;
            EXPECT_FLOAT_EQ(mix->mWaveTimerStart, row.lengths[static_cast<size_t>(wave + 1)]);
        }
    }
}

TEST_F(MiniGameModeTest, TheWaveCycleStopsWhenTimeIsUpAndGoesOnAfterItsMembers)
{
    StarfishMiniGame* game = Start<StarfishMiniGame>(STARFISH);
    ASSERT_NE(game, nullptr);
    world.Profile().SetWaveNum(1);
    // The pause and the wave's time are both set to zero, so the first UpdateSpawning stops
    // spawning and the second starts the 0.1 s countdown.
    game->mInBetweenWavesCountdown = 0;
    game->StartWave();
    game->mWaveTimer = 0;
    game->UpdateSpawning();
    EXPECT_TRUE(game->mStopSpawning) << "no time: spawning stops at once";
    game->UpdateSpawning();
    EXPECT_FLOAT_EQ(game->mInBetweenWavesCountdown, 0.1f);
    game->mActiveWaveMemberCount = 1;
    game->UpdateSpawning();
    EXPECT_EQ(world.Profile().GetWaveNum(), 1) << "a member lives";
    game->mActiveWaveMemberCount = 0;
    // Eleven steps cover the 0.1 s countdown at 0.01 s a step, with one step to spare; the loop
    // stops early once the wave changes.
    for (int step = 0; step < 11 && world.Profile().GetWaveNum() == 1; ++step)
        game->UpdateSpawning();
    EXPECT_EQ(world.Profile().GetWaveNum(), 2) << "0.1 s after the last member";
    EXPECT_FALSE(game->mStopSpawning);

    // Wave 3 is treated as the last wave, so the countdown must not advance past it however many
    // steps run.
    world.Profile().SetWaveNum(3);
    game->mStopSpawning = true;
    game->mInBetweenWavesCountdown = 0.05f;
    for (int step = 0; step < 20; ++step)
        game->UpdateSpawning();
    EXPECT_EQ(world.Profile().GetWaveNum(), 3) << "none after the last wave";
}

TEST_F(MiniGameModeTest, TheBuddyStopsAtTheEdgesAndWhenReleased)
{
    StarfishMiniGame* game = Swimming();
    ASSERT_NE(game, nullptr);
    auto* buddy = dynamic_cast<AppLib::PlayerBuddy*>(game->mPlayer);
    // x 29 is one pixel inside the 30-pixel margin on either side. The update clamps the buddy to
    // the margin, zeroes its speeds and drops the animation speed from 2 to 0.5.
    const float margin = 30.0f;
    const float width = static_cast<float>(game->mWidth);
    for (const float x : { 29.0f, width - 29.0f }) {
        SCOPED_TRACE(x);
        buddy->SetPosXY(x, 550);
        // The 500 threshold only picks which edge the row tests: the left edge steers left, the
        // right edge steers right.
        if (x < 500)
            game->OnLeftInput();
        else
            game->OnRightInput();
        EXPECT_FLOAT_EQ(buddy->mAnimSpeed, 2.0f);
        game->UpdateGameMode();
        EXPECT_FLOAT_EQ(buddy->GetPos().x, x < 500 ? margin : width - margin);
        EXPECT_FLOAT_EQ(buddy->GetTargetSpeed(), 0.0f);
        EXPECT_FLOAT_EQ(buddy->GetSpeed(), 0.0f);
        EXPECT_FLOAT_EQ(buddy->mAnimSpeed, 0.5f);
    }
    buddy->SetPosXY(700, 550);
    game->OnRightInput();
    game->UpdateGameMode();
    EXPECT_FLOAT_EQ(buddy->GetSpeed(), 3.0f) << "no acceleration";
    game->OnNoDirectionInput();
    game->UpdateGameMode();
    EXPECT_FLOAT_EQ(buddy->GetSpeed(), 0.0f) << "stops in the same step";

    // A positive shock time blocks steering. Then zero hit points blocks it too, with the shock
    // cleared so that only death is in play.
    buddy->mShockTime = 1.0f;
    game->OnRightInput();
    EXPECT_FLOAT_EQ(buddy->GetTargetSpeed(), 0.0f) << "no steering while shocked";
    buddy->mShockTime = 0;
    buddy->SetHitPoints(0);
    game->OnLeftInput();
    EXPECT_FLOAT_EQ(buddy->GetTargetSpeed(), 0.0f) << "nor when killed";
}

TEST_F(MiniGameModeTest, ProgressCountsWavesAndTheCurrentWavesTimeNeverPastOne)
{
    StarfishMiniGame* game = Swimming();
    ASSERT_NE(game, nullptr);
    struct Row {
        int wave;
        float left;
        float expected;
    };
    // The rows fit ((wave − 1) + (start − left) / start) / 3, capped at 1. For example, wave 2
    // with 16.5 of 33 s left gives (1 + 0.5) / 3 = 0.5, and wave 3 with −5 left would exceed 1 and
    // is capped.
    for (const Row& row : { Row { 1, 33, 0.0f }, Row { 1, 0, 1.0f / 3 }, Row { 2, 16.5f, 1.0f / 3 + 0.5f / 3 },
             Row { 3, 0, 1.0f }, Row { 3, -5, 1.0f } }) {
        world.Profile().SetWaveNum(row.wave);
        game->mWaveTimerStart = 33;
        game->mWaveTimer = row.left;
        EXPECT_NEAR(game->GetLevelProgress(), row.expected, 1e-5f) << row.wave << " " << row.left;
    }
    // The first wave is set after the last, so the sublevel has no waves and progress is 0 rather
    // than a division by a non-positive count.
    game->mFirstWaveNum = 3;
    game->mLastWaveNum = 2;
    EXPECT_FLOAT_EQ(game->GetLevelProgress(), 0.0f) << "a sublevel without waves";
}

// Bubbles behind a moving buddy: the first after 0.1 s of movement, then
// one every 0.025 s (every third step); none without water effects or
// while it barely moves.
TEST_F(MiniGameModeTest, AMovingBuddyTrailsBubbles)
{
    struct Row {
        const char* what;
        bool waterFx;
        float move;
        bool trails;
    };
    const Row rows[] = {
        { "moving", true, 3.0f, true },
        { "no water effects", false, 3.0f, false },
        { "barely moving", true, 0.1f, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        StarfishMiniGame* game = Swimming();
        ASSERT_NE(game, nullptr);
        game->mDoWaterFx = row.waterFx;
        // Setting the last position first makes each step's movement exactly row.move.
        game->mLastPlayerPos = game->mPlayer->GetPos();
        // Trail bubbles sit two below the buddy in z order, which tells them apart from other
        // bubbles.
        const int depth = game->mPlayer->GetZOrder() - 2;
        std::vector<int> trailSteps;
        for (int step = 1; step <= 40; ++step) {
            game->mPlayer->SetPosXY(game->mPlayer->GetPos().x + row.move, 550);
            game->Tick();
            for (AppLib::Bubble* bubble : Queued<AppLib::Bubble>(*game)) {
                // A fresh trail bubble still has lifetime 0.5. Lowering it to 0.49 marks it as
                // counted, so later steps do not count it again.
                if (bubble->mLifetime == 0.5f && bubble->GetZOrder() == depth) {
                    trailSteps.push_back(step);
                    bubble->mLifetime = 0.49f;
                }
            }
        }
        if (!row.trails) {
            EXPECT_TRUE(trailSteps.empty());
            continue;
        }
        ASSERT_GE(trailSteps.size(), 10u);
        // The first bubble comes at step 10 or 11, about 0.1 s of movement, allowing for float
        // timing.
        EXPECT_GE(trailSteps.front(), 10);
        EXPECT_LE(trailSteps.front(), 11);
        for (size_t i = 1; i < trailSteps.size(); ++i)
            EXPECT_EQ(trailSteps[i] - trailSteps[i - 1], 3);
    }
}

} // namespace
