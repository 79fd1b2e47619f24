// The turtle leg: the enemy shots it stops, with the block's look, sound
// and counts, and everything it lets be.

#include "src/legs/turtleleg.h"

#include "limb_fixture.h"
#include "src/gameapp.h"
#include "support/fake_achievements.h"

#include <gtest/gtest.h>

#include <string>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::TurtleLeg;

// Fixture for turtle leg tests: it installs a fake achievement manager so block counts can be read
// back.
class TurtleLegTest : public LimbKindTest {
protected:
    TurtleLegTest() { AppLib::GameApp::SetAchievementManager(&achievements); }
    // Clears the app's manager pointer before the member it points to is destroyed, so no later
    // code reaches a destroyed fake.
    ~TurtleLegTest() override { AppLib::GameApp::SetAchievementManager(nullptr); }

    // A turtle leg 150 to the right of its head, at (650, 300).
    TurtleLeg* AddTurtleLeg() { return AddLimb<TurtleLeg>("TurtleLeg", { 150, 0 }); }

    // A shot on the board over the leg: an enemy's (type bit
    // FLAG_ENEMY_SHOT, meeting the creature) or the player's (type bit
    // FLAG_PLAYER_SHOT, meeting enemies).
    TestProjectile* AddShot(bool enemyShot)
    {
        // An enemy shot collides with limbs and a player shot collides with enemies. Both sit
        // exactly on the leg at (650, 300) with radius 20, so only the enemy shot can meet the
        // leg.
        auto* shot = new TestProjectile();
        shot->AddFlags(enemyShot ? GameObject::FLAG_ENEMY_SHOT : GameObject::FLAG_PLAYER_SHOT);
        shot->SetCollideFlags(enemyShot ? GameObject::FLAG_LIMB : GameObject::FLAG_ENEMY, true);
        shot->SetDamage(5);
        shot->SetRadius(20);
        shot->SetPosXY(650, 300);
        board.AddObject(shot, true);
        return shot;
    }

    // A missing stat reads as 0 through operator[], so a case with no block reports zero.
    int Blocks() { return achievements.stats["stat_medal_turtleblocks"]; }

    FakeAchievements achievements;
};

TEST_F(TurtleLegTest, ATurtleLegMeetsOnlyEnemyShotsAndDealsNoDamage)
{
    TurtleLeg* leg = AddTurtleLeg();
    ASSERT_NE(leg, nullptr);
    // The leg collides with and damages the same mask. It deals no damage of its own and fires no
    // shots.
    EXPECT_EQ(leg->mCollideFlags, 0x40u);
    EXPECT_EQ(leg->mDamageFlags, 0x40u);
    EXPECT_EQ(leg->GetDamage(), 0);
    EXPECT_FLOAT_EQ(leg->mDamageInterval, 0.15f);
    EXPECT_EQ(leg->mAttackRate, 0.0f);
    EXPECT_TRUE(leg->mShotClassName.empty());
    EXPECT_EQ(leg->GetAnim()->GetCurrentLabel(), "idle");
    EXPECT_TRUE(leg->GetAnim()->IsLooping());
    EXPECT_EQ(leg->GetStampOffset().x, 0.0f);
    EXPECT_EQ(leg->GetStampOffset().y, 0.0f);
}

TEST_F(TurtleLegTest, AnEnemyShotsContactIsBlockedCountedAndHeard)
{
    // Cases: a shocked leg blocks nothing, a grounded leg still blocks, and locked medals still
    // raise the stat but leave the profile's medal count at 0.
    const struct {
        const char* name;
        bool enemyShot;
        bool shocked;
        bool grounded;
        bool medalsUnlocked;
        bool blocks;
    } cases[] = {
        { "enemy shot", true, false, false, true, true },
        { "player shot", false, false, false, true, false },
        { "shocked", true, true, false, true, false },
        { "grounded", true, false, true, true, true },
        { "medals locked", true, false, false, false, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The profile and the stats are reset for each case, so every case's counts start from
        // zero.
        world.Profile().SetBool("medalsunlocked", c.medalsUnlocked);
        world.Profile().SetInt("medal_turtleblocks", 0);
        achievements.stats.clear();
        // The sound log carries over between cases, so only its growth during this case is
        // compared.
        const size_t soundsBefore = SoundsOf({ "SOUND_BLOCKED" }).size();
        TurtleLeg* leg = AddTurtleLeg();
        if (c.shocked)
            leg->mShockTime = 0.5f;
        leg->mGrounded = c.grounded;
        TestProjectile* shot = AddShot(c.enemyShot);
        const int ticksBefore = leg->mLimbUpdateTicks;

        world.Update();

        // A block runs one limb update beyond the normal one, which is why the tick count rises by
        // 2 rather than 1.
        EXPECT_EQ(leg->mLimbUpdateTicks - ticksBefore, c.blocks ? 2 : 1)
            << "one extra update shows the block";
        // On a block the leg switches to a one-shot "hit" anim. Otherwise it stays on the looping
        // idle.
        EXPECT_EQ(leg->GetAnim()->GetCurrentLabel(), c.blocks ? "hit" : "idle");
        EXPECT_EQ(leg->GetAnim()->IsLooping(), !c.blocks);
        EXPECT_EQ(shot->IsDead(), c.blocks) << "the shot ends by its own collision";
        EXPECT_EQ(Blocks(), c.blocks ? 1 : 0);
        EXPECT_EQ(world.Profile().GetInt("medal_turtleblocks", 0), c.blocks && c.medalsUnlocked ? 1 : 0);
        const std::vector<SoundCall> blocked = SoundsOf({ "SOUND_BLOCKED" });
        ASSERT_EQ(blocked.size() - soundsBefore, c.blocks ? 1u : 0u);
        if (c.blocks) {
            // The blocked sound is played at a pitch within ±4.
            EXPECT_GE(blocked.back().pitch, -4.0f);
            EXPECT_LE(blocked.back().pitch, 4.0f);
        }
        // The next case starts on a board without them.
        head->SetDead(true);
        // The shot is killed and one more update is run, so the next case does not meet this
        // case's shot.
        shot->SetDead(true);
        world.Update();
    }
}

TEST_F(TurtleLegTest, AfterTheBlockTheLegLoopsIdleAgain)
{
    TurtleLeg* leg = AddTurtleLeg();
    AddShot(true);
    world.Update();
    ASSERT_EQ(leg->GetAnim()->GetCurrentLabel(), "hit");
    // The loop stops after at most 100 updates, so a leg stuck on "hit" fails the test instead of
    // hanging it.
    for (int update = 0; update < 100 && leg->GetAnim()->GetCurrentLabel() == "hit"; ++update)
        world.Update();
    EXPECT_EQ(leg->GetAnim()->GetCurrentLabel(), "idle");
    EXPECT_TRUE(leg->GetAnim()->IsLooping());
}

TEST_F(TurtleLegTest, AHitByNoneOrByAnythingButAShotDoesNothing)
{
    world.Profile().SetBool("medalsunlocked", true);
    TurtleLeg* leg = AddTurtleLeg();
    // These attackers are stack objects that are never on the board. TakeHit is called on them
    // directly.
    ProbeObject plain;
    TestEnemy enemy;
    for (GameObject* attacker : { static_cast<GameObject*>(nullptr), static_cast<GameObject*>(&plain),
             static_cast<GameObject*>(&enemy) }) {
        const int ticksBefore = leg->mLimbUpdateTicks;
        leg->TakeHit(attacker, 10, 650, 300);
        // An unchanged tick count shows the hit produced no block update.
        EXPECT_EQ(leg->mLimbUpdateTicks, ticksBefore);
    }
    EXPECT_EQ(leg->GetAnim()->GetCurrentLabel(), "idle");
    EXPECT_TRUE(SoundsOf({ "SOUND_BLOCKED" }).empty());
    EXPECT_EQ(Blocks(), 0);
    EXPECT_EQ(world.Profile().GetInt("medal_turtleblocks", 0), 0);
    // The leg reports that it cannot be hit by nothing or by an enemy.
    EXPECT_FALSE(leg->CanBeHitBy(nullptr));
    EXPECT_FALSE(leg->CanBeHitBy(&enemy));

    // A projectile without the enemy-shot bit is still a shot.
    TestProjectile shot;
    // The stats were never cleared in this test, so a count of 1 means this projectile, which has
    // no flags, was blocked.
    leg->TakeHit(&shot, 10, 650, 300);
    EXPECT_EQ(Blocks(), 1);
}

TEST_F(TurtleLegTest, AShockedLegNeitherCollidesNorCanBeHit)
{
    TurtleLeg* leg = AddTurtleLeg();
    TestProjectile* shot = AddShot(true);
    // Unshocked, the leg passes every collision and hit check against the enemy shot. Setting
    // mShockTime to 0.5 turns each check off, for both CanCollide arguments.
    EXPECT_TRUE(leg->CanCollide(false));
    EXPECT_TRUE(leg->CanCollideWith(shot, 0));
    EXPECT_TRUE(leg->CanBeHitBy(shot));
    EXPECT_TRUE(leg->CanDamage(shot, 0));
    leg->mShockTime = 0.5f;
    EXPECT_FALSE(leg->CanCollide(false));
    EXPECT_FALSE(leg->CanCollide(true));
    EXPECT_FALSE(leg->CanCollideWith(shot, 0));
    EXPECT_FALSE(leg->CanBeHitBy(shot));
    EXPECT_FALSE(leg->CanDamage(shot, 0));
}

TEST_F(TurtleLegTest, ATurtleLegWithoutItsAnimStillBlocks)
{
    // With no anim, TakeHit and AnimDone(nullptr) still run. The block is still counted and its
    // sound still plays.
    ForgetAnim("images/krel/legs/tentacle_turtle.m5k");
    TurtleLeg* leg = AddTurtleLeg();
    ASSERT_NE(leg, nullptr);
    ASSERT_EQ(leg->GetAnim(), nullptr);
    TestProjectile shot;
    shot.AddFlags(GameObject::FLAG_ENEMY_SHOT);
    leg->TakeHit(&shot, 5, 650, 300);
    leg->AnimDone(nullptr);
    EXPECT_EQ(Blocks(), 1);
    EXPECT_EQ(SoundsOf({ "SOUND_BLOCKED" }).size(), 1u);
}

} // namespace
