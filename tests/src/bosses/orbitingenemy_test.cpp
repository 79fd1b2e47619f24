// The orbit round the player, shown on a boss of the tests with its orbit
// on: the heading at a right angle (or closing in) to the line to the
// player and the mirroring by direction, the outer clamp, the shocked and
// the standing enemy, and the knockback of hits.

#include "src/bosses/orbitingenemy.h"

#include "boss_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;

constexpr float kRightAngle = 1.570796f;
constexpr float kClosingAngle = 1.500983f;
constexpr float kPlayerX = 500.0f;
constexpr float kPlayerY = 400.0f;

class OrbitTest : public BossTest {
protected:
    OrbitTest() { AddPlayer(kPlayerX, kPlayerY); }

    // An orbiting boss at the point, heading 0 at the speed.
    SampleBoss* AddOrbiter(float x, float y, float speed = 1.0f)
    {
        SampleBoss* boss = AddBoss(x, y);
        boss->mOrbiting = true;
        boss->SetAngle(0);
        boss->mSpeed = speed;
        boss->mTargetSpeed = speed;
        return boss;
    }
    static float DistanceToPlayer(GameObject& object)
    {
        const Vec2 at = object.GetPos();
        return std::hypot(at.x - kPlayerX, at.y - kPlayerY);
    }
    // The heading from the object toward the player.
    static float AngleToPlayer(GameObject& object) { return object.AngleToPoint(kPlayerX, kPlayerY); }
};

TEST_F(OrbitTest, TheOrbitHeadsAtARightAngleToThePlayerSignedAndMirroredByItsDirection)
{
    for (const bool positive : { true, false }) {
        SCOPED_TRACE(positive);
        SampleBoss* boss = AddOrbiter(800, 400);
        boss->mOrbitPositive = positive;
        boss->Update();

        EXPECT_FALSE(boss->mTurnToTarget) << "the vehicle's own turning is off";
        EXPECT_FLOAT_EQ(boss->mHeadingOffset, positive ? kRightAngle : -kRightAngle);
        EXPECT_FLOAT_EQ(boss->mOrbitSign, positive ? 1.0f : -1.0f);
        EXPECT_NEAR(
            AppLib::AngleDiff(AngleToPlayer(*boss) + boss->mHeadingOffset, boss->mAngle), 0.0f, 1e-5f);
        EXPECT_EQ(boss->mFlipY, !positive);
        board.RemoveObject(boss);
        delete boss;
    }
}

TEST_F(OrbitTest, ClosingInChoosesItsOffsetOnTheFirstStepAndKeepsItForASecond)
{
    SampleBoss* boss = AddOrbiter(800, 400);
    boss->mCloseIn = true;
    boss->Update();
    EXPECT_FLOAT_EQ(boss->mHeadingOffset, -kClosingAngle) << "beyond the inner radius, spiralling in";
    EXPECT_FLOAT_EQ(boss->mOffsetTimer, 1.0f);

    // Within the inner radius the offset stays until the second is over.
    boss->SetPosXY(kPlayerX + 200, kPlayerY);
    boss->Update();
    EXPECT_FLOAT_EQ(boss->mHeadingOffset, -kClosingAngle);
    boss->mOffsetTimer = 0.005f;
    boss->mOrbitPositive = true;
    boss->Update();
    EXPECT_FLOAT_EQ(boss->mHeadingOffset, kRightAngle);
}

TEST_F(OrbitTest, AnActiveOrbitPutsTheEnemyBackOnTheOuterCircleAtOrBeyondIt)
{
    // Heading 0 at speed 1, the enemy ends its move at x + 1.
    const struct {
        float x;
        bool active;
        bool snapped;
    } cases[] = { { 1199, true, true }, { 999, true, true }, { 998, true, false }, { 1199, false, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << (c.active ? " active" : " inactive"));
        SampleBoss* boss = AddOrbiter(c.x, 400);
        boss->mOrbitActive = c.active;
        boss->Update();
        // The move sets the position once, the clamp once more.
        EXPECT_EQ(boss->positions.size(), c.snapped ? 2u : 1u);
        if (c.snapped) {
            EXPECT_FLOAT_EQ(DistanceToPlayer(*boss), 500.0f);
            EXPECT_FLOAT_EQ(boss->GetPos().y, kPlayerY) << "on the line to the player";
        }
        board.RemoveObject(boss);
        delete boss;
    }
}

TEST_F(OrbitTest, AShockedEnemyLosesItsPushAndIsNotSteered)
{
    SampleBoss* boss = AddOrbiter(800, 400);
    boss->mOrbitActive = true;
    boss->SetAngle(0.3f);
    boss->mPushVelocity = { 2, 1 };
    boss->Shock(1.0f, nullptr);
    boss->Update();
    EXPECT_EQ(boss->mPushVelocity.x, 0.0f);
    EXPECT_EQ(boss->mPushVelocity.y, 0.0f);
    EXPECT_FLOAT_EQ(boss->mAngle, 0.3f);
    EXPECT_EQ(boss->GetPos().x, 800.0f);
}

TEST_F(OrbitTest, AStandingEnemyIsLeftAsItIs)
{
    SampleBoss* boss = AddOrbiter(1300, 400, 0.0f);
    boss->mOrbitActive = true;
    boss->SetAngle(0.3f);
    boss->mHitFlashTime = 0.17f;
    boss->Update();
    EXPECT_FLOAT_EQ(boss->mAngle, 0.3f);
    EXPECT_EQ(boss->GetPos().x, 1300.0f) << "not clamped";
    EXPECT_EQ(boss->mPushVelocity.x, 0.0f) << "not knocked back";
}

TEST_F(OrbitTest, WhileAHitFlashesTheEnemyIsPushedAwayFromThePlayer)
{
    SampleBoss* boss = AddOrbiter(800, 400, 0.001f);
    boss->mOrbitActive = true;
    boss->mHitFlashTime = 0.17f;
    boss->Update();
    // 0.6 x 0.6 x the knockback away from the player, damped by 0.95.
    EXPECT_NEAR(boss->mPushVelocity.x, 0.342f, 1e-4f);
    EXPECT_NEAR(boss->mPushVelocity.y, 0.0f, 1e-4f);

    boss->mHitFlashTime = 0;
    boss->Update();
    EXPECT_LT(boss->mPushVelocity.x, 0.342f * 0.95f) << "only damped once the flash is over";
}

TEST_F(OrbitTest, TheKnockbackFollowsTheHitPointsAHitCost)
{
    const struct {
        int damage;
        float knockback;
    } cases[] = { { 0, 0.0f }, { 20, 0.4f }, { 60, 1.2f }, { 100, 1.2f } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        SampleBoss* boss = AddOrbiter(800, 400);
        boss->mOrbitActive = true;
        ProbeObject attacker;
        attacker.SetDamageFlags(GameObject::FLAG_ENEMY);
        boss->TakeHit(&attacker, c.damage, 0, 0);
        EXPECT_FLOAT_EQ(boss->mKnockback, c.knockback);
        if (c.damage == 20) {
            boss->TakeHit(&attacker, 20, 0, 0);
            EXPECT_EQ(boss->mKnockback, 0.0f) << "a hit refused by the cooldown costs nothing";
        }
        board.RemoveObject(boss);
        delete boss;
    }

    SampleBoss* idle = AddOrbiter(800, 400);
    ProbeObject attacker;
    attacker.SetDamageFlags(GameObject::FLAG_ENEMY);
    idle->TakeHit(&attacker, 60, 0, 0);
    EXPECT_EQ(idle->mKnockback, 1.0f) << "untouched while the orbit is not active";
    EXPECT_EQ(idle->GetHitPoints(), 1540);
}

} // namespace
