// The snapping turtle limb: its jaws' bites, its hiding from enemy shots
// and coming out again, and the shots it blocks while in its shell.

#include "src/legs/snappingturtle.h"

#include "melee_limb_fixture.h"
#include "src/gameapp.h"
#include "support/fake_achievements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::SnappingTurtleLeg;

// The limb's tip, with the limb 150 to the right of its head.
constexpr Vec2 kTip = { 750, 300 };
// Where the limb itself is: the centre of its bites.
constexpr Vec2 kRoot = { 650, 300 };
// The limb's collide and damage masks switch between these two flags as it hides and comes out.
constexpr uint32_t kEnemy = GameObject::FLAG_ENEMY;
constexpr uint32_t kEnemyShot = GameObject::FLAG_ENEMY_SHOT;

class SnappingTurtleTest : public MeleeLimbTest {
protected:
    // The fake achievement manager collects the block count in achievements.stats, and the
    // destructor unsets it before the member is destroyed.
    SnappingTurtleTest() { AppLib::GameApp::SetAchievementManager(&achievements); }
    ~SnappingTurtleTest() override { AppLib::GameApp::SetAchievementManager(nullptr); }

    // At 150 to the right of the head, the tip is at kTip and the limb's own point at kRoot.
    SnappingTurtleLeg* AddTurtle() { return AddLimb<SnappingTurtleLeg>("SnappingTurtleLeg", { 150, 0 }); }

    // An enemy's shot on the board at the point, meeting the creature.
    TestProjectile* AddShot(Vec2 at)
    {
        // An enemy shot that collides with limbs, has 5 damage and a radius of 20; its distance
        // from the tip decides whether the turtle hides.
        auto* shot = new TestProjectile();
        shot->AddFlags(kEnemyShot);
        shot->SetCollideFlags(GameObject::FLAG_LIMB, true);
        shot->SetDamage(5);
        shot->SetRadius(20);
        shot->SetPos(at);
        board.AddObject(shot, true);
        return shot;
    }

    // Updates until the label shows, at most 200; whether it did.
    bool UpdateUntil(SnappingTurtleLeg& limb, const std::string& label)
    {
        // The label is checked before each update, so an already showing label takes no update. A
        // last check after 200 updates reports whether it turned up at the end.
        for (int update = 0; update < 200; ++update) {
            if (limb.GetAnim()->GetCurrentLabel() == label)
                return true;
            world.Update();
        }
        return limb.GetAnim()->GetCurrentLabel() == label;
    }

    // These send by hand the jaw events that the animation would send as the jaws close and open.
    void Clamp(SnappingTurtleLeg& limb) { limb.AnimEvent(limb.GetAnim(), "clamp"); }
    void Unclamp(SnappingTurtleLeg& limb) { limb.AnimEvent(limb.GetAnim(), "unclamp"); }

    // The block count, kept under its stat key by the fake manager.
    int Blocks() { return achievements.stats["stat_medal_turtleblocks"]; }

    FakeAchievements achievements;
};

TEST_F(SnappingTurtleTest, ATurtleIsMadeByNameAndJoinsTheBoardWithNoMasks)
{
    // A new turtle has no collide or damage masks, waits in STATE_WAITING, has no attack rate and
    // fires nothing.
    SnappingTurtleLeg* limb = AddTurtle();
    ASSERT_NE(limb, nullptr);
    EXPECT_EQ(limb->GetAnim()->GetName(), "images/krel/legs/tentacle_snappingturtle.m5k");
    EXPECT_EQ(limb->GetDamage(), 40);
    EXPECT_FLOAT_EQ(limb->mDamageInterval, 0.67f);
    EXPECT_EQ(limb->mAttackRate, 0.0f);
    EXPECT_EQ(limb->mAttackLabel, "chomp");
    EXPECT_TRUE(limb->mFlags & GameObject::FLAG_ALL_CONTACTS);
    EXPECT_EQ(limb->mCollideFlags, 0u);
    EXPECT_EQ(limb->mDamageFlags, 0u);
    EXPECT_FLOAT_EQ(limb->mLength, 90.0f);
    EXPECT_EQ(limb->mState, SnappingTurtleLeg::STATE_WAITING);
    EXPECT_EQ(limb->Fire(), nullptr);
}

TEST_F(SnappingTurtleTest, AShotNearerThanTwoHundredPixelsSendsItIntoItsShellUntilTheLastHasGone)
{
    SnappingTurtleLeg* limb = AddTurtle();
    limb->EnterState(SnappingTurtleLeg::STATE_SNAPPING);
    // A shot exactly 200 from the tip does not count as near, so nearness is strictly under 200.
    TestProjectile* far = AddShot({ kTip.x + 200, kTip.y });
    world.Update();
    EXPECT_EQ(limb->mState, SnappingTurtleLeg::STATE_SNAPPING) << "exactly 200 away is not near";

    // At 199 above the tip and 150 to its right, both shots are near and the turtle hides.
    TestProjectile* near = AddShot({ kTip.x, kTip.y - 199 });
    TestProjectile* nearer = AddShot({ kTip.x + 150, kTip.y });
    world.Update();
    EXPECT_EQ(limb->mState, SnappingTurtleLeg::STATE_HIDING);
    EXPECT_EQ(limb->GetAnim()->GetCurrentLabel(), "hide");
    EXPECT_FALSE(limb->GetAnim()->IsLooping());
    // While hiding, both masks become enemy-shot only and the limb is collidable, so only shots
    // meet the shell.
    EXPECT_EQ(limb->mCollideFlags, kEnemyShot);
    EXPECT_EQ(limb->mDamageFlags, kEnemyShot);
    EXPECT_TRUE(limb->mCollidable);

    ASSERT_TRUE(UpdateUntil(*limb, "hide idle"));
    EXPECT_EQ(limb->mState, SnappingTurtleLeg::STATE_HIDDEN);
    EXPECT_TRUE(limb->GetAnim()->IsLooping());
    // The far and near shots go, but the one 150 away keeps the turtle in its shell for 20 more
    // updates.
    near->SetDead(true);
    far->SetDead(true);
    world.Update(20);
    EXPECT_EQ(limb->mState, SnappingTurtleLeg::STATE_HIDDEN) << "one shot is still near";

    nearer->SetDead(true);
    // The first update after the last near shot goes still counts it; the turtle comes out on the
    // next one.
    world.Update();
    world.Update();
    EXPECT_EQ(limb->mState, SnappingTurtleLeg::STATE_APPEARING) << "out the update after the last has gone";
    EXPECT_EQ(limb->GetAnim()->GetCurrentLabel(), "appear");
    EXPECT_FALSE(limb->GetAnim()->IsLooping());
    ASSERT_TRUE(UpdateUntil(*limb, "chomp"));
    EXPECT_EQ(limb->mState, SnappingTurtleLeg::STATE_SNAPPING);
    EXPECT_TRUE(limb->GetAnim()->IsLooping());
    // Back out, the collide mask is enemy again, and the limb stays uncollidable until a clamp.
    EXPECT_EQ(limb->mCollideFlags, kEnemy);
    EXPECT_FALSE(limb->mCollidable) << "open until the jaws close";
}

TEST_F(SnappingTurtleTest, TheJawsBiteEachEnemyInThemOncePerClosing)
{
    SnappingTurtleLeg* limb = AddTurtle();
    limb->EnterState(SnappingTurtleLeg::STATE_SNAPPING);
    // Two enemies inside the jaws, at the limb's point and 5 to its right.
    TestEnemy* first = AddEnemy(kRoot);
    TestEnemy* second = AddEnemy({ kRoot.x + 5, kRoot.y });
    // Past the melee interval a new limb starts with.
    world.Update(70);
    EXPECT_EQ(first->GetHitPoints(), 100) << "open jaws bite nothing";

    // A clamp plays one snap with a pitch from -3 to 3 and makes the limb collidable against
    // enemies.
    Clamp(*limb);
    EXPECT_EQ(Played("SOUND_TURTLE_SNAP"), 1);
    EXPECT_GE(world.Sounds().back().pitch, -3.0f);
    EXPECT_LE(world.Sounds().back().pitch, 3.0f);
    EXPECT_TRUE(limb->mCollidable);
    EXPECT_EQ(limb->mCollideFlags, kEnemy);
    world.Update();
    // One update with the jaws shut bites both enemies for 40, so 100 becomes 60.
    EXPECT_EQ(first->GetHitPoints(), 60);
    EXPECT_EQ(second->GetHitPoints(), 60) << "both in the same update";
    // The bite list holds ids, which a deleted enemy's successor never
    // shares even where it takes the same memory.
    EXPECT_EQ(limb->mBitten, (std::vector<int> { first->mId, second->mId }));
    // Held in the jaws past the melee interval, they are not bitten again.
    world.Update(100);
    EXPECT_EQ(first->GetHitPoints(), 60);

    // Each new clamp clears the bite list, so the next update bites again and takes 60 to 20.
    Clamp(*limb);
    EXPECT_TRUE(limb->mBitten.empty());
    world.Update();
    EXPECT_EQ(first->GetHitPoints(), 20);
    Unclamp(*limb);
    // Opening the jaws makes the limb uncollidable again.
    EXPECT_FALSE(limb->mCollidable);
}

TEST_F(SnappingTurtleTest, InItsShellItBlocksShotsAndIgnoresEverythingElse)
{
    // With medals unlocked, each block is also counted in the profile's medal_turtleblocks.
    world.Profile().SetBool("medalsunlocked", true);
    SnappingTurtleLeg* limb = AddTurtle();
    head->SetHitPoints(100);
    // These stack objects serve only as attackers passed to TakeHit; they never join the board.
    TestProjectile shot;
    TestEnemy enemy;
    const struct {
        const char* name;
        int state;
        GameObject* attacker;
        bool blocks;
    } hits[] = { { "pulling in", SnappingTurtleLeg::STATE_HIDING, &shot, true },
        { "hidden", SnappingTurtleLeg::STATE_HIDDEN, &shot, true },
        { "blocking", SnappingTurtleLeg::STATE_BLOCKING, &shot, true },
        { "coming out", SnappingTurtleLeg::STATE_APPEARING, &shot, true },
        { "not a shot", SnappingTurtleLeg::STATE_HIDDEN, &enemy, false },
        { "nobody", SnappingTurtleLeg::STATE_HIDDEN, nullptr, false } };
    int blocked = 0;
    for (const auto& hit : hits) {
        SCOPED_TRACE(hit.name);
        // Each case forces the state and the looping "hide idle" label, so a case that blocks
        // shows "hit" and one that does not keeps "hide idle".
        limb->mState = hit.state;
        limb->GetAnim()->PlayLabel(true, "hide idle");
        const int sounds = Played("SOUND_BLOCKED");

        limb->TakeHit(hit.attacker, 30, kRoot.x, kRoot.y);

        // A running tally of blocks, since the stat and profile counts carry over from case to
        // case.
        blocked += hit.blocks;
        // A shot hit in any shell state turns it to STATE_BLOCKING and plays one blocked sound
        // with a pitch from -4 to 4. An enemy or a null attacker changes nothing, and the head
        // never loses its 100 hit points.
        EXPECT_EQ(limb->mState, hit.blocks ? SnappingTurtleLeg::STATE_BLOCKING : hit.state);
        EXPECT_EQ(limb->GetAnim()->GetCurrentLabel(), hit.blocks ? "hit" : "hide idle");
        EXPECT_EQ(Blocks(), blocked);
        EXPECT_EQ(world.Profile().GetInt("medal_turtleblocks", 0), blocked);
        ASSERT_EQ(Played("SOUND_BLOCKED"), sounds + (hit.blocks ? 1 : 0));
        if (hit.blocks) {
            EXPECT_GE(world.Sounds().back().pitch, -4.0f);
            EXPECT_LE(world.Sounds().back().pitch, 4.0f);
        }
        EXPECT_EQ(head->GetHitPoints(), 100) << "the head is not told";
    }
    // The block ends in the shell.
    ASSERT_TRUE(UpdateUntil(*limb, "hide idle"));
    EXPECT_EQ(limb->mState, SnappingTurtleLeg::STATE_HIDDEN);
}

TEST_F(SnappingTurtleTest, OnlyTheShellMeetsEnemyShotsSoASnappingTurtleLetsThemPassToTheHead)
{
    SnappingTurtleLeg* limb = AddTurtle();
    TestProjectile* shot = AddShot(kRoot);
    shot->mCollidable = true;
    // EnterState into snapping leaves the limb uncollidable, as the earlier test shows, so
    // collidability is set again afterwards to test a collidable, snapping limb.
    limb->SetCollidable(true);
    limb->EnterState(SnappingTurtleLeg::STATE_SNAPPING);
    limb->SetCollidable(true);
    // Snapping, the limb and the shot never meet in either direction, though CanBeHitBy still
    // allows the hit.
    EXPECT_FALSE(limb->CanCollideWith(shot, 0));
    EXPECT_FALSE(shot->CanCollideWith(limb, 0));
    EXPECT_TRUE(limb->CanBeHitBy(shot));

    // In the shell (a shot within reach sends it there), the shot meets it
    // and is blocked instead of reaching the head.
    world.Update();
    EXPECT_EQ(limb->mCollideFlags, kEnemyShot);
    EXPECT_EQ(Blocks(), 1);
    EXPECT_TRUE(shot->IsDead());
}

TEST_F(SnappingTurtleTest, AShockedTurtleMeetsNothingAndAGroundedOneSkipsToWhatItCanShow)
{
    SnappingTurtleLeg* limb = AddTurtle();
    TestEnemy* enemy = AddEnemy(kRoot);
    limb->EnterState(SnappingTurtleLeg::STATE_SNAPPING);
    Clamp(*limb);
    // While mShockTime is above zero the limb neither collides nor damages, even with shut jaws,
    // so the enemy keeps 100 hit points; the time is set back to zero afterwards.
    limb->mShockTime = 1.0f;
    EXPECT_FALSE(limb->CanCollide(false));
    EXPECT_FALSE(limb->CanCollideWith(enemy, 0));
    EXPECT_FALSE(limb->CanDamage(enemy, 0));
    world.Update();
    EXPECT_EQ(enemy->GetHitPoints(), 100);
    limb->mShockTime = 0;

    // Grounded, coming out ends at once in snapping (with no shot near),
    // pulling in or blocking at once in the shell (a shot still near).
    const struct {
        int from;
        bool shotNear;
        int to;
        const char* label;
    } skips[] = { { SnappingTurtleLeg::STATE_APPEARING, false, SnappingTurtleLeg::STATE_SNAPPING, "chomp" },
        { SnappingTurtleLeg::STATE_HIDING, true, SnappingTurtleLeg::STATE_HIDDEN, "hide idle" },
        { SnappingTurtleLeg::STATE_BLOCKING, true, SnappingTurtleLeg::STATE_HIDDEN, "hide idle" } };
    // The enemy is removed so that, with no shot near, the first skip comes out into snapping.
    enemy->SetDead(true);
    world.Update();
    for (const auto& skip : skips) {
        SCOPED_TRACE(skip.from);
        // The cases that skip into the shell get a shot 150 above the tip.
        TestProjectile* shot = skip.shotNear ? AddShot({ kTip.x, kTip.y - 150 }) : nullptr;
        limb->mState = skip.from;
        // mGrounded is set directly, and a single update jumps to the final state. Clearing it,
        // killing the shot and updating again let the next case start without a near shot.
        limb->mGrounded = true;
        world.Update();
        EXPECT_EQ(limb->mState, skip.to);
        EXPECT_EQ(limb->GetAnim()->GetCurrentLabel(), skip.label);
        limb->mGrounded = false;
        if (shot)
            shot->SetDead(true);
        world.Update();
    }
}

TEST_F(SnappingTurtleTest, EnablingWaitsForPreChompThenSnapsAndDisablingRestsOnIdle)
{
    SnappingTurtleLeg* limb = AddTurtle();
    // Disabled, the attack label is "idle". Enabling sets "pre chomp" and keeps the turtle waiting
    // and uncollidable; once that label plays, the state turns to snapping and the label to
    // "chomp".
    limb->SetAttackEnabled(false);
    EXPECT_EQ(limb->mAttackLabel, "idle");
    limb->SetAttackEnabled(true);
    EXPECT_EQ(limb->mState, SnappingTurtleLeg::STATE_WAITING);
    EXPECT_EQ(limb->mAttackLabel, "pre chomp");
    EXPECT_FALSE(limb->mCollidable);
    ASSERT_TRUE(UpdateUntil(*limb, "pre chomp"));
    EXPECT_EQ(limb->mState, SnappingTurtleLeg::STATE_SNAPPING);
    EXPECT_EQ(limb->mAttackLabel, "chomp");
    ASSERT_TRUE(UpdateUntil(*limb, "chomp"));
    EXPECT_TRUE(limb->GetAnim()->IsLooping());

    // Disabling mid-chomp only stops the loop, so the cycle under way finishes before "idle"
    // starts looping.
    limb->SetAttackEnabled(false);
    EXPECT_FALSE(limb->GetAnim()->IsLooping()) << "the cycle under way ends";
    ASSERT_TRUE(UpdateUntil(*limb, "idle"));
    EXPECT_TRUE(limb->GetAnim()->IsLooping());
}

} // namespace
