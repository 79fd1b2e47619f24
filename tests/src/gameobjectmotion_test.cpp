// The object update: speed and motion, pushes, shock and freeze, facing,
// the kill delay and on-screen tracking, at 0.01 s a step on a screen 768
// high (acceleration 0.03 a step). Timers are floats counted down by the
// step, so the step a timer ends on follows the float sums.

#include "src/gameobject.h"

#include "src/games/basegame.h"
#include "support/anim_fixtures.h"
#include "support/game_world.h"
#include "support/image_fixtures.h"
#include "support/test_objects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kHalfPi = static_cast<float>(M_PI / 2);
constexpr float kThreeHalfPi = static_cast<float>(M_PI * 3 / 2);

// The default content plus a blank 100 x 40 image. The on-screen tests load it as
// "images/test/wide" so that an object has a known size.
std::map<std::string, std::string> MotionContent()
{
    auto content = GameWorld::DefaultContent();
    content["images/test/wide.png"] = BlankPng(100, 40);
    return content;
}

// This fixture builds its own GameWorld from MotionContent instead of using GameWorldTest. Members
// are built in declaration order, so world exists before board takes world.app.get().
class ObjectMotionTest : public ::testing::Test {
protected:
    // A copy of a ten-frame anim whose label "run" covers every frame.
    void BindRunningAnim(GameObject& object)
    {
        // The template is added to the world only on the first call in a test, because the frozen
        // test binds two objects. Each object then takes its own copy by name.
        if (!mRunAnimMade) {
            world.AddAnim("test/run", MakeBakedTemplate(NumberedFrames(10), { { "run", { 0, 10 } } }));
            mRunAnimMade = true;
        }
        object.SetAnimByName("test/run");
        object.PlayAnim("run", true);
    }

    GameWorld world { MotionContent() };
    AppLib::BaseGame board { world.app.get() };

private:
    bool mRunAnimMade = false;
};

TEST_F(ObjectMotionTest, SpeedClimbsToItsTargetByTheAccelerationAndMovesAlongTheHeading)
{
    ProbeObject object;
    ASSERT_FLOAT_EQ(object.mAcceleration, 0.03f);
    object.SetTargetSpeed(1.0f);
    // Speed rises 0.03 a step, so after 33 steps it is about 0.99, below 1. Step 34 would reach
    // 1.02, so the speed is capped and equals the target 1 exactly.
    for (int tick = 1; tick <= 33; ++tick)
        object.Update();
    EXPECT_LT(object.GetSpeed(), 1.0f) << "33 steps of 0.03 fall short";
    object.Update();
    EXPECT_EQ(object.GetSpeed(), 1.0f) << "reached on step 34";

    // Heading a moves by (cos a, -sin a): a quarter turn goes up the screen.
    ProbeObject climber;
    climber.SetAngle(kHalfPi);
    climber.SetSpeed(2.0f);
    climber.SetTargetSpeed(2.0f);
    // Speed and target are both 2, so nothing accelerates and one step moves the full 2 up the
    // screen: y goes from 0 to -2. x is only near 0 because the cosine of the float quarter turn
    // is not exactly 0. mPrevPos keeps the position from before the step.
    climber.Update();
    EXPECT_NEAR(climber.GetPos().x, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(climber.GetPos().y, -2.0f);
    EXPECT_FLOAT_EQ(climber.mStepLength, 2.0f);
    EXPECT_EQ(climber.mPrevPos.y, 0.0f);

    // Down again towards a lower target.
    climber.SetTargetSpeed(1.0f);
    // Speed falls towards a lower target by the same 0.03 a step: 2 - 0.03 = 1.97.
    climber.Update();
    EXPECT_FLOAT_EQ(climber.GetSpeed(), 1.97f);
}

TEST_F(ObjectMotionTest, APushMovesAndDecaysEveryStep)
{
    ProbeObject object;
    object.Push(10, 0, false);
    // Between expected positions the push shrinks by a factor of 0.9925 each step. It moves 10,
    // then 9.925, then 9.925 * 0.9925 = 9.850562.
    const float expected[] = { 10.0f, 19.925f, 29.775562f };
    for (float x : expected) {
        object.Update();
        EXPECT_FLOAT_EQ(object.GetPos().x, x);
        EXPECT_EQ(object.GetPos().y, 0.0f);
    }
}

TEST_F(ObjectMotionTest, AShockedObjectNeitherStepsNorAnimatesButIsPushed)
{
    ProbeObject object;
    BindRunningAnim(object);
    object.SetSpeed(5.0f);
    object.SetTargetSpeed(5.0f);
    object.mShockTime = 1.0f;
    const float frame = object.GetAnim()->mCurFrame;

    // While shocked, the speed heads for 0 instead of its target 5, giving 5 - 0.03 = 4.97. The
    // position and frame stay put, and the shock time counts down by the step.
    object.Update();
    EXPECT_EQ(object.GetPos().x, 0.0f) << "no step along the heading";
    EXPECT_EQ(object.GetAnim()->mCurFrame, frame) << "the anim stands still";
    EXPECT_FLOAT_EQ(object.GetSpeed(), 4.97f) << "the speed falls towards 0";
    EXPECT_FLOAT_EQ(object.mShockTime, 0.99f);

    // A push still moves a shocked object, so x reaches 3 while the step along the heading stays
    // off.
    object.Push(3, 0, false);
    object.Update();
    EXPECT_FLOAT_EQ(object.GetPos().x, 3.0f);
}

TEST_F(ObjectMotionTest, AFrozenObjectStepsAndAnimatesAtTheFreezeFactor)
{
    ProbeObject frozen;
    ProbeObject free;
    for (ProbeObject* object : { &frozen, &free }) {
        BindRunningAnim(*object);
        object->SetSpeed(4.0f);
        object->SetTargetSpeed(4.0f);
    }
    frozen.frozen = true;
    EXPECT_FLOAT_EQ(frozen.GetTimeScale(), 0.25f);

    // The 0.25 time scale applies to both movement and animation. At speed 4 the frozen object
    // moves 4 * 0.25 = 1 against 4 for the free one, and its frame advance is a quarter of the
    // free one's.
    frozen.Update();
    free.Update();
    EXPECT_FLOAT_EQ(frozen.GetPos().x, 1.0f);
    EXPECT_FLOAT_EQ(free.GetPos().x, 4.0f);
    EXPECT_FLOAT_EQ(frozen.GetAnim()->mCurFrame, free.GetAnim()->mCurFrame * 0.25f);
    // This guards the ratio check above, which would pass trivially if both frames had stayed at
    // 0.
    EXPECT_GT(free.GetAnim()->mCurFrame, 0.0f);
}

TEST_F(ObjectMotionTest, AStillObjectDoesNotMove)
{
    ProbeObject object;
    object.SetPosXY(7, 8);
    // Preset so that an update without movement can be seen to leave the value alone.
    object.mStepLength = 3.0f;
    object.Update();
    EXPECT_EQ(object.GetPos().x, 7.0f);
    EXPECT_EQ(object.mStepLength, 3.0f) << "the last step's length stays";
}

TEST_F(ObjectMotionTest, TheHeadingDecidesTheFacing)
{
    const struct {
        const char* name;
        float angle;
        uint32_t flags;
        bool force;
        bool flippedBefore;
        bool flippedAfter;
    } cases[] = {
        { "left flips", kPi, GameObject::FLAG_AUTO_FLIP, false, false, true },
        { "a negative heading left flips", -kPi, GameObject::FLAG_AUTO_FLIP, false, false, true },
        { "right unflips", 0.1f, GameObject::FLAG_AUTO_FLIP, false, true, false },
        { "straight up keeps it, unforced", kHalfPi, GameObject::FLAG_AUTO_FLIP, false, true, true },
        { "straight down keeps it, unforced", kThreeHalfPi, GameObject::FLAG_AUTO_FLIP, false, false, false },
        { "without auto flip nothing, unforced", kPi, 0, false, false, false },
        { "straight up forced clears it", kHalfPi, 0, true, true, false },
        { "straight down forced clears it", kThreeHalfPi, 0, true, true, false },
        { "no flip wins over force", kPi, GameObject::FLAG_NO_FLIP, true, false, false },
    };
    // Each case gets a fresh object with flags, heading and flip set directly, then one
    // UpdateFacing call. A left heading (pi or -pi) sets mFlipY under FLAG_AUTO_FLIP and a
    // rightward heading clears it. Straight up or down leaves the flip unless forced, in which
    // case it is cleared. FLAG_NO_FLIP wins even over force.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeObject object;
        object.mFlags = c.flags;
        object.mAngle = c.angle;
        object.mFlipY = c.flippedBefore;
        object.UpdateFacing(c.force);
        EXPECT_EQ(object.mFlipY, c.flippedAfter);
    }
}

TEST_F(ObjectMotionTest, AnAutomaticFlipWaitsOutItsCooldown)
{
    ProbeObject object;
    object.AddFlags(GameObject::FLAG_AUTO_FLIP);
    object.SetAngle(kPi);
    ASSERT_TRUE(object.mFlipY) << "the first flip comes at once";
    // SetAngle applies the facing itself. This turn back right is refused because the first flip
    // started a cooldown that must run down fully, one 0.01 step per update.
    object.SetAngle(0);
    for (int tick = 1; tick <= 100; ++tick) {
        object.Update();
        ASSERT_TRUE(object.mFlipY) << "refused on step " << tick;
    }
    // The float sum of 100 steps of 0.01 leaves a little of the second.
    EXPECT_NEAR(object.mFlipCooldown, 6.7e-7f, 1e-7f);
    object.Update();
    EXPECT_FALSE(object.mFlipY) << "flipped on step 101";

    ProbeObject eager;
    // With FLAG_NO_FLIP_COOLDOWN the second SetAngle flips back immediately, with no update in
    // between.
    eager.AddFlags(GameObject::FLAG_AUTO_FLIP | GameObject::FLAG_NO_FLIP_COOLDOWN);
    eager.SetAngle(kPi);
    eager.SetAngle(0);
    EXPECT_FALSE(eager.mFlipY) << "no cooldown: back at once";
}

TEST_F(ObjectMotionTest, AKillDelayMarksTheObjectDeadInTheStepItRunsOut)
{
    ProbeObject object;
    object.SetKillDelay(0.05f);
    // The delay of 0.05 drops by 0.01 per update. Four updates leave about 0.01, and the fifth
    // runs it out and marks the object dead in that same update.
    for (int tick = 1; tick <= 4; ++tick) {
        object.Update();
        ASSERT_FALSE(object.IsDead()) << tick;
    }
    object.Update();
    EXPECT_TRUE(object.IsDead());
}

TEST_F(ObjectMotionTest, TimersOfTheUpdateRunDown)
{
    ProbeObject object;
    // Cooldown 1 at 0.02 runs out on the second update and its entry is erased. Cooldown 2 at 0.5
    // stays.
    object.mHitCooldowns[1] = 0.02f;
    object.mHitCooldowns[2] = 0.5f;
    object.mHitFlashTime = 0.3f;
    object.mDamageInterval = 0.2f;
    // The (4, 5) jolt lasts 0.02. It is still applied after the first update and reset to 0 after
    // the second.
    object.SetShakeOffset({ 4, 5 }, 0.02f);

    // mHitFlashPeak takes the starting flash time 0.3 before the flash counts down to 0.29. The
    // damage timer goes from the 0.2 interval to 0.19 in this same update without requesting
    // damage.
    object.Update();
    EXPECT_EQ(object.mUpdateCount, 1);
    EXPECT_EQ(object.mUpdateTicks, 1);
    EXPECT_FLOAT_EQ(object.mHitFlashPeak, 0.3f);
    EXPECT_FLOAT_EQ(object.mHitFlashTime, 0.29f);
    EXPECT_FLOAT_EQ(object.mDamageTimer, 0.19f) << "reloaded from the interval, then counted";
    EXPECT_FALSE(object.mDamageRequested);
    EXPECT_EQ(object.GetShakeOffset().x, 4.0f);

    object.Update();
    EXPECT_EQ(object.mHitCooldowns.count(1), 0u) << "run out, forgotten";
    EXPECT_EQ(object.mHitCooldowns.count(2), 1u);
    EXPECT_EQ(object.GetShakeOffset().x, 0.0f) << "the jolt ended";
}

TEST_F(ObjectMotionTest, ADecloakFadeUncloaksInAThirdOfASecond)
{
    ProbeObject object;
    object.AddFlags(GameObject::FLAG_CLOAKED);
    object.mDecloakFade = 1.0f;
    object.mDecloaking = true;
    ASSERT_TRUE(object.IsCloaked());
    int steps = 0;
    // A third of a second is about 33.3 steps of 0.01. The object is still cloaked after 33
    // updates and clears FLAG_CLOAKED on the 34th. The cap of 100 stops a fade that never ends
    // from looping forever.
    while (object.IsCloaked() && steps < 100) {
        object.Update();
        ++steps;
    }
    EXPECT_EQ(steps, 34);
    EXPECT_EQ(object.mFlags & GameObject::FLAG_CLOAKED, 0u);
}

TEST_F(ObjectMotionTest, OnlyARectangleOverlappingTheViewIsOnScreen)
{
    // The 100 x 40 image is centred on the object's position.
    const struct {
        float x;
        bool onScreen;
    } cases[] = {
        { -50, false }, // its right edge touches the view's left edge
        { -49, true }, { 1073, true }, { 1074, false }, // its left edge touches the view's right edge
    };
    // The image's edges are at x - 50 and x + 50, and the view runs from 0 to 1024. At x = -50 the
    // right edge only touches 0, which does not count, while at -49 it overlaps by 1. At 1074 the
    // left edge sits at 1024, and at 1073 it is at 1023.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        auto* object = new ProbeObject();
        object->SetAnimByName("images/test/wide");
        object->SetPosXY(c.x, 300);
        board.AddObject(object, true);
        EXPECT_EQ(object->IsOnScreen(), c.onScreen);
        // Removed from the board before the delete, so the board keeps no pointer to the freed
        // object.
        board.RemoveObject(object);
        delete object;
    }

    ProbeObject bare;
    // AddedToBoard is called directly on a stack object, so it gets a board without going through
    // AddObject. This shows that an object with a board but no anim is not on screen.
    bare.AddedToBoard(&board);
    EXPECT_FALSE(bare.IsOnScreen()) << "without an anim";
    bare.RemovedFromBoard(&board);
    ProbeObject away;
    away.SetAnimByName("images/test/wide");
    EXPECT_FALSE(away.IsOnScreen()) << "without a board";
}

TEST_F(ObjectMotionTest, TheUpdateTracksTimeOffScreen)
{
    auto* object = new ProbeObject();
    object->SetAnimByName("images/test/wide");
    // At x -500 the image spans -550 to -450, left of the view, and each of the three updates adds
    // 0.01 of off-screen time.
    object->SetPosXY(-500, 300);
    board.AddObject(object, true);
    for (int tick = 0; tick < 3; ++tick)
        object->Update();
    EXPECT_FALSE(object->mOnScreen);
    EXPECT_FALSE(object->mWasOnScreen);
    EXPECT_FLOAT_EQ(object->mOffScreenTime, 0.03f);

    // Moving into view sets mOnScreen and zeroes the off-screen time. mWasOnScreen is still false
    // in this update because it matches the previous update's state.
    object->SetPosXY(500, 300);
    object->Update();
    EXPECT_TRUE(object->mOnScreen);
    EXPECT_FALSE(object->mWasOnScreen);
    EXPECT_EQ(object->mOffScreenTime, 0.0f);
}

TEST_F(ObjectMotionTest, AnglesPointFromTheWorldPosition)
{
    ProbeObject object;
    object.SetPosXY(100, 100);
    // Angles measure y down the screen, so a point straight above reads as a quarter turn. A
    // missing target gives 0, and a target straight left gives pi.
    EXPECT_FLOAT_EQ(object.AngleToPoint(200, 100), 0.0f);
    EXPECT_FLOAT_EQ(object.AngleToPoint(100, 0), kHalfPi) << "up the screen";
    EXPECT_EQ(object.AngleTo(nullptr), 0.0f);
    ProbeObject target;
    target.SetPosXY(0, 100);
    EXPECT_FLOAT_EQ(object.AngleTo(&target), kPi);
}

} // namespace
