// Shots: their lifetime, leaving the screen, the ground line, the impact
// direction, collisions and hits, and the enemy's launch of one.

#include "src/projectile.h"

#include "src/contact.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::Projectile;

// Float copy of M_PI for the heading cases, which add the parent's angle to the shot's.
constexpr float kPi = static_cast<float>(M_PI);

class ProjectileTest : public BoardTest {
protected:
    // A shot on the board at the point, with a small anim so that it knows
    // whether it is on screen.
    TestProjectile* AddShot(float x, float y)
    {
        // The template is registered only once per fixture, so several AddShot calls in one test,
        // as in the off-screen loop, share it.
        if (!world.anims->mTemplates.count("test/shot"))
            world.AddAnim("test/shot", MakeBakedTemplate(NumberedFrames(1)));
        auto* shot = new TestProjectile();
        shot->SetAnimByName("test/shot");
        // An 8 x 8 box centred on the position, which the on-screen checks measure against the
        // board.
        shot->GetAnim()->mBounds = { -4, -4, 8, 8 };
        shot->SetPosXY(x, y);
        board.AddObject(shot, true);
        return shot;
    }
    // Runs the shot's own update until it asks to be removed; the count of
    // updates that took, or limit + 1 when it never did.
    static int UpdatesUntilDead(GameObject* shot, int limit)
    {
        // Counting starts at 1, so a death on the first Update returns 1. The return value is the
        // number of updates the shot lived through.
        for (int update = 1; update <= limit; ++update) {
            shot->Update();
            if (shot->IsDead())
                return update;
        }
        // limit + 1 is a count no real death can give, so a test expecting it is asserting that
        // the shot survived every update.
        return limit + 1;
    }
};

TEST_F(GameWorldTest, AShotNeitherPairsNorIsEatenAndMeetsBuildings)
{
    TestProjectile shot;
    EXPECT_EQ(shot.GetDamage(), 0);
    EXPECT_EQ(shot.mLifetime, 0.0f);
    EXPECT_EQ(shot.mOwner, nullptr);
    EXPECT_TRUE(shot.mCollideFlags & GameObject::FLAG_WALL);
    EXPECT_TRUE(shot.mDamageFlags & GameObject::FLAG_WALL);
    EXPECT_FALSE(shot.mFlags & GameObject::FLAG_PAIR_A);
    EXPECT_TRUE(shot.mFlags & GameObject::FLAG_NOT_EDIBLE);
    EXPECT_EQ(shot.AsProjectile(), &shot);
}

TEST_F(ProjectileTest, ALifetimeOfAQuarterSecondEndsTheShotOnItsTwentyFifthUpdate)
{
    TestProjectile* shot = AddShot(500, 200);
    shot->SetLifetime(0.25f);
    // 25 updates for 0.25 s shows each update advances the lifetime by 0.01 s, and the shot dies
    // on the update that uses up the last of it.
    EXPECT_EQ(UpdatesUntilDead(shot, 100), 25);
    EXPECT_TRUE(shot->impacts.empty()) << "running out is no impact";

    TestProjectile* endless = AddShot(500, 200);
    // 601 with a limit of 600 means the shot never asked to go. Without a lifetime, only leaving
    // the screen or an impact ends it.
    EXPECT_EQ(UpdatesUntilDead(endless, 600), 601) << "no lifetime: on screen it lives on";
}

TEST_F(ProjectileTest, OffScreenAPlayerShotGoesAfterHalfASecondAnyOtherAfterThree)
{
    const struct {
        const char* name;
        uint32_t flags;
        // deadOn is one more than the allowance in updates. 0.5 s is 50 updates, so death comes on
        // the 51st; 3 s is 300, so the 301st.
        int deadOn;
    } cases[] = {
        { "player shot", GameObject::FLAG_PLAYER_SHOT, 51 },
        { "enemy shot", GameObject::FLAG_ENEMY_SHOT, 301 },
        { "plain shot", 0, 301 },
    };
    for (const auto& c : cases) {
        // x = -5000 puts the 8-pixel box far left of the screen from the first update.
        TestProjectile* shot = AddShot(-5000, 200);
        shot->AddFlags(c.flags);
        EXPECT_EQ(UpdatesUntilDead(shot, 400), c.deadOn) << c.name;
    }
}

TEST_F(ProjectileTest, AtTheGroundLineOnlyAShotThatCannotHitBuildingsDiesOutOfWater)
{
    const struct {
        const char* name;
        uint32_t collideMask;
        bool underwater;
        float y;
        size_t impacts;
    } cases[] = {
        { "enemy shot at the ground line", GameObject::FLAG_LIMB, false, 590, 1 },
        { "enemy shot below it", GameObject::FLAG_LIMB, false, 700, 1 },
        { "enemy shot above it", GameObject::FLAG_LIMB, false, 589, 0 },
        { "shot that hits buildings", GameObject::FLAG_LIMB | GameObject::FLAG_WALL, false, 590, 0 },
        { "enemy shot under water", GameObject::FLAG_LIMB, true, 590, 0 },
    };
    // The cases rest on this ground line: y 590 and 700 are at or below it, and 589 is above it.
    ASSERT_EQ(board.GetGroundY(), 590);
    for (const auto& c : cases) {
        TestProjectile* shot = AddShot(500, c.y);
        shot->SetCollideFlags(c.collideMask, true);
        // FLAG_GROUND_CRUSH_PROOF stands for being under water here, and it spares the shot at the
        // ground line.
        if (c.underwater)
            shot->AddFlags(GameObject::FLAG_GROUND_CRUSH_PROOF);
        shot->Update();
        EXPECT_EQ(shot->impacts.size(), c.impacts) << c.name;
        // Dying and reporting an impact go together here: the ground line kills a shot only
        // through an impact.
        EXPECT_EQ(shot->IsDead(), c.impacts == 1) << c.name;
    }
}

TEST_F(GameWorldTest, TheImpactIsToldTheWorldHeadingAsAScreenDirection)
{
    const struct {
        float parentAngle;
        float angle;
        float x;
        float y;
    } cases[] = {
        { 0, 0, 1, 0 },
        { 0, kPi / 2, 0, -1 },
        { 0, kPi, -1, 0 },
        { kPi / 2, 0, 0, -1 },
        { kPi / 2, kPi / 2, -1, 0 },
    };
    for (const auto& c : cases) {
        ProbeObject parent;
        parent.SetAngle(c.parentAngle);
        auto* shot = new TestProjectile();
        parent.AddChild(shot);
        shot->SetAngle(c.angle);
        // Die with no killer still reports one impact, with the scattered flag set, before the
        // shot is marked dead.
        shot->Die(nullptr);
        ASSERT_EQ(shot->impacts.size(), 1u);
        EXPECT_NEAR(shot->impacts[0].x, c.x, 1e-6f) << c.parentAngle << " + " << c.angle;
        EXPECT_NEAR(shot->impacts[0].y, c.y, 1e-6f) << c.parentAngle << " + " << c.angle;
        EXPECT_TRUE(shot->impacts[0].scatter);
        EXPECT_TRUE(shot->IsDead());
    }
}

TEST_F(GameWorldTest, AnyCollisionEndsTheShotAndNoHitTouchesIt)
{
    TestProjectile shot;
    ProbeObject other;
    AppLib::Contact contact;
    contact.other = &other;
    shot.OnCollide(contact);
    EXPECT_EQ(shot.impacts.size(), 1u);
    EXPECT_TRUE(shot.IsDead());

    TestProjectile struck;
    struck.SetHitPoints(5);
    // The shot ignores the 30 damage entirely. Its hit points, hit cooldowns and life are all left
    // as they were.
    struck.TakeHit(&other, 30, 0, 0);
    EXPECT_EQ(struck.GetHitPoints(), 5);
    EXPECT_TRUE(struck.mHitCooldowns.empty()) << "not even noted";
    EXPECT_FALSE(struck.IsDead());
}

TEST_F(ProjectileTest, AnEnemysProjectileLivesItsShotLifeAndIsAnEnemyShot)
{
    // The factory makes TestProjectile by name only while this scoped registration lives, and
    // FireProjectile builds its shot through that name.
    ScopedObjectClass shots("TestProjectile", []() -> GameObject* { return new TestProjectile(); });
    auto* enemy = new TestEnemy();
    enemy->SetPosXY(500, 200);
    enemy->mShotClassName = "TestProjectile";
    enemy->mShotLife = 0.7f;
    board.AddObject(enemy, true);

    GameObject* shot = enemy->FireProjectile();
    ASSERT_NE(shot, nullptr);
    ASSERT_NE(shot->AsProjectile(), nullptr);
    EXPECT_FLOAT_EQ(shot->AsProjectile()->mLifetime, 0.7f);
    EXPECT_TRUE(shot->mFlags & GameObject::FLAG_ENEMY_SHOT);
    EXPECT_EQ(shot->mCollideFlags, 2u) << "the enemy's masks replace the shot's own";
    EXPECT_EQ(shot->GetZOrder(), 36);

    // This factory returns a plain object under the shot name. FireProjectile still hands it back
    // but does not mark it as an enemy shot.
    ScopedObjectClass plain("TestPlainShot", []() -> GameObject* { return new ProbeObject(); });
    enemy->mShotClassName = "TestPlainShot";
    GameObject* object = enemy->FireProjectile();
    ASSERT_NE(object, nullptr);
    EXPECT_FALSE(object->mFlags & GameObject::FLAG_ENEMY_SHOT) << "only a projectile is marked";
}

} // namespace
