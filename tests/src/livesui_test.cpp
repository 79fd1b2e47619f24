// The lives counter of the heads-up display: its slide in and out, its
// hold, its pulse and its drawing, read from the world's call log.

#include "src/livesui.h"

#include "appframework/image.h"
#include "support/fixed_font.h"
#include "support/game_world.h"
#include "support/image_fixtures.h"
#include "support/recording_graphics_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

// The path has no extension; LivesContent adds ".png", so the icon exists only when the world is
// built with it.
constexpr const char* kIcon = "images/ui/progressbar_krelhead";
constexpr float kPi = static_cast<float>(M_PI);

// The default content, plus a blank 48 x 40 PNG at the icon's path when asked; without it mIcon
// stays null.
std::map<std::string, std::string> LivesContent(bool withIcon)
{
    auto content = GameWorld::DefaultContent();
    if (withIcon)
        content[std::string(kIcon) + ".png"] = BlankPng(48, 40);
    return content;
}

// The counter is shown at (35, 83) and hidden at (-165, 83), 200 pixels apart in x, so a slide
// moves x by up to 200. The score font draws one character 10 pixels wide with a 12-pixel line.
class LivesUITest : public ::testing::Test {
protected:
    // The two flags let the subclasses below build the world without the icon or without the font.
    explicit LivesUITest(bool withIcon = true, bool withFont = true)
        : world(LivesContent(withIcon))
    {
        if (withFont)
            world.resources->AddLoadedFont("FONT_SCORE", std::make_unique<FixedFont>(8, 12, 10));
        lives = std::make_unique<LivesUI>();
        lives->SetCollidable(false);
        lives->mShownPos = { 35, 83 };
        lives->mHiddenPos = { -165, 83 };
    }

    // Updates until the condition holds after an update, at most limit
    // times; the number of updates run, or -1 when it never held.
    int UpdatesUntil(const std::function<bool()>& condition, int limit = 1000)
    {
        for (int n = 1; n <= limit; ++n) {
            lives->Update();
            if (condition())
                return n;
        }
        return -1;
    }
    int UpdatesUntilState(int state)
    {
        return UpdatesUntil([&] { return lives->mState == state; });
    }

    // The DrawString calls from the recording device's log; the sign comes first, then the number.
    std::vector<DeviceCall> Strings() const { return world.device->CallsOf("DrawString"); }

    GameWorld world;
    std::unique_ptr<LivesUI> lives;
};

TEST_F(LivesUITest, StartsHiddenWithTheIcon)
{
    EXPECT_EQ(lives->mState, LivesUI::STATE_HIDDEN);
    EXPECT_EQ(lives->mSlide, 0.0f);
    EXPECT_FALSE(lives->mPulsing);
    ASSERT_NE(lives->mIcon.Get(), nullptr);
    EXPECT_EQ(lives->mIcon.Get()->GetWidth(), 48);
}

TEST_F(LivesUITest, ShowSlidesInHoldsThreeSecondsOfShowingAndSlidesOut)
{
    lives->Show();
    EXPECT_EQ(lives->mState, LivesUI::STATE_SLIDING_IN);
    EXPECT_EQ(lives->mHoldTimer, 3.0f);

    // The slide covers 30% of what is left each step: 1 - 0.7^n.
    ASSERT_EQ(UpdatesUntil([&] { return lives->mSlide > 0.985f; }), 12);
    // After 12 updates of easing: 1 - 0.7^12 = 0.98616.
    EXPECT_NEAR(lives->mSlide, 0.98616f, 1e-5f);
    EXPECT_EQ(lives->mState, LivesUI::STATE_SLIDING_IN);
    lives->Update();
    EXPECT_EQ(lives->mState, LivesUI::STATE_SHOWN) << "on the 13th update (0.99031 snaps to 1)";
    EXPECT_EQ(lives->mSlide, 1.0f);
    EXPECT_EQ(lives->GetPos().x, 35.0f);
    EXPECT_EQ(lives->GetPos().y, 83.0f);
    EXPECT_EQ(lives->mHoldTimer, 3.0f) << "the hold does not count while sliding in";

    // The three-second hold counts only once shown and ends on the 301st update; the slide out
    // then takes 34 more.
    EXPECT_EQ(UpdatesUntilState(LivesUI::STATE_SLIDING_OUT), 301) << "update 314 from Show";
    EXPECT_EQ(lives->mSlide, 1.0f);
    EXPECT_EQ(UpdatesUntilState(LivesUI::STATE_HIDDEN), 34) << "update 348 from Show";
    EXPECT_EQ(lives->mSlide, 0.0f);
    EXPECT_EQ(lives->GetPos().x, -165.0f);
    EXPECT_EQ(lives->GetPos().y, 83.0f);

    lives->Update();
    EXPECT_EQ(lives->mState, LivesUI::STATE_HIDDEN) << "hidden stays hidden";
}

// Each Show restarts the hold, so the slide out comes 301 updates after the last call, as it does
// after a single Show.
TEST_F(LivesUITest, ShowOnEveryUpdateKeepsItShownUntilTheHoldAfterTheLastCall)
{
    lives->Show();
    for (int n = 1; n <= 1000; ++n) {
        lives->Update();
        lives->Show();
        if (n >= 13) {
            ASSERT_EQ(lives->mState, LivesUI::STATE_SHOWN) << "update " << n;
        }
    }
    EXPECT_EQ(UpdatesUntilState(LivesUI::STATE_SLIDING_OUT), 301);
}

TEST_F(LivesUITest, ShowWhileSlidingOutTurnsRoundFromWhereItIs)
{
    lives->Show();
    ASSERT_NE(UpdatesUntilState(LivesUI::STATE_SLIDING_OUT), -1);
    for (int n = 0; n < 10; ++n)
        lives->Update();
    const float slide = lives->mSlide;
    // Ten updates into the slide out take slide from 1 to 0.7.
    ASSERT_NEAR(slide, 0.7f, 1e-5f);
    const float x = lives->GetPos().x;

    lives->Show();
    EXPECT_EQ(lives->mState, LivesUI::STATE_SLIDING_IN);
    EXPECT_EQ(lives->mSlide, slide) << "no jump back to the hidden place";
    lives->Update();
    // Show keeps the current slide and eases on from it: 0.7 + 0.3 * 0.3 = 0.79.
    EXPECT_NEAR(lives->mSlide, slide + 0.3f * (1.0f - slide), 1e-6f);
    EXPECT_GT(lives->GetPos().x, x);
    // With 200 pixels between the hidden and shown x, one step moves at most 0.3 * 200 * 0.3 = 18
    // pixels.
    EXPECT_LT(lives->GetPos().x - x, 0.3f * 200.0f * (1.0f - slide) + 0.01f) << "one step of the ease";
}

TEST_F(LivesUITest, EqualPositionsNeverMove)
{
    lives->mShownPos = { 40, 50 };
    lives->mHiddenPos = { 40, 50 };
    // 400 updates cover all 348 from Show to hidden, so every state is passed through while the
    // position stays put.
    lives->Show();
    for (int n = 0; n < 400; ++n) {
        lives->Update();
        ASSERT_EQ(lives->GetPos().x, 40.0f) << "update " << n + 1 << ", state " << lives->mState;
        ASSERT_EQ(lives->GetPos().y, 50.0f);
    }
    EXPECT_EQ(lives->mState, LivesUI::STATE_HIDDEN) << "the states ran through all the same";
}

TEST_F(LivesUITest, APulseRunsAThirdOfASecondWhateverTheStateAndRestartsAtZero)
{
    lives->mPulsePhase = 0;
    lives->mPulsing = true;
    // The phase grows by 0.03 pi each update; after 34 updates it passes pi, so the pulse ends and
    // the phase returns to 0.
    EXPECT_EQ(UpdatesUntil([&] { return !lives->mPulsing; }), 34);
    EXPECT_EQ(lives->mPulsePhase, 0.0f);
    EXPECT_EQ(lives->mState, LivesUI::STATE_HIDDEN) << "it pulsed while hidden";

    lives->mPulsing = true;
    for (int n = 0; n < 20; ++n)
        lives->Update();
    // 20 updates give 20 * 0.03 pi = 0.6 pi.
    EXPECT_NEAR(lives->mPulsePhase, 20 * 0.03f * kPi, 1e-4f);
    lives->mPulsePhase = 0;
    EXPECT_EQ(UpdatesUntil([&] { return !lives->mPulsing; }), 34) << "a new pulse starts over";

    lives->Update();
    EXPECT_EQ(lives->mPulsePhase, 0.0f) << "no pulse, no phase";
}

TEST_F(LivesUITest, DrawsTheIconTheSignAndTheNumberCentredOnItsPoint)
{
    world.Profile().SetContinues(3);
    lives->SetPos({ 35.6f, 83.4f });
    world.device->SetColorRGBA(10, 20, 30, 200);
    // The counter draws in the device's current colour; the icon lands at the position truncated
    // to (35, 83).
    lives->Draw(world.device);

    const uint32_t colour = Color(10, 20, 30, 200).ToInt();
    const std::vector<DeviceCall> icons = world.device->CallsOf("DrawImageAt");
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].image, lives->mIcon.Get());
    EXPECT_EQ(icons[0].x, 35);
    EXPECT_EQ(icons[0].y, 83);
    EXPECT_EQ(icons[0].color, colour) << "the counter sets no colour";

    const std::vector<DeviceCall> texts = Strings();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, u"x");
    EXPECT_EQ(texts[0].x, 90);
    EXPECT_EQ(texts[0].y, 125);
    EXPECT_EQ(texts[0].font, world.app->GetFont("FONT_SCORE"));
    EXPECT_EQ(texts[1].text, u"3");
    // The number is drawn at (0, 0) and placed entirely by the transform, about an anchor 100
    // right and 21 down from the position.
    EXPECT_EQ(texts[1].x, 0);
    EXPECT_EQ(texts[1].y, 0);
    for (const DeviceCall& text : texts)
        EXPECT_EQ(text.color, colour);
    // T(135.6, 104.4) * S(1, 1) * T(-5, 6): the 10-pixel text centred,
    // half a 12-pixel line down.
    const Matrix3& matrix = texts[1].transform;
    EXPECT_FLOAT_EQ(matrix.m[0], 1.0f);
    EXPECT_FLOAT_EQ(matrix.m[4], 1.0f);
    EXPECT_FLOAT_EQ(matrix.m[2], 135.6f - 5.0f);
    EXPECT_FLOAT_EQ(matrix.m[5], 104.4f + 6.0f);
    EXPECT_FLOAT_EQ(world.device->GetTransform().m[2], 0.0f) << "the transform was popped";
}

TEST_F(LivesUITest, ThePulseScalesTheNumberAboutItsCentre)
{
    world.Profile().SetContinues(3);
    lives->SetPos({ 0, 0 });
    const struct {
        float phase;
        float scale;
    } cases[] = { { 0, 1 }, { kPi / 2, 3 }, { kPi / 6, 2 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        world.device->ClearLog();
        lives->mPulsePhase = c.phase;
        lives->Draw(world.device);
        const Matrix3 matrix = Strings().at(1).transform;
        EXPECT_NEAR(matrix.m[0], c.scale, 1e-5f);
        EXPECT_NEAR(matrix.m[4], c.scale, 1e-5f);
        // At position (0, 0) the anchor is (100, 21), so x = 100 - 5 * scale and y = 21 + 6 *
        // scale.
        EXPECT_NEAR(matrix.m[2], 100.0f - 5.0f * c.scale, 1e-4f);
        EXPECT_NEAR(matrix.m[5], 21.0f + 6.0f * c.scale, 1e-4f);
    }
}

TEST_F(LivesUITest, TheNumberIsTheProfilesAtEveryDraw)
{
    const struct {
        int continues;
        const char16_t* text;
        float shift;
    } cases[] = { { 0, u"0", -5 }, { -3, u"-3", -10 }, { 12, u"12", -10 }, { 105, u"105", -15 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.continues);
        world.device->ClearLog();
        world.Profile().SetContinues(c.continues);
        lives->Draw(world.device);
        const DeviceCall number = Strings().at(1);
        EXPECT_EQ(number.text, c.text);
        EXPECT_FLOAT_EQ(number.transform.m[2], lives->GetPos().x + 100.0f + c.shift);
    }
}

class LivesUIWithoutFontTest : public LivesUITest {
protected:
    LivesUIWithoutFontTest()
        : LivesUITest(true, false)
    {
    }
};

TEST_F(LivesUIWithoutFontTest, DrawsTheIconAndSkipsTheTexts)
{
    lives->Draw(world.device);
    EXPECT_EQ(world.device->CallsOf("DrawImageAt").size(), 1u);
    // Without the font neither text is drawn, and no font is set.
    EXPECT_TRUE(Strings().empty());
    EXPECT_TRUE(world.device->CallsOf("SetFont").empty());
}

class LivesUIWithoutIconTest : public LivesUITest {
protected:
    LivesUIWithoutIconTest()
        : LivesUITest(false, true)
    {
    }
};

TEST_F(LivesUIWithoutIconTest, DrawsTheTextsWithoutAnIconAndSaysNothing)
{
    EXPECT_EQ(lives->mIcon.Get(), nullptr);
    lives->Draw(world.device);
    EXPECT_TRUE(world.device->CallsOf("DrawImageAt").empty());
    EXPECT_EQ(Strings().size(), 2u);
    // Without the icon the texts are still drawn, and no message is logged.
    EXPECT_TRUE(world.Messages().empty());
}

} // namespace
