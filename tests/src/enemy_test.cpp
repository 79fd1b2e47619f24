// The enemy base: its parameters, its depth on the board, hits and death
// with the kill credit, the ground crush and the timed shot.

#include "src/enemy.h"

#include "src/parmstore.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::Enemy;
using AppLib::GameObject;

// The shot the test enemies fire.
class EnemyTestShot : public ProbeObject { };

// Builds on the board fixture and registers the "EnemyTestShot" class for each test's lifetime, so
// that shooters can create their shots by class name.
class EnemyTest : public BoardTest {
protected:
    // An enemy on the board at (500, 200) with 30 hit points.
    TestEnemy* AddEnemy()
    {
        auto* enemy = new TestEnemy();
        enemy->SetPosXY(500, 200);
        enemy->SetHitPoints(30);
        // The enemy is added to the board straight away, which gives it a board for the depth and
        // hit rules under test.
        board.AddObject(enemy, true);
        return enemy;
    }
    // The player head on the board.
    ProbeObject* AddHead()
    {
        // The head is flagged as a limb, deals damage to enemies and becomes the board's player.
        // The kill-credit, cooldown and crush tests rely on that player.
        auto* head = new ProbeObject();
        head->mFlags = GameObject::FLAG_LIMB;
        head->SetDamageFlags(GameObject::FLAG_ENEMY);
        head->SetPosXY(100, 100);
        board.AddObject(head, true);
        board.mPlayer = head;
        return head;
    }
    // The shots on the board, oldest first.
    std::vector<EnemyTestShot*> Shots()
    {
        std::vector<EnemyTestShot*> shots;
        // Shots are picked out by dynamic_cast and kept in the order of mObjects. FiringUpdates
        // compares their count before and after each update.
        for (GameObject* object : board.mObjects) {
            if (auto* shot = dynamic_cast<EnemyTestShot*>(object))
                shots.push_back(shot);
        }
        return shots;
    }

    // The factory stays registered only while the fixture lives, so no test leaves the class
    // behind for later ones.
    ScopedObjectClass shotClass { "EnemyTestShot", []() -> GameObject* { return new EnemyTestShot(); } };
};

TEST_F(EnemyTest, AnEnemyStartsWithItsDefaults)
{
    Enemy enemy;
    EXPECT_EQ(enemy.GetHitPoints(), 0);
    EXPECT_EQ(enemy.GetDamage(), 0);
    EXPECT_EQ(enemy.mDamageInterval, 0.0f);
    EXPECT_EQ(enemy.mLootKinds, std::vector<int> { 1 });
    EXPECT_EQ(enemy.mFlags, 0x400001u);
    EXPECT_EQ(enemy.mCollideFlags, 6u);
    EXPECT_EQ(enemy.mDamageFlags, 6u);
    EXPECT_EQ(enemy.GetZOrder(), 32);
    EXPECT_EQ(enemy.AsEnemy(), &enemy);
    // Given a radius of 50, the enemy reads back 45, so it keeps 0.9 of the radius it is set to.
    enemy.SetRadius(50);
    EXPECT_FLOAT_EQ(enemy.GetRadius(), 45.0f);
}

TEST_F(EnemyTest, AnEmptyParametersGroupLoadsNothing)
{
    // Values stored under the empty group are ignored: LoadParms leaves hit points and damage at 0
    // and adds no "Shot damage" entry there.
    world.SetParm("", "Hit points", "25");
    world.SetParm("", "Melee Damage", "7");
    Enemy enemy;
    ASSERT_EQ(enemy.GetParmsGroup(), "");
    enemy.LoadParms();
    EXPECT_EQ(enemy.GetHitPoints(), 0);
    EXPECT_EQ(enemy.GetDamage(), 0);
    EXPECT_EQ(world.Parms().FindParm("", "Shot damage"), nullptr);
}

TEST_F(EnemyTest, ParametersAreReadAndOldNamesTakenOver)
{
    ParmStore& parms = world.Parms();
    // The store holds two older names ("Max Speed" and "Damage") and a maximum cooldown of 1.0,
    // below the minimum of 2.0.
    world.SetParm("enemyprobe", "Melee Damage", "3");
    world.SetParm("enemyprobe", "Hit points", "40");
    world.SetParm("enemyprobe", "Max Speed", "1.5");
    world.SetParm("enemyprobe", "Damage", "9");
    world.SetParm("enemyprobe", "Attack cooldown", "2.0");
    world.SetParm("enemyprobe", "Attack cooldown max", "1.0");
    world.SetParm("enemyprobe", "Scale", "0.5");
    Enemy enemy;
    enemy.mClassName = "enemyprobe";
    enemy.LoadParms();

    EXPECT_EQ(enemy.GetHitPoints(), 40);
    EXPECT_EQ(enemy.GetDamage(), 9) << "the old name wins over Melee Damage";
    EXPECT_FLOAT_EQ(enemy.mBaseSpeed, 1.5f);
    // Once taken over, the older entries are removed from the store.
    EXPECT_EQ(parms.FindParm("enemyprobe", "Max Speed"), nullptr);
    EXPECT_EQ(parms.FindParm("enemyprobe", "Damage"), nullptr);
    // The maximum is raised to the 2.0 minimum, and the shot timer starts at that same 2.0.
    EXPECT_FLOAT_EQ(enemy.mAttackCooldownMax, 2.0f) << "never below the minimum";
    EXPECT_FLOAT_EQ(enemy.mShotTimer, 2.0f);
    EXPECT_FLOAT_EQ(enemy.GetScale().y, 0.5f);
    EXPECT_FLOAT_EQ(enemy.GetTargetSpeed(), 1.5f) << "no speed variation";
    EXPECT_EQ(enemy.mLootKinds, std::vector<int> { 1 });
    // Missing entries are added with defaults: "Can drop loot" as true and "Shot damage" as 1.
    ASSERT_NE(parms.FindParm("enemyprobe", "Can drop loot"), nullptr);
    EXPECT_TRUE(parms.FindParm("enemyprobe", "Can drop loot")->mBoolValue)
        << "missing: the enemy keeps its loot";
    ASSERT_NE(parms.FindParm("enemyprobe", "Shot damage"), nullptr);
    EXPECT_EQ(parms.FindParm("enemyprobe", "Shot damage")->mIntValue, 1);
}

TEST_F(EnemyTest, AnEnemyThatMayNotDropLootHasNone)
{
    world.SetParm("lootless", "Can drop loot", "false");
    Enemy enemy;
    enemy.mClassName = "lootless";
    enemy.LoadParms();
    // With "Can drop loot" set to false, the default loot list of { 1 } is emptied.
    EXPECT_TRUE(enemy.mLootKinds.empty());
}

TEST_F(EnemyTest, OnTheBoardAnEnemyMovesToDepthThirtyFourUnlessItSortsByYIsLargeOrAShot)
{
    const struct {
        uint32_t flag;
        int depth;
    } cases[] = {
        { 0, 34 },
        { GameObject::FLAG_SORT_BY_Y, 32 },
        { GameObject::FLAG_ENEMY_SHOT, 32 },
        { GameObject::FLAG_LARGE, 32 },
    };
    // A plain enemy moves from its default depth of 32 to 34 when added. Sorting by y, being a
    // shot or being large each keeps it at 32.
    for (const auto& c : cases) {
        auto* enemy = new TestEnemy();
        enemy->AddFlags(c.flag);
        board.AddObject(enemy, true);
        EXPECT_EQ(enemy->GetZOrder(), c.depth) << std::hex << c.flag;
    }
}

TEST_F(EnemyTest, ThePlayersOwnBodyKillsAtOnceAndTheEnemyDiesSevenUpdatesLater)
{
    ProbeObject* head = AddHead();
    TestEnemy* enemy = AddEnemy();
    head->SetDamage(1);
    // The 9000 hit points show that the player's body kills at once whatever the enemy has left;
    // -1 marks the kill.
    enemy->mHitPoints = 9000;
    enemy->TakeHit(head, 1, 500, 200);

    EXPECT_EQ(enemy->GetHitPoints(), -1);
    EXPECT_EQ(enemy->killers, std::vector<GameObject*> { head });
    EXPECT_FALSE(enemy->mCollidable);
    EXPECT_FLOAT_EQ(enemy->mHitFlashTime, enemy->GetHitCooldown());
    // 0.4 x 0.17 + 0.001 seconds.
    EXPECT_FLOAT_EQ(enemy->GetKillDelay(), 0.069f);

    // The second hit finds the enemy already killed, so the death count stays at 1.
    enemy->TakeHit(head, 1, 500, 200);
    EXPECT_EQ(enemy->deaths, 1) << "a killed enemy ignores further hits";

    int updates = 0;
    // The loop stops at 20 updates so that a failing case ends. Seven updates cover the 0.069 s
    // kill delay.
    while (!enemy->IsDead() && updates < 20) {
        enemy->Update();
        ++updates;
    }
    EXPECT_EQ(updates, 7);
}

TEST_F(EnemyTest, AKillCountsForTheTopmostOwnerThatStillExists)
{
    auto head = std::make_unique<ProbeObject>();
    auto limb = std::make_unique<ProbeObject>();
    auto shot = std::make_unique<ProbeObject>();
    limb->SetOwner(head.get());
    shot->SetOwner(limb.get());
    // The walk goes from the shot to the limb to the head, and the head, having no owner, takes
    // the credit. A null object gives null.
    EXPECT_EQ(GameObject::GetKillCredit(shot.get()), head.get());
    EXPECT_EQ(GameObject::GetKillCredit(nullptr), nullptr);

    // The limb that fired is gone: the walk ends at the shot.
    limb.reset();
    EXPECT_EQ(shot->GetLiveOwner(), nullptr);
    EXPECT_EQ(GameObject::GetKillCredit(shot.get()), shot.get());

    // Owners that own each other end the walk too.
    auto a = std::make_unique<ProbeObject>();
    auto b = std::make_unique<ProbeObject>();
    a->SetOwner(b.get());
    b->SetOwner(a.get());
    const GameObject* credited = GameObject::GetKillCredit(a.get());
    // Either object of the loop is accepted: the check only asks that the walk ends.
    EXPECT_TRUE(credited == a.get() || credited == b.get());
}

// An enemy kind that takes every hit, without an attacker too.
class AnyHitEnemy : public TestEnemy {
public:
    // Overriding CanBeHitBy lets a null attacker through, so the kill is credited to null.
    bool CanBeHitBy(GameObject* /*attacker*/) override { return true; }
};

TEST_F(EnemyTest, AShotsKillCountsForWhoeverFiredItWhileThatExists)
{
    const struct {
        const char* name;
        bool limbDeleted;
        int credited; // 0 the head, 1 the shot
    } cases[] = {
        { "shot, limb and head on the board", false, 0 },
        { "the limb that fired was deleted", true, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto head = std::make_unique<ProbeObject>();
        auto limb = std::make_unique<ProbeObject>();
        auto shot = std::make_unique<ProbeObject>();
        limb->SetOwner(head.get());
        shot->SetOwner(limb.get());
        shot->SetDamageFlags(GameObject::FLAG_ENEMY);
        // Deleting the limb before the hit breaks the chain, so the shot itself takes the credit.
        if (c.limbDeleted)
            limb.reset();
        TestEnemy* enemy = AddEnemy();
        // 30 damage equals the enemy's 30 hit points, so the hit kills and leaves -1.
        enemy->TakeHit(shot.get(), 30, 500, 200);
        ASSERT_EQ(enemy->killers.size(), 1u);
        EXPECT_EQ(enemy->killers[0], c.credited == 0 ? static_cast<GameObject*>(head.get()) : shot.get());
        EXPECT_EQ(enemy->GetHitPoints(), -1);
        // Each case's enemy is marked dead once checked, before the next case adds its own.
        enemy->SetDead(true);
    }
}

TEST_F(EnemyTest, AHitWithoutAnAttackerIsRefusedOrCreditedToNoOne)
{
    TestEnemy* plain = AddEnemy();
    plain->TakeHit(nullptr, 50, 0, 0);
    EXPECT_EQ(plain->GetHitPoints(), 30) << "the base refuses a hit without an attacker";

    auto* open = new AnyHitEnemy();
    open->SetHitPoints(10);
    board.AddObject(open, true);
    open->TakeHit(nullptr, 50, 0, 0);
    EXPECT_EQ(open->killers, std::vector<GameObject*> { nullptr });
}

TEST_F(EnemyTest, TheSameAttackerHitsOncePerCooldownButThePlayersBodyAlways)
{
    ProbeObject* head = AddHead();
    ProbeObject shot;
    shot.SetDamageFlags(GameObject::FLAG_ENEMY);
    TestEnemy* enemy = AddEnemy();
    enemy->TakeHit(&shot, 5, 0, 0);
    // The second hit from the same shot falls inside the cooldown, so only one 5 is taken (30 to
    // 25).
    enemy->TakeHit(&shot, 5, 0, 0);
    EXPECT_EQ(enemy->GetHitPoints(), 25);
    for (int step = 0; step < 17; ++step)
        enemy->Update();
    // After 17 updates, 0.17 s as the message says, the same shot lands again: 25 to 20.
    enemy->TakeHit(&shot, 5, 0, 0);
    EXPECT_EQ(enemy->GetHitPoints(), 20) << "0.17 s later";

    // A boss's own contact damage, taken at every touch of the player.
    enemy->mPlayerContactDamage = 3;
    // The contact damage of 3 replaces the head's 1 at each touch, with no cooldown: 20 − 3 − 3 =
    // 14.
    enemy->TakeHit(head, 1, 0, 0);
    enemy->TakeHit(head, 1, 0, 0);
    EXPECT_EQ(enemy->GetHitPoints(), 14);
}

TEST_F(EnemyTest, AHitSoundsAndFlashesUnlessItDoesNoDamage)
{
    ProbeObject shot;
    shot.SetDamageFlags(GameObject::FLAG_ENEMY);
    TestEnemy* enemy = AddEnemy();
    // A hit of 0 causes no flash and no sound, and takes no points.
    enemy->TakeHit(&shot, 0, 0, 0);
    EXPECT_EQ(enemy->mHitFlashTime, 0.0f);
    EXPECT_TRUE(enemy->sounds.empty());
    EXPECT_EQ(enemy->GetHitPoints(), 30);

    ProbeObject second;
    second.SetDamageFlags(GameObject::FLAG_ENEMY);
    // A different attacker with 4 damage flashes for 0.17 s and plays one "SOUND_GET_HIT" at a
    // pitch between -2 and 12.
    enemy->TakeHit(&second, 4, 0, 0);
    EXPECT_FLOAT_EQ(enemy->mHitFlashTime, 0.17f);
    ASSERT_EQ(enemy->sounds.size(), 1u);
    EXPECT_EQ(enemy->sounds[0].name, "SOUND_GET_HIT");
    EXPECT_GE(enemy->sounds[0].pitch, -2.0f);
    EXPECT_LE(enemy->sounds[0].pitch, 12.0f);
}

TEST_F(EnemyTest, APartTellsItsParentWhoDamagedIt)
{
    // Notes the damage its parts report.
    class Body : public ProbeObject {
    public:
        // Records each (child, attacker) pair, so that the test can see the part passed itself and
        // the shot up to its parent.
        void ChildDamaged(GameObject* child, GameObject* attacker) override
        {
            reports.push_back({ child, attacker });
        }
        std::vector<std::pair<GameObject*, GameObject*>> reports;
    };
    auto* body = new Body();
    auto* part = new TestEnemy();
    part->SetHitPoints(30);
    body->AddChild(part);
    board.AddObject(body, true);
    ProbeObject shot;
    shot.SetDamageFlags(GameObject::FLAG_ENEMY);
    part->TakeHit(&shot, 4, 0, 0);
    ASSERT_EQ(body->reports.size(), 1u);
    EXPECT_EQ(body->reports[0].first, part);
    EXPECT_EQ(body->reports[0].second, &shot);
}

TEST_F(EnemyTest, AnInvulnerableEnemyIgnoresEvenThePlayer)
{
    ProbeObject* head = AddHead();
    TestEnemy* enemy = AddEnemy();
    enemy->SetInvulnerable(true);
    // While invulnerable, even the player's head takes no points.
    enemy->TakeHit(head, 5, 0, 0);
    EXPECT_EQ(enemy->GetHitPoints(), 30);
}

TEST_F(EnemyTest, AnEnemyPushedIntoTheGroundIsCrushedForThePlayer)
{
    ProbeObject* head = AddHead();
    // The ground line is at 590 on a screen 768 high; crushed from 640 on.
    const struct {
        const char* name;
        float y;
        bool pushed;
        bool crushProof;
        bool dies;
    } cases[] = {
        { "pushed below the crush line", 645, true, false, true },
        { "pushed just above it", 635, true, false, false },
        { "lying below it unpushed", 700, false, false, false },
        { "crush-proof", 700, true, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnemy* enemy = AddEnemy();
        enemy->SetPosXY(300, c.y);
        // A push of only 0.001 downward is enough to count as pushed; an enemy that was never
        // pushed is not crushed at any depth.
        if (c.pushed)
            enemy->Push(0, 0.001f, false);
        if (c.crushProof)
            enemy->AddFlags(GameObject::FLAG_GROUND_CRUSH_PROOF);
        enemy->Update();
        // Only the pushed enemy at 645 dies, and its kill is credited to the board's player.
        EXPECT_EQ(enemy->deaths, c.dies ? 1 : 0);
        if (c.dies) {
            EXPECT_EQ(enemy->killers, std::vector<GameObject*> { head });
        }
    }
}

TEST_F(EnemyTest, TheSpinTurnsTheEnemyAndDecays)
{
    TestEnemy* enemy = AddEnemy();
    // One update turns the enemy by the full 0.1 spin and then scales the spin by 0.9, giving
    // 0.09.
    enemy->SetSpin(0.1f, false);
    enemy->Update();
    EXPECT_FLOAT_EQ(enemy->GetAngle(), 0.1f);
    EXPECT_FLOAT_EQ(enemy->GetSpin(), 0.09f);
}

class EnemyShotTest : public EnemyTest {
protected:
    // At 8 updates per second a 1.0 s cooldown spans 8 updates, so shots are expected every eighth
    // update.
    EnemyShotTest() { world.fakes.system.SetUpdatesPerSecond(8); }

    TestEnemy* AddShooter(float cooldownMin, float cooldownMax)
    {
        TestEnemy* enemy = AddEnemy();
        enemy->mShotClassName = "EnemyTestShot";
        enemy->mAttackCooldownMin = cooldownMin;
        enemy->mAttackCooldownMax = cooldownMax;
        // The timer starts at the minimum, so the first shot comes one minimum cooldown after the
        // start.
        enemy->mShotTimer = cooldownMin;
        return enemy;
    }
    // The updates (from 1) in which the enemy fired, of the first count.
    std::vector<int> FiringUpdates(TestEnemy* enemy, int count)
    {
        std::vector<int> fired;
        for (int update = 1; update <= count; ++update) {
            const size_t before = Shots().size();
            enemy->Update();
            if (Shots().size() > before)
                fired.push_back(update);
        }
        return fired;
    }
};

TEST_F(EnemyShotTest, AnEnemyFiresWhenItsCooldownRunsOut)
{
    // A zero cooldown never fires. A 1.0 s cooldown fires on updates 8, 16 and 24.
    EXPECT_TRUE(FiringUpdates(AddShooter(0, 0), 40).empty()) << "no cooldown, no shots";
    EXPECT_EQ(FiringUpdates(AddShooter(1.0f, 1.0f), 24), (std::vector<int> { 8, 16, 24 }));
}

TEST_F(EnemyShotTest, AnOwnedOrShockedEnemyHoldsItsFire)
{
    TestEnemy* owned = AddShooter(1.0f, 1.0f);
    ProbeObject owner;
    owned->SetOwner(&owner);
    EXPECT_TRUE(FiringUpdates(owned, 16).empty());
    // While owned, the enemy neither fires nor counts down; its timer holds at 1.0, and the same
    // happens while shocked.
    EXPECT_FLOAT_EQ(owned->mShotTimer, 1.0f) << "its timer does not run";

    TestEnemy* shocked = AddShooter(1.0f, 1.0f);
    shocked->ShockFor(100.0f);
    EXPECT_TRUE(FiringUpdates(shocked, 16).empty());
    EXPECT_FLOAT_EQ(shocked->mShotTimer, 1.0f);
    // The owner is cleared before the local owner object goes out of scope.
    owned->SetOwner(nullptr);
}

TEST_F(EnemyShotTest, AShotLeavesAheadOfTheEnemyAtItsSpeedAndDamage)
{
    world.AddAnim("test/shooter", MakeBakedTemplate(NumberedFrames(1)));
    TestEnemy* enemy = AddShooter(1.0f, 1.0f);
    enemy->SetAnimByName("test/shooter");
    // As an anim of that size measures itself.
    enemy->GetAnim()->mBounds = { -50, -20, 100, 40 };
    // At an angle of π/2 the forward offset runs toward negative y, so x stays at 500 while y goes
    // from 200 to 140.
    enemy->SetAngle(static_cast<float>(M_PI / 2));
    enemy->mShotSpeed = 3.0f;
    enemy->mShotDamage = 4;

    GameObject* shot = enemy->FireProjectile();
    ASSERT_NE(shot, nullptr);
    // The shot is found on the board as soon as FireProjectile returns.
    EXPECT_EQ(board.FindObject(shot), shot) << "on the board at once";
    // 100 x 0.6 = 60 pixels up.
    EXPECT_NEAR(shot->GetPos().x, 500.0f, 1e-3f);
    EXPECT_NEAR(shot->GetPos().y, 140.0f, 1e-3f);
    EXPECT_FLOAT_EQ(shot->GetAngle(), static_cast<float>(M_PI / 2));
    EXPECT_EQ(shot->mOwner, enemy);
    // The shot takes depth 36, the enemy's speed as both its speed and its target speed, its
    // damage of 4, and collide and damage flags of 2.
    EXPECT_EQ(shot->GetZOrder(), 36);
    EXPECT_FLOAT_EQ(shot->GetSpeed(), 3.0f);
    EXPECT_FLOAT_EQ(shot->GetTargetSpeed(), 3.0f);
    EXPECT_EQ(shot->GetDamage(), 4);
    EXPECT_EQ(shot->mCollideFlags, 2u);
    EXPECT_EQ(shot->mDamageFlags, 2u);
}

TEST_F(EnemyShotTest, WithoutAnAnimTheShotLeavesFromTheEnemyAndOffTheBoardThereIsNone)
{
    TestEnemy* enemy = AddShooter(1.0f, 1.0f);
    GameObject* shot = enemy->FireProjectile();
    ASSERT_NE(shot, nullptr);
    // Without an anim there are no bounds to offset by, so the shot starts at the enemy's own
    // position.
    EXPECT_EQ(shot->GetPos().x, 500.0f);
    EXPECT_EQ(shot->GetPos().y, 200.0f);

    TestEnemy loose;
    loose.mShotClassName = "EnemyTestShot";
    // An enemy that is not on a board fires nothing, and so does one with an empty shot class.
    EXPECT_EQ(loose.FireProjectile(), nullptr);
    enemy->mShotClassName = "";
    EXPECT_EQ(enemy->FireProjectile(), nullptr) << "no shot class";
}

} // namespace
