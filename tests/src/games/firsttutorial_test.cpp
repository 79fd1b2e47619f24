// The first tutorial: the introduction's steps (the controls taken, the
// demonstration sub, the head turned to it, the hand-over with its message),
// the bars and HUD, spawning and input held while it runs, and a level that
// has shown it playing as plain ocean.

#include "src/games/firsttutorial.h"

#include "appframework/textutil.h"
#include "appframework/widgetmanager.h"
#include "ocean_fixture.h"
#include "src/playerprofile.h"
#include "src/statusmessage.h"
#include "support/fixed_font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::FirstTutorialGame;

// The tutorial of the tests: notes the spawns asked for (making none) and
// the left rolls the input asks for.
class TestTutorialGame : public FirstTutorialGame {
public:
    using FirstTutorialGame::FirstTutorialGame;

    // Records the class and returns null, so the board gains nothing. Tests read spawned to see
    // whether waves spawned.
    AppLib::GameObject* SpawnEnemy(const std::string& className, bool /*addToBoard*/) override
    {
        spawned.push_back(className);
        return nullptr;
    }
    void OnLeftInput() override { ++leftInputs; }

    std::vector<std::string> spawned;
    int leftInputs = 0;
};

class FirstTutorialTest : public ::testing::Test {
protected:
    FirstTutorialTest()
    {
        world.resources->AddLoadedFont("FONT_MEGA", std::make_unique<FixedFont>(8, 12, 30));
        // The two texts give the hand-over message for keyboard and for gamepad input.
        GameWorld::AddStrings("firsttutorial=Roll with the arrows\nfirsttutorialjoy=Roll with the stick\n");
        game = world.InstallGame(new TestTutorialGame(world.app.get()));
        world.game = nullptr;
    }

    // Sets the level up; the introduction runs unless "intro" was shown.
    void StartLevel(bool shownBefore)
    {
        if (shownBefore)
            world.Profile().MarkTutorialShown("intro");
        // Hearts and hit points are stored before InitLevel, which starts the level from them.
        world.Profile().SetInt("heartcount", 3);
        world.Profile().SetHitPoints(60);
        ASSERT_TRUE(game->InitLevel(0, 0));
    }

    // The introduction waiting for the empty wave, with a test player on
    // the board in place of the head.
    TestPlayer* PutInTurnStep(AppLib::GameObject* sub)
    {
        game->mRunning = true;
        game->mStep = FirstTutorialGame::STEP_TURN_TO_SUB;
        game->mGameState = AppLib::BaseGame::STATE_PLAYING;
        auto* player = new TestPlayer();
        // Radius 40 puts the turning limit at 2.5 x 40 = 100 pixels. The head stands at the centre
        // of the 1024 x 768 board.
        player->mRadius = 40.0f;
        player->SetPosXY(512.0f, 384.0f);
        game->mPlayer = player;
        game->AddObject(player, true);
        game->AddObject(sub, true);
        // The sub is tracked by id, not by pointer.
        game->mDemoSubId = sub->mId;
        return player;
    }

    OceanWorld world;
    TestTutorialGame* game = nullptr;
};

TEST_F(FirstTutorialTest, ALevelThatShowedTheIntroPlaysAsPlainOcean)
{
    StartLevel(true);
    EXPECT_FALSE(game->mRunning);
    world.Update(300);
    // Within 300 updates the waves have asked for spawns, which the running introduction would
    // hold back.
    EXPECT_FALSE(game->spawned.empty()) << "the waves spawn";
    EXPECT_EQ(game->mHudSlide, 0.0f);
    EXPECT_EQ(game->mFade, 0.0f);
    EXPECT_TRUE(game->mControlsEnabled);
    EXPECT_FALSE(game->ShouldIntroduceNewEnemies());
    world.device->calls.clear();
    game->Draw(world.device);
    // Full-width opaque black fills are the bars; none may be drawn.
    for (const DeviceCall& fill : world.device->CallsOf("FillRect"))
        EXPECT_FALSE(fill.color == 0xFF000000u && fill.destination.width == 1024) << "no bars";
}

TEST_F(FirstTutorialTest, AFreshStartTakesTheControlsAndSlidesTheBarsInOver100Updates)
{
    StartLevel(false);
    ASSERT_TRUE(game->mRunning);
    world.Update(1);
    EXPECT_FALSE(game->mControlsEnabled);
    // The HUD slide reaches 1 at once, while the fade climbs 0.01 a step.
    EXPECT_EQ(game->mHudSlide, 1.0f);
    world.Update(99);
    EXPECT_LT(game->mFade, 1.0f) << "float steps of 0.01 reach 1 on update 101";
    world.Update(1);
    EXPECT_EQ(game->mFade, 1.0f);
    world.device->calls.clear();
    game->mFade = 0.5f;
    game->Draw(world.device);
    std::vector<Rect> bars;
    for (const DeviceCall& fill : world.device->CallsOf("FillRect")) {
        if (fill.color == 0xFF000000u && fill.destination.width == 1024)
            bars.push_back(fill.destination);
    }
    ASSERT_EQ(bars.size(), 2u);
    // At a fade of 0.5, the top bar's y is (0.5 - 1) x 125 = -62.5, cast to -62. The bottom bar's
    // is 768 - 62.5 = 705.5, cast to 705.
    EXPECT_EQ(bars[0].y, static_cast<int>((0.5f - 1.0f) * 125.0f));
    EXPECT_EQ(bars[1].y, static_cast<int>(768.0f - 0.5f * 125.0f));
    EXPECT_EQ(bars[0].height, 125);
}

TEST_F(FirstTutorialTest, TheSubComesOnUpdate12AboveTheTopEdgeAimedAtTheHead)
{
    StartLevel(false);
    world.Update(11);
    EXPECT_EQ(game->mDemoSubId, -1);
    world.Update(1);
    ASSERT_EQ(game->mStep, FirstTutorialGame::STEP_TURN_TO_SUB);
    AppLib::GameObject* sub = game->GetObjectById(game->mDemoSubId);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->mClassName, "sub");
    // 716.8 is 0.7 of 1024 and -76.8 is -0.1 of 768, so the sub starts just above the board.
    EXPECT_NEAR(sub->GetPos().x, 716.8f, 0.01f);
    EXPECT_NEAR(sub->GetPos().y, -76.8f, 0.01f);
    const Vec2 head = game->mPlayer->GetPos();
    EXPECT_FLOAT_EQ(sub->GetAngle(), sub->AngleToPoint(head.x, head.y));
}

TEST_F(FirstTutorialTest, TheHeadRollsLeftUntilItFacesTheNearSubThenWaitsForTheWave)
{
    auto* sub = new ProbeObject();
    sub->SetPosXY(512.0f, 300.0f);
    TestPlayer* player = PutInTurnStep(sub);
    const float toSub = player->AngleTo(sub);

    // Half a radian off, one update asks for one left roll and keeps the step.
    player->SetAngle(toSub - 0.5f);
    game->UpdateDelayedMessage();
    EXPECT_EQ(player->calls, std::vector<std::string> { "RollLeft" });
    EXPECT_EQ(game->mStep, FirstTutorialGame::STEP_TURN_TO_SUB);

    player->SetAngle(toSub);
    // Once facing the sub, there is no further roll, and the step moves on to waiting for the
    // empty wave.
    game->UpdateDelayedMessage();
    EXPECT_EQ(player->calls.size(), 1u);
    EXPECT_EQ(game->mStep, FirstTutorialGame::STEP_WAIT_FOR_EMPTY_WAVE);
    EXPECT_EQ(game->mDemoSubId, sub->mId) << "the sub stays tracked";
}

TEST_F(FirstTutorialTest, ASubFartherThanTwoAndAHalfRadiiTurnsNothing)
{
    auto* sub = new ProbeObject();
    // The sub sits exactly 100 pixels away, which is not inside 2.5 radii; at 99 pixels it is.
    sub->SetPosXY(512.0f, 384.0f - 100.0f);
    TestPlayer* player = PutInTurnStep(sub);
    player->SetAngle(player->AngleTo(sub) - 1.0f);
    game->UpdateDelayedMessage();
    EXPECT_TRUE(player->calls.empty());
    EXPECT_EQ(game->mStep, FirstTutorialGame::STEP_TURN_TO_SUB);
    sub->SetPosXY(512.0f, 384.0f - 99.0f);
    game->UpdateDelayedMessage();
    EXPECT_EQ(player->calls.size(), 1u);
}

TEST_F(FirstTutorialTest, AGoneSubIsFollowedByIdSoAnObjectInItsPlaceDoesNotPassForIt)
{
    auto* sub = new ProbeObject();
    sub->SetPosXY(512.0f, 300.0f);
    TestPlayer* player = PutInTurnStep(sub);
    const int subId = sub->mId;
    game->RemoveObject(sub);
    delete sub;
    // Whatever takes the freed memory is another object with another id.
    auto* newcomer = new ProbeObject();
    newcomer->SetPosXY(512.0f, 300.0f);
    game->AddObject(newcomer, true);
    ASSERT_NE(newcomer->mId, subId);
    player->SetAngle(-3.0f);
    game->UpdateDelayedMessage();
    // With the tracked id gone, the head turns nothing. The step moves on anyway and the id is
    // reset to -1.
    EXPECT_TRUE(player->calls.empty());
    EXPECT_EQ(game->mStep, FirstTutorialGame::STEP_WAIT_FOR_EMPTY_WAVE);
    EXPECT_EQ(game->mDemoSubId, -1);
}

TEST_F(FirstTutorialTest, TheEmptyWaveHandsOverAfterASecondWithTheMessageAndTheWaveCountdown)
{
    struct Case {
        AppLib::WidgetManager::InputMode mode;
        std::u16string text;
    };
    for (const Case& c : { Case { AppLib::WidgetManager::kInputKeyboard, u"Roll with the arrows" },
             Case { AppLib::WidgetManager::kInputGamepad, u"Roll with the stick" } }) {
        // Clearing the shown list lets the second case start with the intro unmarked.
        world.Profile().GetList("tutorialsshown").clear();
        game->mRunning = true;
        game->mGameState = AppLib::BaseGame::STATE_PLAYING;
        game->mControlsEnabled = false;
        game->mStep = FirstTutorialGame::STEP_WAIT_FOR_EMPTY_WAVE;
        game->mActiveWaveMemberCount = 1;
        game->UpdateDelayedMessage();
        ASSERT_EQ(game->mStep, FirstTutorialGame::STEP_WAIT_FOR_EMPTY_WAVE) << "a member lives";
        game->mActiveWaveMemberCount = 0;
        game->UpdateDelayedMessage();
        ASSERT_EQ(game->mStep, FirstTutorialGame::STEP_HAND_OVER);
        world.app->mWidgetManager->mInputMode = c.mode;
        // One second of float steps of 0.01.
        int steps = 0;
        // Counts the float decrements that take 1 down to 0, so the test follows the same rounding
        // as the game's timer.
        for (float left = 1.0f; left > 0.0f; left -= 0.01f)
            ++steps;
        // One update short of that count the tutorial still runs; the next one ends it.
        for (int i = 1; i < steps; ++i)
            game->UpdateDelayedMessage();
        ASSERT_TRUE(game->mRunning);
        const size_t messages = game->mStatusMessages.size();
        game->UpdateDelayedMessage();
        ASSERT_FALSE(game->mRunning);
        EXPECT_TRUE(game->mControlsEnabled);
        // The hand-over enables the controls, starts a 4-second wave countdown, marks the intro as
        // shown, and posts the message for the current input mode.
        EXPECT_FLOAT_EQ(game->mInBetweenWavesCountdown, 4.0f);
        EXPECT_TRUE(world.Profile().HasShownTutorial("intro"));
        ASSERT_EQ(game->mStatusMessages.size(), messages + 1);
        const StatusMessage& message = *game->mStatusMessages.back();
        EXPECT_EQ(message.mText, c.text);
        EXPECT_EQ(game->mDelayedMessage, c.text);
        EXPECT_EQ(message.mFont, world.app->GetFont("FONT_MEGA"));
        EXPECT_FLOAT_EQ(message.mX, 512.0f);
        EXPECT_FLOAT_EQ(message.mY, 153.0f);
        EXPECT_FLOAT_EQ(message.mHoldTime, 7.0f);
    }
}

TEST_F(FirstTutorialTest, AfterTheHandOverBarsAndHudReturnTogetherOver100Updates)
{
    game->mGameState = AppLib::BaseGame::STATE_PLAYING;
    game->mFade = 1.0f;
    game->mHudSlide = 1.0f;
    game->mDelayedMessage = u"later";
    game->mDelayedMessageTimer = 0.05f;
    for (int i = 0; i < 50; ++i) {
        game->UpdateDelayedMessage();
        // Slide and fade must match after every step, not only at the ends.
        ASSERT_FLOAT_EQ(game->mHudSlide, game->mFade);
    }
    // Fifty steps of 0.01 bring both to 0.5. The delayed message's 0.05 timer has run out within
    // them and posted one message.
    EXPECT_NEAR(game->mFade, 0.5f, 1e-4f);
    EXPECT_EQ(game->mStatusMessages.size(), 1u) << "the board's delayed message counts down too";
    // Fifty-one more steps bring both to exactly 0, 101 steps in all.
    for (int i = 0; i < 51; ++i)
        game->UpdateDelayedMessage();
    EXPECT_EQ(game->mFade, 0.0f);
    EXPECT_EQ(game->mHudSlide, 0.0f);
}

TEST_F(FirstTutorialTest, WhileTheIntroRunsNothingSpawnsAndHeldInputRollsNothing)
{
    StartLevel(false);
    // The first step reads the input before the introduction takes it.
    world.Update(1);
    // The mouse press comes after the first update, so the intro already holds the input when it
    // arrives.
    game->MouseDown(100, 100, 1, 1);
    world.Update(400);
    EXPECT_TRUE(game->mRunning);
    EXPECT_TRUE(game->spawned.empty());
    EXPECT_EQ(game->leftInputs, 0);
    EXPECT_FALSE(game->mControlsEnabled);
}

TEST_F(FirstTutorialTest, NothingAdvancesWhileTheGameIsNotPlaying)
{
    for (const int state : { AppLib::BaseGame::STATE_NOT_STARTED, AppLib::BaseGame::STATE_FINISHED }) {
        game->mGameState = state;
        game->mRunning = true;
        game->mStep = FirstTutorialGame::STEP_SEND_SUB;
        // The timer and fade are left mid-step, so any advance would show.
        game->mTimer = 0.005f;
        game->mFade = 0.3f;
        game->UpdateDelayedMessage();
        EXPECT_EQ(game->mStep, FirstTutorialGame::STEP_SEND_SUB) << state;
        EXPECT_FLOAT_EQ(game->mFade, 0.3f) << state;
        game->mRunning = false;
        game->mDelayedMessage = u"later";
        game->mDelayedMessageTimer = 0.005f;
        game->UpdateDelayedMessage();
        // Outside play, the delayed message timer is frozen too, and nothing is posted.
        EXPECT_FLOAT_EQ(game->mDelayedMessageTimer, 0.005f) << state;
        EXPECT_TRUE(game->mStatusMessages.empty()) << state;
    }
}

TEST(FirstTutorialRegistryTest, TheTutorialIsMadeByNameAsAnOceanMode)
{
    OceanWorld world;
    std::unique_ptr<AppLib::BaseGame> game(AppLib::CreateGameByName("FirstTutorialGame", world.app.get()));
    ASSERT_NE(dynamic_cast<FirstTutorialGame*>(game.get()), nullptr);
    // The tutorial reports the ocean game type.
    EXPECT_EQ(game->GetGameType(), "oceangame");
}

} // namespace
