/*
 * Exercises the plain and rising bubbles on their own: where a new bubble starts, how it moves,
 * how its alpha changes per update and when it dies. The last test builds a bare GameWorld to show
 * that a bubble without a picture still updates and draws.
 */
#include "src/creditsbubble.h"

#include "credits_fixture.h"
#include "src/creditsrisingbubble.h"

#include <gtest/gtest.h>

namespace TEST_FILE_SCOPE {

using namespace AppLib;

TEST_F(CreditsTest, ABubbleStartsOnTheBoxEdgeAndDriftsOutwardsFadingIn)
{
    for (int i = 0; i < 30; ++i) {
        CreditsBubble bubble;
        const Vec2 at = bubble.GetPos();
        // The box spans x 625 to 760 and y 61 to 141, and each bubble starts on one of its edges.
        const bool onSide = at.x == 625.0f || at.x == 760.0f;
        const bool onTopOrBottom = at.y == 61.0f || at.y == 141.0f;
        EXPECT_TRUE(onSide || onTopOrBottom);
        EXPECT_GE(at.x, 625.0f);
        EXPECT_LE(at.x, 760.0f);
        // Velocity is a tenth of the offset from (692.5, 101): a bubble at x 760 gets an x
        // velocity of 6.75.
        EXPECT_FLOAT_EQ(bubble.mVelocity.x, 0.1f * (at.x - 692.5f));
        EXPECT_FLOAT_EQ(bubble.mVelocity.y, 0.1f * (at.y - 101.0f));
        EXPECT_EQ(bubble.mAlpha, 0.0f);
        EXPECT_EQ(bubble.GetZOrder(), 10);
        // One that starts rising fast fades out at once and goes; the
        // others fade in.
        const bool fast = bubble.mVelocity.y <= -0.5f;
        bubble.Update();
        EXPECT_EQ(bubble.IsDead(), fast);
        EXPECT_FLOAT_EQ(bubble.mAlpha, fast ? 0.0f : 0.01f);
    }
}

TEST_F(CreditsTest, ABubbleDiesOutsideTheBoundsAtOnceOrWhenFadedOut)
{
    CreditsBubble outside;
    outside.SetPos({ 700.0f, -300.0f });
    outside.Update();
    EXPECT_TRUE(outside.IsDead());

    CreditsBubble faded;
    faded.SetPos({ 700.0f, 400.0f });
    faded.mVelocity = { 0.0f, -5.0f };
    // Below 0.01, one update's fade takes the alpha to zero.
    faded.mAlpha = 0.005f;
    faded.Update();
    EXPECT_TRUE(faded.IsDead()) << "rising fast it fades, and at 0 it dies on screen";
}

TEST_F(CreditsTest, ARisingBubbleIgnoresItsSidesAndDiesOnlyAboveTheTop)
{
    CreditsRisingBubble bubble;
    EXPECT_EQ(bubble.mAlpha, 1.0f);
    bubble.SetPos({ -5000.0f, -45.0f });
    bubble.mVelocity = { 0.0f, -10.0f };
    for (int i = 0; i < 5; ++i)
        bubble.Update();
    EXPECT_FALSE(bubble.IsDead()) << "at y -100 and below the top still";
    bubble.Update();
    EXPECT_TRUE(bubble.IsDead());
    EXPECT_EQ(bubble.mAlpha, 1.0f);
}

TEST(CreditsBubbleWithoutPicture, HasNoAnimAndItsOriginAtZeroInsteadOfFailing)
{
    GameWorld world;
    CreditsBubble bubble;
    EXPECT_EQ(bubble.GetAnim(), nullptr);
    EXPECT_EQ(bubble.GetOrigin().x, 0.0f);
    bubble.Update();
    bubble.Draw(world.device);
}

} // namespace
