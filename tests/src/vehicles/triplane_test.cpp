// The triplane: its entry above the board, and its patrol across the view
// with a downward half loop at each turning line.

#include "src/vehicles/triplane.h"

#include "appframework/mtrandom.h"
#include "src/objectfactory.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace TEST_FILE_SCOPE {

using AppLib::Triplane;

constexpr float kPi = static_cast<float>(M_PI);

class TriplaneTest : public BoardTest {
protected:
    TriplaneTest()
    {
        world.AddAnim("images/vehicles/city_triplebiplane.m5k",
            MakeBakedTemplate({ { EndRecord() } }, { { "fly", { 0, 1 } } }));
        SeedRandom(85);
        AddTestPlayer(board, 500, 600);
    }

    Triplane* AddTriplane()
    {
        auto* plane
            = dynamic_cast<Triplane*>(AppLib::GetObjectFactory().CreateObjectByName("Triplane", true, false));
        EXPECT_NE(plane, nullptr);
        board.AddObject(plane, true);
        return plane;
    }
    // A triplane flying straight on the heading at the point, at 2.4 a
    // step (the speed varies a little from plane to plane, and a new one
    // speeds up to it).
    Triplane* AddTriplaneAt(float x, float y, float heading)
    {
        Triplane* plane = AddTriplane();
        plane->mSpeed = plane->mTargetSpeed = 2.4f;
        plane->SetPosXY(x, y);
        plane->SetAngle(heading);
        plane->mTargetAngle = heading;
        return plane;
    }
    // Updates until the plane starts a turn; their count, or -1 after the
    // most given.
    int UpdatesUntilTurning(Triplane& plane, int most)
    {
        for (int update = 1; update <= most; ++update) {
            world.Update();
            if (plane.mTargetAngle != plane.GetAngle())
                return update;
        }
        return -1;
    }
};

TEST_F(TriplaneTest, ItJoinsAboveTheBoardHalfWayAlongFlyingRightAndChasingNothing)
{
    Triplane* plane = AddTriplane();
    EXPECT_FLOAT_EQ(plane->mBaseSpeed, 2.4f);
    EXPECT_EQ(plane->GetHitPoints(), 100);
    EXPECT_EQ(plane->mDifficulty, 100);
    EXPECT_FALSE(plane->mTurnToTarget);
    EXPECT_EQ(plane->GetAngle(), 0.0f);
    EXPECT_EQ(plane->mTargetAngle, 0.0f);
    // Placed at (512, -76.8), then one update at once along its heading.
    EXPECT_FLOAT_EQ(plane->GetPos().y, -76.8f);
    EXPECT_GE(plane->GetPos().x, 512.0f);
    EXPECT_LE(plane->GetPos().x, 512.0f + 2.4f);
}

TEST_F(TriplaneTest, EachTurningLineStartsAHalfLoopDownOfAHundredUpdates)
{
    board.mCameraPos.x = 1012; // the view's left edge at 500
    const struct {
        const char* name;
        float heading;
        // The turning line: 85 % of the view flying right, 15 % flying left.
        float line;
        float step;
        float afterTurn;
    } cases[] = {
        { "flying right", 0, 500 + 870.4f, 2.4f, -kPi },
        { "flying left", -kPi, 500 + 153.6f, -2.4f, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two steps before the line: it turns on the step that crosses it.
        Triplane* plane = AddTriplaneAt(c.line - 1.5f * c.step, 300, c.heading);
        EXPECT_EQ(UpdatesUntilTurning(*plane, 5), 2);
        EXPECT_FLOAT_EQ(plane->mTargetAngle, c.afterTurn);
        const float startY = plane->GetPos().y;
        bool passedDown = false;
        int updates = 1; // the crossing step already turned once
        while (plane->GetAngle() != c.afterTurn && updates < 200) {
            world.Update();
            ++updates;
            passedDown |= std::fabs(plane->GetAngle() + kPi / 2) < 0.02f;
        }
        EXPECT_EQ(updates, 100) << "half a turn a second";
        EXPECT_TRUE(passedDown) << "through straight down";
        EXPECT_NEAR(plane->GetPos().y - startY, 153.0f, 2.0f) << "one loop lower";
        plane->SetDead(true);
    }
}

TEST_F(TriplaneTest, MidTurnItKeepsItsHalfLoopWhateverLineItPasses)
{
    // Heading straight down in its loop toward flying left, far left of the
    // 15 % line.
    Triplane* plane = AddTriplaneAt(50, 300, -kPi / 2);
    plane->mTargetAngle = -kPi;
    world.Update(10);
    EXPECT_FLOAT_EQ(plane->mTargetAngle, -kPi);
    EXPECT_LT(plane->GetAngle(), -kPi / 2);
}

TEST_F(TriplaneTest, WrappedAheadPastItsLineItTurnsBackAtOnce)
{
    board.mCameraPos.x = 3000; // the view's left edge at 2488
    Triplane* plane = AddTriplane();
    world.Update();
    // 1.2 view widths right of the view's left edge, beyond 85 %.
    EXPECT_GT(plane->GetPos().x, 2488 + 0.85f * 1024);
    EXPECT_FLOAT_EQ(plane->mTargetAngle, -kPi);
    EXPECT_LT(plane->GetAngle(), 0.0f) << "turning";
}

} // namespace
