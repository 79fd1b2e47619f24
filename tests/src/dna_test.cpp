// The award ball: its helix, the two looks, the pop-in, the flight, the
// drawing of balls, rungs and icon, and the icon of each award.

#include "src/dna.h"
#include "src/gameapp.h"
#include "src/iteminfo.h"
#include "support/board_fixture.h"
#include "support/image_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::DNA;

// The ball picture's size; the helix spacing, the amplitude and the drawn widths below are derived
// from it.
constexpr int kBallWidth = 10;
constexpr int kBallHeight = 8;
constexpr const char* kPearlIcon = "images/awardscreen/awards/award_pearl";

// Board content plus the two ball pictures and a 40 x 20 pearl icon.
std::map<std::string, std::string> DnaContent()
{
    std::map<std::string, std::string> content = BoardWorld::BoardContent();
    content["images/ui/dnaball_1.png"] = BlankPng(kBallWidth, kBallHeight);
    content["images/ui/dnaball_2.png"] = BlankPng(kBallWidth, kBallHeight);
    content[std::string(kPearlIcon) + ".png"] = BlankPng(40, 20);
    return content;
}

class DnaTest : public ::testing::Test {
protected:
    // The balls DrawBack should draw, in drawing order.
    static std::vector<const DNA::Ball*> ExpectedOrder(const DNA& ball, int first, int count)
    {
        // stable_sort keeps balls of equal depth in helix order, so the expected order is the one
        // DrawBack has to match.
        std::vector<const DNA::Ball*> balls(ball.mBalls.begin() + first, ball.mBalls.begin() + first + count);
        std::stable_sort(balls.begin(), balls.end(), AppLib::CompareBallDepth);
        return balls;
    }

    BoardWorld world { DnaContent() };
    TestBoard& board = *world.board;
    RecordingGraphicsDevice& device = *world.device;
};

TEST_F(DnaTest, TheHelixIsBuiltInRungPairsAroundTheBall)
{
    for (const bool compact : { true, false }) {
        DNA ball(&board, compact);
        ASSERT_EQ(ball.mBalls.size(), 200u);
        // 7 pixels between pairs in the compact look and 12.5 in the full one.
        const float step = kBallWidth * (compact ? 0.7f : 1.25f);
        for (size_t i = 0; i < ball.mBalls.size(); i += 2) {
            const DNA::Ball& a = *ball.mBalls[i];
            const DNA::Ball& b = *ball.mBalls[i + 1];
            EXPECT_EQ(a.partner, &b);
            EXPECT_EQ(b.partner, &a);
            EXPECT_EQ(a.image, ball.mBallImageA.Get());
            EXPECT_EQ(b.image, ball.mBallImageB.Get());
            // 100 pairs run from -50 steps to 49 steps, for example -350 to 343 when compact.
            EXPECT_FLOAT_EQ(a.axisPos, -50.0f * step + static_cast<float>(i / 2) * step);
            EXPECT_EQ(a.axisPos, b.axisPos);
            // 8 * 5.5 = 44 pixels.
            EXPECT_FLOAT_EQ(a.amplitude, kBallHeight * 5.5f);
            // Opposite cosines put the two balls of a pair half a turn apart.
            EXPECT_NEAR(std::cos(a.phase), -std::cos(b.phase), 1e-5f) << "the strands face each other";
        }
        EXPECT_TRUE(ball.mActive);
        EXPECT_FLOAT_EQ(ball.mVisibleFraction, 0.2f);
        EXPECT_FLOAT_EQ(ball.mScale.x, 0.25f);
        EXPECT_FLOAT_EQ(ball.mScale.y, 0.35f);
        EXPECT_EQ(ball.mState, AppLib::Coin::STATE_FLIGHT);
        EXPECT_EQ(ball.GetAnim(), nullptr);
        EXPECT_EQ(ball.GetRadius(), 0.0f);
        // The balls are positioned when the ball is built, before any draw.
        EXPECT_NE(ball.mBalls[0]->x, 0.0f) << "placed before the first draw";
    }
}

TEST_F(DnaTest, TheMiddleOfTheHelixIsDrawnFarthestFirstWithOneRungEach)
{
    const struct {
        float fraction;
        bool rungs;
        int first;
        int count;
    } cases[] = {
        { 0.2f, true, 80, 40 },
        { 0.2f, false, 80, 40 },
        { 0.3f, true, 70, 60 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        DNA ball(&board, true);
        ball.SetHoming(false);
        ball.SetPosXY(400, 300);
        ball.Update();
        ball.mVisibleFraction = c.fraction;
        ball.mShowRungs = c.rungs;
        // A nonzero origin shows that the balls are drawn at absolute positions and that the
        // origin is put back afterwards.
        device.mOriginX = 5;
        device.mOriginY = 7;
        device.ClearLog();
        ball.DrawBack(&device);

        const std::vector<DeviceCall> draws = device.CallsOf("DrawImageStretched");
        const std::vector<const DNA::Ball*> expected = ExpectedOrder(ball, c.first, c.count);
        ASSERT_EQ(draws.size(), expected.size());
        for (size_t i = 0; i < draws.size(); ++i) {
            const DNA::Ball& seen = *expected[i];
            // Size grows with depth and is capped at 0.8; at depth 1, 0.25 * 1 = 0.25, which gives
            // a width of 2 from 2.5.
            const float size = std::min(0.25f * ((3.0f + seen.depth) * 0.25f), 0.8f);
            const int width = static_cast<int>(kBallWidth * size);
            EXPECT_EQ(draws[i].image, seen.image) << i;
            EXPECT_EQ(draws[i].destination.x, static_cast<int>(seen.x - static_cast<float>(width / 2))) << i;
            EXPECT_EQ(draws[i].destination.width, width) << i;
            EXPECT_EQ(draws[i].originX, 0) << "absolute positions";
            if (i > 0) {
                EXPECT_LE(expected[i - 1]->depth, seen.depth);
            }
        }
        const std::vector<DeviceCall> lines = device.CallsOf("DrawLine");
        // One yellow rung for each visible pair: 20 or 30, or none when rungs are off.
        EXPECT_EQ(lines.size(), c.rungs ? static_cast<size_t>(c.count / 2) : 0u);
        for (const DeviceCall& line : lines)
            EXPECT_EQ(line.color, 0xFFFFFF00u) << "yellow";
        EXPECT_EQ(device.mOriginX, 5);
        EXPECT_EQ(device.mOriginY, 7);
        EXPECT_EQ(device.CallsOf("BeginPerfEvent").at(0).name, "DNA::DrawBack()");
        EXPECT_EQ(device.CallsOf("EndPerfEvent").size(), 1u);
    }
}

TEST_F(DnaTest, TheIconIsDrawnInItsOwnAlphaModeWhichIsThenRestored)
{
    DNA ball(&board, true);
    ball.SetAwardIcon("pearl");
    ASSERT_NE(ball.mIcon.Get(), nullptr);
    ball.SetHoming(false);
    ball.SetPosXY(400, 300);
    ball.Update();
    // Premultiplied alpha is on before the draw; the icon is drawn with it off, and it is then
    // turned back on.
    device.SetPremultipliedAlpha(true, false);
    device.mOriginX = 3;
    device.ClearLog();
    ball.DrawFront(&device);
    const std::vector<DeviceCall> draws = device.CallsOf("DrawImageStretched");
    ASSERT_EQ(draws.size(), 1u);
    // Active: half the icon's size at the scale 0.25 x 0.35.
    EXPECT_EQ(draws[0].destination.width, 5);
    EXPECT_EQ(draws[0].destination.height, 3);
    EXPECT_EQ(draws[0].destination.x, static_cast<int>(400.0f - 2.5f));
    EXPECT_FALSE(draws[0].premultiplied) << "the icon's own mode";
    EXPECT_TRUE(device.IsPremultipliedAlpha()) << "restored";
    EXPECT_EQ(device.mOriginX, 3);

    // With the helix hidden, Draw draws the icon alone.
    ball.mShowHelix = false;
    device.ClearLog();
    ball.Draw(&device);
    EXPECT_EQ(device.CallsOf("DrawImageStretched").size(), 1u) << "the icon alone";
}

TEST_F(DnaTest, AnInactiveBallPopsInAlongItsCurveWithinOneSecond)
{
    // At 60 updates per second, each batch of 10 updates below is 1/6 s.
    world.fakes.system.SetUpdatesPerSecond(60);
    DNA ball(&board, true);
    // Switching to active and back starts the pop-in at a scale of 0.1.
    ball.SetActive(true);
    ball.SetActive(false);
    EXPECT_FLOAT_EQ(ball.mScale.x, 0.1f);
    // The scale rises, overshoots to 1.5 at 4/6 s and rests at 1 from 5/6 s on.
    const float expected[] = { 0.1f, 0.2f, 0.5f, 1.5f, 1.0f, 1.0f, 1.0f };
    for (const float scale : expected) {
        for (int i = 0; i < 10; ++i)
            ball.Update();
        EXPECT_NEAR(ball.mScale.x, scale, 1e-5f) << ball.mPopTime;
        EXPECT_NEAR(ball.mScale.y, scale, 1e-5f);
    }
    // With pop-in off, an update leaves the scale at 1.
    ball.mPopIn = false;
    ball.Update();
    EXPECT_EQ(ball.mScale.x, 1.0f);
}

TEST_F(DnaTest, TheBallFliesToItsTargetAndStaysThere)
{
    DNA ball(&board, true);
    ball.SetPosXY(100, 100);
    ball.mTarget = { 400, 500 };
    for (int i = 0; i < 200; ++i)
        ball.Update();
    EXPECT_FLOAT_EQ(ball.GetPos().x, 400.0f);
    EXPECT_FLOAT_EQ(ball.GetPos().y, 500.0f);
    EXPECT_FALSE(ball.IsDead()) << "never collected";
    // With homing off, changing the target no longer moves the ball.
    ball.SetHoming(false);
    ball.mTarget = { 0, 0 };
    ball.Update();
    EXPECT_FLOAT_EQ(ball.GetPos().x, 400.0f);
}

TEST_F(DnaTest, WithoutItsPicturesTheBallDrawsOnlyItsRungs)
{
    // A bare world has no ball pictures, yet all 200 balls are still built; only the stretched
    // ball draws are left out.
    BoardWorld bare;
    DNA ball(bare.board, true);
    EXPECT_EQ(ball.mBalls.size(), 200u);
    ball.Update();
    bare.device->ClearLog();
    ball.Draw(bare.device);
    EXPECT_TRUE(bare.device->CallsOf("DrawImageStretched").empty());
}

TEST_F(DnaTest, EachAwardHasItsIcon)
{
    AppLib::ItemInfo buddy;
    // A buddy named "puffer" is registered so that this award maps to the egg icon.
    buddy.mType = AppLib::ItemInfo::TYPE_BUDDY;
    buddy.mName = "puffer";
    world.app->mItems.push_back(buddy);
    const struct {
        const char* award;
        const char* icon;
    } cases[] = {
        { "", "" },
        { "shells", "images/awardscreen/awards/award_shells" },
        { "choose", "images/awardscreen/awards/lock" },
        { "TENTACLEx", "images/awardscreen/awards/award_tentacle" },
        { "tentacle", "images/awardscreen/awards/award_tentacle" },
        { "puffer", "images/awardscreen/awards/award_egg" },
        { "chickenleg", "images/awardscreen/awards/award_chicken" },
        { "ChickenLeg", "images/awardscreen/awards/award_ChickenLeg" },
        { "pearl", "images/awardscreen/awards/award_pearl" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppLib::GetAwardIconPath(c.award), c.icon) << c.award;

    DNA ball(&board, true);
    ball.SetAwardIcon("pearl");
    // The icon is the same image the application returns for that path, and an empty award clears
    // it.
    EXPECT_EQ(ball.mIcon.Get(), world.app->GetImageIfPresent(kPearlIcon).Get());
    ball.SetAwardIcon("");
    EXPECT_EQ(ball.mIcon.Get(), nullptr);
}

} // namespace
