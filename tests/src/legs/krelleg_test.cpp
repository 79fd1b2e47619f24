// The limb base: its parameters, the ring angle's easing, the attacks (on
// anim events, self-timed, shots), the ground contact out of water, the
// shock, the damage per second and the answers every limb kind shares.

#include "src/legs/krelleg.h"

#include "src/bubble.h"
#include "src/krelhead.h"
#include "src/parmstore.h"
#include "src/playerobject.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::Krelleg;

// Angles in these tests are multiples of pi kept as float, so they compare directly with the
// limb's float angle fields.
constexpr float kPi = static_cast<float>(M_PI);

// A limb that notes its shots and lift-offs.
class TestLimb : public Krelleg {
public:
    // Counts each shot and then hands on to the base Fire, so the projectile is still made and
    // returned; the attack-timing tests read only the counter.
    GameObject* Fire() override
    {
        ++fires;
        return Krelleg::Fire();
    }
    // Replaces the lift-off hook with a bare counter, so a test can see how many times the ground
    // contact ended.
    void OnLeftGround() override { ++liftOffs; }

    int fires = 0;
    int liftOffs = 0;
};

// Frames each with the "tip" marker at (length, 0) of the anim.
std::vector<AnimLib::AnimFrame> TippedFrames(int count, float length)
{
    // One frame per count, each with a single "tip" marker at (length, 0) and no anim events; the
    // ground tests read the limb's length of 100 back from that marker.
    std::vector<AnimLib::AnimFrame> frames(static_cast<size_t>(count));
    for (AnimLib::AnimFrame& frame : frames)
        frame.push_back(MarkerRecord("tip", length, 0));
    return frames;
}

class LimbTest : public BoardTest {
protected:
    // A limb on the anim, its labels the given ones, under a head on the
    // board; the head at (500, 300) facing 0.
    TestLimb* AddLimb(const std::string& anim, std::vector<AnimLib::AnimFrame> frames,
        std::map<std::string, AnimLib::AnimLabelRange> labels = {}, bool underwater = false)
    {
        // The anim is registered under its name before the limb looks it up by that name below.
        world.AddAnim(anim, MakeBakedTemplate(std::move(frames), std::move(labels)));
        head = new AppLib::PlayerObject();
        head->SetPosXY(500, 300);
        // The underwater case is marked by giving both the head and the limb the crush-proof flag.
        if (underwater)
            head->AddFlags(GameObject::FLAG_GROUND_CRUSH_PROOF);
        auto* limb = new TestLimb();
        limb->SetAnimByName(anim);
        limb->SetOwner(head);
        if (underwater)
            limb->AddFlags(GameObject::FLAG_GROUND_CRUSH_PROOF);
        // The limb becomes a child of the head before the head goes on the board, so it joins with
        // it; the limb's position in the ground tests is measured from the head at (500, 300), so
        // a set y of 220 puts its origin at 520.
        head->AddChild(limb);
        board.AddObject(head, true);
        return limb;
    }

    // Kept so a test can turn the head and check that it owns the shots.
    AppLib::PlayerObject* head = nullptr;
};

TEST_F(GameWorldTest, ALimbStartsAsALimbThatNothingHurts)
{
    // A bare limb that was never put on a board: every expected value here is a constructed
    // default.
    Krelleg limb;
    EXPECT_EQ(limb.mFlags, 0x20002u);
    EXPECT_EQ(limb.mCollideFlags, 0x11u);
    EXPECT_EQ(limb.mDamageFlags, 0x11u);
    EXPECT_EQ(limb.GetDamage(), 0);
    EXPECT_EQ(limb.mSlotIndex, -1);
    // The ground range is a quarter turn centred on 1.5 pi, which is the straight-down angle in
    // the ground tests.
    EXPECT_FLOAT_EQ(limb.mMinGroundAngle, 1.25f * kPi);
    EXPECT_FLOAT_EQ(limb.mMaxGroundAngle, 1.75f * kPi);
    EXPECT_FLOAT_EQ(limb.mBubbleInterval, 0.2f);
    EXPECT_FLOAT_EQ(limb.mTurningBubbleInterval, 0.05f);
    ProbeObject attacker;
    // A probe attacker cannot hit a limb, and a limb with zero hit points still does not count as
    // killed.
    EXPECT_FALSE(limb.CanBeHitBy(&attacker));
    limb.SetHitPoints(0);
    EXPECT_FALSE(limb.IsKilled());
    EXPECT_EQ(limb.mAttackLabel, "fire");
    EXPECT_EQ(limb.mIdleLabel, "idle");
}

TEST_F(GameWorldTest, ALimbReadsItsParametersFromItsInformationGroup)
{
    // Each parameter is written as text into the "testlimb" group; "Melee damage" comes back
    // through GetDamage and "Melee rate" through mDamageInterval.
    const std::pair<const char*, const char*> values[] = { { "Attack Rate", "0.5" }, { "Melee damage", "7" },
        { "Melee rate", "0.25" }, { "Price", "250" }, { "Shot speed", "6.5" }, { "Shot damage", "30" },
        { "Shot life", "1.5" }, { "Roll scale factor", "2.0" }, { "Roll scale head", "3.0" } };
    for (const auto& [name, value] : values)
        world.SetParm("testlimb", name, value);
    Krelleg limb;
    // The class name chooses which information group LoadParms reads.
    limb.mClassName = "testlimb";
    limb.LoadParms();
    EXPECT_FLOAT_EQ(limb.mAttackRate, 0.5f);
    EXPECT_EQ(limb.GetDamage(), 7);
    EXPECT_FLOAT_EQ(limb.mDamageInterval, 0.25f);
    EXPECT_EQ(limb.GetPrice(), 250);
    EXPECT_FLOAT_EQ(limb.mShotSpeed, 6.5f);
    EXPECT_EQ(limb.GetShotDamage(), 30);
    EXPECT_FLOAT_EQ(limb.mShotLife, 1.5f);
    EXPECT_FLOAT_EQ(limb.mRollScaleFactor, 2.0f);
    EXPECT_FLOAT_EQ(limb.mRollScaleHead, 3.0f);
    // No entry in the group sets it, so shots per attack stays at 1.
    EXPECT_EQ(limb.GetShotsPerAttack(), 1);
}

TEST_F(GameWorldTest, LoadingALimbMakesOneShotOfItsClassAndSkipsAnUnknownOne)
{
    // Static because the factory lambda captures nothing; it is reset here because a static keeps
    // its value when the test runs again.
    static int made = 0;
    made = 0;
    ScopedObjectClass shots("TestProjectile", []() -> GameObject* {
        ++made;
        return new TestProjectile();
    });
    Krelleg limb;
    // With an empty shot class name, Load asks the factory for nothing.
    limb.Load();
    EXPECT_EQ(made, 0) << "a melee limb has no shot";
    limb.mShotClassName = "TestProjectile";
    limb.Load();
    EXPECT_EQ(made, 1);
    limb.mShotClassName = "NoSuchShot";
    // An unregistered class makes no object and leaves exactly one message that names it.
    limb.Load();
    EXPECT_EQ(world.Messages().size(), 1u) << "the unknown class is named once";
}

TEST_F(GameWorldTest, OneAttackCycleLastsTheAttackRate)
{
    const struct {
        const char* labels;
        float rate;
        float frameRate;
    } cases[] = {
        { "eight fire frames", 0.2f, 40.0f },
        { "no fire label: the idle frames", 0.5f, 8.0f },
        { "no attack rate", 0.0f, 60.0f },
    };
    for (const auto& c : cases) {
        std::map<std::string, AnimLib::AnimLabelRange> labels = { { "idle", { 8, 4 } } };
        // The first letter tells the case that has a fire label apart from the others; the case
        // text also serves as the anim name, so each case registers its own anim.
        if (c.labels[0] == 'e')
            labels["fire"] = { 0, 8 };
        world.AddAnim(c.labels, MakeBakedTemplate(NumberedFrames(12), labels));
        Krelleg limb;
        limb.SetAnimByName(c.labels);
        limb.mAttackRate = c.rate;
        // Worked cases: eight fire frames over 0.2 s give 8 / 0.2 = 40 frames a second; without a
        // fire label, the four idle frames over 0.5 s give 4 / 0.5 = 8; with no attack rate, the
        // frame rate is 60.
        limb.SyncAttackAnimRate();
        EXPECT_FLOAT_EQ(limb.GetAnim()->mFrameRate, c.frameRate) << c.labels;
    }
}

TEST_F(LimbTest, TheRingAngleEasesTwoPercentOfTheGapWithoutWrappingAround)
{
    TestLimb* limb = AddLimb("test/limb", TippedFrames(2, 100));
    // The angle starts at 0 and one update covers 2% of the gap to 1.8 pi: 0.02 x 1.8 pi =
    // 0.11309733.
    limb->mTargetAngle = 1.8f * kPi;
    limb->Update();
    EXPECT_FLOAT_EQ(limb->mCurrentAngle, 0.11309733f);
    // After 401 updates, 0.98^401 of the gap is left, about 0.0017 radians, so the angle sits just
    // under 1.8 pi; it got there by climbing through pi rather than by turning the short way back
    // through 0.
    for (int i = 0; i < 400; ++i)
        limb->Update();
    EXPECT_GT(limb->mCurrentAngle, 1.75f * kPi) << "the long way round, never through 0";
    EXPECT_LT(limb->mCurrentAngle, 1.8f * kPi);
}

TEST_F(LimbTest, AOneFrameLimbAttacksByItselfOnceEveryAttackRate)
{
    TestLimb* limb = AddLimb("test/limb", TippedFrames(1, 100));
    // With an attack rate of 1.0, the first shot comes on the very first update.
    limb->mAttackRate = 1.0f;
    limb->Update();
    EXPECT_EQ(limb->fires, 1) << "the first attack comes on the first update";
    int second = 0;
    // Counts updates until the second shot; the bounds accept any update from 86 to 117, so the
    // gap between attacks need not equal the rate exactly.
    for (int update = 2; update <= 200 && second == 0; ++update) {
        limb->Update();
        if (limb->fires == 2)
            second = update;
    }
    EXPECT_GE(second, 1 + 85);
    EXPECT_LE(second, 1 + 116);

    // Left at attack rate 0, the limb never times an attack by itself.
    TestLimb* still = AddLimb("test/still", TippedFrames(1, 100));
    for (int i = 0; i < 300; ++i)
        still->Update();
    EXPECT_EQ(still->fires, 0) << "attack rate 0";

    // With two frames the limb leaves attacking to the anim's events; these frames carry none, so
    // nothing fires even with a rate set.
    TestLimb* framed = AddLimb("test/framed", TippedFrames(2, 100));
    framed->mAttackRate = 1.0f;
    for (int i = 0; i < 300; ++i)
        framed->Update();
    EXPECT_EQ(framed->fires, 0) << "two frames carry their own events";
}

TEST_F(LimbTest, AFireEventFiresOnlyWhileTheLimbMayAttack)
{
    TestLimb* limb = AddLimb("test/limb", TippedFrames(2, 100));
    // Only the "fire" event name shoots; "bite" is ignored.
    limb->AnimEvent(limb->GetAnim(), "fire");
    limb->AnimEvent(limb->GetAnim(), "bite");
    EXPECT_EQ(limb->fires, 1);
    // With attacking turned off, the same event does nothing.
    limb->SetAttackEnabled(false);
    limb->AnimEvent(limb->GetAnim(), "fire");
    EXPECT_EQ(limb->fires, 1);
}

TEST_F(LimbTest, AShotLeavesTheTipAlongTheWorldAngleForTheHead)
{
    ScopedObjectClass shots("TestProjectile", []() -> GameObject* { return new TestProjectile(); });
    TestLimb* limb = AddLimb("test/limb", TippedFrames(2, 100));
    // The head and the limb each turn a quarter, which together makes the world angle pi, pointing
    // left.
    head->SetAngle(kPi / 2);
    limb->SetAngle(kPi / 2);
    limb->mShotClassName = "TestProjectile";
    limb->mShotLife = 0.75f;
    limb->mShotSpeed = 6.0f;
    limb->mShotDamage = 12;

    GameObject* shot = limb->Fire();
    ASSERT_NE(shot, nullptr);
    auto* projectile = dynamic_cast<TestProjectile*>(shot);
    ASSERT_NE(projectile, nullptr);
    EXPECT_FLOAT_EQ(projectile->mLifetime, 0.75f);
    EXPECT_FLOAT_EQ(shot->GetSpeed(), 6.0f);
    EXPECT_FLOAT_EQ(shot->GetTargetSpeed(), 6.0f);
    EXPECT_EQ(shot->GetDamage(), 12);
    EXPECT_TRUE(shot->mCollideFlags & GameObject::FLAG_ENEMY);
    EXPECT_TRUE(shot->mDamageFlags & GameObject::FLAG_ENEMY);
    EXPECT_TRUE(shot->mFlags & GameObject::FLAG_PLAYER_SHOT);
    Vec2 tip;
    // The tip marker (100, 0) turned by pi lands 100 to the left of the head, at x = 500 - 100 =
    // 400, and the shot starts there, heading at angle pi.
    limb->GetTipPos(&tip, false);
    EXPECT_NEAR(shot->GetPos().x, tip.x, 1e-3f);
    EXPECT_NEAR(shot->GetPos().y, tip.y, 1e-3f);
    EXPECT_NEAR(tip.x, 400.0f, 1e-3f) << "pointing left: 100 to the left of the head";
    EXPECT_FLOAT_EQ(shot->GetAngle(), kPi);
    EXPECT_EQ(shot->mOwner, head);
    EXPECT_EQ(shot->GetZOrder(), 33);
    // The shot waits in the pending list instead of being added to the board during the current
    // pass.
    EXPECT_EQ(board.mPendingObjects.back(), shot) << "joins after the pass";

    // An unknown class name and an empty class name both give no shot.
    limb->mShotClassName = "NoSuchShot";
    EXPECT_EQ(limb->Fire(), nullptr);
    limb->mShotClassName = "";
    EXPECT_EQ(limb->Fire(), nullptr);
}

TEST_F(GameWorldTest, TheTipIsWhereTheAnimDrawsItsMarker)
{
    world.AddAnim("test/tipped", MakeBakedTemplate(TippedFrames(1, 50)));
    Krelleg limb;
    limb.SetAnimByName("test/tipped");
    // There is no turn here, so the local tip is the marker (50, 0) minus the origin (0, 10),
    // which gives (50, -10); the world tip then adds the position (200, 100), which gives (250,
    // 90).
    limb.SetOrigin(0, 10);
    limb.SetPosXY(200, 100);
    Vec2 tip;
    limb.GetTipPos(&tip, true);
    EXPECT_FLOAT_EQ(tip.x, 50.0f);
    EXPECT_FLOAT_EQ(tip.y, -10.0f) << "the origin is taken off, as in drawing";
    limb.GetTipPos(&tip, false);
    EXPECT_FLOAT_EQ(tip.x, 250.0f);
    EXPECT_FLOAT_EQ(tip.y, 90.0f);
}

TEST_F(LimbTest, OutOfWaterALimbWithAGroundLabelTouchesDownAndFollowsItsAngle)
{
    // The ground label {2, 5} covers frames 2 to 6, which is four steps from the first frame to
    // the last.
    TestLimb* limb
        = AddLimb("test/ground", TippedFrames(7, 100), { { "idle", { 0, 2 } }, { "ground", { 2, 5 } } });
    ASSERT_FLOAT_EQ(limb->mLength, 100.0f);
    EXPECT_TRUE(limb->mHasGroundLabel);
    // Nearly down from 520: the tip below the ground line (590).
    limb->SetAngle(1.4f * kPi);
    limb->SetPos({ 0, 220 });
    EXPECT_TRUE(limb->mGrounded);
    EXPECT_EQ(limb->GetAnim()->GetCurrentLabel(), "ground");
    EXPECT_EQ(limb->GetAnim()->mSpeed, 0.0f);
    // (1.75 - 1.4) / 0.5 of the four steps: the frame 2.8 steps in.
    EXPECT_EQ(limb->GetAnim()->GetFrame(), 2 + 2) << "the frame follows the angle";
    EXPECT_NE(limb->GetPos().x, 0.0f) << "the ground pushes the limb";
    EXPECT_FALSE(limb->CanDamage(limb, 0)) << "no melee while grounded";

    // Past the range's upper end: the range widens about straight down.
    limb->SetAngle(1.8f * kPi);
    // From 560 at 1.8 pi the tip still reaches about 619; the upper end moves to 1.8 pi and the
    // lower end mirrors it about 1.5 pi: 1.5 - 0.3 = 1.2 pi.
    limb->SetPos({ 0, 260 });
    EXPECT_FLOAT_EQ(limb->mMaxGroundAngle, 1.8f * kPi);
    EXPECT_NEAR(limb->mMinGroundAngle, 1.2f * kPi, 1e-5f);
    // At the new upper end the angle is zero steps into the range, so the label's first frame
    // shows.
    EXPECT_EQ(limb->GetAnim()->GetFrame(), 2) << "the upper end shows the first ground frame";

    // Lifted: off the ground and playing again.
    limb->SetAngle(1.5f * kPi);
    // With the origin at 300, the tip is far above the ground line, so the contact ends, the
    // lift-off hook runs once and the anim plays again.
    limb->SetPos({ 0, 0 });
    EXPECT_FALSE(limb->mGrounded);
    EXPECT_EQ(limb->liftOffs, 1);
    EXPECT_EQ(limb->GetAnim()->mSpeed, 1.0f);
}

TEST_F(LimbTest, AGroundedLimbLyingFlatBelowTheGroundLineIsPushedNoFurtherThanItsLength)
{
    TestLimb* limb = AddLimb("test/ground", TippedFrames(7, 100), { { "ground", { 2, 5 } } });
    // The origin at 600, 10 below the ground line, the limb pointing left
    // and ever less down: its tip as deep as its origin, nearly.
    for (const float angle : { 1.05f, 1.01f, 1.001f }) {
        // For each angle, the push is measured from the set position (0, 300) and must not exceed
        // the limb's length of 100, however shallow the angle gets.
        SCOPED_TRACE(angle);
        limb->SetAngle(angle * kPi);
        limb->SetPos({ 0, 300 });
        ASSERT_TRUE(limb->mGrounded);
        const Vec2 pushed = limb->GetPos();
        EXPECT_LE(std::hypot(pushed.x, pushed.y - 300.0f), limb->mLength) << "the limb stays on the head";
    }
}

TEST_F(LimbTest, TouchingDownOutsideTheRangeWidensItSymmetrically)
{
    TestLimb* limb = AddLimb("test/ground", TippedFrames(7, 100), { { "ground", { 2, 5 } } });
    // 1.85 pi is 0.35 pi past straight down, so the range becomes 1.5 pi plus or minus 0.35 pi,
    // that is 1.15 pi to 1.85 pi.
    limb->SetAngle(1.85f * kPi);
    limb->SetPos({ 0, 280 });
    ASSERT_TRUE(limb->mGrounded);
    EXPECT_NEAR(limb->mMinGroundAngle, 1.15f * kPi, 1e-5f);
    EXPECT_NEAR(limb->mMaxGroundAngle, 1.85f * kPi, 1e-5f);
    // A later touch-down inside the range leaves it as wide.
    limb->SetPos({ 0, 0 });
    limb->SetAngle(1.5f * kPi);
    limb->SetPos({ 0, 250 });
    ASSERT_TRUE(limb->mGrounded);
    EXPECT_NEAR(limb->mMinGroundAngle, 1.15f * kPi, 1e-5f);
}

TEST_F(LimbTest, WithoutAGroundLabelTheLimbIsSquashedToTheGroundLine)
{
    TestLimb* limb = AddLimb("test/plain", TippedFrames(2, 100));
    limb->SetAngle(1.5f * kPi);
    // The origin at 540, the tip would reach 640: half of it fits.
    limb->SetPos({ 0, 240 });
    EXPECT_TRUE(limb->mGrounded);
    // Scale x shrinks the limb along its length, since the marker lies along x: 50 of 100 fits,
    // giving 0.5, while y stays 1.
    EXPECT_FLOAT_EQ(limb->GetScale().x, 0.5f);
    EXPECT_FLOAT_EQ(limb->GetScale().y, 1.0f);
    EXPECT_EQ(limb->GetAnim()->mSpeed, 0.0f);
    // The scale is set back by hand before the lift; lifting then ends the contact and restarts
    // the anim at speed 1.
    limb->ResetScale();
    limb->SetPos({ 0, 0 });
    EXPECT_FALSE(limb->mGrounded);
    EXPECT_FLOAT_EQ(limb->GetScale().x, 1.0f);
    EXPECT_EQ(limb->GetAnim()->mSpeed, 1.0f);
}

TEST_F(LimbTest, UnderWaterNoLimbTouchesTheGround)
{
    for (const bool groundLabel : { true, false }) {
        std::map<std::string, AnimLib::AnimLabelRange> labels;
        if (groundLabel)
            labels["ground"] = { 0, 2 };
        // Each kind gets its own anim name and is flagged underwater; the same depth that grounds
        // and squashes the plain limb out of water leaves both of these untouched.
        TestLimb* limb
            = AddLimb(groundLabel ? "test/ground" : "test/plain", TippedFrames(2, 100), labels, true);
        limb->SetAngle(1.5f * kPi);
        limb->SetPos({ 0, 240 });
        EXPECT_FALSE(limb->mGrounded) << groundLabel;
        EXPECT_FLOAT_EQ(limb->GetScale().x, 1.0f) << groundLabel;
    }
}

TEST_F(LimbTest, AShockedLimbOnlyCountsItsShockDown)
{
    TestLimb* limb = AddLimb("test/limb", TippedFrames(1, 100));
    limb->mAttackRate = 1.0f;
    limb->mTargetAngle = 1.0f;
    limb->mShockTime = 0.05f;
    // The 0.05 s of shock covers the five updates: the angle does not move toward 1.0 and no
    // attack comes, while only the limb's own tick counter advances and the base object update is
    // skipped.
    for (int i = 0; i < 5; ++i)
        limb->Update();
    EXPECT_EQ(limb->mCurrentAngle, 0.0f);
    EXPECT_EQ(limb->fires, 0);
    EXPECT_EQ(limb->mLimbUpdateTicks, 5) << "its own count goes on";
    EXPECT_EQ(limb->mUpdateCount, 0) << "the object update did not run";
    // Any shock that is left blocks both attacking and melee damage.
    limb->mShockTime = 0.5f;
    EXPECT_FALSE(limb->CanAttack());
    EXPECT_FALSE(limb->CanDamage(limb, 0));
    limb->mShockTime = 0;
    // Once the shock is 0, the next update fires the first attack, as it would for a limb that was
    // never shocked.
    limb->Update();
    EXPECT_EQ(limb->fires, 1);
}

TEST_F(GameWorldTest, DamagePerSecondComesFromTheFasterOfTheTwoRates)
{
    ScopedObjectClass shots("TestProjectile", []() -> GameObject* { return new TestProjectile(); });
    const struct {
        const char* name;
        int melee;
        float meleeRate;
        float attackRate;
        const char* shotClass;
        int shotDamage;
        int perSecond;
    } cases[] = {
        { "melee 10 every 0.5 s", 10, 0.5f, 0.0f, "", 0, 20 },
        { "shot 30 every 0.5 s", 0, 0.0f, 0.5f, "TestProjectile", 30, 60 },
        { "the slower rate counts", 10, 0.25f, 1.0f, "", 0, 10 },
        { "shot damage without a shot class", 0, 0.0f, 0.5f, "", 30, 0 },
        { "no rate", 10, 0.0f, 0.0f, "", 0, 0 },
        { "rounded up", 10, 0.0f, 3.0f, "", 0, 4 },
    };
    // Worked cases: 10 / 0.5 = 20 and 30 / 0.5 = 60; with intervals of 0.25 and 1.0 the longer one
    // counts, so 10 / 1.0 = 10; 10 / 3.0 = 3.33 is rounded up to 4; shot damage counts only when
    // there is a shot class, and with no interval the result is 0.
    for (const auto& c : cases) {
        Krelleg limb;
        limb.SetDamage(c.melee);
        limb.mDamageInterval = c.meleeRate;
        limb.mAttackRate = c.attackRate;
        limb.mShotClassName = c.shotClass;
        limb.mShotDamage = c.shotDamage;
        EXPECT_EQ(limb.GetDamagePerSecond(), c.perSecond) << c.name;
    }
}

TEST_F(LimbTest, ALimbNeverMeetsEnemyShotsUnlessItCollidesWithThem)
{
    TestLimb* limb = AddLimb("test/limb", TippedFrames(1, 100));
    ProbeObject shot;
    shot.SetCollideFlags(GameObject::FLAG_ENEMY_SHOT, false);
    AppLib::Contact contact;
    // A probe that carries the enemy-shot collide flag gets no contact from the limb's Intersects.
    EXPECT_FALSE(limb->Intersects(&shot, &contact));
}

TEST_F(LimbTest, SwitchingAttacksLetsTheCycleEndAndThenPlaysTheFittingLabel)
{
    TestLimb* limb
        = AddLimb("test/labels", NumberedFrames(8), { { "fire", { 0, 4 } }, { "idle", { 4, 4 } } });
    // Once the limb is on the board with attacking allowed, the fire label plays and loops.
    EXPECT_EQ(limb->GetAnim()->GetCurrentLabel(), "fire") << "on the board and allowed to attack";
    EXPECT_TRUE(limb->GetAnim()->IsLooping());
    // Turning attacks off does not cut the cycle short: it only stops the loop, and the switch to
    // idle waits for AnimDone.
    limb->SetAttackEnabled(false);
    EXPECT_FALSE(limb->GetAnim()->IsLooping());
    limb->AnimDone(limb->GetAnim());
    EXPECT_EQ(limb->GetAnim()->GetCurrentLabel(), "idle");
    EXPECT_TRUE(limb->GetAnim()->IsLooping());
    // Turning attacks off again while already idle changes nothing, so the idle loop keeps
    // running.
    limb->SetAttackEnabled(false);
    EXPECT_TRUE(limb->GetAnim()->IsLooping()) << "no change, no end of the cycle";

    limb->SetAttackEnabled(true);
    // RefreshAnim puts the fire label back and starts it at some frame of its range, 0 to 3.
    limb->RefreshAnim();
    EXPECT_EQ(limb->GetAnim()->GetCurrentLabel(), "fire");
    EXPECT_GE(limb->GetAnim()->GetFrame(), 0);
    EXPECT_LT(limb->GetAnim()->GetFrame(), 4) << "a random frame of the label";
}

TEST_F(BoardTest, ALimbWithoutAnAnimStillJoinsMovesAndAttacks)
{
    ScopedObjectClass shots("TestProjectile", []() -> GameObject* { return new TestProjectile(); });
    auto* head = new AppLib::PlayerObject();
    auto* limb = new TestLimb();
    limb->mShotClassName = "TestProjectile";
    limb->mAttackRate = 0.5f;
    head->AddChild(limb);
    board.AddObject(head, true);
    limb->SetAngle(1.5f * kPi);
    // Without an anim the limb has no frames, so it times its own attack; the far-down position,
    // disabling and refreshing must all work without an anim as well.
    limb->SetPos({ 0, 700 });
    limb->Update();
    limb->SetAttackEnabled(false);
    limb->RefreshAnim();
    EXPECT_EQ(limb->fires, 1) << "no frames: it times its own attacks";
}

TEST_F(BoardTest, UnderWaterALimbTrailsBubblesFasterWhileItTurns)
{
    // Static for the capture-free factory; each entry stands for one bubble made.
    static std::vector<int> made;
    made.clear();
    // In place of the registered bubble class.
    ScopedObjectClass bubbles("Bubble", []() -> GameObject* {
        made.push_back(0);
        return new ProbeObject();
    });
    auto* head = new AppLib::PlayerObject();
    head->AddFlags(GameObject::FLAG_GROUND_CRUSH_PROOF);
    auto* limb = new TestLimb();
    limb->AddFlags(GameObject::FLAG_GROUND_CRUSH_PROOF);
    head->AddChild(limb);
    board.AddObject(head, true);
    for (int i = 0; i < 20; ++i)
        limb->Update();
    EXPECT_EQ(made.size(), 1u) << "one bubble every 0.2 s";
    // The interval is chosen as each bubble leaves: the first turning one
    // comes when the 0.2 s are up, then one every 0.05 s.
    for (int i = 0; i < 40; ++i) {
        // A new angle on every update keeps the limb turning.
        limb->SetAngle(static_cast<float>(i));
        limb->Update();
    }
    EXPECT_EQ(made.size(), 6u) << "one every 0.05 s while turning";
    ASSERT_FALSE(board.mPendingObjects.empty());
    EXPECT_EQ(board.mPendingObjects.back()->GetZOrder(), 30);

    // Clearing only the limb's flag stops the bubbles, even though the head keeps its flag.
    limb->ClearFlags(GameObject::FLAG_GROUND_CRUSH_PROOF);
    for (int i = 0; i < 100; ++i)
        limb->Update();
    EXPECT_EQ(made.size(), 6u) << "out of water, none";
}

TEST_F(BoardTest, ALimbsBubblesTakeARandomOpacity)
{
    static std::vector<AppLib::Bubble*> made;
    made.clear();
    ScopedObjectClass bubbles("Bubble", []() -> GameObject* {
        made.push_back(new AppLib::Bubble());
        return made.back();
    });
    auto* head = new AppLib::PlayerObject();
    head->AddFlags(GameObject::FLAG_GROUND_CRUSH_PROOF);
    auto* limb = new TestLimb();
    limb->AddFlags(GameObject::FLAG_GROUND_CRUSH_PROOF);
    head->AddChild(limb);
    board.AddObject(head, true);
    // 200 updates make ten bubbles, one every 20 updates, which gives enough samples to see the
    // opacities differ.
    for (int i = 0; i < 200; ++i)
        limb->Update();
    ASSERT_EQ(made.size(), 10u);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (const AppLib::Bubble* bubble : made) {
        lowest = std::min(lowest, bubble->mOpacity);
        highest = std::max(highest, bubble->mOpacity);
    }
    EXPECT_GE(lowest, 0.25f);
    EXPECT_LE(highest, 1.0f);
    EXPECT_LT(lowest, highest) << "each its own";
}

TEST_F(BoardTest, ALimbAttacksOnlyOnABoardEnabledAndNotShocked)
{
    // A bare limb that is not on any board cannot attack.
    auto* limb = new Krelleg();
    EXPECT_FALSE(limb->CanAttack()) << "not on a board";
    auto* head = new AppLib::Krelhead();
    head->AddChild(limb);
    board.AddObject(head, true);
    // Under a Krelhead on the board, attacking is on without being enabled first.
    EXPECT_TRUE(limb->CanAttack()) << "on the board with its head";

    limb->SetAttackEnabled(false);
    EXPECT_FALSE(limb->CanAttack());
    limb->SetAttackEnabled(true);
    // Shock blocks attacks even while they are enabled; clearing the shock restores them.
    limb->mShockTime = 0.5f;
    EXPECT_FALSE(limb->CanAttack()) << "shocked";
    limb->mShockTime = 0.0f;
    EXPECT_TRUE(limb->CanAttack());
}

} // namespace
