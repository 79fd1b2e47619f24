// The robot creature boss's legs: what they meet and hurt, the shooter's and
// the spawner's shot cycles (aim, re-arm, the shared decision counters),
// the shots' offset beside the player, the spawner's robot spawns, and the
// chainsaw's sound and jolt.

#include "src/bosses/robochainsawleg.h"
#include "src/bosses/robokrelspawn.h"
#include "src/bosses/roboshooterleg.h"
#include "src/bosses/robospawnerleg.h"
#include "src/bosses/robotentacle.h"

#include "robokrelboss_fixture.h"

#include "src/contact.h"
#include "src/vehicles/shootersub.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::Krelleg;
using AppLib::RoboChainsawLeg;
using AppLib::RoboKrelBoss;
using AppLib::RoboShooterLeg;
using AppLib::RoboSpawnerLeg;

class RobotLegTest : public RobotTest {
protected:
    // A robot fighting with the player straight to its right, 300 away,
    // its ring holding only a leg of the class, pointing at the player.
    template <typename Leg> Leg* AddLegAimedAtPlayer(const std::string& className)
    {
        // The boss is at (300, 400) and the player at (600, 400), so the player lies at bearing 0,
        // 300 away.
        boss = AddFighter({ 300, 400 }, { 600, 400 });
        // The ring is emptied and a single leg added, so that leg is mLimbs[0].
        boss->ClearLimbs();
        boss->AddLeg(className);
        auto* leg = dynamic_cast<Leg*>(boss->mLimbs[0]);
        EXPECT_NE(leg, nullptr);
        leg->SetAngle(0.0f);
        // The leg is put on the board so that its shots and spawns land there.
        board.AddObject(leg, true);
        return leg;
    }
    // The leg turned so that it points off the player by the degrees.
    void PointOff(Krelleg& leg, float degrees) { boss->mSpinAngle = degrees * kDegree - leg.mAngle; }
    // One shot-cycle tick of the leg while it waits to aim.
    static void AimTick(RoboShooterLeg& leg)
    {
        // Forcing Aiming before each tick makes the aim check run whatever state the previous tick
        // left.
        leg.mShotState = RoboShooterLeg::Aiming;
        leg.UpdateAutoFire();
    }
    // How many of the decisions fire: each one points the leg at the
    // player after turning it away past the re-arm angle.
    template <typename Leg> int FiringDecisions(Leg& leg, int decisions)
    {
        int fired = 0;
        for (int i = 0; i < decisions; ++i) {
            // Turning 20 degrees off, past the 15 degree re-arm angle, re-arms the leg, and
            // pointing back at 0 then makes the decision.
            PointOff(leg, 20.0f);
            AimTick(leg);
            PointOff(leg, 0.0f);
            AimTick(leg);
            fired += leg.mShotState == RoboShooterLeg::Firing ? 1 : 0;
        }
        return fired;
    }

    RoboKrelBoss* boss = nullptr;
};

TEST_F(RobotLegTest, EveryLegIsAnUnediblePieceOfEnemyThatNothingCanHit)
{
    // Shooters expect collide and damage masks of 0, and the other three legs expect 2.
    const std::pair<const char*, uint32_t> kinds[] = { { "robotentacle", 2u }, { "roboshooterleg", 0u },
        { "robospawnerleg", 2u }, { "robochainsawleg", 2u } };
    AddFighter();
    ProbeObject attacker;
    // An attacker with every damage bit set would match any mask, yet it still must not hit a leg.
    attacker.SetDamageFlags(0xFFFFFFFF);
    for (const auto& [name, masks] : kinds) {
        SCOPED_TRACE(name);
        // The factory-made leg is never added to the board, so the unique_ptr owns and deletes it.
        auto leg
            = std::unique_ptr<GameObject>(AppLib::GetObjectFactory().CreateObjectByName(name, true, false));
        ASSERT_NE(dynamic_cast<Krelleg*>(leg.get()), nullptr);
        // Both bits of the mask must be set.
        EXPECT_EQ(leg->mFlags & 0x4000001u, 0x4000001u);
        EXPECT_EQ(leg->mCollideFlags, masks);
        EXPECT_EQ(leg->mDamageFlags, masks);
        EXPECT_FALSE(leg->CanBeHitBy(&attacker));
    }
}

TEST_F(RobotLegTest, ShootersAndSpawnersTakePartInNoCollision)
{
    for (const char* name : { "roboshooterleg", "robospawnerleg" }) {
        SCOPED_TRACE(name);
        Krelleg* leg = AddLegAimedAtPlayer<Krelleg>(name);
        leg->Update();
        EXPECT_EQ(leg->GetCollisionType(), GameObject::COLLISION_NONE);
        EXPECT_FALSE(leg->CanCollide(false));
    }
}

TEST_F(RobotLegTest, TheLegsKeepTheScaleTheBodyGivesThemWhenItPlacesThem)
{
    RoboKrelBoss* robot = AddFighter();
    // Scale x 0.3 must survive PlaceAndResetLimbs.
    robot->mLimbs[0]->SetScale({ 0.3f, 1.0f });
    robot->PlaceAndResetLimbs();
    EXPECT_FLOAT_EQ(robot->mLimbs[0]->GetScale().x, 0.3f);
}

TEST_F(RobotLegTest, AShooterLoadsAtOnceThenAimsAndFiresWhenItPointsWithinThreeDegrees)
{
    auto* leg = AddLegAimedAtPlayer<RoboShooterLeg>("roboshooterleg");
    // At 90 degrees off, the first tick only loads: it plays "load" and sets the timer to 0.8333.
    PointOff(*leg, 90.0f);
    leg->UpdateAutoFire();
    EXPECT_EQ(leg->mShotState, RoboShooterLeg::Loading);
    EXPECT_EQ(leg->mAnim->GetCurrentLabel(), "load");
    EXPECT_FLOAT_EQ(leg->mAutoFireTimer, 0.8333f);
    leg->AnimDone(leg->mAnim);
    EXPECT_EQ(leg->mShotState, RoboShooterLeg::Aiming);
    EXPECT_EQ(leg->mAnim->GetCurrentLabel(), "pause");
    // 3.5 degrees stays aiming and 2.5 fires, which brackets the 3 degree limit.
    PointOff(*leg, 3.5f);
    leg->UpdateAutoFire();
    EXPECT_EQ(leg->mShotState, RoboShooterLeg::Aiming) << "not yet within 3 degrees";
    PointOff(*leg, 2.5f);
    leg->UpdateAutoFire();
    EXPECT_EQ(leg->mShotState, RoboShooterLeg::Firing);
    EXPECT_EQ(leg->mAnim->GetCurrentLabel(), "fire");
    EXPECT_FALSE(leg->mArmed);
    // The end of the fire animation returns the leg to Ready.
    leg->AnimDone(leg->mAnim);
    EXPECT_EQ(leg->mShotState, RoboShooterLeg::Ready);
}

TEST_F(RobotLegTest, ADisarmedLegReArmsOnlyAfterTurningMoreThanFifteenDegreesAway)
{
    auto* leg = AddLegAimedAtPlayer<RoboShooterLeg>("roboshooterleg");
    leg->mArmed = false;
    // 14 degrees keeps the leg disarmed and 16 re-arms it, which brackets the 15 degree limit.
    PointOff(*leg, 14.0f);
    AimTick(*leg);
    EXPECT_FALSE(leg->mArmed);
    PointOff(*leg, 16.0f);
    AimTick(*leg);
    EXPECT_TRUE(leg->mArmed);
}

TEST_F(RobotLegTest, FiveOfEverySevenShooterDecisionsFireAndANewShooterStartsTheCountAgain)
{
    auto* leg = AddLegAimedAtPlayer<RoboShooterLeg>("roboshooterleg");
    // The shot counter is static and shared, so the first five decisions fire, the next two do
    // not, and after seven it wraps to 0.
    EXPECT_EQ(FiringDecisions(*leg, 5), 5);
    EXPECT_EQ(FiringDecisions(*leg, 2), 0);
    EXPECT_EQ(RoboShooterLeg::mShotCounter, 0) << "the cycle of seven wraps";
    // After three more firing decisions the counter stands at 3.
    EXPECT_EQ(FiringDecisions(*leg, 3), 3);
    // Creating another shooter resets the shared counter to 0, so a following run of seven again
    // fires five.
    auto other = std::unique_ptr<GameObject>(
        AppLib::GetObjectFactory().CreateObjectByName("roboshooterleg", true, false));
    EXPECT_EQ(RoboShooterLeg::mShotCounter, 0);
    EXPECT_EQ(FiringDecisions(*leg, 7), 5);
}

TEST_F(RobotLegTest, TenOfEveryFourteenSpawnerDecisionsActWithinTwoDegrees)
{
    auto* leg = AddLegAimedAtPlayer<RoboSpawnerLeg>("robospawnerleg");
    // A new spawner waits between 1 and 2 s.
    EXPECT_GE(leg->mAutoFireTimer, 1.0f);
    EXPECT_LE(leg->mAutoFireTimer, 2.0f);
    PointOff(*leg, 2.5f);
    AimTick(*leg);
    EXPECT_EQ(leg->mShotState, RoboShooterLeg::Aiming) << "not within 2 degrees";
    // The counter and the armed flag are reset because the earlier tick may have changed them, so
    // fourteen decisions start a clean cycle: ten act and the counter wraps to 0.
    RoboSpawnerLeg::mShotCounter = 0;
    leg->RoboSpawnerLeg::mArmed = true;
    EXPECT_EQ(FiringDecisions(*leg, 14), 10);
    EXPECT_EQ(RoboSpawnerLeg::mShotCounter, 0);
}

TEST_F(RobotLegTest, ASpawnerLaunchesARobotSpawnOfItsOwnGroupCloakedAtHalfSpeedFromTheTipAtThePlayer)
{
    // The parameters are set before the leg is made: with speed 2 and no variation, half speed is
    // exactly 1.0.
    world.SetParm("robokrelspawn", "Speed", "2.0");
    world.SetParm("robokrelspawn", "Speed variation", "0.0");
    world.SetParm("robokrelspawn", "Hit points", "30");
    auto* leg = AddLegAimedAtPlayer<RoboSpawnerLeg>("robospawnerleg");
    // A spin of 0.3 moves the tip off the line from the body to the player, yet the spawn must
    // still aim at the player from the tip.
    boss->mSpinAngle = 0.3f;
    leg->AnimEvent(leg->mAnim, "fire");

    EXPECT_EQ(SoundsOf(kSpawnSound).size(), 1u);
    // Launching resets the leg's timer to 0.8333.
    EXPECT_FLOAT_EQ(leg->mAutoFireTimer, 0.8333f);
    const std::vector<AppLib::RoboKrelSpawn*> spawns = OnBoard<AppLib::RoboKrelSpawn>();
    ASSERT_EQ(spawns.size(), 1u);
    AppLib::RoboKrelSpawn& spawn = *spawns[0];
    EXPECT_EQ(spawn.GetParmsGroup(), "robokrelspawn");
    EXPECT_EQ(spawn.GetInfoGroup(), "robokrelspawn");
    EXPECT_EQ(spawn.GetHitPoints(), 30);
    EXPECT_TRUE(spawn.mFlags & GameObject::FLAG_CLOAKED);
    EXPECT_FLOAT_EQ(spawn.GetTargetSpeed(), 1.0f);
    Vec2 tip;
    leg->GetTipPos(&tip, false);
    EXPECT_TRUE(IsAt(spawn.GetPos(), tip.x, tip.y));
    EXPECT_NEAR(std::remainder(spawn.mAngle - spawn.AngleTo(board.mPlayer), 2 * kPi), 0.0f, 1e-5f);
}

TEST_F(RobotLegTest, ShotsLeaveTheTipAsEnemyShotsMissingThePlayerByTwentyDegreesLessADegreePer51Pixels)
{
    // LoadParms re-reads these values into the existing leg.
    world.SetParm("roboshooterleg", "Shot speed", "3.5");
    world.SetParm("roboshooterleg", "Shot damage", "20");
    auto* leg = AddLegAimedAtPlayer<RoboShooterLeg>("roboshooterleg");
    leg->LoadParms();
    for (int i = 0; i < 8; ++i) {
        leg->AnimEvent(leg->mAnim, "fire");
        GameObject* shot
            = board.mPendingObjects.empty() ? board.mObjects.back() : board.mPendingObjects.back();
        ASSERT_NE(dynamic_cast<AppLib::ShooterSubShot*>(shot), nullptr);
        EXPECT_TRUE(shot->mFlags & GameObject::FLAG_ENEMY_SHOT);
        EXPECT_EQ(shot->mCollideFlags, 2u);
        EXPECT_EQ(shot->mDamageFlags, 2u);
        EXPECT_EQ(shot->GetDamage(), 20);
        EXPECT_FLOAT_EQ(shot->GetSpeed(), 3.5f);
        EXPECT_EQ(shot->GetZOrder(), 37);
        Vec2 tip;
        leg->GetTipPos(&tip, false);
        EXPECT_TRUE(IsAt(shot->GetPos(), tip.x, tip.y));
        const Vec2 at = shot->GetWorldPos();
        // The distance runs from the shot's world position to the player at (600, 400).
        const float distance = std::hypot(600.0f - at.x, 400.0f - at.y);
        const float offset = std::fabs(std::remainder(shot->mAngle - shot->AngleTo(board.mPlayer), 2 * kPi));
        // The miss is 20 degrees less one degree per 51.2 px; for example, at 300 px that is 20 -
        // 5.86 = 14.14 degrees.
        EXPECT_NEAR(offset, (20.0f - distance * 10.0f / 512.0f) * kDegree, 1e-4f);
    }
    EXPECT_EQ(SoundsOf(kShotSound).size(), 8u);
}

TEST_F(RobotLegTest, TheSawSoundStartsOnlyOnAHitThatTookHitPointsAndStopsASecondLater)
{
    auto* leg = AddLegAimedAtPlayer<RoboChainsawLeg>("robochainsawleg");
    FakeSoundInstance* saw = InstancesOf(kSawSound).back();
    ASSERT_EQ(RoboKrelBoss::sChainsawSound, saw);
    ProbeObject target;
    target.mHitPoints = 100;
    AppLib::Contact contact;
    contact.other = &target;
    leg->mDamage = 10;
    // The expectation shows that this probe's TakeHit leaves its hit points at 100, so the saw
    // stays silent.
    leg->DoDamage(contact);
    EXPECT_FALSE(saw->playing) << "nothing was taken";
    // A target that loses hit points when hit.
    class Soft : public ProbeObject {
    public:
        // Subtracting the damage before delegating makes the hit count as taking hit points.
        void TakeHit(GameObject* attacker, int damage, float x, float y) override
        {
            mHitPoints -= damage;
            ProbeObject::TakeHit(attacker, damage, x, y);
        }
    } soft;
    soft.mHitPoints = 100;
    contact.other = &soft;
    leg->DoDamage(contact);
    EXPECT_TRUE(saw->playing);
    EXPECT_TRUE(saw->looping);
    EXPECT_FLOAT_EQ(leg->mSawSoundTimer, 1.0f);
    // 99 steps of 0.01 leave about 0.01 s on the one-second timer, so the sound still plays.
    for (int i = 0; i < 99; ++i)
        leg->Update();
    EXPECT_TRUE(saw->playing);
    // A second of 0.01 s steps, give or take the last step's rounding.
    leg->Update();
    leg->Update();
    EXPECT_FALSE(saw->playing);
}

// Over 50 contacts, each jolt must be at most 5 pixels long, and at least one must be nonzero.
TEST_F(RobotLegTest, EverySawContactJoltsWhatItTouchesByUpToFivePixels)
{
    auto* leg = AddLegAimedAtPlayer<RoboChainsawLeg>("robochainsawleg");
    ProbeObject target;
    AppLib::Contact contact;
    contact.other = &target;
    float largest = 0;
    for (int i = 0; i < 50; ++i) {
        // The shake is cleared before each contact so that each measurement is a single jolt.
        target.SetShakeOffsetXY(0, 0, 0);
        leg->DoDamage(contact);
        const Vec2 jolt = target.GetShakeOffset();
        largest = std::max(largest, std::hypot(jolt.x, jolt.y));
        EXPECT_LE(std::hypot(jolt.x, jolt.y), 5.0f);
    }
    EXPECT_GT(largest, 0.0f);
}

TEST_F(RobotLegTest, WithoutTheSharedSoundASawPlaysAndStopsNothing)
{
    auto* leg = AddLegAimedAtPlayer<RoboChainsawLeg>("robochainsawleg");
    // Releasing the instance and clearing the static pointer leaves the legs with no shared sound.
    RoboKrelBoss::sChainsawSound->Release();
    RoboKrelBoss::sChainsawSound = nullptr;
    ProbeObject target;
    target.mHitPoints = 10;
    AppLib::Contact contact;
    contact.other = &target;
    leg->DoDamage(contact);
    // The timer is below one step, so a single Update must run it past zero even without a sound
    // to stop.
    leg->mSawSoundTimer = 0.005f;
    leg->Update();
    EXPECT_LE(leg->mSawSoundTimer, 0.0f);
}

} // namespace
