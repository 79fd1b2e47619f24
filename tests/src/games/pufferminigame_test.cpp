// The puffer minigame: its tutorial on a new level (the intro text and the
// zapper row, the tutorial text, the frozen board waiting for the attack),
// none on a reached level, its texts by input mode, the puffed-up buddy's
// anim speed, and its mix-in update after the level ends.

#include "minigame_fixture.h"
#include "src/games/pufferminigame.h"
#include "src/statusmessage.h"

#include <gtest/gtest.h>

namespace TEST_FILE_SCOPE {

using AppLib::PufferMiniGame;
using AppLib::ZapperSection;

class PufferMiniGameTest : public MinigameLevelTest {
protected:
    PufferMiniGameTest()
    {
        // The four texts differ, so NewestMessage tells the intro from the tutorial and the
        // keyboard text from the gamepad one; the "joy" keys hold the gamepad texts, as the
        // input-mode test shows.
        world.AddStrings("pufferintro=INTRO\npufferintrojoy=INTRO PAD\npuffertutorial=TUTORIAL\n"
                         "puffertutorialjoy=TUTORIAL PAD\n");
    }

    // Runs the widget's updates until the tutorial reaches the step; the
    // updates taken, or -1.
    static int UpdatesUntilStep(PufferMiniGame& game, int step, int most = 2000)
    {
        // Counting starts at 1, so the result includes the update that reached the step: a step
        // reached on the 200th update returns 200.
        for (int i = 1; i <= most; ++i) {
            game.Update();
            // The step is checked after every update, so a step the tutorial jumps past is never
            // matched and the helper returns -1 once `most` updates have run.
            if (game.mTutorialStep == step)
                return i;
        }
        return -1;
    }

    // The zapper sections queued on or added to the board.
    static int Zappers(PufferMiniGame& game)
    {
        int count = 0;
        // Sections already on the board are found by their dynamic type, and those still queued
        // are added from Queued, so a row is counted in either state.
        for (AppLib::GameObject* object : game.mObjects)
            count += dynamic_cast<ZapperSection*>(object) ? 1 : 0;
        return count + static_cast<int>(Queued<ZapperSection>(game).size());
    }

    static std::u16string NewestMessage(PufferMiniGame& game)
    {
        // An empty string stands for no message, so a test comparing against it fails instead of
        // calling back() on an empty list.
        return game.mStatusMessages.empty() ? std::u16string() : game.mStatusMessages.back()->mText;
    }
};

TEST_F(PufferMiniGameTest, ANewLevelRunsTheTutorialAndFreezesUntilTheAttack)
{
    // The false flag starts the level as not yet reached, which runs the tutorial; the
    // reached-level tests pass true and get none.
    PufferMiniGame* game = Start<PufferMiniGame>(PUFFER, false);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->mTutorialStep, 0);
    EXPECT_FALSE(game->mAttackEnabled);
    // The step counts below take 100 updates per second: 200 updates to the intro is this 2.0 s
    // delay.
    EXPECT_FLOAT_EQ(game->mPulseDelay, 2.0f);
    // The width is set before step 1 lays out the row, so the row count reflects it: 13 sections
    // here, 10 at 1024.
    game->mWidth = 1366;

    // A tolerance of 1 allows for the float time sum crossing its threshold one update early or
    // late.
    EXPECT_NEAR(UpdatesUntilStep(*game, 1), 200, 1) << "the intro at 2.0 s";
    EXPECT_EQ(NewestMessage(*game), u"INTRO");
    EXPECT_EQ(Zappers(*game), 13) << "a row across the 1366 board";
    // UpdatesUntilStep counts from where it is called, so the 650 updates run after the intro
    // step, not from the start.
    EXPECT_NEAR(UpdatesUntilStep(*game, PufferMiniGame::TUTORIAL_FROZEN), 650, 1) << "6.5 s later";
    EXPECT_EQ(NewestMessage(*game), u"TUTORIAL");
    // The hazard timer is read again after the frozen updates; its unchanged value shows that no
    // game step ran.
    EXPECT_FLOAT_EQ(game->mHazardTimer, 0.1f);

    // Frozen: no game step; the message holds and pulses after 2 s.
    const float waveTimer = game->mWaveTimer;
    // A reference to the message is kept so its hold and pulse can be read while the frozen board
    // keeps updating.
    StatusMessage& message = *game->mStatusMessages.back();
    for (int i = 0; i < 150; ++i) {
        game->Update();
        EXPECT_GE(message.mHoldTime, 0.5f);
    }
    // 150 updates are 1.5 s; the next 100 take the total to 2.5 s, past the 2 s after which the
    // pulse starts.
    EXPECT_FLOAT_EQ(message.mPulseAmplitude, 0.0f) << "not before 2 s";
    for (int i = 0; i < 100; ++i)
        game->Update();
    EXPECT_FLOAT_EQ(message.mPulseAmplitude, 0.025f);
    EXPECT_FLOAT_EQ(game->mWaveTimer, waveTimer);
    EXPECT_FLOAT_EQ(game->mHazardTimer, 0.1f) << "no game step ran";

    game->mIntroActive = false;
    game->OnAttackInput();
    // A single attack input ends the tutorial and turns on both the attack and the attacked flag.
    EXPECT_EQ(game->mTutorialStep, PufferMiniGame::TUTORIAL_DONE);
    EXPECT_TRUE(game->mAttackEnabled);
    EXPECT_TRUE(game->mHasAttacked);
}

TEST_F(PufferMiniGameTest, TheRowFitsTheBoardWidth)
{
    PufferMiniGame* game = Start<PufferMiniGame>(PUFFER, false);
    ASSERT_NE(game, nullptr);
    game->mWidth = 1024;
    ASSERT_NEAR(UpdatesUntilStep(*game, 1), 200, 1);
    EXPECT_EQ(Zappers(*game), 10);
}

TEST_F(PufferMiniGameTest, EachTextFollowsTheInputModeWhenItIsPrepared)
{
    PufferMiniGame* game = Start<PufferMiniGame>(PUFFER, false);
    ASSERT_NE(game, nullptr);
    // The keyboard mode is set before step 1 and the gamepad mode before step 2, so each text
    // shows the mode in force when it was prepared.
    world.app->mWidgetManager->mInputMode = AppLib::WidgetManager::kInputKeyboard;
    ASSERT_NEAR(UpdatesUntilStep(*game, 1), 200, 1);
    EXPECT_EQ(NewestMessage(*game), u"INTRO");
    world.app->mWidgetManager->mInputMode = AppLib::WidgetManager::kInputGamepad;
    ASSERT_GT(UpdatesUntilStep(*game, 2), 0);
    EXPECT_EQ(NewestMessage(*game), u"TUTORIAL PAD");
}

TEST_F(PufferMiniGameTest, AReachedLevelHasNoTutorial)
{
    PufferMiniGame* game = Start<PufferMiniGame>(PUFFER, true);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->mTutorialStep, PufferMiniGame::TUTORIAL_DONE);
    EXPECT_TRUE(game->mAttackEnabled);
    // 300 updates are 3 s, past the 2 s at which a new level shows its intro, yet no message
    // appears.
    for (int i = 0; i < 300; ++i)
        game->Update();
    EXPECT_TRUE(game->mStatusMessages.empty());
}

TEST_F(PufferMiniGameTest, APuffedUpBuddyKeepsItsAnimSpeedWhenReleased)
{
    PufferMiniGame* game = Start<PufferMiniGame>(PUFFER, true);
    ASSERT_NE(game, nullptr);
    auto* puffer = dynamic_cast<AppLib::PufferBuddy*>(game->mPlayer);
    ASSERT_NE(puffer, nullptr);
    // States 2, 3 and 4 keep the speed of 2.0 when no direction is held; only state 0 drops it to
    // 0.5.
    for (const int state : { 2, 3, 4, 0 }) {
        SCOPED_TRACE(state);
        puffer->mState = state;
        puffer->SetAnimSpeed(2.0f);
        game->OnNoDirectionInput();
        EXPECT_FLOAT_EQ(puffer->mAnimSpeed, state == 0 ? 0.5f : 2.0f);
    }
}

TEST_F(PufferMiniGameTest, TheMixInRunsAfterTheLevelIsFinished)
{
    PufferMiniGame* game = Start<PufferMiniGame>(PUFFER, true);
    ASSERT_NE(game, nullptr);
    // The state is set to finished while spawning stays on, and the large hazard timer keeps
    // hazards from firing during the one tick.
    game->mGameState = AppLib::BaseGame::STATE_FINISHED;
    game->mStopSpawning = false;
    game->mWaveTimer = 5.0f;
    game->mHazardTimer = 100.0f;
    game->Tick();
    // The wave timer goes down only if Tick still runs the wave logic in the finished state.
    EXPECT_LT(game->mWaveTimer, 5.0f);
}

} // namespace
