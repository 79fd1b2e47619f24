// The playing field's camera, view, ground line and screen shake.

#include "src/games/basegame.h"

#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace TEST_FILE_SCOPE {

TEST_F(BoardTest, TheViewTestWidensTheViewByAMarginOnEverySide)
{
    // With the camera at x = 2000 the view starts at 2000 - 512 = 1488.
    board.SetCameraPos(2000, 300);
    const Rect view = board.GetViewRect();
    EXPECT_EQ(view.x, 1488);
    EXPECT_EQ(view.y, 0);
    EXPECT_EQ(view.width, 1024);
    EXPECT_EQ(view.height, 768);
    // Left: 1488 - 51.2; top: -38.4; 1126 and 844 wide and high.
    const struct {
        float x;
        float y;
        bool off;
    } cases[] = {
        { 1436, 100, false },
        { 1435, 100, true },
        { 2561, 100, false },
        { 2562, 100, true },
        { 1600, -38, false },
        { 1600, -39, true },
        { 1600, 805, false },
        { 1600, 806, true },
        { 1436.9f, 805.9f, false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(board.IsOffScreen(Vec2 { c.x, c.y }), c.off) << c.x << ", " << c.y;
        EXPECT_EQ(board.IsOffScreen(c.x, c.y), c.off) << c.x << ", " << c.y;
    }

    board.SetCameraPos(100, 300);
    // The view is clamped at 0, so the widened left edge is -51. A point at -51 counts as on
    // screen and one at -52 as off.
    EXPECT_EQ(board.GetViewRect().x, 0);
    EXPECT_EQ(board.GetViewOrigin().x, 0.0f);
    EXPECT_FALSE(board.IsOffScreen(Vec2 { -51, 0 }));
    EXPECT_TRUE(board.IsOffScreen(Vec2 { -52, 0 }));
}

TEST_F(BoardTest, AnObjectIsOutsideTheViewOnlyWhenWhollyLeftOrRightOfIt)
{
    board.SetCameraPos(2000, 300);
    const struct {
        float x;
        float radius;
        bool outside;
    } cases[] = {
        { 1400, 50, true },
        { 1438, 50, false }, // its right edge at the view's left edge
        { 1450, 50, false }, // straddling the edge
        { 2000, 0, false },
        { 2562, 50, false },
        { 2563, 50, true },
    };
    for (const auto& c : cases) {
        ProbeObject object;
        object.SetPosXY(c.x, 5000);
        object.SetRadius(c.radius);
        EXPECT_EQ(board.IsObjectOutsideView(&object), c.outside) << c.x;
    }
    // A null object counts as outside.
    EXPECT_TRUE(board.IsObjectOutsideView(nullptr));
}

TEST_F(BoardTest, TheGroundLiesLowerOnLandThanUnderwater)
{
    EXPECT_EQ(board.GetGroundY(), 590);
    // The x passed in does not change the ground line.
    EXPECT_EQ(board.GetGroundY(12.0f), 590);
    board.underwater = true;
    EXPECT_EQ(board.GetGroundY(), 576);
}

TEST_F(BoardTest, TheCameraAndItsScrollingAreSetAsAsked)
{
    EXPECT_TRUE(board.IsCameraScrolling());
    board.SetCameraScrolling(false);
    EXPECT_FALSE(board.IsCameraScrolling());
    board.SetCameraPos(12.5f, -4);
    EXPECT_EQ(board.mCameraPos.x, 12.5f);
    EXPECT_EQ(board.mCameraPos.y, -4.0f);
}

TEST_F(BoardTest, AShakeJumpsFromSideToSideByItsMagnitudeUntilItsTimeRunsOut)
{
    // A shake starts at plus or minus its magnitude across and 0 up and down.
    board.ShakeScreen(10.0f, 0.5f);
    EXPECT_EQ(std::abs(board.mShakeOffset.x), 10.0f);
    EXPECT_EQ(board.mShakeOffset.y, 0.0f) << "no vertical jolt at the start";

    float x = board.mShakeOffset.x;
    world.Update();
    // The first update flips the side. Four more updates keep it, and the fifth flips it again.
    EXPECT_EQ(board.mShakeOffset.x, -x) << "flips at the next step";
    EXPECT_LE(std::abs(board.mShakeOffset.y), 10.0f);
    x = board.mShakeOffset.x;
    world.Update(4);
    EXPECT_EQ(board.mShakeOffset.x, x) << "held for 0.05 s";
    world.Update();
    EXPECT_EQ(board.mShakeOffset.x, -x);

    // After these updates the half-second has run out: both offsets are back to 0 and the
    // remaining time is not above 0.
    world.Update(50);
    EXPECT_EQ(board.mShakeOffset.x, 0.0f);
    EXPECT_EQ(board.mShakeOffset.y, 0.0f);
    EXPECT_LE(board.mShakeTime, 0.0f);
}

TEST_F(BoardTest, AShakeOfNoTimeEndsAtTheNextStepWithThePictureInPlace)
{
    // A shake given zero or negative time is dropped at the next update, which leaves both offsets
    // at 0.
    for (const float duration : { 0.0f, -1.0f }) {
        board.ShakeScreen(10.0f, duration);
        world.Update();
        EXPECT_EQ(board.mShakeOffset.x, 0.0f) << duration;
        EXPECT_EQ(board.mShakeOffset.y, 0.0f) << duration;
    }
}

} // namespace
