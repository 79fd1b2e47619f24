// The tank boss's parts on their own: the mallet's smash and contact rule,
// the hat's smoke shading and the hatchet's throw, fall and landing.

#include "tankboss_fixture.h"

#include "src/contact.h"
#include "src/vehicles/missiletarget.h"
#include "support/recording_graphics_device.h"

#include <cmath>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::Mallet;
using AppLib::TankBoss;
using AppLib::TankHatchet;
using namespace TankArt;

// Tests the tank boss's parts apart from the fight: the mallet placed alone on the board, the
// hat's draw calls captured by a recording graphics device, and hatchets made by name through the
// object factory. MalletTest puts the tank's mallet on the board at (600, 400) with a radial
// collider of radius 40. The head gets a radius-10 collider far to the left, so a smash reaches it
// only when a test moves it under the mallet. TankHatchetTest throws a hatchet the way the boss
// does and steps it through rising, falling and landing. Particles on fixed layers are counted
// before and after each action.
constexpr int kCraterLayer = 26;
constexpr int kCraterDebrisLayer = 32;
constexpr int kHatchetDebrisLayer = 33;
constexpr float kPi = static_cast<float>(M_PI);

// ---------------------------------------------------------------------------
// The mallet

class MalletTest : public TankBossTest {
protected:
    // The tank's mallet on the board at (600, 400), the head far away.
    Mallet* BoardMallet()
    {
        // At x -3000 the head is far outside the mallet's reach. Tests move it to (600, 400) to
        // bring it into contact.
        head = AddPlayer(-3000, 100, 1000);
        head->mCollisionType = GameObject::COLLISION_RADIAL;
        head->SetRadius(10);
        tank = AddTank();
        Mallet* mallet = tank->mMallet;
        board.AddObject(mallet, true);
        mallet->SetPosXY(600, 400);
        mallet->mCollisionType = GameObject::COLLISION_RADIAL;
        mallet->SetRadius(40);
        return mallet;
    }

    TestPlayer* head = nullptr;
    TankBoss* tank = nullptr;
};

TEST_F(MalletTest, ASmashShakesTheScreenLeavesACraterAtItsPointAndPlaysFreshMeatOnlyTheFirstTime)
{
    Mallet* mallet = BoardMallet();
    // The smash sound starts as fresh meat and becomes -1 once it has played, so only the first
    // smash plays it, while every smash plays Explosion2.
    EXPECT_EQ(mallet->mSmashSound, kSoundFreshMeat);
    for (int smash = 0; smash < 2; ++smash) {
        SCOPED_TRACE(smash);
        const size_t craters = Particles(board, kCraterLayer).size();
        const size_t debris = Particles(board, kCraterDebrisLayer).size();
        mallet->Slam();
        mallet->AnimEvent(mallet->GetAnim(), "smash");
        EXPECT_EQ(mallet->mState, Mallet::STATE_SMASHED);
        // The shake is 0.005 of the 768 screen height, 3.84.
        EXPECT_FLOAT_EQ(board.mShakeMagnitude, 0.005f * 768);
        ASSERT_EQ(Particles(board, kCraterLayer).size(), craters + 1);
        const Vec2 origin = mallet->GetOrigin();
        // Crater position: the mallet's position minus its origin plus the smash point, shifted
        // right by 0.02 of the width (20.48) and up by 0.03 of the height (23.04).
        EXPECT_TRUE(IsAt(Particles(board, kCraterLayer).back()->GetPos(), 600 - origin.x + kSmashPos.x + 0.02f * 1024,
            400 - origin.y + kSmashPos.y - 0.03f * 768));
        const size_t thrown = Particles(board, kCraterDebrisLayer).size() - debris;
        // Between 15 and 29 debris pieces are thrown per smash.
        EXPECT_GE(thrown, 15u);
        EXPECT_LE(thrown, 29u);
    }
    EXPECT_EQ(world.PlayedCount(kSoundFreshMeat), 1);
    EXPECT_EQ(world.PlayedCount(kSoundExplosion2), 2);
    EXPECT_EQ(mallet->mSmashSound, -1);
}

TEST_F(MalletTest, ASmashWithoutItsPointStillOpensTheDamageWindow)
{
    Mallet* mallet = BoardMallet();
    const size_t craters = Particles(board, kCraterLayer).size();
    // A null anim has no smash point, so there is no crater and no sound, but the damage window
    // still opens for two 0.01 s steps.
    mallet->AnimEvent(nullptr, "smash");
    EXPECT_EQ(Particles(board, kCraterLayer).size(), craters);
    EXPECT_EQ(world.PlayedCount(kSoundExplosion2), 0);
    EXPECT_FLOAT_EQ(mallet->mDamageWindow, 2 * 0.01f);
    mallet->AnimEvent(nullptr, "boom");
    EXPECT_EQ(mallet->mState, Mallet::STATE_SMASHED) << "other events are ignored";
}

TEST_F(MalletTest, AHeadArrivingWithinTwoUpdatesOfTheSmashIsHitOnceOneArrivingLaterNot)
{
    const struct {
        int updatesBefore;
        size_t hits;
    } cases[] = { { 0, 1 }, { 1, 1 }, { 2, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.updatesBefore);
        Mallet* mallet = BoardMallet();
        mallet->AnimEvent(nullptr, "smash");
        for (int i = 0; i < c.updatesBefore; ++i)
            mallet->Update();
        head->SetPosXY(600, 400);
        // Five updates under the mallet still give only one hit.
        for (int i = 0; i < 5; ++i)
            mallet->Update();
        EXPECT_EQ(head->hits.size(), c.hits);
        if (c.hits == 1) {
            EXPECT_EQ(head->hits[0].damage, kShotDamage);
            EXPECT_EQ(head->hits[0].attacker, mallet);
            EXPECT_TRUE(mallet->mPlayerContact) << "harmless while the head stays under it";
            EXPECT_FALSE(mallet->CanCollideWith(head, 0));
            // Moving the head away clears the contact and leaves the mallet collidable.
            head->SetPosXY(3000, 400);
            mallet->Update();
            EXPECT_FALSE(mallet->mPlayerContact);
            EXPECT_TRUE(mallet->mCollidable);
        }
        // Each case a mallet of its own: this one leaves its waiting tank.
        board.RemoveObject(mallet);
        // The old tank's placement and pointer are cleared so that it does not refer to the mallet
        // deleted below.
        tank->mPlacedParts.erase("ARM_PLACEMENT");
        tank->mMallet = nullptr;
        delete mallet;
    }
}

TEST_F(MalletTest, AnOrdinaryContactNeverHurtsTheHeadButOthers)
{
    Mallet* mallet = BoardMallet();
    ProbeObject limb;
    limb.mFlags = GameObject::FLAG_LIMB;
    // Outside a smash window the head cannot be damaged, but a limb can.
    EXPECT_FALSE(mallet->CanDamage(head, 0));
    EXPECT_TRUE(mallet->CanDamage(&limb, 0));
}

TEST_F(MalletTest, ItsLabelsEndIntoTheNextAndSlamAndRiseSetTheState)
{
    Mallet* mallet = BoardMallet();
    const struct {
        const char* ended;
        float targetSpeed;
        const char* next;
    } cases[] = { { "RISE UP", 0, "SLAM IDLE" }, { "RISE FROM SLAM", 0, "RAISED IDLE" }, { "SLAM", 0, "IDLE DRAG" },
        { "SLAM", 2, "DRIVE DRAG" }, { "IDLE DRAG", 0, "IDLE DRAG" } };
    for (const auto& c : cases) {
        mallet->PlayAnim(c.ended, false);
        mallet->SetTargetSpeed(c.targetSpeed);
        // The state is set before each AnimDone so that the rows do not depend on one another.
        mallet->mState = Mallet::STATE_LIFTING;
        mallet->AnimDone(mallet->GetAnim());
        EXPECT_EQ(Label(mallet), c.next) << c.ended;
    }
    mallet->PlayAnim("RISE FROM SLAM", false);
    mallet->AnimDone(mallet->GetAnim());
    EXPECT_EQ(mallet->mState, Mallet::STATE_RAISED);
    // Slam makes the mallet collidable again even after collision was turned off.
    mallet->SetCollidable(false);
    mallet->Slam();
    EXPECT_TRUE(mallet->mCollidable);
    EXPECT_EQ(Label(mallet), "SLAM");
    EXPECT_EQ(mallet->mState, Mallet::STATE_SLAMMING);
    mallet->Rise();
    EXPECT_EQ(Label(mallet), "RISE FROM SLAM");
    EXPECT_EQ(mallet->mState, Mallet::STATE_LIFTING);
    // Across every AnimDone, Slam and Rise above, the arm sound plays only once.
    EXPECT_EQ(world.PlayedCount(kSoundArm), 1);
}

// ---------------------------------------------------------------------------
// The hat

TEST_F(TankBossTest, TheHatsSmokeIsDrawnPlainThroughTheBasicShaderAndTheShaderBeforeItComesBack)
{
    TankBoss* tank = AddTank();
    tank->UpdateParts();
    RecordingGraphicsDevice& device = *world.device;
    // The saturate shader with eight pixel constants. The first four become the colour of the
    // hat's own draws, and the last four, register 1, must survive the smoke draw.
    world.app->SetShader(AppLib::SHADER_SATURATE);
    const float before[8] = { 0.5f, 0.25f, 0.125f, 1, 0.1f, 0.2f, 0.3f, 0.4f };
    device.SetPixelShaderConstants(0, before, 8);
    const auto* saturate = device.GetPixelShader();
    device.ClearLog();
    tank->mHat->Draw(&device);
    std::vector<DeviceCall> draws = device.CallsOf("DrawImageMatrixAt");
    // Three draws: the smoke in the middle, drawn plain through the basic shader, between two
    // drawn through the saturate shader with its colour.
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[1].image, looks.smoke);
    EXPECT_EQ(draws[1].mulColor, (std::vector<float> { 1, 1, 1, 1 }));
    EXPECT_EQ(draws[1].addColor, (std::vector<float> { 0, 0, 0, 0 }));
    EXPECT_EQ(draws[1].pixelShader, world.app->mBasicShader);
    for (const size_t i : { size_t(0), size_t(2) }) {
        EXPECT_EQ(draws[i].mulColor, (std::vector<float> { 0.5f, 0.25f, 0.125f, 1 })) << i;
        EXPECT_EQ(draws[i].pixelShader, saturate) << i;
    }
    // Afterwards the saturate shader is current again and register 1 holds its earlier values.
    EXPECT_EQ(world.app->mCurrentShader, AppLib::SHADER_SATURATE);
    EXPECT_EQ(device.PixelConstant(1), (std::vector<float> { 0.1f, 0.2f, 0.3f, 0.4f }));
}

// ---------------------------------------------------------------------------
// The hatchet

class TankHatchetTest : public TankBossTest {
protected:
    // A hatchet thrown as the boss throws it, from (500, 400) at the point
    // (700, ground + 5).
    TankHatchet* Throw()
    {
        // Made by its factory name, the way the boss makes it, then aimed at an angle of half pi
        // with speed 40.
        auto* hatchet
            = dynamic_cast<TankHatchet*>(AppLib::GetObjectFactory().CreateObjectByName("tankhatchet", true, false));
        EXPECT_NE(hatchet, nullptr);
        hatchet->SetDamage(kShotDamage);
        hatchet->SetSpeed(40);
        hatchet->SetAngle(0.5f * kPi);
        hatchet->SetZOrder(29);
        hatchet->SetScaleUniform(0.75f);
        hatchet->SetPosXY(500, 400);
        hatchet->mTargetPos = { 700, kGroundY + 5.0f };
        board.AddObject(hatchet, true);
        return hatchet;
    }
    // Updates until the hatchet falls (at most the count).
    void UntilFalling(TankHatchet* hatchet, int most = 400)
    {
        // Stops at the first falling state or after the count, so a hatchet that never falls fails
        // the next ASSERT instead of looping forever.
        for (int i = 0; i < most && hatchet->mState != TankHatchet::STATE_FALLING; ++i)
            hatchet->Update();
    }
};

TEST_F(TankHatchetTest, ItRisesReappearsHighOverItsTargetAndFallsStraightWithItsBullseyeShown)
{
    // A hatchet made by default has the class name "hatchet", though the factory name is
    // "tankhatchet".
    EXPECT_EQ(TankHatchet().mClassName, "hatchet");
    TankHatchet* hatchet = Throw();
    EXPECT_EQ(hatchet->mState, TankHatchet::STATE_RISING);
    // The bullseye exists from the throw on, but it goes on the board only when the fall begins.
    ASSERT_NE(hatchet->mTarget, nullptr);
    EXPECT_TRUE(ObjectsOf<AppLib::MissileTarget>(board).empty()) << "not shown while it rises";
    EXPECT_FLOAT_EQ(hatchet->GetTargetSpeed(), 40);
    const float spin = hatchet->GetAngle();
    hatchet->Update();
    EXPECT_LT(hatchet->GetPos().y, 400.0f) << "upward";
    // It spins 8π radians a second, so one 0.01 s step turns it by 0.08π.
    EXPECT_NEAR(hatchet->GetAngle() - spin, 8 * kPi * 0.01f, 1e-4f);
    UntilFalling(hatchet);
    ASSERT_EQ(hatchet->mState, TankHatchet::STATE_FALLING);
    // Falling, it sits over the target's x, between 1.25 and 1.35 screen heights above the top
    // (-960 to -1036.8, with 40 more allowed).
    EXPECT_FLOAT_EQ(hatchet->GetPos().x, 700);
    EXPECT_LE(hatchet->GetPos().y, -1.25f * 768);
    EXPECT_GE(hatchet->GetPos().y, -1.35f * 768 - 40);
    EXPECT_EQ(ObjectsOf<AppLib::MissileTarget>(board), std::vector<AppLib::MissileTarget*> { hatchet->mTarget });
    EXPECT_TRUE(IsAt(hatchet->mTarget->GetPos(), 700, kGroundY + 5));
    hatchet->Update();
    EXPECT_FLOAT_EQ(hatchet->GetPos().x, 700) << "straight down";
}

TEST_F(TankHatchetTest, LandingLeavesTheStuckHatchetForASecondDebrisAndNoBullseye)
{
    TankHatchet* hatchet = Throw();
    UntilFalling(hatchet);
    GameObject* target = hatchet->mTarget;
    const size_t stuckBefore = Particles(board, 29).size();
    // Capped loop that runs until the hatchet dies on landing.
    for (int i = 0; i < 400 && !hatchet->IsDead(); ++i)
        hatchet->Update();
    ASSERT_TRUE(hatchet->IsDead());
    EXPECT_FLOAT_EQ(hatchet->GetPos().y, kGroundY + 5);
    EXPECT_TRUE(target->IsDead());
    EXPECT_EQ(hatchet->mTarget, nullptr);
    const std::vector<AppLib::Particle*> stuck = Particles(board, 29);
    ASSERT_EQ(stuck.size(), stuckBefore + 1);
    // The stuck hatchet particle sits 5 below the landing point, lasts 1 s and plays "ground".
    EXPECT_TRUE(IsAt(stuck.back()->GetPos(), 700, kGroundY + 5 + 5));
    EXPECT_FLOAT_EQ(stuck.back()->mLifetime, 1.0f);
    EXPECT_EQ(Label(stuck.back()), "ground");
    const size_t debris = Particles(board, kHatchetDebrisLayer).size();
    // Landing throws 4 to 6 debris pieces and plays the crumble sound once.
    EXPECT_GE(debris, 4u);
    EXPECT_LE(debris, 6u);
    EXPECT_EQ(world.PlayedCount(kSoundCrumble), 1);
}

TEST_F(TankHatchetTest, ALimbInItsWayTakesItsDamageOnceAndItVanishesSilently)
{
    TankHatchet* hatchet = Throw();
    UntilFalling(hatchet);
    GameObject* target = hatchet->mTarget;
    ProbeObject limb;
    limb.mFlags = GameObject::FLAG_LIMB;
    limb.SetHitPoints(100);
    // A limb meets the falling hatchet at (700, 100).
    AppLib::Contact contact;
    contact.other = &limb;
    contact.x = 700;
    contact.y = 100;
    hatchet->OnCollide(contact);
    // The limb takes the damage once, and the hatchet dies without debris or the crumble sound.
    ASSERT_EQ(limb.hits.size(), 1u);
    EXPECT_EQ(limb.hits[0].damage, kShotDamage);
    EXPECT_TRUE(hatchet->IsDead());
    EXPECT_TRUE(Particles(board, kHatchetDebrisLayer).empty());
    EXPECT_EQ(world.PlayedCount(kSoundCrumble), 0);
    // Removed while falling: its bullseye goes with it.
    board.RemoveObject(hatchet);
    EXPECT_TRUE(target->IsDead());
    delete hatchet;
}

TEST_F(TankHatchetTest, OnlyTheHeadsHitDestroysIt)
{
    TestPlayer* head = AddPlayer(0, 0);
    TankHatchet* hatchet = Throw();
    ProbeObject limb;
    hatchet->TakeHit(&limb, 50, 0, 0);
    EXPECT_FALSE(hatchet->IsDead());
    hatchet->TakeHit(head, 50, 0, 0);
    EXPECT_TRUE(hatchet->IsDead());
    // Its radius is a fifth of the hatchet width.
    EXPECT_FLOAT_EQ(hatchet->GetRadius(), 0.2f * kHatchetWidth);
}

TEST_F(TankHatchetTest, ABuildingLandsItAtTheTargetHeight)
{
    TankHatchet* hatchet = Throw();
    ProbeObject building;
    building.mFlags = GameObject::FLAG_WALL;
    AppLib::Contact contact;
    contact.other = &building;
    // A wall contact with no position set still leaves it at the target height, and the wall takes
    // no hit.
    hatchet->OnCollide(contact);
    EXPECT_TRUE(hatchet->IsDead());
    EXPECT_FLOAT_EQ(hatchet->GetPos().y, kGroundY + 5);
    EXPECT_TRUE(building.hits.empty());
}

} // namespace
