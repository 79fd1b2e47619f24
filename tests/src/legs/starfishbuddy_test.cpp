// The starfish buddy: its five dashes (which objects it picks, in which
// order, and where it goes without any), its punches and their
// starsplosions, its way home and sleep, its invulnerability, and the hits
// it ignores.

#include "src/legs/starfishbuddy.h"

#include "buddy_fixture.h"
#include "src/legs/starsplosion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::PlayerBuddy;
using AppLib::StarfishBuddy;
using AppLib::Starsplosion;

// Sound ids registered in the constructor; the five karate cries get kKarateSounds + 1 to + 5,
// that is 711 to 715.
constexpr int kPunchSound = 701;
constexpr int kWhooshSound = 702;
constexpr int kKarateSounds = 710;

float Distance(Vec2 a, Vec2 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

class StarfishBuddyTest : public BuddyTest {
protected:
    StarfishBuddyTest()
    {
        // Provides the buddy's animation labels, a four-frame explosion, its sounds and a melee
        // damage of 50, which GetDamage returns. The camera at (512, 384) is the middle of the
        // 1024 by 768 view.
        world.AddAnim("images/krel/buddies/StarfishBuddy.m5k",
            BuddyTemplate({ "swimleft", "swimright", "sleep_swimleft", "sleep_swimright", "turnleft",
                "turnright", "sleep_turnleft", "sleep_turnright", "blowupright", "shrink", "shakeleft",
                "shakeright", "deathleft", "deathright" }));
        world.AddAnim("images/krel/buddies/starfish_explosion.m5k", MakeBakedTemplate(NumberedFrames(4)));
        world.resources->AddLoadedSound("SOUND_PUNCH1", kPunchSound);
        world.resources->AddLoadedSound("SOUND_KARATE_WHOOSH", kWhooshSound);
        for (int cry = 1; cry <= 5; ++cry)
            world.resources->AddLoadedSound("SOUND_KARATE" + std::to_string(cry), kKarateSounds + cry);
        world.SetParm("starfishbuddy", "Melee damage", "50");
        board.mCameraPos = { 512, 384 };
    }

    StarfishBuddy* MakeStarfish() { return MakeBuddy<StarfishBuddy>("StarfishBuddy"); }

    // A starfish on the board at the point with no owner: nothing but its
    // dashes moves it.
    StarfishBuddy* LoneStarfish(Vec2 at = { 300, 300 })
    {
        // The position is set only after AddObject, because joining the board moves the starfish
        // into its home bubble.
        StarfishBuddy* starfish = MakeStarfish();
        board.AddObject(starfish, true);
        // Placed after joining, which puts it in its home bubble.
        starfish->SetPos(at);
        return starfish;
    }

    // An enemy of 100 hit points at the point, on screen and collidable.
    TestEnemy* AddEnemy(Vec2 at)
    {
        // The enemy is marked on screen after it joins the board; the dash tests count on this,
        // since an enemy off screen is never picked.
        auto* enemy = new TestEnemy();
        enemy->SetHitPoints(100);
        enemy->SetPos(at);
        enemy->SetCollidable(true);
        board.AddObject(enemy, true);
        enemy->mOnScreen = true;
        return enemy;
    }

    // Collects every Starsplosion on the board by its dynamic type.
    std::vector<Starsplosion*> Starsplosions()
    {
        std::vector<Starsplosion*> found;
        for (GameObject* object : board.mObjects) {
            if (auto* splash = dynamic_cast<Starsplosion*>(object))
                found.push_back(splash);
        }
        return found;
    }

    // One dash's start: where the starfish was and where it heads.
    struct Dash {
        Vec2 from;
        Vec2 to;
        // The target id, or -1 for a dash to a point with no object.
        int target;
    };

    // Attacks and follows the starfish until it turns for home, noting
    // every dash as it is picked.
    std::vector<Dash> AttackAndFollowTheDashes(StarfishBuddy& starfish)
    {
        // The first dash is recorded from Attack itself; each later one is recorded when
        // mPunchesLeft drops, with the position from before that update. The loop ends on leaving
        // STATE_ATTACKING, or after 2000 updates.
        std::vector<Dash> dashes;
        const Vec2 start = starfish.GetPos();
        starfish.Attack();
        dashes.push_back({ start, starfish.mTargetPos, starfish.mTargetId });
        for (int update = 0; update < 2000 && starfish.mState == PlayerBuddy::STATE_ATTACKING; ++update) {
            const int left = starfish.mPunchesLeft;
            const Vec2 before = starfish.GetPos();
            starfish.Update();
            if (starfish.mPunchesLeft < left)
                dashes.push_back({ before, starfish.mTargetPos, starfish.mTargetId });
        }
        return dashes;
    }

    // A whole attack up to the sleep at home.
    void AttackUntilAsleep(StarfishBuddy& starfish)
    {
        // Requires the attack to reach STATE_RECHARGING within 3000 updates; a failed ASSERT
        // returns only from this helper.
        starfish.Attack();
        ASSERT_GT(UpdateUntil(
                      starfish, [&] { return starfish.mState == PlayerBuddy::STATE_RECHARGING; }, 3000),
            0);
    }
};

TEST_F(StarfishBuddyTest, IsMadeByItsClassNameInvulnerableAndUntouchable)
{
    StarfishBuddy* starfish = Attached(MakeStarfish());
    ASSERT_NE(starfish, nullptr);
    // The info group and the damage of 50 come from the "starfishbuddy" parameters set in the
    // constructor.
    EXPECT_EQ(starfish->GetInfoGroup(), "starfishbuddy");
    EXPECT_EQ(starfish->mFlags, 0x8010002u);
    EXPECT_EQ(starfish->mCollideFlags, 0x41u);
    EXPECT_EQ(starfish->mDamageFlags, 0x41u);
    EXPECT_FALSE(starfish->mCollidable);
    EXPECT_TRUE(starfish->IsInvulnerable());
    EXPECT_EQ(starfish->GetDamage(), 50);
    EXPECT_EQ(starfish->mTargetId, -1);
    EXPECT_EQ(Label(*starfish), "swimright");
    EXPECT_EQ(starfish->GetAnimSize(), std::make_pair(75, 75));
    // The stored class index lets dashes pass over mini jellies by class.
    EXPECT_EQ(starfish->mMiniJellyClassIndex, AppLib::GetObjectFactory().GetObjectClassIndex("minijelly"));
}

TEST_F(StarfishBuddyTest, FiveDashesGoEachToTheNearestEligibleObjectNotChosenBefore)
{
    // Starting at 500, each nearest unchosen enemy is the next in the row, so the dashes go 600,
    // 700, 800, 900, 1000. From 1000 the enemy at 1010 would be next, but the five dashes are used
    // up.
    StarfishBuddy* starfish = LoneStarfish({ 500, 300 });
    // Five in a row to the right, and a sixth that five dashes never reach.
    std::vector<int> row;
    for (float x : { 600.0f, 700.0f, 800.0f, 900.0f, 1000.0f })
        row.push_back(AddEnemy({ x, 300 })->mId);
    AddEnemy({ 1010, 300 });
    // Nearer than all of them, and never chosen.
    const Vec2 near { 520, 300 };
    GameObject* miniJelly = AppLib::GetObjectFactory().CreateObjectByName("MiniJelly", false, true);
    ASSERT_NE(miniJelly, nullptr);
    miniJelly->SetPos(near);
    miniJelly->SetCollidable(true);
    board.AddObject(miniJelly, true);
    miniJelly->mOnScreen = true;
    TestEnemy* shot = AddEnemy(near);
    shot->mFlags |= GameObject::FLAG_ENEMY_SHOT;
    TestEnemy* pickup = AddEnemy(near);
    pickup->mFlags |= GameObject::FLAG_PICKUP;
    AddEnemy(near)->SetVisible(false);
    AddEnemy(near)->mOnScreen = false;
    AddEnemy(near)->mFlags |= GameObject::FLAG_CLOAKED;
    AddEnemy(near)->SetInvulnerable(true);

    const std::vector<Dash> dashes = AttackAndFollowTheDashes(*starfish);
    // The punched list is exactly the row, in order, and each dash ends in a punch, a whoosh and a
    // starsplosion.
    EXPECT_EQ(starfish->mPunchedObjects, row);
    ASSERT_EQ(dashes.size(), 5u);
    EXPECT_EQ(starfish->mState, StarfishBuddy::STATE_RETURNING);
    EXPECT_EQ(world.PlayedCount(kPunchSound), 5) << "every target reached and punched";
    EXPECT_EQ(world.PlayedCount(kWhooshSound), 5);
    EXPECT_EQ(Starsplosions().size(), 5u);
}

TEST_F(StarfishBuddyTest, ADashRuns25PixelsAnUpdateAndPunchesWithinReachThenPauses)
{
    StarfishBuddy* starfish = LoneStarfish({ 300, 300 });
    TestEnemy* first = AddEnemy({ 450, 300 });
    TestEnemy* second = AddEnemy({ 450, 500 });
    starfish->Attack();
    EXPECT_EQ(starfish->mState, PlayerBuddy::STATE_ATTACKING);
    EXPECT_EQ(Label(*starfish), "blowupright");
    ASSERT_EQ(starfish->mTargetId, first->mId);

    starfish->Update();
    // A dash moves 25 a step, so the first update takes x from 300 to 325.
    EXPECT_FLOAT_EQ(starfish->GetPos().x, 325.0f);
    // UpdateUntil counts the updates after the first, so adding 1 makes the count start at Attack;
    // the punch lands on the fifth, within 75 of the target's aim point.
    const int punchUpdate = 1 + UpdateUntil(*starfish, [&] { return world.PlayedCount(kPunchSound) == 1; });
    EXPECT_EQ(punchUpdate, 5) << "at 400, within 75 of the target";
    EXPECT_LT(Distance(starfish->GetPos(), first->GetAimPos()), 75.0f);

    const std::vector<Starsplosion*> splashes = Starsplosions();
    ASSERT_EQ(splashes.size(), 1u);
    // The punch leaves a starsplosion with the buddy's 50 damage at the starfish's x, a 0.1
    // collision time and z-order 34, and adds the target's id to the hit list.
    EXPECT_EQ(splashes[0]->GetDamage(), 50);
    EXPECT_FLOAT_EQ(splashes[0]->GetPos().x, starfish->GetPos().x);
    EXPECT_FLOAT_EQ(splashes[0]->mCollisionTime, 0.1f);
    EXPECT_EQ(splashes[0]->GetZOrder(), 34);
    ASSERT_EQ(starfish->mHitList.size(), 1u);
    EXPECT_EQ(starfish->mHitList[0], first->mId);

    // The pause: the next target is picked on the 16th update.
    const Vec2 pausedAt = starfish->GetPos();
    // After the punch the starfish stands still and picks the enemy at (450, 500) on the 16th
    // update.
    EXPECT_EQ(UpdateUntil(*starfish, [&] { return starfish->mTargetId == second->mId; }), 16);
    EXPECT_FLOAT_EQ(starfish->GetPos().x, pausedAt.x) << "standing through the pause";
}

TEST_F(StarfishBuddyTest, OnATieTheEarlierObjectInTheListIsChosen)
{
    // Both enemies are 100 from the starfish, one above and one below. The one added first wins
    // whichever side it is on, and all three objects are killed so the next round starts clear.
    for (const bool aboveFirst : { true, false }) {
        StarfishBuddy* starfish = LoneStarfish({ 500, 300 });
        TestEnemy* earlier = AddEnemy({ 500, aboveFirst ? 200.0f : 400.0f });
        TestEnemy* later = AddEnemy({ 500, aboveFirst ? 400.0f : 200.0f });
        starfish->Attack();
        EXPECT_EQ(starfish->mTargetId, earlier->mId) << aboveFirst;
        for (GameObject* object : { static_cast<GameObject*>(starfish), static_cast<GameObject*>(earlier),
                 static_cast<GameObject*>(later) })
            object->SetDead(true);
    }
}

TEST_F(StarfishBuddyTest, ATargetGoneMidDashIsNotPunchedAndTheNextDashFollows)
{
    StarfishBuddy* starfish = LoneStarfish({ 300, 300 });
    TestEnemy* target = AddEnemy({ 600, 300 });
    starfish->Attack();
    ASSERT_EQ(starfish->mTargetId, target->mId);
    starfish->Update();
    // The aim point is read before the target is removed and deleted, so the test can check that
    // the dash still ends there.
    const Vec2 lastSeen = target->GetAimPos();
    board.RemoveObject(target);
    delete target;

    const int left = starfish->mPunchesLeft;
    ASSERT_GT(UpdateUntil(*starfish, [&] { return starfish->mPunchesLeft < left; }), 0);
    EXPECT_LT(Distance(starfish->GetPos(), lastSeen), 75.0f) << "the dash ends at the last known point";
    EXPECT_EQ(world.PlayedCount(kPunchSound), 0);
    EXPECT_TRUE(Starsplosions().empty());
    // With no objects left, the next dash goes to a point rather than an object.
    EXPECT_EQ(starfish->mTargetId, -1) << "on to an empty point";
}

TEST_F(StarfishBuddyTest, WithNoTargetTheDashesGoToTheFarHalfOfTheViewOnASurfaceBoard)
{
    StarfishBuddy* starfish = LoneStarfish({ 300, 300 });
    const std::vector<Dash> dashes = AttackAndFollowTheDashes(*starfish);
    ASSERT_EQ(dashes.size(), 5u);
    bool wentRight = false;
    bool wentLeft = false;
    for (const Dash& dash : dashes) {
        EXPECT_EQ(dash.target, -1);
        // The view spans 0 to 1024 with the camera at its middle.
        if (dash.from.x < 512) {
            EXPECT_GE(dash.to.x, 0.6f * 1024) << dash.from.x;
            EXPECT_LE(dash.to.x, 0.9f * 1024) << dash.from.x;
            wentRight = true;
        } else {
            EXPECT_GE(dash.to.x, 0.1f * 1024) << dash.from.x;
            EXPECT_LE(dash.to.x, 0.4f * 1024) << dash.from.x;
            wentLeft = true;
        }
        EXPECT_GE(dash.to.y, 0.1f * 768);
        EXPECT_LE(dash.to.y, 0.9f * 768);
    }
    EXPECT_TRUE(wentRight && wentLeft) << "to and fro across the view";
    EXPECT_EQ(world.PlayedCount(kPunchSound), 0);
}

TEST_F(StarfishBuddyTest, WithNoTargetTheDashesCircleThePlayerAtHalfTheHeightUnderWater)
{
    // Under water, with the head as player, every dash goes to a point 384 from the player's aim
    // point, half the 768 view height.
    board.underwater = true;
    StarfishBuddy* starfish = Attached(MakeStarfish());
    board.mPlayer = head;
    const Vec2 centre = head->GetAimPos();
    const std::vector<Dash> dashes = AttackAndFollowTheDashes(*starfish);
    ASSERT_EQ(dashes.size(), 5u);
    for (const Dash& dash : dashes)
        EXPECT_NEAR(Distance(dash.to, centre), 384.0f, 0.01f);
}

TEST_F(StarfishBuddyTest, HomeAfterTheDashesItSleepsAndIsVulnerableOneSecondLater)
{
    StarfishBuddy* starfish = LoneStarfish({ 300, 300 });
    const Vec2 home = starfish->GetPos();
    AttackAndFollowTheDashes(*starfish);
    ASSERT_EQ(starfish->mState, StarfishBuddy::STATE_RETURNING);
    EXPECT_EQ(Label(*starfish), "shrink");
    // While returning, no object can hit or meet it, and it cannot be shocked.
    ProbeObject other;
    EXPECT_FALSE(starfish->CanBeHitBy(&other));
    EXPECT_FALSE(starfish->CanCollideWith(&other, 0));
    EXPECT_FALSE(starfish->IsShockable());

    const float before = Distance(starfish->GetPos(), home);
    ASSERT_GT(before, 20.0f);
    starfish->Update();
    // The return closes 5 on home each update.
    EXPECT_NEAR(before - Distance(starfish->GetPos(), home), 5.0f, 0.01f) << "5 pixels an update home";

    ASSERT_GT(UpdateUntil(*starfish, [&] { return starfish->mState != StarfishBuddy::STATE_RETURNING; }), 0);
    EXPECT_EQ(starfish->mState, PlayerBuddy::STATE_RECHARGING);
    EXPECT_LT(Distance(starfish->GetPos(), home), 10.0f);
    EXPECT_EQ(Label(*starfish), "sleep_swimright");
    EXPECT_TRUE(starfish->IsInvulnerable());
    // Asleep within 10 of home, it stays invulnerable for 101 more updates and only then becomes
    // shockable.
    EXPECT_EQ(UpdateUntil(*starfish, [&] { return !starfish->IsInvulnerable(); }), 101);
    EXPECT_TRUE(starfish->IsShockable());
}

TEST_F(StarfishBuddyTest, ACooldownShorterThanTheAttackWakesItWhereItIsStillInvulnerable)
{
    // A 0.5 cooldown wakes it about 50 updates after Attack, still more than 10 from home. It
    // stays invulnerable through 300 more updates.
    world.SetParm("starfishbuddy", "Attack cooldown", "0.5");
    StarfishBuddy* starfish = LoneStarfish({ 300, 300 });
    // Alive (an owner-less buddy without hit points counts as killed, and
    // its cooldown runs only while it sleeps).
    starfish->SetHitPoints(60);
    const Vec2 home = starfish->GetPos();
    starfish->Attack();
    EXPECT_NEAR(UpdateUntil(*starfish, [&] { return starfish->mState == PlayerBuddy::STATE_AWAKE; }), 50, 1);
    EXPECT_GT(Distance(starfish->GetPos(), home), 10.0f) << "awake where it is";
    for (int update = 0; update < 300; ++update)
        starfish->Update();
    EXPECT_TRUE(starfish->IsInvulnerable()) << "until its next return home";

    // The next attack, with a full cooldown, ends at home.
    starfish->mAttackCooldown = 30;
    AttackUntilAsleep(*starfish);
    EXPECT_GT(UpdateUntil(*starfish, [&] { return !starfish->IsInvulnerable(); }), 0);
}

TEST_F(StarfishBuddyTest, BesideTheHeadEveryHitIsIgnoredAndAsleepAnAttackShakesOnce)
{
    StarfishBuddy* starfish = Attached(MakeStarfish());
    board.mPlayer = head;
    // Even when made vulnerable and beside the head, a hit of 20 leaves its 60 hit points.
    starfish->SetInvulnerable(false);
    starfish->SetHitPoints(60);
    ProbeObject attacker;
    starfish->TakeHit(&attacker, 20, 0, 0);
    EXPECT_EQ(starfish->GetHitPoints(), 60);

    AttackUntilAsleep(*starfish);
    const int cries = world.PlayedCount(kWhooshSound);
    // An attack while asleep plays "shakeright" and sets mShaking. A second one two updates later
    // leaves the frame where it was, the state in recharging and the whoosh count unchanged.
    starfish->Attack();
    EXPECT_EQ(Label(*starfish), "shakeright");
    EXPECT_TRUE(starfish->mShaking);
    starfish->Update();
    starfish->Update();
    const int frame = starfish->GetAnim()->GetFrame();
    starfish->Attack();
    EXPECT_EQ(starfish->GetAnim()->GetFrame(), frame) << "the shake runs on, not started again";
    EXPECT_EQ(Label(*starfish), "shakeright");
    EXPECT_EQ(starfish->mState, PlayerBuddy::STATE_RECHARGING);
    EXPECT_EQ(world.PlayedCount(kWhooshSound), cries) << "no dash";
}

} // namespace
