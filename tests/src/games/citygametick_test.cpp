// The city game mode's step: the camera after the head, the hit freeze,
// the blocks in view, the clouds, the roll-right hint, the walk-on and the
// input it holds back, the building waves; and its drawing.

#include "city_fixture.h"

#include "appframework/animlib/anim.h"
#include "appframework/image.h"
#include "src/games/citygame.h"
#include "src/particle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::CityBlock;
using AppLib::CityGame;
using AppLib::GameObject;
using AppLib::Particle;

// 2π as a float, the bound the roll's angle wraps within.
constexpr float kTwoPi = 6.2831855f;

// A head of the tests whose right roll moves it 10 pixels and turns it by
// 0.5 radians (back by 2 pi below 0), as the real head's roll does.
class RollingPlayer : public TestPlayer {
public:
    void RollRight() override
    {
        // The base records the call, which the walk-on test checks.
        TestPlayer::RollRight();
        mPos.x += 10.0f;
        mAngle -= 0.5f;
        if (mAngle < 0.0f)
            mAngle += kTwoPi;
    }
};

// A city game with a head on its board, its camera at (cameraX, 384).
class CityStepTest : public CityTest {
protected:
    CityStepTest()
    {
        head->SetHitPoints(60);
        // The head is both the game's player and an object on the board, so the step moves and
        // clamps it.
        game.mPlayer = head;
        game.AddObject(head, true);
        // A high maximum keeps the camera limit out of the cases that don't test it.
        game.mCameraMaxX = 100000;
    }

    // The head at the x, and the camera's x after one step.
    float CameraAfterStep(float cameraX, float headX)
    {
        // The y stays 384 throughout, so only x is checked.
        game.SetCameraPos(cameraX, 384.0f);
        head->SetPosXY(headX, 500.0f);
        world.Update();
        return game.mCameraPos.x;
    }

    // A block of the street with the extents given and no tile.
    CityBlock* AddBlock(int left, int right)
    {
        // The block has no tile; only its x and extents matter to the view and freeze checks.
        auto* block = new CityBlock();
        block->mX = left;
        block->mExtentLeft = left;
        block->mExtentRight = right;
        game.mBlocks.push_back(block);
        return block;
    }

    RollingPlayer* head = new RollingPlayer();
};

// ---------------------------------------------------------------------------
// Camera

TEST_F(CityStepTest, TheCameraStaysWhileTheHeadIsWithinFiftyPixelsAndOtherwiseMovesAFifthOfAQuarter)
{
    const struct {
        float offset;
        float moved;
    } cases[] = { { 49.0f, 0.0f }, { -49.0f, 0.0f }, { 50.0f, 2.5f }, { 100.0f, 5.0f }, { -100.0f, -5.0f } };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CameraAfterStep(2000.0f, 2000.0f + c.offset) - 2000.0f, c.moved) << c.offset;
    EXPECT_FLOAT_EQ(game.mCameraPos.y, 384.0f);
}

TEST_F(CityStepTest, TheCameraNeverPassesItsMaximum)
{
    game.mCameraMaxX = 1200;
    // From 1190 the step would be (5000 − 1190)/20 = 190.5, but the camera stops at 1200.
    EXPECT_FLOAT_EQ(CameraAfterStep(1190.0f, 5000.0f), 1200.0f);
    EXPECT_FLOAT_EQ(CameraAfterStep(1200.0f, 5000.0f), 1200.0f);
}

TEST_F(CityStepTest, WhileTheCameraIsHeldTheHeadRollsNoFurtherThanTheViewsRightEdge)
{
    head->mRadius = 40.0f;
    const struct {
        const char* name;
        int cameraMax;
        bool scrolling;
        float headAfter;
    } cases[] = {
        // The view's right edge 1200 + 512, less the head's radius.
        { "at its limit", 1200, true, 1712.0f - 40.0f },
        { "not scrolling", 100000, false, 1712.0f - 40.0f },
        { "free to follow", 100000, true, 5000.0f },
    };
    for (const auto& c : cases) {
        game.mCameraMaxX = c.cameraMax;
        game.SetCameraScrolling(c.scrolling);
        // The camera is at 1200 with a 512 half-width, so the view's right edge is 1712.
        CameraAfterStep(1200.0f, 5000.0f);
        EXPECT_FLOAT_EQ(head->GetPos().x, c.headAfter) << c.name;
        EXPECT_FLOAT_EQ(head->GetPos().y, 500.0f) << c.name;
    }
    // Within the view it is left alone.
    game.mCameraMaxX = 1200;
    // 1600 is inside 1672, so the head is not moved.
    CameraAfterStep(1200.0f, 1600.0f);
    EXPECT_FLOAT_EQ(head->GetPos().x, 1600.0f);
}

TEST_F(CityStepTest, TheCameraGoesBackAtMostAnEighthOfTheWidthOrAWholeWidthWithLeftScrolling)
{
    const struct {
        bool allowLeft;
        float lowest;
    } cases[] = { { false, 1900.0f - 128.0f }, { true, 1900.0f - 1024.0f } };
    for (const auto& c : cases) {
        game.mAllowLeftScroll = c.allowLeft;
        game.mMinCameraX = 0.0f;
        // The first step reaches 1900; the head stays far left.
        CameraAfterStep(2000.0f, 0.0f);
        // A hundred steps let the camera sink to its floor.
        for (int step = 0; step < 100; ++step)
            world.Update();
        EXPECT_FLOAT_EQ(game.mCameraPos.x, c.lowest) << c.allowLeft;
        // The floor itself is lowered to the camera's new low point.
        EXPECT_FLOAT_EQ(game.mMinCameraX, c.lowest) << c.allowLeft;
    }
}

TEST_F(CityStepTest, TheLeftWallFollowsTheViewAndNeverGoesBack)
{
    auto* wall = new GameObject();
    game.AddObject(wall, true);
    game.mLeftWall = wall;
    head->mRadius = 40.0f;

    // The head is at the camera, so the camera holds and the view's left edge is 1500 − 512 = 988.
    CameraAfterStep(1500.0f, 1500.0f);
    // The view's left edge 988, less half the head's radius and a tenth of
    // the width.
    EXPECT_FLOAT_EQ(wall->mPos.x, 988.0f - 20.0f - 102.4f);
    const float reached = wall->mPos.x;
    // The view moves left, but the wall keeps its furthest x.
    CameraAfterStep(800.0f, 800.0f);
    EXPECT_FLOAT_EQ(wall->mPos.x, reached);
}

// ---------------------------------------------------------------------------
// The freeze

TEST_F(CityStepTest, DuringAHitFreezeTheCameraCloudsBlockObjectsAndHintStandStill)
{
    game.mCloudKinds.push_back(world.Kind("cloud"));
    // Clouds drift left at 1 to 2 pixels a step.
    game.mCloudSpeedMin = 1.0f;
    game.mCloudSpeedMax = 2.0f;
    Particle* cloud = game.AddCloud(true);
    CityBlock* block = AddBlock(0, 200);
    auto* decoration = new ProbeObject();
    // A probe decoration counts its updates, to show whether the block's objects were stepped.
    block->mDecorations.push_back(decoration);
    game.mShowRollRightHint = true;
    game.SetCameraPos(2000.0f, 384.0f);
    head->SetPosXY(2400.0f, 500.0f);
    const float cloudX = cloud->mPos.x;

    // During the freeze the step must leave everything where it is.
    game.SetFreezeTime(0.5f);
    world.Update();

    EXPECT_FLOAT_EQ(game.mCameraPos.x, 2000.0f);
    EXPECT_FLOAT_EQ(cloud->mPos.x, cloudX);
    EXPECT_EQ(decoration->updates, 0);
    EXPECT_FLOAT_EQ(game.mHintBlinkTimer, 0.0f);
    EXPECT_EQ(game.mClouds.size(), 1u);

    game.SetFreezeTime(0.0f);
    // With the freeze over, the head 400 pixels ahead moves the camera 20, and every frozen part
    // moves once.
    world.Update();
    EXPECT_GT(game.mCameraPos.x, 2000.0f);
    EXPECT_LT(cloud->mPos.x, cloudX);
    EXPECT_EQ(decoration->updates, 1);
    EXPECT_GT(game.mHintBlinkTimer, 0.0f);
}

// ---------------------------------------------------------------------------
// The blocks in view

TEST_F(CityStepTest, BlocksCountAsInViewFromAFiftiethLeftOfTheViewToOneAndAQuarterWidthsRightOfItsEdge)
{
    // The view's left edge at 1000: in view from 948.8 to before 2280.
    AddBlock(0, 948);
    AddBlock(700, 949);
    AddBlock(1500, 1700);
    AddBlock(2279, 2400);
    AddBlock(2280, 2500);
    AddBlock(3000, 3100);

    // The head sits on the camera, so the camera does not move.
    CameraAfterStep(1512.0f, 1512.0f);

    // Block 0 ends at 948, before 948.8. Block 1 ends at 949, past it.
    EXPECT_EQ(game.mFirstVisibleBlock, 1);
    // Block 3 starts at 2279, before 2280; block 4 starts at 2280 and is out.
    EXPECT_EQ(game.mLastVisibleBlock, 3);
}

// ---------------------------------------------------------------------------
// Clouds

TEST_F(CityTest, CloudsDriftInFromTheRightUntilFiveAreUpAndGoOnceWhollyLeftOfTheView)
{
    // With no cloud kinds nothing is made and null is returned.
    EXPECT_EQ(game.AddCloud(true), nullptr) << "no cloud kinds";
    game.mCloudKinds.push_back(world.Kind("cloud"));
    game.mCloudSpeedMin = 1.0f;
    game.mCloudSpeedMax = 2.0f;
    for (int i = 0; i < 3; ++i) {
        Particle* cloud = game.AddCloud(true);
        ASSERT_NE(cloud, nullptr);
        EXPECT_GE(cloud->mPos.x, 0.0f);
        EXPECT_LT(cloud->mPos.x, 1024.0f);
        // Clouds start high in the sky: between 2% and 30% of the 768-pixel height.
        EXPECT_GE(cloud->mPos.y, 0.02f * 768.0f);
        EXPECT_LE(cloud->mPos.y, 0.3f * 768.0f);
        EXPECT_LE(cloud->mVelocity.x, -1.0f);
        EXPECT_GE(cloud->mVelocity.x, -2.0f);
    }
    // Each call adds one cloud while fewer than five are up.
    game.UpdateClouds();
    ASSERT_EQ(game.mClouds.size(), 4u);
    // A new cloud starts 100 pixels right of the 1024-wide view, at 1124, and has already taken
    // its first step.
    EXPECT_FLOAT_EQ(game.mClouds.back()->mPos.x - game.mClouds.back()->mVelocity.x, 1124.0f);
    game.UpdateClouds();
    game.UpdateClouds();
    ASSERT_EQ(game.mClouds.size(), 5u);

    // The cloud is 100 x 50: its right is its x + 50. One stays right of
    // -10.24 after its step, one passes it.
    Particle* stays = game.mClouds[0];
    Particle* goes = game.mClouds[1];
    stays->mVelocity = { -1.0f, 0.0f };
    goes->mVelocity = { -1.0f, 0.0f };
    // After one step: −60 + 50 = −10 is still right of −10.24, one hundredth of the width left of
    // the view. −60.5 + 50 = −10.5 is past it.
    stays->SetPosXY(-59.0f, 50.0f);
    goes->SetPosXY(-59.5f, 50.0f);
    game.UpdateClouds();
    EXPECT_EQ(std::count(game.mClouds.begin(), game.mClouds.end(), stays), 1);
    EXPECT_EQ(std::count(game.mClouds.begin(), game.mClouds.end(), goes), 0);

    // Clouds keep their opacity: two seconds on, none has faded away.
    for (int i = 0; i < 200; ++i)
        game.UpdateClouds();
    for (Particle* cloud : game.mClouds)
        EXPECT_FLOAT_EQ(cloud->mAlpha, 1.0f);
    // The cloud that stayed has drifted past the edge within those 200 steps.
    EXPECT_EQ(std::count(game.mClouds.begin(), game.mClouds.end(), stays), 0) << "gone past the edge by now";
}

TEST_F(CityTest, OnlyTheCloudsLayerDrawsTheClouds)
{
    game.mCloudKinds.push_back(world.Kind("cloud"));
    Particle* cloud = game.AddCloud(true);
    Image* picture = cloud->GetAnim()->mImage.Get();
    const auto cloudDraws = [&]() {
        int draws = 0;
        for (const DeviceCall& call : world.device->calls)
            draws += call.image == picture ? 1 : 0;
        return draws;
    };
    BackgroundLayer clouds;
    clouds.mName = "clouds";
    BackgroundLayer other;
    other.mName = "far";

    world.device->ClearLog();
    // The false return tells the caller this layer is not special, and nothing is drawn for it.
    EXPECT_FALSE(game.DrawSpecialLayer(world.device, &other));
    EXPECT_EQ(cloudDraws(), 0);
    // Only the layer named "clouds" draws them, and it returns true.
    EXPECT_TRUE(game.DrawSpecialLayer(world.device, &clouds));
    EXPECT_EQ(cloudDraws(), 1);
}

// ---------------------------------------------------------------------------
// The roll-right hint

TEST_F(CityStepTest, TheHintShowsFromTheFiftyFirstStepForHalfASecondAndThenHides)
{
    world.AddStrings("rollright=ROLL RIGHT!\n");
    game.mArrowSignImage = world.app->GetImageIfPresent("images/ui/arrow sign.png");
    ASSERT_NE(game.mArrowSignImage.Get(), nullptr);
    game.mShowRollRightHint = true;
    const auto arrowDrawn = [&]() {
        world.device->ClearLog();
        game.DrawHUD(world.device);
        for (const DeviceCall& call : world.device->calls) {
            if (call.op == "DrawImageAt" && call.image == game.mArrowSignImage.Get())
                return call.x == 1024 - 300 && call.y == 115;
        }
        return false;
    };

    // Fifty steps make half a second of hint timer with the arrow still hidden.
    for (int step = 1; step <= 50; ++step)
        world.Update();
    EXPECT_EQ(game.mHintBlinkOn, 0);
    EXPECT_FALSE(arrowDrawn());
    // The 51st step turns the blink on.
    world.Update();
    EXPECT_EQ(game.mHintBlinkOn, 1);
    EXPECT_TRUE(arrowDrawn());
    // 51 more steps pass half a second, and the blink turns off.
    for (int step = 0; step < 51; ++step)
        world.Update();
    EXPECT_EQ(game.mHintBlinkOn, 0);

    game.mShowRollRightHint = false;
    // Switching the hint off resets its timer.
    world.Update();
    EXPECT_FLOAT_EQ(game.mHintBlinkTimer, 0.0f);
}

// ---------------------------------------------------------------------------
// The walk-on and the input

TEST_F(CityStepTest, DuringTheWalkOnNoInputReachesTheHeadAndNothingSpawnsUntilATurningRollPassesTheEnd)
{
    game.mWalkingOn = true;
    game.mWalkOnDestX = 400.0f;
    // The start is −204.8, a fifth of the width left of 0.
    head->SetPosXY(-204.8f, 500.0f);
    head->SetAttackEnabled(false, false);
    game.SetCameraPos(512.0f, 384.0f);

    game.OnLeftInput();
    game.OnAttackInput();
    game.OnNoDirectionInput();
    game.OnRightInput();
    // Every input is dropped during the walk-on, and none reaches the head.
    EXPECT_TRUE(head->calls.empty());

    int steps = 0;
    while (game.mWalkingOn && steps < 200) {
        world.Update();
        ++steps;
        if (game.mWalkingOn) {
            EXPECT_FALSE(head->mCollidable);
            EXPECT_TRUE(game.mStopSpawning);
        }
    }
    ASSERT_FALSE(game.mWalkingOn);
    // 61 rolls pass 400; the 63rd is the next whose turn wraps past 0.
    EXPECT_EQ(steps, 63);
    EXPECT_GE(head->mPos.x, 400.0f);
    EXPECT_TRUE(head->mCollidable);
    // The walk-on's end gives the head back collision and attack.
    EXPECT_TRUE(head->mAttackEnabled);
    for (const std::string& call : head->calls)
        EXPECT_EQ(call, "RollRight");

    head->calls.clear();
    game.OnAttackInput();
    // After the walk-on, input reaches the head again.
    EXPECT_EQ(head->calls, std::vector<std::string>({ "Attack" }));
}

TEST_F(CityStepTest, SwitchingTheControlsOffStopsTheHeadsRoll)
{
    // Switching the controls off sends the head StopRolling.
    game.SetControlsEnabled(false);
    EXPECT_FALSE(game.AreControlsEnabled());
    EXPECT_EQ(head->calls, std::vector<std::string>({ "StopRolling" }));
    head->calls.clear();
    game.SetControlsEnabled(true);
    // Switching them back on sends nothing.
    EXPECT_TRUE(head->calls.empty());
}

// ---------------------------------------------------------------------------
// Building waves

TEST_F(CityTest, AWaveUsesUpABuildingWaveWhileOneIsLeft)
{
    // Before any wave starts, a wave counts as active.
    EXPECT_TRUE(game.IsWaveActive()) << "before the first wave";
    game.mBuildingWavesLeft = 1;
    // One more wave: from 1 to 2.
    game.AddBuildingWave();
    EXPECT_EQ(game.mBuildingWavesLeft, 2);
    const bool expected[] = { true, true, false, false };
    for (bool active : expected) {
        // Each start uses up one building wave: two active, then none left.
        game.StartWave();
        EXPECT_EQ(game.IsWaveActive(), active);
    }
    EXPECT_EQ(game.mBuildingWavesLeft, 0);
}

// ---------------------------------------------------------------------------
// Drawing

TEST_F(CityTest, TheStreetDrawsTilesThenBackBuildingsThenDecorationsEachRightToLeftThenTheBoard)
{
    game.mRoadTileKinds.push_back(world.Kind("road_a"));
    game.mBackBuildingKinds.push_back(world.Kind("back_a"));
    game.AddBlocks(2, false);
    ASSERT_EQ(game.mBlocks.size(), 2u);
    // Each block: one back building and its decoration, two pictures each.
    const char* pictures[2][2] = { { "back_a", "bin" }, { "back_c", "lamp" } };
    std::vector<GameObject*> made;
    for (int b = 0; b < 2; ++b) {
        CityBlock& block = *game.mBlocks[static_cast<size_t>(b)];
        for (GameObject* decoration : block.mDecorations)
            delete decoration;
        block.mDecorations.clear();
        for (int list = 0; list < 2; ++list) {
            auto* object = new GameObject();
            object->SetAnimByName(game.mLevelFolder + pictures[b][list]);
            object->SetPosXY(static_cast<float>(block.mX + 50), 300.0f);
            (list == 0 ? block.mBackBuildings : block.mDecorations).push_back(object);
            made.push_back(object);
        }
    }
    auto* onBoard = new ProbeObject();
    onBoard->SetAnimByName(game.mLevelFolder + "tall");
    onBoard->SetPosXY(100.0f, 300.0f);
    game.AddObject(onBoard, true);
    game.mFirstVisibleBlock = 0;
    game.mLastVisibleBlock = 1;
    // The board object is linked for drawing, so it appears after the street.
    game.LinkObjectsForDrawing();

    world.device->ClearLog();
    game.DrawWorld(world.device);

    const auto picture = [](GameObject* object) { return object->GetAnim()->mImage.Get(); };
    // Block 1's tile is drawn before block 0's, and the same right-to-left order holds for back
    // buildings and decorations; the board object comes last.
    const std::vector<Image*> expected = { game.mBlocks[1]->mTile->mImage.Get(), game.mBlocks[0]->mTile->mImage.Get(),
        picture(made[2]), picture(made[0]), picture(made[3]), picture(made[1]), picture(onBoard) };
    std::vector<Image*> drawn;
    for (const DeviceCall& call : world.device->calls) {
        if (call.image)
            drawn.push_back(call.image);
    }
    EXPECT_EQ(drawn, expected);
}

TEST_F(CityTest, AHiddenTileHidesItsBlockAndHiddenObjectsStayOut)
{
    game.mRoadTileKinds.push_back(world.Kind("road_a"));
    game.AddBlocks(2, false);
    game.mFirstVisibleBlock = 0;
    game.mLastVisibleBlock = 1;
    // A hidden tile hides its whole block, so block 0's decoration is not drawn either.
    game.mBlocks[0]->mShowTile = false;
    // Block 1 keeps its tile but hides its decoration.
    game.mBlocks[1]->mShowObjects = false;

    world.device->ClearLog();
    game.DrawWorld(world.device);

    int images = 0;
    for (const DeviceCall& call : world.device->calls)
        images += call.image ? 1 : 0;
    // Only block 1's tile reaches the device.
    EXPECT_EQ(images, 1) << "the second tile alone";
}

} // namespace
