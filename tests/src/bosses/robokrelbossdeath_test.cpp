// The robot creature boss's death: the fall and its speeds, the harmless
// legs and body, the chain of explosions before the overlay, the death
// blast and its bookkeeping (paid even when the player is down), its
// removal with the overlay and the legs, and an overlay that ends early.

#include "robokrelboss_fixture.h"

#include "src/explosions.h"
#include "src/games/basegame.h"
#include "src/legs/heartui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::BasicExplosion;
using AppLib::GameObject;
using AppLib::RoboKrelBoss;

class RobotDeathTest : public RobotTest {
protected:
    // A robot killed at the height, its player alive.
    RoboKrelBoss* KillAt(float y)
    {
        // Only the boss position is given here, so the player is wherever the fixture places it by
        // default.
        RoboKrelBoss* boss = AddFighter({ 512, y });
        // With one hit point, the single point of damage is lethal and starts the fall.
        boss->mHitPoints = 1;
        HitBy(*boss, 1);
        return boss;
    }
    // Updates of the boss until its explosions are all let off.
    static void LetOffExplosions(RoboKrelBoss& boss)
    {
        // Updates are capped at 1000, and the loop stops once the state leaves Falling.
        for (int i = 0; i < 1000 && boss.mState == RoboKrelBoss::Falling; ++i)
            boss.Update();
    }
    template <typename T> std::vector<T*> Explosions() { return ParticlesOf<T>(33); }
};

TEST_F(RobotDeathTest, TheLowerItDiesTheSlowerItSinks)
{
    const struct {
        float y;
        float speed;
    } cases[] = { { 300, 0.768f }, { 400, 0.768f * 0.67f }, { 600, 0.768f * 0.33f } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        RoboKrelBoss* boss = KillAt(c.y);
        EXPECT_NEAR(boss->mFallSpeed, c.speed, 1e-5f);
        boss->Update();
        // One Update moves the boss down by exactly its fall speed.
        EXPECT_NEAR(boss->GetPos().y, c.y + c.speed, 1e-3f);
        board.RemoveObject(boss);
        delete boss;
    }
}

TEST_F(RobotDeathTest, DeathMakesLegsAndBodyHarmlessClearsTheWaveWithoutLootAndKeepsTheBoss)
{
    // A wave member with one loot kind shows whether the death clears the wave's loot.
    TestEnemy* member = new TestEnemy();
    member->mLootKinds = { 2 };
    board.AddObject(member, true);
    RoboKrelBoss* boss = AddFighter();
    // A long shock shows that death cuts it to a single remaining step.
    boss->mShockTime = 3.0f;
    boss->mHitPoints = 1;
    HitBy(*boss, 1);
    EXPECT_EQ(boss->mState, RoboKrelBoss::Falling);
    EXPECT_FLOAT_EQ(boss->mShockTime, world.Step()) << "the shock ends after one more step";
    EXPECT_FALSE(boss->mCollidable);
    EXPECT_EQ(boss->mCollideFlags, 0u);
    EXPECT_EQ(boss->mDamageFlags, 0u);
    for (AppLib::Krelleg* leg : boss->mLimbs) {
        EXPECT_FALSE(leg->mCollidable);
        EXPECT_EQ(leg->mCollideFlags, 0u);
        EXPECT_EQ(leg->mDamageFlags, 0u);
    }
    // Ten explosions are queued, each entry being 1.
    EXPECT_EQ(boss->mPendingExplosions, std::vector<int>(10, 1));
    EXPECT_EQ(member->deaths, 1);
    EXPECT_TRUE(member->mLootKinds.empty());
    // The boss stays alive on the board so that it can fall and explode.
    EXPECT_FALSE(boss->IsDead());
    // From now on every hit is ignored.
    boss->mHitPoints = 50;
    boss->mHitCooldowns.clear();
    boss->SetCollidable(true);
    HitBy(*boss, 10);
    EXPECT_EQ(boss->GetHitPoints(), 50);
}

TEST_F(RobotDeathTest, TenExplosionsGoOffBeforeTheOverlayJoinsOneLayerAboveAtTheBoss)
{
    RoboKrelBoss* boss = KillAt(300);
    // The overlay exists from the moment of death but must not be queued on the board until the
    // explosions are done.
    GameObject* overlay = boss->mMegasplosion;
    ASSERT_NE(overlay, nullptr);
    int explosions = 0;
    while (boss->mState == RoboKrelBoss::Falling) {
        EXPECT_EQ(std::count(board.mPendingObjects.begin(), board.mPendingObjects.end(), overlay), 0)
            << "not before the last explosion";
        const size_t queued = boss->mPendingExplosions.size();
        const float y = boss->GetPos().y;
        boss->Update();
        // Each tick counts how many explosions left the queue.
        explosions += static_cast<int>(queued - boss->mPendingExplosions.size());
        // On the tick that switches to Exploding, the boss still sinks by its fall speed.
        if (boss->mState == RoboKrelBoss::Exploding) {
            EXPECT_FLOAT_EQ(boss->GetPos().y, y + boss->mFallSpeed);
        }
    }
    EXPECT_EQ(explosions, 10);
    EXPECT_EQ(boss->mState, RoboKrelBoss::Exploding);
    EXPECT_TRUE(IsAt(overlay->GetPos(), boss->GetPos().x, boss->GetPos().y));
    EXPECT_EQ(overlay->GetZOrder(), boss->GetZOrder() + 1);
    EXPECT_EQ(overlay->GetAnim()->GetFrame(), 0);
    // Depending on when the board takes in pending objects, the overlay may still be queued or
    // already joined, and either is accepted.
    const bool joining = std::find(board.mPendingObjects.begin(), board.mPendingObjects.end(), overlay)
        != board.mPendingObjects.end();
    EXPECT_TRUE(joining || overlay->mBoard == &board);
}

TEST_F(RobotDeathTest, TheBlastPaysTheLootAndReleasesTheLevelEvenWithThePlayerDown)
{
    // A heart UI is created so the test can see its displayed and target hit points emptied.
    board.mHeartUI = board.CreateHeartUI();
    RoboKrelBoss* boss = KillAt(300);
    // The player is downed before the blast to show the payout does not depend on a living player.
    board.mPlayer->mHitPoints = 0;
    LetOffExplosions(*boss);
    ASSERT_FALSE(boss->mLootKinds.empty());
    // Explosions that already exist are recorded so that only the blast's five new ones are
    // checked.
    const std::vector<BasicExplosion*> before = Explosions<BasicExplosion>();
    // The overlay's "explode" event is raised by hand instead of playing the animation.
    boss->AnimEvent(boss->mMegasplosion->GetAnim(), "explode");
    EXPECT_EQ(SoundsOf(kBigExplosionSound).size(), 1u);
    EXPECT_EQ(Explosions<AppLib::DaddyExplosion>().size(), 3u);
    EXPECT_EQ(Explosions<BasicExplosion>().size() - before.size(), 5u);
    for (BasicExplosion* explosion : Explosions<BasicExplosion>()) {
        if (std::find(before.begin(), before.end(), explosion) != before.end())
            continue;
        EXPECT_GE(explosion->mStageTimer, 0.1f);
        EXPECT_LE(explosion->mStageTimer, 0.2f);
    }
    EXPECT_FLOAT_EQ(board.mScreenFlash, 1.0f);
    // The flash starts at 1 and falls by one step each tick, which is -0.01.
    EXPECT_FLOAT_EQ(board.mScreenFlashStep, -world.Step());
    // The shake is 0.005 * 768 = 3.84.
    EXPECT_FLOAT_EQ(board.mShakeMagnitude, 0.005f * 768.0f);
    EXPECT_EQ(board.mHeartUI->mDisplayedHitPoints, 0);
    EXPECT_EQ(board.mHeartUI->mFillTarget, 0);
    EXPECT_TRUE(IsAt(board.mWinPoint, boss->GetWorldPos().x, boss->GetWorldPos().y));
    // Clearing the level-member flag is what releases the level.
    EXPECT_FALSE(boss->HasGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER));
    EXPECT_TRUE(boss->mLootKinds.empty()) << "paid";
    EXPECT_FALSE(boss->mVisible);
    EXPECT_EQ(boss->mState, RoboKrelBoss::Dead);
}

TEST_F(RobotDeathTest, AfterTheBlastTheBoardRemovesTheBossWithItsOverlayAndLegs)
{
    RoboKrelBoss* boss = KillAt(300);
    LetOffExplosions(*boss);
    GameObject* overlay = boss->mMegasplosion;
    // The ids are collected before the blast so that removal can be checked by id without touching
    // freed objects.
    std::set<int> ids = { boss->mId, overlay->mId };
    for (AppLib::Krelleg* leg : boss->mLimbs)
        ids.insert(leg->mId);
    boss->AnimEvent(overlay->GetAnim(), "explode");
    // Three world updates are expected to be enough for the board to remove all of them.
    world.Update(3);
    for (const int id : ids)
        EXPECT_EQ(GameObject::FindLiveObject(id), nullptr) << id;
}

TEST_F(RobotDeathTest, AnOverlayThatEndsBeforeItsExplodeTakesTheBossWithoutLoot)
{
    RoboKrelBoss* boss = KillAt(300);
    LetOffExplosions(*boss);
    GameObject* overlay = boss->mMegasplosion;
    const int bossId = boss->mId;
    const int overlayId = overlay->mId;
    const size_t loot = boss->mLootKinds.size();
    // The overlay reports that it finished without any "explode" event having come first.
    boss->AnimDone(overlay->GetAnim());
    EXPECT_TRUE(boss->IsDead());
    EXPECT_TRUE(overlay->IsDead());
    EXPECT_EQ(boss->mMegasplosion, nullptr);
    // Unlike the blast path, no loot is paid and the level flag stays set.
    EXPECT_EQ(boss->mLootKinds.size(), loot) << "no loot paid";
    EXPECT_TRUE(boss->HasGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER)) << "the flag is kept";
    world.Update(3);
    EXPECT_EQ(GameObject::FindLiveObject(bossId), nullptr);
    EXPECT_EQ(GameObject::FindLiveObject(overlayId), nullptr);
}

} // namespace
