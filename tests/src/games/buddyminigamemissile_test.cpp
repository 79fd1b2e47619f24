// The homing missile: its launch speed by the wave, its slow turn toward
// the player, the end of homing down the board and the heading kept within
// 35 degrees of straight down.

#include "minigame_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace TEST_FILE_SCOPE {

using AppLib::HomingMissile;

// Multiplying degrees by this gives radians; 270 degrees becomes about 4.712.
constexpr float kDegree = static_cast<float>(M_PI) / 180.0f;

class HomingMissileTest : public MinigameTest {
protected:
    // A missile made and aimed as its spawner does: homing off, heading
    // straight down, then added at the point.
    HomingMissile* Launch(float x, float y)
    {
        // The last argument false makes the missile without homing; it is only switched on when
        // the missile is added to the board.
        auto* missile = Make<HomingMissile>("HomingMissile", x, y, false);
        if (!missile)
            return nullptr;
        EXPECT_FALSE(missile->mTurnToTarget) << "made without homing";
        // The heading is set before AddObject, and the first test checks that adding keeps it.
        missile->SetAngle(270.0f * kDegree);
        board.AddObject(missile, true);
        return missile;
    }
};

TEST_F(HomingMissileTest, IsAddedWithAWaveSpeedAndHomingOn)
{
    struct Row {
        int wave;
        float half;
    };
    // Each row gives the expected speed range [(half + 1) × 0.6, (half + 2) × 0.6). For example,
    // wave 4 with half 2 must give at least 1.8 and less than 2.4, and wave −1 falls back to half
    // 0, giving 0.6 up to 1.2.
    for (const Row& row : { Row { 0, 0 }, Row { 1, 1 }, Row { 4, 2 }, Row { -1, 0 } }) {
        SCOPED_TRACE(row.wave);
        world.Profile().SetWaveNum(row.wave);
        HomingMissile* missile = Launch(500, -100);
        ASSERT_NE(missile, nullptr);
        EXPECT_GE(missile->GetTargetSpeed(), (row.half + 1.0f) * 0.6f);
        EXPECT_LT(missile->GetTargetSpeed(), (row.half + 2.0f) * 0.6f);
        EXPECT_TRUE(missile->mTurnToTarget);
        EXPECT_FLOAT_EQ(missile->mAngle, 270.0f * kDegree) << "keeps its creator's heading";
        EXPECT_EQ(missile->GetHitPoints(), 1);
        EXPECT_EQ(missile->GetZOrder(), 34);
        EXPECT_FALSE(missile->mFlags & AppLib::GameObject::FLAG_AUTO_FLIP);
    }
}

TEST_F(HomingMissileTest, TurnsAtMostAThirdOfADegreeTowardThePlayerUntil600Down)
{
    // The player at x 900 is right of the missile at x 300, so each turn must raise the angle.
    AddTestPlayer(board, 900, 550);
    HomingMissile* missile = Launch(300, 100);
    ASSERT_NE(missile, nullptr);
    float before = missile->mAngle;
    for (int update = 0; update < 20; ++update) {
        missile->Update();
        const float turn = missile->mAngle - before;
        EXPECT_GT(turn, 0.0f) << "toward the player, to the right";
        // A third of a degree is about 0.00524 radians; the 1e-5 allows for float rounding.
        EXPECT_LE(turn, 0.3f * kDegree + 1e-5f);
        before = missile->mAngle;
    }
    // y 601 is just past 600, so this one update turns homing off, and the following update must
    // leave the angle as it was.
    missile->SetPosXY(300, 601);
    missile->Update();
    EXPECT_FALSE(missile->mTurnToTarget);
    before = missile->mAngle;
    missile->Update();
    EXPECT_FLOAT_EQ(missile->mAngle, before) << "no homing below 600";
}

TEST_F(HomingMissileTest, AHeadingPastTheLimitsIsSetBackInTheSameUpdate)
{
    HomingMissile* missile = Launch(500, 100);
    ASSERT_NE(missile, nullptr);
    // With homing off, only the heading limit can change the angle in these updates.
    missile->SetTurnToTarget(false);
    struct Row {
        float heading;
        float kept;
    };
    // The rows run 310 → 305 (270 + 35) and 230 → 235 (270 − 35); 280 is inside the limits and
    // kept; −60 is the same heading as 300, which lies within 235 to 305 and comes back as 300.
    for (const Row& row : { Row { 310, 305 }, Row { 230, 235 }, Row { 280, 280 }, Row { -60, 300 } }) {
        SCOPED_TRACE(row.heading);
        missile->SetAngle(row.heading * kDegree);
        missile->Update();
        EXPECT_NEAR(missile->mAngle / kDegree, row.kept, 1e-3f);
    }
}

} // namespace
