// The shot prompt: the first time the bars slide in, the controls go, a
// shot is fired at the creature and the creature turned towards it; later
// it only reminds. Spawning stays stopped throughout, and at its end it
// counts itself and is dismissed.

#include "src/shottutorial.h"

#include "appframework/widgetmanager.h"
#include "games/ocean_fixture.h"
#include "src/objectfactory.h"
#include "support/fixed_font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::ShotTutorial;

constexpr float kPi = static_cast<float>(M_PI);
constexpr const char* kShotClass = "shootersubshot";

// Packs a rect's four fields into a vector so one EXPECT_EQ compares them all and prints every
// field when they differ.
std::vector<int> Fields(const Rect& rect)
{
    return { rect.x, rect.y, rect.width, rect.height };
}

// An ocean world whose player is a test player, with the prompt put up as
// the game puts it up once the profile counter is set.
class ShotTutorialTest : public OceanTest {
protected:
    // Each test starts with the prompt text string and the FONT_MEGA font registered, and with a
    // test player added to the game and set as its player, so the prompt can draw, fire at the
    // player and record the player's calls.
    ShotTutorialTest()
        : shotClass(kShotClass, 4.0f)
    {
        world.resources->AddLoadedFont("FONT_MEGA", std::make_unique<FixedFont>(8, 12, 10));
        GameWorld::AddStrings("shottutorial=WATCH OUT\n");
        player = new TestPlayer();
        game.AddObject(player, true);
        game.mPlayer = player;
    }

    // The profile counter is set before the prompt is built. The tests show 0 gives the first-time
    // STATE_BARS_IN and 1 gives STATE_REMINDER. The prompt covers the whole game area, which the
    // drawing test shows is 1024 by 768.
    void PutUp(int counter)
    {
        world.Profile().SetInt("shottutorial", counter);
        prompt = new ShotTutorial(&game);
        prompt->Resize(0, 0, game.mWidth, game.mHeight);
        game.mShotTutorial = prompt;
        world.app->mWidgetManager->AddWidget(prompt);
    }

    // One update of the prompt, with the spawning running before it.
    void Step()
    {
        // Spawning is switched back on before every update, so the checks after Step can only pass
        // if the prompt stops it again on that update.
        game.mStopSpawning = false;
        game.mSubsToSpawn = 5;
        prompt->Update();
    }

    // The shots on the board.
    std::vector<GameObject*> Shots()
    {
        std::vector<GameObject*> shots;
        for (GameObject* object : game.mObjects) {
            if (object->mClassName == kShotClass)
                shots.push_back(object);
        }
        return shots;
    }

    // Dismissal unlinks the prompt from the game and removes it from the widget manager. The
    // update loops run until either of those happens.
    bool Up() { return game.mShotTutorial == prompt && world.app->mWidgetManager->HasWidget(prompt); }

    StandInClass shotClass;
    TestPlayer* player = nullptr;
    ShotTutorial* prompt = nullptr;
};

TEST_F(ShotTutorialTest, TheFirstPromptTakesTheControlsFiresAShotTurnsTheCreatureAndCountsItself)
{
    const std::unique_ptr<GameObject> fresh(
        AppLib::GetObjectFactory().CreateObjectByName(kShotClass, true, true));
    ASSERT_NE(fresh, nullptr);
    PutUp(0);
    EXPECT_FALSE(game.AreControlsEnabled());
    EXPECT_TRUE(prompt->mMouseVisible) << "it catches the mouse";
    EXPECT_EQ(prompt->mState, ShotTutorial::STATE_BARS_IN);

    int update = 0;
    int shotOn = 0;
    int turnFrom = 0;
    int rolls = 0;
    // The 1000-update cap ends the loop even if the prompt never dismisses itself.
    while (Up() && update < 1000) {
        ++update;
        // Half-way through the turn the creature faces the shot.
        if (update == 500)
            player->SetAngle(0.25f * kPi);
        // Records the first update that begins in STATE_TURN, before that update's Step runs.
        if (turnFrom == 0 && prompt->mState == ShotTutorial::STATE_TURN)
            turnFrom = update;
        // The call count is taken before each Step so that only the rolls made during that update
        // are added.
        const size_t rolled = player->calls.size();
        Step();
        EXPECT_TRUE(game.mStopSpawning) << update;
        EXPECT_EQ(game.mSubsToSpawn, 0) << update;
        if (shotOn == 0 && !Shots().empty())
            shotOn = update;
        rolls += static_cast<int>(player->calls.size() - rolled);
        // Controls are only checked while the prompt is still up, because dismissing it hands them
        // back.
        if (Up()) {
            EXPECT_FALSE(game.AreControlsEnabled()) << update;
        }
    }
    // The shot appears on update 101, right after the 100 updates of sliding in.
    EXPECT_EQ(shotOn, 101);
    EXPECT_EQ(update, 804) << "1 s in, 2 s of flight, 4 s of turning, 1 s out";
    EXPECT_GT(turnFrom, 300);
    // One RollLeft is made on each update from turnFrom up to 499. At update 500 the creature is
    // set to a quarter turn and the rolls stop. For example, turnFrom 301 gives 199 rolls.
    EXPECT_EQ(rolls, 500 - turnFrom) << "rolled left only while heading below a quarter turn";
    for (const std::string& call : player->calls)
        EXPECT_EQ(call, "RollLeft");

    const std::vector<GameObject*> shots = Shots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_FLOAT_EQ(shots[0]->mAngle, 1.25f * kPi) << "its heading";
    // The speed is compared with that of a freshly made object of the same class, which was
    // created at the start of the test.
    EXPECT_FLOAT_EQ(shots[0]->mSpeed, 2.0f * fresh->mSpeed);
    EXPECT_FLOAT_EQ(shots[0]->mTargetSpeed, shots[0]->mSpeed);

    EXPECT_EQ(prompt->mState, ShotTutorial::STATE_DONE);
    EXPECT_EQ(prompt->mFade, 0.0f);
    EXPECT_EQ(game.mShotTutorial, nullptr);
    EXPECT_TRUE(game.AreControlsEnabled());
    EXPECT_EQ(world.Profile().GetInt("shottutorial", 0), 1);
    EXPECT_TRUE(world.Profile().HasShownTutorial("SHOTTUTORIAL"));
    // Frees the dismissed prompt, which was only queued for deletion.
    world.app->DoDeferredDeletes();
}

// Update 101 is the first one in which the shot exists, and at that point the bars are fully in.
TEST_F(ShotTutorialTest, TheShotStartsOffTheTopRightHeadingForTheCreature)
{
    PutUp(0);
    for (int i = 0; i < 101; ++i)
        Step();
    const std::vector<GameObject*> shots = Shots();
    ASSERT_EQ(shots.size(), 1u);
    // 1012 is 12 short of the right edge at 1024, and -16 is above the top edge.
    EXPECT_FLOAT_EQ(shots[0]->GetPos().x, 1012.0f);
    EXPECT_FLOAT_EQ(shots[0]->GetPos().y, -16.0f);
    EXPECT_EQ(prompt->mState, ShotTutorial::STATE_SHOT_FLYING);
    EXPECT_FLOAT_EQ(prompt->mFade, 1.0f);
}

TEST_F(ShotTutorialTest, TheReminderLetsTheMouseThroughShowsNoBarsOrShotAndKeepsTheControls)
{
    PutUp(1);
    EXPECT_EQ(prompt->mState, ShotTutorial::STATE_REMINDER);
    EXPECT_FALSE(prompt->mMouseVisible);
    EXPECT_TRUE(game.AreControlsEnabled());
    int update = 0;
    while (Up() && update < 1000) {
        ++update;
        Step();
        EXPECT_TRUE(game.mStopSpawning) << update;
        EXPECT_EQ(prompt->mFade, 0.0f) << update;
        EXPECT_TRUE(game.AreControlsEnabled()) << update;
    }
    // The reminder runs 402 updates and shows no slide-in or flight phases.
    EXPECT_EQ(update, 402);
    EXPECT_TRUE(Shots().empty());
    EXPECT_TRUE(player->calls.empty());
    EXPECT_EQ(world.Profile().GetInt("shottutorial", 0), 2);
    world.app->DoDeferredDeletes();
}

// Text measuring is switched on so the centring can be checked against a real string width.
TEST_F(ShotTutorialTest, TheTextIsCentredAndTheBarsSlideInFromTheEdges)
{
    PutUp(0);
    world.device->measureText = true;
    for (const float fade : { 0.0f, 0.25f, 0.6f, 1.0f }) {
        prompt->mFade = fade;
        world.device->calls.clear();
        prompt->Draw(world.device);
        const std::vector<DeviceCall> texts = world.device->CallsOf("DrawString");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, u"WATCH OUT");
        // This x centres the text on the 1024-wide area with a measured width of 90.
        EXPECT_EQ(texts[0].x, 512 - 45);
        EXPECT_EQ(texts[0].y, 537);
        const std::vector<DeviceCall> bars = world.device->CallsOf("FillRect");
        if (fade == 0.0f) {
            EXPECT_TRUE(bars.empty());
            continue;
        }
        ASSERT_EQ(bars.size(), 2u) << fade;
        // The top bar hangs down from above the screen by fade times 125. For example, at fade 0.6
        // its y is (0.6 - 1) * 125 = -50, so 75 pixels show.
        EXPECT_EQ(
            Fields(bars[0].destination), Fields(Rect(0, static_cast<int>((fade - 1.0f) * 125.0f), 1024, 125)))
            << fade;
        // The bottom bar rises from the bottom edge by the same amount. At fade 0.6 its y is 768 -
        // 75 = 693.
        EXPECT_EQ(
            Fields(bars[1].destination), Fields(Rect(0, static_cast<int>(768.0f - fade * 125.0f), 1024, 125)))
            << fade;
        EXPECT_EQ(bars[0].color, 0xff000000u) << "black";
        // Once the bars are drawn, the device colour is back to white for whatever is drawn next.
        EXPECT_EQ(world.device->GetColor().ToInt(), 0xffffffffu) << "white again";
    }
}

TEST_F(ShotTutorialTest, LeavingTheWidgetsDropsItsChildrenAndHandsTheFocusToTheGame)
{
    PutUp(1);
    prompt->AddWidget(new AppLib::Widget());
    // Focus is cleared first, so any focus on the game afterwards must come from the dismissal.
    world.app->mWidgetManager->SetFocus(nullptr);
    game.DismissTutorial(prompt);
    EXPECT_TRUE(prompt->mWidgets.empty());
    EXPECT_EQ(world.app->mWidgetManager->mFocusWidget, &game);
    world.app->DoDeferredDeletes();
}

} // namespace
