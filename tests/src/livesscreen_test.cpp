#include "src/livesscreen.h"

#include "appframework/image.h"
#include "flow_fixture.h"
#include "src/bubble.h"
#include "support/fixed_font.h"
#include "support/image_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace TEST_FILE_SCOPE {

using namespace AppLib;

constexpr int kWidth = 1366;
constexpr int kHeight = 768;
constexpr int kCountSound = 41;
constexpr int kMouseLeft = 1;
constexpr float kPi = static_cast<float>(M_PI);

// The flow world on a screen of 1366 x 768 with what the lives screen
// shows: the head (200 x 100), the huge font (ten pixels a character,
// twelve a line) and the count-down sound; two lives are left after the
// death shown.
class LivesScreenTest : public ::testing::Test {
protected:
    LivesScreenTest()
        : world(FlowLevels(), { { "images/ui/livesscreen_krelhead.png", BlankPng(200, 100) } })
    {
        world.fakes.system.SetScreenSize(kWidth, kHeight);
        world.device->measureText = true;
        world.resources->AddLoadedFont("FONT_BUTTON_LAB_HUGE", std::make_unique<FixedFont>());
        world.resources->AddLoadedSound("SOUND_UNDERWATER_AMBIENCE", kCountSound);
        world.Profile().SetContinues(2);
    }
    // The screen's bubbles hold anims of the world's cache, which ends
    // before the application.
    ~LivesScreenTest() override { Dispose(); }

    void Dispose()
    {
        LivesScreen*& screen = world.App().mLivesScreen;
        if (!screen)
            return;
        world.Widgets().RemoveWidget(screen);
        delete screen;
        screen = nullptr;
    }

    // Shown as the application shows it.
    LivesScreen* Show()
    {
        world.App().ShowLivesScreen();
        return world.App().mLivesScreen;
    }
    void Update(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            world.Widgets().UpdateFrame();
    }
    // Updates until the screen's lives change; the number of updates it
    // took, or -1 within a limit.
    int UpdatesUntilCount(LivesScreen* screen, int limit = 1000)
    {
        const int lives = screen->mLives;
        for (int update = 1; update <= limit; ++update) {
            Update();
            if (screen->mLives != lives)
                return update;
        }
        return -1;
    }
    int UpdatesUntilDone(int limit = 1000)
    {
        for (int update = 1; update <= limit; ++update) {
            Update();
            if (FadeOuts() > 0)
                return update;
        }
        return -1;
    }
    int FadeOuts() const
    {
        const std::vector<std::string>& logged = world.fakes.system.logged;
        return static_cast<int>(std::count(logged.begin(), logged.end(), "GameApp::FadeOut begins"));
    }
    void Click() { world.Widgets().MouseDown(300, 200, kMouseLeft, 1); }

    FlowWorld world;
};

// "lifecounterviews" before the showing; the update of the count and of
// the end, counted from the showing.
using PaceCase = std::tuple<int, int, int>;

class LivesScreenPaceTest : public LivesScreenTest, public ::testing::WithParamInterface<PaceCase> { };

TEST_P(LivesScreenPaceTest, ItCountsFromTheLivesBeforeTheDeathToThoseLeftThenEnds)
{
    const auto& [views, countUpdate, doneUpdate] = GetParam();
    world.Profile().SetInt("lifecounterviews", views);
    LivesScreen* screen = Show();
    EXPECT_EQ(screen->GetRect().width, kWidth);
    EXPECT_EQ(screen->mLives, 3);
    EXPECT_EQ(screen->mState, LivesScreen::kWaiting);
    EXPECT_EQ(world.Profile().GetInt("lifecounterviews", 0), views + 1);
    EXPECT_EQ(world.Widgets().mFocusWidget, screen);

    ASSERT_EQ(UpdatesUntilCount(screen), countUpdate);
    EXPECT_EQ(screen->mLives, 2);
    EXPECT_EQ(screen->mState, LivesScreen::kCounting);
    ASSERT_EQ(world.PlayedCount(kCountSound), 1);
    const SoundCall& sound = world.Sounds().back();
    EXPECT_EQ(sound.pan, 0.0f);
    EXPECT_FLOAT_EQ(sound.pitch, 2.0f);
    EXPECT_EQ(sound.volume, 1.0f);
    EXPECT_FALSE(sound.loop);
    EXPECT_TRUE(sound.autoRelease);
    EXPECT_FALSE(sound.force);

    EXPECT_EQ(UpdatesUntilDone() + countUpdate, doneUpdate);
    EXPECT_EQ(screen->mState, LivesScreen::kDone);
    Update(50);
    EXPECT_EQ(FadeOuts(), 1);
}

// The first wait is never halved; from the fourth showing the later ones
// are.
INSTANTIATE_TEST_SUITE_P(Showings, LivesScreenPaceTest,
    ::testing::Values(PaceCase { 0, 152, 354 }, PaceCase { 2, 152, 354 }, PaceCase { 3, 126, 228 }));

TEST_F(LivesScreenTest, AClickWhileWaitingCountsOnTheNextUpdateAndHurriesTheRest)
{
    for (int clickedAt : { 10, 120 }) {
        LivesScreen* screen = Show();
        Update(clickedAt);
        EXPECT_EQ(screen->mState, clickedAt < 100 ? LivesScreen::kWaiting : LivesScreen::kAboutToCount);
        Click();
        EXPECT_EQ(screen->mSpeed, 5.0f);
        EXPECT_EQ(UpdatesUntilCount(screen), 1) << clickedAt;
        // The pop still takes its 25 updates; the hold runs five times
        // faster.
        Update(24);
        EXPECT_EQ(screen->mState, LivesScreen::kCounting);
        Update();
        EXPECT_EQ(screen->mState, LivesScreen::kHolding);
        EXPECT_FLOAT_EQ(screen->mPopAngle, kPi);
        const int fadeOuts = FadeOuts();
        Update(19);
        EXPECT_EQ(FadeOuts(), fadeOuts);
        Update(2);
        EXPECT_EQ(FadeOuts(), fadeOuts + 1);
        world.App().mScreenQueue.clear();
        Dispose();
    }
}

TEST_F(LivesScreenTest, AClickWhenDoneChangesNothing)
{
    LivesScreen* screen = Show();
    ASSERT_GT(UpdatesUntilDone(), 0);
    Click();
    Update(100);
    EXPECT_EQ(screen->mState, LivesScreen::kDone);
    EXPECT_EQ(screen->mLives, 2);
    EXPECT_EQ(FadeOuts(), 1);
}

TEST_F(LivesScreenTest, TheBurstRisesFromTheNumberAndDeadBubblesLeaveTheList)
{
    LivesScreen* screen = Show();
    ASSERT_GT(UpdatesUntilCount(screen), 0);
    ASSERT_EQ(screen->mBubbles.size(), 35u);
    for (GameObject* object : screen->mBubbles) {
        auto* bubble = dynamic_cast<Bubble*>(object);
        ASSERT_NE(bubble, nullptr);
        EXPECT_LE(std::fabs(bubble->mPos.x - 764.96f), 40.0f);
        EXPECT_LE(std::fabs(bubble->mPos.y - 368.64f), 40.0f);
        // Three times the bubble's own half to one second.
        EXPECT_GE(bubble->mLifetime, 1.5f);
        EXPECT_LE(bubble->mLifetime, 3.0f);
        EXPECT_GE(bubble->mOpacity, 0.25f);
        EXPECT_LE(bubble->mOpacity, 1.0f);
        EXPECT_GE(bubble->mSpeed, 0.5f);
        EXPECT_LE(bubble->mSpeed, 5.0f);
        EXPECT_FLOAT_EQ(bubble->mAngle, 0.5f * kPi);
        EXPECT_GE(bubble->mScale.x, 0.5f);
        EXPECT_LE(bubble->mScale.x, 1.25f);
    }
    // One about to die leaves the list in the update it dies in.
    dynamic_cast<Bubble*>(screen->mBubbles[3])->mLifetime = 0.005f;
    Update();
    EXPECT_EQ(screen->mBubbles.size(), 34u);
    size_t fewest = screen->mBubbles.size();
    for (int i = 0; i < 190; ++i) {
        Update();
        for (GameObject* bubble : screen->mBubbles)
            ASSERT_FALSE(bubble->IsDead());
        fewest = std::min(fewest, screen->mBubbles.size());
    }
    EXPECT_LT(fewest, 34u) << "the short-lived ones are gone";
    EXPECT_GT(fewest, 0u) << "the screen ends with bubbles alive: deleted with it";
}

TEST_F(LivesScreenTest, ItDrawsTheHeadTheSignAndTheNumberSwellingAboutItsMiddle)
{
    LivesScreen* screen = Show();
    world.device->ClearLog();
    screen->Draw(world.device);
    const std::vector<DeviceCall> fills = world.device->CallsOf("FillRect");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].color, 0xFF000000u);
    EXPECT_EQ(fills[0].destination.width, kWidth);
    EXPECT_EQ(fills[0].destination.height, kHeight);
    const std::vector<DeviceCall> head = world.device->CallsOf("DrawImageStretched");
    ASSERT_EQ(head.size(), 1u);
    EXPECT_EQ(head[0].color, 0xFFFFFFFFu);
    // Centred on 0.45 of the screen: 614.7 - 100, 345.6 - 50.
    EXPECT_EQ(head[0].destination.x, 514);
    EXPECT_EQ(head[0].destination.y, 295);
    EXPECT_EQ(head[0].destination.width, 200);
    EXPECT_EQ(head[0].destination.height, 100);

    const std::vector<DeviceCall> texts = world.device->CallsOf("DrawString");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, u"x");
    EXPECT_EQ(texts[0].x, 683);
    EXPECT_EQ(texts[0].y, 384);
    EXPECT_EQ(texts[1].text, u"3");
    // Half its width (10) left, half of half the line spacing (12) down,
    // at normal size before the pop.
    EXPECT_FLOAT_EQ(texts[1].transform.m[0], 1.0f);
    EXPECT_FLOAT_EQ(texts[1].transform.m[2], 764.96f - 5.0f);
    EXPECT_FLOAT_EQ(texts[1].transform.m[5], 368.64f + 3.0f);

    // At the height of the pop, three times its size about the anchor.
    screen->mPopAngle = 0.5f * kPi;
    world.device->ClearLog();
    screen->Draw(world.device);
    const DeviceCall swollen = world.device->CallsOf("DrawString").back();
    EXPECT_FLOAT_EQ(swollen.transform.m[0], 3.0f);
    EXPECT_FLOAT_EQ(swollen.transform.m[2], 764.96f - 15.0f);
    EXPECT_FLOAT_EQ(swollen.transform.m[5], 368.64f + 9.0f);
}

} // namespace
