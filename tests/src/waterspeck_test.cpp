// Water specks: the values they start from and their twinkle, which ends
// at the opacity the speck had.

#include "src/waterspeck.h"

#include "src/gameapp.h"
#include "support/game_world.h"
#include "support/image_fixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace TEST_FILE_SCOPE {

using AppLib::WaterSpeck;

// The levels file and a blank 4x4 picture make up the world's content. The constructor registers
// that picture as IMAGE_SPECK before any speck is built, so a speck's anim can be checked against
// that same image.
class WaterSpeckTest : public ::testing::Test {
protected:
    WaterSpeckTest()
    {
        world.resources->AddLoadedImage("IMAGE_SPECK", world.app->GetImageIfPresent("images/test/speck"));
    }

    GameWorld world { { { "properties/levels.xml", "<script name=\"normal\" />\n" },
        { "images/test/speck.png", BlankPng(4, 4) } } };
};

TEST_F(WaterSpeckTest, ASpeckShowsItsPictureAtThreeQuartersAndNeverDiesOfFading)
{
    WaterSpeck speck;
    ASSERT_NE(speck.GetAnim(), nullptr);
    EXPECT_EQ(speck.GetAnim()->mImage.Get(), world.app->GetImageIfPresent("images/test/speck").Get());
    EXPECT_EQ(speck.mAlphaRate, 0.0f);
    EXPECT_EQ(speck.mMaxAlpha, 0.75f);
    EXPECT_EQ(speck.GetLifetime(), 0.0f);
    EXPECT_EQ(speck.mTwinkleState, WaterSpeck::TWINKLE_WAITING);
    EXPECT_GE(speck.mTwinkleTimer, 1.0f);
    EXPECT_LE(speck.mTwinkleTimer, 4.0f);
    // With the scale rate at zero, only the opacity is under test. The first Update brings mAlpha
    // down to the 0.75 ceiling.
    speck.mScaleRate = 0;
    speck.Update();
    EXPECT_EQ(speck.mAlpha, 0.75f) << "brought down to its ceiling";
}

TEST_F(WaterSpeckTest, ATwinkleFadesOutAndBackToTheOpacityTheSpeckHad)
{
    for (const float opacity : { 0.4f, 0.75f }) {
        SCOPED_TRACE(opacity);
        WaterSpeck speck;
        speck.mScaleRate = 0;
        speck.mMaxAlpha = opacity;
        speck.Update();
        // The twinkle timer is set below one 0.01 s step, so the next Update starts the twinkle.
        speck.mTwinkleTimer = 0.005f;
        bool reachedZero = false;
        int update = 0;
        do {
            speck.Update();
            reachedZero = reachedZero || speck.mAlpha == 0.0f;
            ++update;
        } while (!(reachedZero && speck.mTwinkleState == WaterSpeck::TWINKLE_WAITING) && update < 500);
        EXPECT_TRUE(reachedZero);
        EXPECT_FALSE(speck.IsDead());
        EXPECT_EQ(speck.mTwinkleState, WaterSpeck::TWINKLE_WAITING);
        EXPECT_EQ(speck.mAlpha, opacity) << "exactly the opacity it had";
        EXPECT_EQ(speck.mAlphaRate, 0.0f);
        // The next wait is drawn from 0.5 to 3 s, a shorter range than the first wait of 1 to 4 s.
        EXPECT_GE(speck.mTwinkleTimer, 0.5f);
        EXPECT_LE(speck.mTwinkleTimer, 3.0f);
        // 1 to 3 opacity units a second each way, at 0.01 s a step.
        EXPECT_GE(update, static_cast<int>(2 * opacity / 3.0f / 0.01f));
        EXPECT_LE(update, static_cast<int>(2 * opacity / 1.0f / 0.01f) + 3);
    }
}

} // namespace
