// The nautilus buddy and its whirlpool: the attack's timeline at the
// default values, where the whirlpool opens, which objects it captures and
// how it holds and lets them go, the attack's refusals, its hits in a
// minigame, and the captives set free when the nautilus is deleted in the
// middle of an attack.

#include "src/legs/nautilusbuddy.h"
#include "src/legs/whirlpoolparticle.h"

#include "appframework/mtrandom.h"
#include "src/bubble.h"

#include "buddy_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::NautilusBuddy;
using AppLib::PlayerBuddy;

// M_PI is a double; the float copy compares with the float angles.
constexpr float kPi = static_cast<float>(M_PI);
// The resource id filed for the attack's shout, counted to show that each started attack plays it
// once.
constexpr int kTallyhoSound = 521;
// The masks and speeds a vehicle has before it is captured.
constexpr uint32_t kVehicleCollide = 0x6;
// The damage mask, like the collide mask and the two speeds below, is checked to be given back
// when a captive is released.
constexpr uint32_t kVehicleDamage = 0x2;
constexpr float kVehicleSpeed = 1.5f;
constexpr float kVehicleTargetSpeed = 2.5f;

// Builds on BuddyTest, which supplies MakeBuddy, Attached, AsPlayer, Label, UpdateUntil and
// ProbeObject used below, and adds the nautilus's anims and sound.
class NautilusBuddyTest : public BuddyTest {
protected:
    NautilusBuddyTest()
    {
        // Labels for each side: swimming, turning, shaking and dying, awake and asleep, as Label()
        // reports them.
        world.AddAnim("images/krel/buddies/NautilusBuddy.m5k",
            BuddyTemplate({ "swimleft", "swimright", "sleep_swimleft", "sleep_swimright", "turnleft", "turnright",
                "sleep_turnleft", "sleep_turnright", "shakeleft", "shakeright", "deathleft", "deathright" }));
        // The swirl and the whirlpool particles need anims only for their "middle" marker.
        world.AddAnim("images/krel/buddies/swirl.png", MakeBakedTemplate({ { MarkerRecord("middle", 0, 0) } }));
        world.AddAnim(
            "images/krel/buddies/whirlpool_particle", MakeBakedTemplate({ { MarkerRecord("middle", 0, 0) } }));
        world.resources->AddLoadedSound("SOUND_TALLYHO", kTallyhoSound);
    }

    NautilusBuddy* MakeNautilus() { return MakeBuddy<NautilusBuddy>("NautilusBuddy"); }
    // Attached to a head that is the board's player; no drift, so that its
    // place is where the tick puts it.
    NautilusBuddy* AttachedNautilus()
    {
        // Making the head the board's player gives the captive at the centre a target to face.
        // With the drift speed and target at zero, the nautilus sits exactly where its tick puts
        // it, so its return to the start can be checked.
        NautilusBuddy* nautilus = Attached(MakeNautilus());
        board.mPlayer = head;
        nautilus->mDriftSpeed = 0;
        nautilus->mDriftTarget = 0;
        return nautilus;
    }

    // An enemy vehicle of the tests (FLAG_PAIR_A) on screen, with masks and
    // speeds to save and give back.
    TestEnemy* AddVehicle(float x, float y, uint32_t extraFlags = 0)
    {
        // The vehicle heads at angle π with set speeds and masks, so the test can check that
        // release restores each of them.
        auto* vehicle = new TestEnemy();
        vehicle->AddFlags(GameObject::FLAG_PAIR_A | extraFlags);
        vehicle->SetCollideFlags(kVehicleCollide, false);
        vehicle->SetDamageFlags(kVehicleDamage);
        vehicle->SetHitPoints(100);
        vehicle->SetPosXY(x, y);
        vehicle->SetAngle(kPi);
        vehicle->SetSpeed(kVehicleSpeed);
        vehicle->SetTargetSpeed(kVehicleTargetSpeed);
        board.AddObject(vehicle, true);
        return vehicle;
    }

    size_t BubblesMade() const
    {
        size_t count = 0;
        // Only pending objects are counted: the tests update the nautilus alone, so the bubbles it
        // adds stay pending.
        for (GameObject* object : board.mPendingObjects)
            count += dynamic_cast<AppLib::Bubble*>(object) ? 1 : 0;
        return count;
    }

    static size_t ParticleCount(const NautilusBuddy& nautilus)
    {
        // The nautilus's own particle manager, counting both joined and pending particles.
        return nautilus.mParticles.mParticles.size() + nautilus.mParticles.mPending.size();
    }

    // The updates until the nautilus reaches the phase, or -1.
    static int UpdatesToPhase(NautilusBuddy& nautilus, int phase)
    {
        // UpdateUntil gives the number of updates taken, or -1 if the phase is never reached.
        return UpdateUntil(nautilus, [&] { return nautilus.mAttackPhase == phase; });
    }

    static bool Disarmed(GameObject& object)
    {
        // A captured vehicle has no collide or damage mask, is not collidable, is invulnerable and
        // is shocked; a pulled mine passes only the last of these.
        return object.mCollideFlags == 0 && object.mDamageFlags == 0 && !object.mCollidable
            && object.IsInvulnerable() && object.IsShocked();
    }

};

TEST_F(NautilusBuddyTest, IsMadeByItsClassNameAsAnUntouchableSwimmerOfItsParameters)
{
    // The parameters are set before the nautilus is made, so the values it reads are these.
    world.SetParm("nautilusbuddy", "Attack cooldown", "25.0");
    world.SetParm("nautilusbuddy", "Melee damage", "30");
    NautilusBuddy* nautilus = AttachedNautilus();
    ASSERT_NE(nautilus, nullptr);
    // The flag masks are checked as whole values, so any change to the flags shows up here.
    EXPECT_EQ(nautilus->mFlags, 0x8010002u);
    EXPECT_EQ(nautilus->mCollideFlags, 0x41u);
    EXPECT_EQ(nautilus->mDamageFlags, 0x41u);
    EXPECT_FALSE(nautilus->mCollidable);
    EXPECT_TRUE(nautilus->IsInvulnerable());
    EXPECT_EQ(nautilus->GetZOrder(), 34);
    EXPECT_FLOAT_EQ(nautilus->mAttackCooldown, 25.0f);
    EXPECT_EQ(nautilus->GetDamage(), 30);
    // The anim's size, 100 by 100.
    EXPECT_EQ(nautilus->GetAnimSize(), std::make_pair(100, 100));
    EXPECT_EQ(Label(*nautilus), "swimright");
    EXPECT_NE(nautilus->mSwirl->GetAnim(), nullptr);
    EXPECT_FLOAT_EQ(nautilus->GetAngle(), 0.0f);
}

// Update 0 is the attack; each later one is one tick of the nautilus.
TEST_F(NautilusBuddyTest, TheWhirlpoolRunsItsTimelineAndTheNautilusSleepsWhereItStarted)
{
    NautilusBuddy* nautilus = AttachedNautilus();
    const Vec2 start = nautilus->GetPos();
    // Vehicles coming on screen just before the last capture pass and just
    // after it.
    TestEnemy* lastCaught = AddVehicle(200, 200);
    TestEnemy* tooLate = AddVehicle(220, 200);
    lastCaught->mOnScreen = false;
    tooLate->mOnScreen = false;

    // Attack detaches the nautilus, plays the shout and starts the dash at once, before any
    // update.
    nautilus->Attack();
    EXPECT_EQ(nautilus->mAttackPhase, NautilusBuddy::PHASE_DASH);
    EXPECT_FALSE(nautilus->mAttached);
    EXPECT_EQ(world.PlayedCount(kTallyhoSound), 1);

    std::map<int, int> phaseFrom;
    int firstParticle = -1;
    int awakeFrom = -1;
    bool everAttacking = false;
    for (int update = 1; update <= 3000; ++update) {
        if (update == 145)
            lastCaught->mOnScreen = true;
        if (update == 146)
            tooLate->mOnScreen = true;
        const size_t bubblesBefore = BubblesMade();
        const int phaseBefore = nautilus->mAttackPhase;
        nautilus->Update();
        // Every dash tick trails three or four bubbles.
        if (phaseBefore == NautilusBuddy::PHASE_DASH) {
            const size_t bubbles = BubblesMade() - bubblesBefore;
            EXPECT_TRUE(bubbles == 3 || bubbles == 4) << update << ": " << bubbles;
        }
        if (nautilus->mAttackPhase != phaseBefore)
            phaseFrom[nautilus->mAttackPhase] = update;
        if (firstParticle < 0 && ParticleCount(*nautilus) > 0) {
            firstParticle = update;
            // The first particle, at update 35, comes with a whirl radius of 52.5 and a swirl
            // scale of 1.005.
            EXPECT_FLOAT_EQ(nautilus->mWhirlRadius, 52.5f);
            EXPECT_FLOAT_EQ(nautilus->mSwirl->GetScale().x, 1.005f);
        }
        // Update 272 is when the phase returns to none: the nautilus is attached again, recharging
        // asleep, back at its start.
        if (update == 272) {
            EXPECT_TRUE(nautilus->mAttached);
            EXPECT_EQ(nautilus->mState, PlayerBuddy::STATE_RECHARGING);
            EXPECT_EQ(Label(*nautilus), "sleep_swimright");
            EXPECT_NEAR(nautilus->GetPos().x, start.x, 0.1f);
            EXPECT_NEAR(nautilus->GetPos().y, start.y, 0.1f);
        }
        everAttacking |= nautilus->mState == PlayerBuddy::STATE_ATTACKING;
        if (awakeFrom < 0 && update > 272 && nautilus->mState == PlayerBuddy::STATE_AWAKE)
            awakeFrom = update;
    }
    // At the default values: dash on updates 1–24, whirlpool 25–145, unwind 146–246, return
    // 247–271, and none from 272.
    const std::map<int, int> expected
        = { { NautilusBuddy::PHASE_WHIRLPOOL, 25 }, { NautilusBuddy::PHASE_UNWIND, 146 },
              { NautilusBuddy::PHASE_RETURN, 247 }, { NautilusBuddy::PHASE_NONE, 272 } };
    EXPECT_EQ(phaseFrom, expected);
    EXPECT_EQ(firstParticle, 35);
    // Recharging lasts until it wakes exactly on update 3000, 2728 ticks after it came back.
    EXPECT_EQ(awakeFrom, 3000);
    // Its state is never STATE_ATTACKING; it attacks from STATE_AWAKE.
    EXPECT_FALSE(everAttacking) << "the nautilus attacks awake";
    EXPECT_EQ(lastCaught->mAngle, kPi) << "caught on update 145, given back its heading";
    // Pulled or disarmed, either way it is not left untouched at (200, 200).
    EXPECT_FALSE(lastCaught->mCollidable && lastCaught->mPos.x == 200 && lastCaught->mPos.y == 200);
    EXPECT_EQ(tooLate->mPos.x, 220) << "never caught";
}

TEST_F(NautilusBuddyTest, TheWhirlpoolOpensAboveTheMiddleOfTheVisibleBoard)
{
    NautilusBuddy* nautilus = AttachedNautilus();
    // Integer halves of the board's size: 512 and 384 on the 1024 by 768 board.
    const float halfWidth = static_cast<float>(board.mWidth / 2);
    const float halfHeight = static_cast<float>(board.mHeight / 2);
    // With the camera at 100 the middle x is half the board's width, 512; with the camera at 3000
    // it is 3000.
    const struct {
        float cameraX;
        float middleX;
    } cases[] = { { 100, halfWidth }, { 3000, 3000 } };
    for (const auto& c : cases) {
        board.mCameraPos.x = c.cameraX;
        // WhirlpoolPoint(a) lies 250 from the middle at angle a, with y upward: angle 0 gives
        // (middle + 250, 384), and π/2 gives (middle, 134).
        const Vec2 right = nautilus->WhirlpoolPoint(0);
        EXPECT_FLOAT_EQ(right.x, c.middleX + 250) << c.cameraX;
        EXPECT_FLOAT_EQ(right.y, halfHeight) << c.cameraX;
        const Vec2 up = nautilus->WhirlpoolPoint(kPi / 2);
        EXPECT_NEAR(up.x, c.middleX, 1e-3f) << c.cameraX;
        EXPECT_FLOAT_EQ(up.y, halfHeight - 250) << c.cameraX;
    }
    // The camera stays at 3000 from the last case. Over 20 seeds the attack's random point lies on
    // that circle and never below the middle line.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SeedRandom(seed);
        NautilusBuddy* attacker = Attached(MakeNautilus());
        attacker->Attack();
        const Vec2 at = attacker->mWhirlpoolPos;
        EXPECT_LE(at.y, halfHeight) << seed;
        EXPECT_NEAR(std::hypot(at.x - 3000, at.y - halfHeight), 250.0f, 1e-2f) << seed;
    }
}

TEST_F(NautilusBuddyTest, TheWhirlpoolDisarmsVehiclesOnScreenPullsMinesAndGivesBackWhatItTook)
{
    NautilusBuddy* nautilus = AttachedNautilus();
    TestEnemy* vehicle = AddVehicle(300, 300);
    TestEnemy* groundVehicle = AddVehicle(320, 300, GameObject::FLAG_SORT_BY_Y);
    TestEnemy* offScreen = AddVehicle(340, 300);
    offScreen->mOnScreen = false;
    TestEnemy* doomed = AddVehicle(360, 300);
    auto* notEnemy = new ProbeObject();
    notEnemy->AddFlags(GameObject::FLAG_PAIR_A);
    notEnemy->SetPosXY(380, 300);
    board.AddObject(notEnemy, true);
    // A power-up mine is any object that carries the flag.
    auto* mine = new ProbeObject();
    // The mine is taken for its pickup flag alone; it keeps its collide mask and is only pulled
    // and shocked.
    mine->AddFlags(GameObject::FLAG_PICKUP | GameObject::FLAG_PAIR_A);
    mine->SetCollideFlags(kVehicleCollide, true);
    mine->SetPosXY(400, 300);
    board.AddObject(mine, true);

    nautilus->Attack();
    // Added after Attack so that it sits exactly on mWhirlpoolPos.
    TestEnemy* atCentre = AddVehicle(nautilus->mWhirlpoolPos.x, nautilus->mWhirlpoolPos.y);
    ASSERT_GT(UpdatesToPhase(*nautilus, NautilusBuddy::PHASE_WHIRLPOOL), 0);
    // One tick in the whirlpool phase runs a capture pass.
    nautilus->Update();

    std::vector<int> held;
    for (const auto& entry : nautilus->mCaptured)
        held.push_back(entry.first);
    // The captives are listed in the order they were made. The ground vehicle (FLAG_SORT_BY_Y),
    // the off-screen one and the non-enemy without the pickup flag are not taken.
    EXPECT_EQ(held, (std::vector<int> { vehicle->mId, doomed->mId, mine->mId, atCentre->mId }));
    EXPECT_TRUE(Disarmed(*vehicle));
    EXPECT_TRUE(Disarmed(*atCentre));
    EXPECT_EQ(mine->mCollideFlags, kVehicleCollide) << "a mine is only pulled";
    EXPECT_TRUE(mine->mCollidable);
    EXPECT_FALSE(mine->IsInvulnerable());
    EXPECT_TRUE(mine->IsShocked());
    for (GameObject* passed : std::vector<GameObject*> { groundVehicle, offScreen, notEnemy }) {
        EXPECT_FALSE(passed->IsShocked()) << passed->mId;
        EXPECT_TRUE(passed->mCollidable) << passed->mId;
    }
    // A captive at the very centre is turned to face the board's player.
    EXPECT_FLOAT_EQ(atCentre->mAngle, atCentre->AngleTo(head)) << "at the centre it faces the player";

    // A held vehicle that leaves meanwhile is forgotten.
    board.RemoveObject(doomed);
    // Deleted mid-attack, the captive is dropped from mCaptured and nothing is given back to it.
    delete doomed;
    ASSERT_GT(UpdatesToPhase(*nautilus, NautilusBuddy::PHASE_RETURN), 0);
    EXPECT_TRUE(nautilus->mCaptured.empty());
    EXPECT_EQ(vehicle->mCollideFlags, kVehicleCollide);
    EXPECT_EQ(vehicle->mDamageFlags, kVehicleDamage);
    EXPECT_TRUE(vehicle->mCollidable);
    EXPECT_FALSE(vehicle->IsInvulnerable());
    EXPECT_FLOAT_EQ(vehicle->mAngle, kPi);
    EXPECT_FLOAT_EQ(vehicle->GetSpeed(), kVehicleSpeed);
    EXPECT_FLOAT_EQ(vehicle->GetTargetSpeed(), kVehicleTargetSpeed);
    // Released where it was pulled to, more than 50 from where it began.
    EXPECT_GT(std::hypot(vehicle->mPos.x - 300, vehicle->mPos.y - 300), 50.0f) << "let go where it was pulled to";
}

TEST_F(NautilusBuddyTest, AnAttackIsRefusedWhileShockedOrRunningAndAsleepItOnlyShakes)
{
    NautilusBuddy* nautilus = AttachedNautilus();
    // A shocked nautilus refuses the attack, and the phase stays none.
    nautilus->mShockTime = 1.0f;
    nautilus->Attack();
    EXPECT_EQ(nautilus->mAttackPhase, NautilusBuddy::PHASE_NONE) << "shocked";
    nautilus->mShockTime = 0;

    nautilus->Attack();
    const Vec2 point = nautilus->mWhirlpoolPos;
    // During a run "attackready" answers "ok", yet a second Attack keeps the first point and plays
    // no second shout.
    nautilus->Update();
    EXPECT_EQ(nautilus->DoCommand("attackready"), "ok");
    nautilus->Attack();
    EXPECT_EQ(nautilus->mWhirlpoolPos.x, point.x) << "running";
    EXPECT_EQ(world.PlayedCount(kTallyhoSound), 1);
    // While it attacks, set speeds read back as zero and it cannot be shocked.
    nautilus->SetSpeed(3.0f);
    nautilus->SetTargetSpeed(3.0f);
    EXPECT_EQ(nautilus->GetSpeed(), 0.0f);
    EXPECT_EQ(nautilus->GetTargetSpeed(), 0.0f);
    EXPECT_FALSE(nautilus->IsShockable());

    ASSERT_GT(UpdateUntil(*nautilus, [&] { return nautilus->mState == PlayerBuddy::STATE_RECHARGING; }), 0);
    EXPECT_TRUE(nautilus->IsShockable());
    // Asleep and recharging, an attack only plays the shake toward its facing side.
    nautilus->Attack();
    EXPECT_EQ(Label(*nautilus), "shakeright");
    EXPECT_TRUE(nautilus->mShaking);
    nautilus->Update();
    const int frame = nautilus->GetAnim()->GetFrame();
    // A second attack during the shake does not restart it: the frame is unchanged.
    nautilus->Attack();
    EXPECT_EQ(nautilus->GetAnim()->GetFrame(), frame) << "one shake until it ends";
    EXPECT_EQ(nautilus->mAttackPhase, NautilusBuddy::PHASE_NONE);
}

TEST_F(NautilusBuddyTest, InItsMinigameOnlyAMinesHitCountsDuringTheAttackAndItStaysLoose)
{
    NautilusBuddy* nautilus = AsPlayer(MakeNautilus());
    nautilus->Attack();
    // The first hit, from an attacker without the pickup flag, leaves 60; the mine's hit then
    // takes 20 more, to 40.
    ProbeObject vehicle;
    nautilus->TakeHit(&vehicle, 20, 0, 0);
    EXPECT_EQ(nautilus->GetHitPoints(), 60);
    ProbeObject mine;
    mine.AddFlags(GameObject::FLAG_PICKUP);
    nautilus->TakeHit(&mine, 20, 0, 0);
    EXPECT_EQ(nautilus->GetHitPoints(), 40);

    ASSERT_GT(UpdateUntil(*nautilus, [&] { return nautilus->mState == PlayerBuddy::STATE_RECHARGING; }), 0);
    // In the minigame it stays detached after the attack.
    EXPECT_FALSE(nautilus->mAttached);
}

TEST_F(NautilusBuddyTest, DeletedInTheMiddleOfAnAttackItLetsItsCaptivesGo)
{
    // An unattached nautilus at (500, 600) placed straight on the board.
    NautilusBuddy* nautilus = MakeNautilus();
    nautilus->SetPosXY(500, 600);
    board.AddObject(nautilus, true);
    const std::vector<TestEnemy*> vehicles = { AddVehicle(300, 300), AddVehicle(700, 300) };
    nautilus->Attack();
    ASSERT_GT(UpdatesToPhase(*nautilus, NautilusBuddy::PHASE_WHIRLPOOL), 0);
    nautilus->Update();
    for (TestEnemy* vehicle : vehicles)
        ASSERT_TRUE(Disarmed(*vehicle));

    // Deleting it mid-attack gives each captive back its masks, collidability, vulnerability,
    // heading and speed.
    board.RemoveObject(nautilus);
    delete nautilus;
    for (TestEnemy* vehicle : vehicles) {
        EXPECT_EQ(vehicle->mCollideFlags, kVehicleCollide);
        EXPECT_EQ(vehicle->mDamageFlags, kVehicleDamage);
        EXPECT_TRUE(vehicle->mCollidable);
        EXPECT_FALSE(vehicle->IsInvulnerable());
        EXPECT_FLOAT_EQ(vehicle->mAngle, kPi);
        EXPECT_FLOAT_EQ(vehicle->GetSpeed(), kVehicleSpeed);
    }
}

TEST_F(NautilusBuddyTest, WhirlpoolParticlesCircleTheirCentreAndFadeIn)
{
    // A new particle starts transparent and is drawn additively.
    AppLib::WhirlpoolParticle particle;
    EXPECT_EQ(particle.mAlpha, 0.0f);
    EXPECT_TRUE(particle.mAdditive);
    particle.mOrbitCenter = { 100, 200 };
    particle.mOrbitRadius = 50;
    particle.mOrbitSpeed = kPi / 2;
    // After one update at an orbit speed of π/2, it sits 50 straight above its centre at (100,
    // 150), with alpha 0.02 and an angle of π.
    particle.Update();
    EXPECT_NEAR(particle.mPos.x, 100, 1e-3f);
    EXPECT_NEAR(particle.mPos.y, 150, 1e-3f);
    EXPECT_FLOAT_EQ(particle.mAlpha, 0.02f);
    EXPECT_FLOAT_EQ(particle.GetAngle(), kPi);
}

} // namespace
