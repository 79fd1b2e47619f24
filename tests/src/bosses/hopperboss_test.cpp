// The hopper boss on a board of the tests (1024 x 768, ground line 590,
// 0.01 s steps) and on a city of 200-pixel blocks: its body and leg in
// step, the arena, the approach and banner, the jump cycle and smash, the
// hits and stages, the boomerangs and the door, and its death.

#include "hopper_fixture.h"

#include "../games/city_fixture.h"

#include "src/bosses/bosswarningui.h"
#include "src/contact.h"
#include "src/explosions.h"
#include "src/games/cityblock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace TEST_FILE_SCOPE {

using AppLib::Boomerang;
using AppLib::GameObject;
using AppLib::HopperBoss;
using AppLib::MiniHopper;
using HopperArt::CurrentLabel;
using HopperArt::Shows;

// Pi as a float for the facing angles: 0 faces right, pi faces left.
constexpr float kPi = static_cast<float>(M_PI);
// The ground line of the test board.
constexpr float kGround = 590;

class HopperBossTest : public HopperTest {
protected:
    // A hopper on the ground at x, fighting (Grounded), the jump timer far;
    // still, as the level's start leaves it.
    HopperBoss* Fighting(float x)
    {
        HopperBoss* hopper = AddHopper();
        hopper->SetSpeed(0);
        hopper->SetTargetSpeed(0);
        hopper->SetPosXY(x, kGround);
        hopper->mState = HopperBoss::STATE_GROUNDED;
        // A jump timer of 100 keeps it from crouching while a test runs.
        hopper->mJumpTimer = 100;
        return hopper;
    }
    // Steps until a jump has landed and ended (at most 10 s each).
    void JumpAndLand(HopperBoss& hopper)
    {
        // With the timer at 0 the next updates start a jump, and the loop stops at the landing or
        // after 1000 updates.
        hopper.mJumpTimer = 0;
        for (int i = 0; i < 1000 && hopper.mState != HopperBoss::STATE_LANDING; ++i)
            hopper.Update();
        // No crouch right after the landing.
        hopper.mJumpTimer = 100;
        for (int i = 0; i < 1000 && hopper.mState == HopperBoss::STATE_LANDING; ++i)
            hopper.Update();
    }
    // A throwing jump at stage 1 and the arm's "fire": the boomerang out.
    static GameObject* Throw(HopperBoss& hopper)
    {
        // At stage 1 the arm plays "throw" for the jump, and the "fire" event is sent by hand
        // instead of waiting for the arm's frame; FindBoomerang gives null if no boomerang was
        // thrown.
        hopper.mStage = 1;
        hopper.StartJump();
        hopper.AnimEvent(hopper.mArmAnim, "fire");
        return hopper.FindBoomerang();
    }
    // A new object that may hit enemies, kept for the test's life (each has
    // its own hit cooldown).
    GameObject* Attacker()
    {
        // Each hit comes from a new object, so one hitter's cooldown never blocks the next hit.
        attackers.push_back(std::make_unique<ProbeObject>());
        attackers.back()->SetDamageFlags(GameObject::FLAG_ENEMY);
        return attackers.back().get();
    }
    std::vector<std::unique_ptr<ProbeObject>> attackers;
};

// ---------------------------------------------------------------------------
// Body, leg and loading

TEST_F(HopperBossTest, ANewHopperIsABossOf4000WithItsDoorRestingClosedAndLayerZeroShown)
{
    // A new hopper's jump timer starts between 2.5 and 200 / 60, about 3.33.
    for (int i = 0; i < 20; ++i) {
        HopperBoss fresh;
        EXPECT_GE(fresh.mJumpTimer, 2.5f);
        EXPECT_LE(fresh.mJumpTimer, 200.0f / 60.0f);
    }
    HopperBoss* hopper = AddHopper();
    EXPECT_EQ(hopper->mMaxHitPoints, 4000);
    EXPECT_EQ(hopper->mHitPoints, 4000);
    EXPECT_EQ(hopper->GetZOrder(), 30);
    EXPECT_FALSE(hopper->mDamageFlags & GameObject::FLAG_LIMB) << "the body leaves the limbs alone";
    EXPECT_EQ(hopper->mShotClassName, "Boomerang");
    // The door rests on frame 0 of "up" at speed 0, which reads as closed.
    EXPECT_EQ(CurrentLabel(hopper->mDoorAnim), "up");
    EXPECT_FLOAT_EQ(hopper->mDoorAnim->mSpeed, 0);
    EXPECT_FLOAT_EQ(hopper->mDoorAnim->mCurFrame, 0);
    // The body, door, arm and leg all show the first damage layer and hide the other two.
    for (AnimLib::Anim* anim : { hopper->GetAnim(), hopper->mDoorAnim, hopper->mArmAnim, hopper->mLeg->GetAnim() }) {
        EXPECT_TRUE(Shows(anim, "damage0"));
        EXPECT_FALSE(Shows(anim, "damage1"));
        EXPECT_FALSE(Shows(anim, "damage2"));
    }
    // A door that never opened releases nothing, however long it rests.
    for (int i = 0; i < 100; ++i)
        hopper->Update();
    EXPECT_TRUE(OnBoard<MiniHopper>().empty());
}

TEST_F(HopperBossTest, AngleScaleVisibilityAndFreezeReachTheLegWhichFollowsEveryTick)
{
    HopperBoss* hopper = AddHopper();
    AppLib::HopperOuterLeg* leg = hopper->mLeg;
    // The leg is on the same board and is drawn at 32, just in front of the body at 30.
    EXPECT_EQ(leg->mBoard, &board);
    EXPECT_EQ(leg->GetZOrder(), 32);
    hopper->SetAngle(kPi);
    hopper->SetScale({ 0.5f, 0.75f });
    hopper->SetVisible(false);
    hopper->Freeze(2.0f);
    // The angle, scale, visibility and freeze reach the leg as soon as they are set on the body.
    EXPECT_FLOAT_EQ(leg->mAngle, kPi);
    EXPECT_FLOAT_EQ(leg->GetScale().y, 0.75f);
    EXPECT_FALSE(leg->mVisible);
    EXPECT_FLOAT_EQ(leg->GetFreezeTime(), 2.0f);
    EXPECT_FLOAT_EQ(hopper->GetFreezeTime(), 2.0f) << "unlike other bosses it freezes";
    hopper->Freeze(0);
    hopper->SetPosXY(1234, 500);
    hopper->mHitFlashTime = 0.2f;
    // Position and hit flash reach the leg only on the body's Update.
    hopper->Update();
    EXPECT_TRUE(IsAt(leg->GetPos(), hopper->GetPos().x, hopper->GetPos().y));
    EXPECT_FLOAT_EQ(leg->mHitFlashTime, hopper->mHitFlashTime);
}

TEST_F(HopperBossTest, TheShockIsDrawnHighAndSmallInTheAirLowerAndLargerOnTheGround)
{
    HopperBoss* hopper = AddHopper();
    hopper->mState = HopperBoss::STATE_AIRBORNE;
    // In the air the shock is drawn 300 above the feet at half size; on the ground it is drawn 70
    // above them at 0.7.
    EXPECT_FLOAT_EQ(hopper->GetShockOffset().y, -300);
    EXPECT_FLOAT_EQ(hopper->GetShockScale(), 0.5f);
    hopper->mState = HopperBoss::STATE_GROUNDED;
    EXPECT_FLOAT_EQ(hopper->GetShockOffset().y, -70);
    EXPECT_FLOAT_EQ(hopper->GetShockScale(), 0.7f);
}

TEST_F(HopperBossTest, LeavingTheBoardHandsItsLegAndWallOverAndAHopperNeverAddedDeletesItsOwnLeg)
{
    { HopperBoss unplaced; } // ASan: its leg deleted with it, nothing else.
    HopperBoss* hopper = AddHopper();
    AppLib::HopperOuterLeg* leg = hopper->mLeg;
    GameObject* wall = hopper->mWall;
    // One board step first, then the body is marked dead, and three steps remove both body and
    // leg.
    world.Update();
    hopper->SetDead(true);
    world.Update(3);
    EXPECT_TRUE(OnBoard<HopperBoss>().empty());
    EXPECT_TRUE(OnBoard<AppLib::HopperOuterLeg>().empty());
    (void)leg;
    (void)wall;
}

TEST_F(HopperBossTest, BeginGameKeepsTheCameraLimitHidesItFacingLeftAndStill)
{
    HopperBoss* hopper = AddHopper();
    // BeginGame saves the board's camera limit, sets its own limit back to 0, hides body and leg,
    // turns both to face left and stops the body.
    board.mCameraMaxX = 4321;
    hopper->mMaxCamX = 99;
    hopper->SetSpeed(2);
    hopper->BeginGame();
    EXPECT_EQ(hopper->mSavedCameraMaxX, 4321);
    EXPECT_EQ(hopper->mMaxCamX, 0);
    EXPECT_FALSE(hopper->mVisible);
    EXPECT_FALSE(hopper->mLeg->mVisible);
    EXPECT_FLOAT_EQ(hopper->mAngle, kPi);
    EXPECT_FLOAT_EQ(hopper->mLeg->mAngle, kPi);
    EXPECT_FLOAT_EQ(hopper->GetSpeed(), 0);
}

TEST_F(HopperBossTest, TheCameraLimitOnlyGrowsWithTheWallHalfAScreenBeyondIt)
{
    HopperBoss* hopper = Fighting(3000);
    world.Update();
    // At x 3000 both its limit and the board's camera limit become 3000, and the wall goes half of
    // the 1024-wide screen beyond.
    hopper->Update();
    EXPECT_EQ(hopper->mMaxCamX, 3000);
    EXPECT_EQ(board.mCameraMaxX, 3000);
    EXPECT_FLOAT_EQ(hopper->mWall->GetPos().x, 3000 + 512);
    // Moving back to 2000 lowers neither the limit nor the wall.
    hopper->SetPosXY(2000, kGround);
    hopper->Update();
    EXPECT_EQ(hopper->mMaxCamX, 3000) << "never back";
    EXPECT_FLOAT_EQ(hopper->mWall->GetPos().x, 3000 + 512);
}

// ---------------------------------------------------------------------------
// Approach and announcement

TEST_F(HopperBossTest, ItWaitsForTheLevelThenApproachesAheadOfThePlayerAndAnnouncesItself)
{
    board.mLevelEndX = 9000;
    HopperBoss* hopper = AddHopper();
    hopper->BeginGame();
    AddPlayer(500);
    // With three active level members it only waits, and spawning is not stopped.
    board.mActiveLevelMemberCount = 3;
    hopper->Update();
    EXPECT_EQ(hopper->mState, HopperBoss::STATE_WAIT_FOR_WAVE);
    EXPECT_FALSE(board.mStopSpawning) << "spawning goes on";

    // At two level members spawning stops; it keeps waiting until the wave count drops to one.
    board.mActiveLevelMemberCount = 2;
    board.mActiveWaveMemberCount = 2;
    hopper->Update();
    EXPECT_TRUE(board.mStopSpawning);
    EXPECT_EQ(hopper->mState, HopperBoss::STATE_WAIT_FOR_WAVE);
    board.mActiveWaveMemberCount = 1;
    hopper->Update();
    ASSERT_EQ(hopper->mState, HopperBoss::STATE_APPROACH);
    // Starting the approach sets the intro timer to 4 s.
    EXPECT_FLOAT_EQ(hopper->mIntroTimer, 4.0f);

    // Two screens ahead of the player; the wave holds it while the player
    // is far.
    for (int i = 0; i < 500; ++i)
        hopper->Update();
    // It stays 2 × 1024 ahead of the player at 500, and the timer does not run while a wave member
    // is left.
    EXPECT_FLOAT_EQ(hopper->GetPos().x, 500 + 2048.0f);
    EXPECT_FLOAT_EQ(hopper->mIntroTimer, 4.0f);
    // With the wave gone the banner comes after 4 s.
    board.mActiveWaveMemberCount = 0;
    // An NPC at 5000 lies beyond the view and the 100 px margin once the banner comes.
    auto* npc = new ProbeObject();
    npc->AddGameFlags(GameObject::GAMEFLAG_NPC);
    npc->SetPosXY(5000, kGround);
    board.AddObject(npc, true);
    int ticks = 0;
    for (; ticks < 500 && hopper->mState == HopperBoss::STATE_APPROACH; ++ticks)
        hopper->Update();
    // 4 s at 0.01 s steps is 400 updates; the state changes on the next one, with one update of
    // slack.
    EXPECT_NEAR(ticks, 401, 1);
    EXPECT_EQ(hopper->mState, HopperBoss::STATE_ANNOUNCE);
    EXPECT_TRUE(hopper->mVisible);
    EXPECT_TRUE(hopper->mLeg->mVisible);
    // The banner places it 1.25 screens ahead of the player: 500 + 1280 = 1780.
    EXPECT_FLOAT_EQ(hopper->GetPos().x, 500 + 1.25f * 1024);
    EXPECT_TRUE(npc->IsDead()) << "past the view and 100 more";
    world.Update();
    // The banner joins at the next board step, drawn at 39 and centred at x 512.
    const std::vector<AppLib::BossWarningUI*> banners = OnBoard<AppLib::BossWarningUI>();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0]->GetZOrder(), 39);
    EXPECT_FLOAT_EQ(banners[0]->GetPos().x, 512);

    // On screen the fight begins.
    hopper->SetPosXY(board.GetViewOrigin().x + 512, kGround);
    for (int i = 0; i < 3 && hopper->mState == HopperBoss::STATE_ANNOUNCE; ++i)
        world.Update();
    EXPECT_EQ(hopper->mState, HopperBoss::STATE_GROUNDED);
    EXPECT_EQ(board.mBossId, hopper->mId);
}

// ---------------------------------------------------------------------------
// The jump

TEST_F(HopperBossTest, ShockedOnTheGroundNothingRunsInTheAirTheJumpGoesOn)
{
    HopperBoss* hopper = Fighting(3000);
    AddPlayer(2000);
    // A shock on the ground stops the jump countdown, which stays at 100.
    hopper->ShockFor(1.0f);
    hopper->Update();
    EXPECT_FLOAT_EQ(hopper->mJumpTimer, 100) << "no countdown";
    hopper->mShockTime = 0;
    hopper->StartJump();
    ASSERT_EQ(hopper->mState, HopperBoss::STATE_AIRBORNE);
    // A shock in the air does not stop the arc, which keeps rising.
    hopper->ShockFor(1.0f);
    const Vec2 before = hopper->GetPos();
    hopper->Update();
    EXPECT_LT(hopper->GetPos().y, before.y) << "still rising";
}

TEST_F(HopperBossTest, AJumpRisesToItsApexClosesOnThePlayerAndLandsFacingIt)
{
    TestPlayer* player = AddPlayer(2000);
    HopperBoss* hopper = Fighting(3000);
    // The wall is put far away so it never cuts these landings short.
    hopper->mWall->SetPosXY(100000, 0);
    for (int round = 0; round < 20; ++round) {
        const struct {
            float boss;
            float head;
        } cases[] = { { 3000, 2000 }, { 1000, 2000 }, { 2100, 2000 } };
        const auto& c = cases[round % 3];
        player->SetPosXY(c.head, kGround);
        hopper->SetPosXY(c.boss, kGround);
        hopper->mState = HopperBoss::STATE_CROUCH;
        hopper->StartJump();
        // Each jump starts with gravity 0.075 and facing the player.
        EXPECT_FLOAT_EQ(hopper->mGravity, 0.075f);
        EXPECT_FLOAT_EQ(hopper->mAngle, c.boss > c.head ? kPi : 0.0f) << "facing the player";
        float top = kGround;
        int fallingAt = -1;
        int ticks = 0;
        // Up to 2000 updates in the air: the smallest y is kept as the apex, along with the first
        // update that shows "falling".
        for (; ticks < 2000 && hopper->mState == HopperBoss::STATE_AIRBORNE; ++ticks) {
            const float rising = hopper->mVelocity.y;
            hopper->Update();
            top = std::min(top, hopper->GetPos().y);
            if (fallingAt < 0 && CurrentLabel(hopper->GetAnim()) == "falling") {
                fallingAt = ticks;
                // The speed before the update that first shows "falling" is upward or zero, so the
                // label turns at or just before the apex.
                EXPECT_LE(rising, 0);
            }
        }
        ASSERT_EQ(hopper->mState, HopperBoss::STATE_LANDING);
        // The arc's steps reach past its apex by a few pixels at most.
        EXPECT_GE(top, 189 - 5) << "apex from the top";
        EXPECT_LE(top, 350 + 5);
        EXPECT_GE(fallingAt, 0);
        // It lands exactly on the ground line and plays "down" at speed 3.
        EXPECT_FLOAT_EQ(hopper->GetPos().y, kGround);
        EXPECT_EQ(CurrentLabel(hopper->GetAnim()), "down");
        EXPECT_FLOAT_EQ(hopper->GetAnim()->mSpeed, 3.0f);
        const float moved = hopper->GetPos().x - c.boss;
        // The slack is one step of sideways speed plus 40 px.
        const float slack = std::fabs(hopper->mVelocity.x) + 40;
        // From over 300 to the right it closes in by 75 to 775; from over 300 to the left it lands
        // at least 75 beyond the player; from near by it moves between 775 back towards the player
        // and 100 away.
        if (c.boss > c.head + 300) {
            EXPECT_LE(moved, -75 + slack) << "closes in from the right";
            EXPECT_GE(moved, -775 - slack);
        } else if (c.boss < c.head - 300) {
            EXPECT_GE(hopper->GetPos().x, c.head + 75 - slack) << "lands beyond the player";
        } else {
            EXPECT_GE(moved, -775 - slack) << "near: may hop back by up to 100";
            EXPECT_LE(moved, 100 + slack);
        }
        // The smash turns it to the player again.
        EXPECT_FLOAT_EQ(hopper->mAngle, hopper->GetPos().x > c.head ? kPi : 0.0f);
        // The landing is let finish before the next round starts from the ground.
        for (int i = 0; i < 100 && hopper->mState == HopperBoss::STATE_LANDING; ++i)
            hopper->Update();
    }
}

TEST_F(HopperBossTest, TheWallCutsThePlannedLanding)
{
    AddPlayer(3000);
    HopperBoss* hopper = Fighting(2000);
    hopper->mWall->SetPosXY(2600, 0);
    hopper->StartJump();
    // A symmetric arc spends 2 × the rise speed / gravity updates in the air, so the planned
    // landing x is the launch x plus that many sideways steps.
    const float ticks = 2.0f * -hopper->mVelocity.y / hopper->mGravity;
    // That landing stays at least 0.05 × 1024 = 51.2 px short of the wall at 2600, so at most
    // 2548.8.
    EXPECT_LE(2000 + hopper->mVelocity.x * ticks, 2600 - 0.05f * 1024 + 1e-2f);
}

TEST_F(HopperBossTest, LandingOnThePlayerHitsItOnceThenPassesThroughUntilClear)
{
    TestPlayer* player = AddPlayer(3000);
    HopperBoss* hopper = Fighting(3000);
    // The landing is forced with "down" already playing, without a jump, right on top of the
    // player.
    hopper->mState = HopperBoss::STATE_LANDING;
    hopper->PlayAnim("down", false);
    for (int i = 0; i < 100 && hopper->mState == HopperBoss::STATE_LANDING; ++i)
        hopper->Update();
    EXPECT_EQ(hopper->mState, HopperBoss::STATE_GROUNDED);
    // The landing hits the player once; then the body turns non-collidable and waits for the
    // player to clear.
    EXPECT_EQ(player->hits.size(), 1u);
    EXPECT_TRUE(hopper->mWaitingForPlayerClear);
    EXPECT_FALSE(hopper->mCollidable);
    hopper->Update();
    EXPECT_FALSE(hopper->mCollidable) << "still over the player";
    // With the player moved far away the next update makes it collidable again and ends the wait.
    player->SetPosXY(8000, kGround);
    hopper->Update();
    EXPECT_TRUE(hopper->mCollidable);
    EXPECT_FALSE(hopper->mWaitingForPlayerClear);
}

TEST_F(HopperBossTest, TheSmashShakesTheStreetLeavesACraterAndThrowsDebris)
{
    AddPlayer(1000);
    HopperBoss* hopper = Fighting(3000);
    hopper->mAngle = 0;
    hopper->Smash();
    // The shake is 0.005 of the 768 screen height, 3.84 px, for 0.5 s.
    EXPECT_FLOAT_EQ(board.mShakeMagnitude, 0.005f * 768);
    EXPECT_FLOAT_EQ(board.mShakeTime, 0.5f);
    const std::vector<AppLib::Particle*> layer = Particles(26);
    ASSERT_GE(layer.size(), 16u);
    EXPECT_LE(layer.size(), 30u) << "a crater and 15 to 29 pieces";
    // The crater comes first on layer 26, at the boss's x and 0.01 × 768 = 7.68 px below the
    // ground line; every later particle is debris thrown upward.
    EXPECT_TRUE(IsAt(layer[0]->GetPos(), 3000, kGround + 768 * 0.01f)) << "the crater";
    for (size_t i = 1; i < layer.size(); ++i)
        EXPECT_LT(layer[i]->mVelocity.y, 0);
    EXPECT_FLOAT_EQ(hopper->mAngle, kPi) << "turned to the player";
}

// ---------------------------------------------------------------------------
// Hits and stages

TEST_F(HopperBossTest, HitsDropItThroughTheStagesOneAHitTheHeadsOwnCountForNothing)
{
    TestPlayer* head = AddPlayer(1000);
    HopperBoss* hopper = Fighting(3000);
    // A hit from the player body itself takes no hit points.
    hopper->TakeHit(head, 500, 0, 0);
    EXPECT_EQ(hopper->mHitPoints, 4000) << "the head's own hit";
    // Below 2666 of 4000 stage 1, below 1333 stage 2; one stage a hit.
    const struct {
        int damage;
        int stage;
    } hits[] = { { 1334, 0 }, { 1, 1 }, { 2000, 2 }, { 1, 2 } };
    for (const auto& hit : hits) {
        hopper->TakeHit(Attacker(), hit.damage, 0, 0);
        EXPECT_EQ(hopper->mStage, hit.stage) << hit.damage;
        EXPECT_EQ(hopper->mDamageLayer, hit.stage);
        EXPECT_TRUE(Shows(hopper->mArmAnim, "damage" + std::to_string(hit.stage)));
    }
    HopperBoss* crossed = Fighting(3000);
    // 3000 leaves 1000, below both thresholds, but only one stage is taken; the next hit takes the
    // second.
    crossed->TakeHit(Attacker(), 3000, 0, 0);
    EXPECT_EQ(crossed->mStage, 1) << "both thresholds in one hit: one stage";
    crossed->TakeHit(Attacker(), 1, 0, 0);
    EXPECT_EQ(crossed->mStage, 2);
    EXPECT_EQ(hopper->mJumpsUntilThrow, 0);
    // The four counted hits of the first hopper each left a cooldown on its leg; the player's
    // uncounted hit left none.
    EXPECT_EQ(hopper->mLeg->mHitCooldowns.size(), 4u) << "every counted hit reached the leg";
    // Even far below zero hit points it stays alive, collidable and with no kill delay, since
    // death goes through CheckDestroyed.
    hopper->TakeHit(Attacker(), 5000, 0, 0);
    EXPECT_LE(hopper->mHitPoints, 0);
    EXPECT_FALSE(hopper->IsDead());
    EXPECT_TRUE(hopper->mCollidable);
    EXPECT_FLOAT_EQ(hopper->GetKillDelay(), 0);
}

// ---------------------------------------------------------------------------
// Boomerangs, door, planes

TEST_F(HopperBossTest, FromStageOneThrowingAndRecallingJumpsAlternate)
{
    AddPlayer(1000);
    HopperBoss* hopper = Fighting(3000);
    // At stage 0 in normal mode a jump raises the arm without a throw and leaves no door pending.
    hopper->StartJump();
    EXPECT_EQ(CurrentLabel(hopper->mArmAnim), "up") << "stage 0 in normal mode: no throw";
    EXPECT_FALSE(hopper->mDoorPending);
    hopper->mStage = 1;
    std::vector<std::string> arm;
    // From stage 1 each jump alternates between a throw and a recall, starting with a throw.
    for (int jump = 0; jump < 4; ++jump) {
        hopper->StartJump();
        arm.push_back(CurrentLabel(hopper->mArmAnim));
    }
    EXPECT_EQ(arm, (std::vector<std::string> { "throw", "up", "throw", "up" }));
}

TEST_F(HopperBossTest, AThrowAimsNearThePlayerFromTheArmTipAndTheNextThrowRemovesOneStillOut)
{
    // The player stands at (3000, 300), straight above the boss's feet.
    AddPlayer(3000, 300);
    HopperBoss* hopper = Fighting(3000);
    GameObject* first = Throw(*hopper);
    ASSERT_NE(first, nullptr);
    // The boomerang starts at the arm's tip.
    EXPECT_TRUE(IsAt(first->GetPos(), hopper->GetArmTipPos().x, hopper->GetArmTipPos().y));
    const Vec2 at = first->GetPos();
    const float distance = std::hypot(3000 - at.x, 300 - at.y);
    const float spread = std::fabs(AppLib::AngleDiff(first->mAngle, std::atan2(at.y - 300, 3000 - at.x)));
    // The heading is off the line to the player by |15 - distance × 10 / 512| degrees: 5° at 512
    // px, none at 768, 15° at 1536.
    EXPECT_NEAR(spread, std::fabs(15 - distance * 10 / 512) * kPi / 180, 1e-3f);
    // The recall jump and then the next throw, which kills the boomerang still out before throwing
    // a new one.
    hopper->StartJump();
    hopper->StartJump();
    EXPECT_TRUE(first->IsDead()) << "one out at a time";
}

TEST_F(HopperBossTest, ARecalledBoomerangFliesFiveTimesFasterToTheArmAndIsCaught)
{
    AddPlayer(1000);
    HopperBoss* hopper = Fighting(3000);
    GameObject* boomerang = Throw(*hopper);
    ASSERT_NE(boomerang, nullptr);
    const float speed = boomerang->GetTargetSpeed();
    // The recall jump makes both the speed and the target speed of the boomerang five times
    // greater.
    hopper->StartJump();
    EXPECT_TRUE(hopper->mBoomerangReturning);
    EXPECT_FLOAT_EQ(boomerang->GetTargetSpeed(), 5 * speed);
    EXPECT_FLOAT_EQ(boomerang->GetSpeed(), 5 * speed);
    const Vec2 tip = hopper->GetArmTipPos();
    // 200 px left of the tip it is steered at angle 0, straight right; at 49 px it is caught.
    boomerang->SetPosXY(tip.x - 200, tip.y);
    hopper->mState = HopperBoss::STATE_GROUNDED;
    hopper->Update();
    EXPECT_NEAR(boomerang->mAngle, 0, 1e-3f) << "steered at the tip";
    EXPECT_FALSE(boomerang->IsDead());
    boomerang->SetPosXY(tip.x - 49, tip.y);
    hopper->Update();
    EXPECT_TRUE(boomerang->IsDead()) << "caught";
    // The boomerang leaves the board after two steps, and the next update clears the returning
    // flag.
    world.Update(2);
    hopper->Update();
    EXPECT_FALSE(hopper->mBoomerangReturning);
}

TEST_F(HopperBossTest, ABoomerangLowOnTheScreenIsCalledHome)
{
    AddPlayer(1000);
    HopperBoss* hopper = Fighting(3000);
    GameObject* boomerang = Throw(*hopper);
    ASSERT_NE(boomerang, nullptr);
    // At y 626 it is 36 px below the ground line, and the next update recalls it.
    boomerang->SetPosXY(2500, 626);
    hopper->mState = HopperBoss::STATE_GROUNDED;
    hopper->Update();
    EXPECT_TRUE(hopper->mBoomerangReturning);
}

TEST_F(HopperBossTest, AtStageTwoTheDoorOpensAfterAJumpWithoutAThrowLetsOneMiniHopperOutAndClosesAfterThreeSeconds)
{
    AddPlayer(1000);
    HopperBoss* hopper = Fighting(3000);
    hopper->mStage = 2;
    // With two jumps left before a throw, the jump at stage 2 does not throw, so the landing opens
    // the door.
    hopper->mJumpsUntilThrow = 2;
    JumpAndLand(*hopper);
    ASSERT_EQ(hopper->mState, HopperBoss::STATE_DOOR_OPEN);
    EXPECT_EQ(CurrentLabel(hopper->mDoorAnim), "up");
    // The door plays "up" at speed 1.
    EXPECT_FLOAT_EQ(hopper->mDoorAnim->mSpeed, 1.0f);
    int ticks = 0;
    for (; ticks < 1000 && hopper->mState == HopperBoss::STATE_DOOR_OPEN; ++ticks)
        hopper->Update();
    // About 300 updates, 3 s at 0.01 s steps, pass before the door plays "down".
    EXPECT_NEAR(ticks, 300, 2);
    EXPECT_EQ(CurrentLabel(hopper->mDoorAnim), "down");
    world.Update();
    const std::vector<MiniHopper*> minis = OnBoard<MiniHopper>();
    ASSERT_EQ(minis.size(), 1u);
    EXPECT_FLOAT_EQ(minis[0]->mAngle, hopper->mAngle);
    // Let out at "door_center" (150 above the feet, 5 off the middle)
    // and 20 lower; it has slid a step since.
    EXPECT_NEAR(minis[0]->GetPos().x, hopper->GetPos().x, 5 + 2.5f);
    // "door_center" lies 150 above the feet, so 590 - 150 + 20 = 460.
    EXPECT_NEAR(minis[0]->GetPos().y, kGround - 150 + 20, 0.5f);

    // A throwing jump in normal mode leaves the door shut; with one hit
    // point or less it never opens.
    hopper->mJumpsUntilThrow = 0;
    JumpAndLand(*hopper);
    EXPECT_EQ(hopper->mState, HopperBoss::STATE_GROUNDED);
    hopper->mJumpsUntilThrow = 2;
    hopper->mHitPoints = 1;
    JumpAndLand(*hopper);
    EXPECT_EQ(hopper->mState, HopperBoss::STATE_GROUNDED);
    // With one hit point the door stays pending but does not open.
    EXPECT_TRUE(hopper->mDoorPending);
}

TEST_F(HopperBossTest, InHardModeFromStageOnePlanesAreCalledIn)
{
    StandInClass plane("plane", 0);
    AddPlayer(1000);
    // The game type "hard" turns on the hard mode.
    world.app->mGameType = "hard";
    HopperBoss* hopper = Fighting(3000);
    hopper->Update();
    // No plane is called at stage 0; the first update at stage 1 calls in one.
    EXPECT_EQ(hopper->mPlaneCallIn.mCalledIn, 0) << "stage 0";
    hopper->mStage = 1;
    hopper->Update();
    EXPECT_EQ(hopper->mPlaneCallIn.mCalledIn, 1);
}

// ---------------------------------------------------------------------------
// Death

TEST_F(HopperBossTest, AtZeroHitPointsPartlyOutOfViewItKeepsOneHitPointWhollyInViewItStartsDyingOnce)
{
    TestPlayer* player = AddPlayer(512);
    HopperBoss* hopper = Fighting(1000);
    hopper->mMaxHitPoints = 0;
    hopper->mHitPoints = 0;
    // With the player at 512 the view spans 0 to 1024, so a boss at 1000 lies partly out of it;
    // CheckDestroyed refuses and sets the hit points and maximum to 1.
    EXPECT_FALSE(hopper->CheckDestroyed()) << "its right half is out of view";
    EXPECT_EQ(hopper->mHitPoints, 1);
    EXPECT_EQ(hopper->mMaxHitPoints, 1);

    hopper->mHitPoints = 0;
    hopper->SetPosXY(512, kGround);
    hopper->mState = HopperBoss::STATE_AIRBORNE;
    hopper->Update();
    // At zero hit points in the air, an update does not start its death.
    EXPECT_EQ(hopper->mState, HopperBoss::STATE_AIRBORNE) << "never in the air";
    hopper->mState = HopperBoss::STATE_GROUNDED;
    // On the ground and fully in view the death starts: the player turns invulnerable, four
    // explosions wait, the body plays "dying", the arm plays "destroyed", and no part can be
    // touched or hurt.
    EXPECT_TRUE(hopper->CheckDestroyed());
    EXPECT_EQ(hopper->mState, HopperBoss::STATE_DYING);
    EXPECT_TRUE(player->IsInvulnerable());
    EXPECT_EQ(hopper->mPendingExplosions.size(), 4u);
    EXPECT_EQ(CurrentLabel(hopper->GetAnim()), "dying");
    EXPECT_EQ(CurrentLabel(hopper->mArmAnim), "destroyed");
    EXPECT_EQ(hopper->mDamageFlags, 0u);
    EXPECT_FALSE(hopper->mCollidable);
    EXPECT_FALSE(hopper->mLeg->mCollidable);
    EXPECT_TRUE(IsAt(board.mWinPoint, hopper->GetPos().x, hopper->GetPos().y));
    // It stays a level member, so the level does not end before the blast.
    EXPECT_TRUE(hopper->HasGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER)) << "the level holds until its blast";
    std::vector<AppLib::DaddyExplosion*> daddies;
    for (AppLib::Particle* particle : Particles(33)) {
        if (auto* daddy = dynamic_cast<AppLib::DaddyExplosion*>(particle))
            daddies.push_back(daddy);
    }
    ASSERT_EQ(daddies.size(), 1u);
    // One DaddyExplosion on layer 33, 200 px above the feet and drawn at 37.
    EXPECT_TRUE(IsAt(daddies[0]->GetPos(), hopper->GetPos().x, hopper->GetPos().y - 200));
    EXPECT_EQ(daddies[0]->GetZOrder(), 37);
    // A second call still answers true but adds no explosions.
    EXPECT_TRUE(hopper->CheckDestroyed());
    EXPECT_EQ(hopper->mPendingExplosions.size(), 4u) << "once";
}

TEST_F(HopperBossTest, DyingCutsFreezeAndShockThenItsOverlayAndBlastEndTheFight)
{
    TestPlayer* player = AddPlayer(512);
    HopperBoss* hopper = Fighting(512);
    board.mLevelEndX = 100000;
    board.mCameraMaxX = 10;
    // The saved camera limit 777 differs from the board's 10, so the blast's restore of the limit
    // can be seen.
    hopper->mSavedCameraMaxX = 777;
    GameObject* boomerang = Throw(*hopper);
    hopper->mState = HopperBoss::STATE_GROUNDED;
    hopper->mHitPoints = 0;
    // A board step at zero hit points, fully in view, starts the death.
    world.Update();
    ASSERT_EQ(hopper->mState, HopperBoss::STATE_DYING);
    hopper->Freeze(5);
    hopper->ShockFor(5);
    // While dying, one update clears any freeze and all but at most one step of shock.
    hopper->Update();
    EXPECT_LE(hopper->GetFreezeTime(), 0);
    EXPECT_LE(hopper->mShockTime, 0.01f);
    // Up to 300 board steps until the dying gives way to exploding; the boomerang still flies.
    for (int i = 0; i < 300 && hopper->mState == HopperBoss::STATE_DYING; ++i)
        world.Update();
    EXPECT_EQ(hopper->mState, HopperBoss::STATE_EXPLODING);
    EXPECT_FALSE(boomerang->IsDead()) << "boomerangs go only at the blast";

    GameObject* wall = hopper->mWall;
    // The blast hides body and leg, kills the boomerang and the wall, puts the camera limit back,
    // ends the player's invulnerability, drops the level membership and throws both armour pieces
    // upward on layer 35.
    hopper->DeathBlast();
    EXPECT_EQ(hopper->mState, HopperBoss::STATE_DEAD);
    EXPECT_FALSE(hopper->mVisible);
    EXPECT_FALSE(hopper->mLeg->mVisible);
    EXPECT_TRUE(boomerang->IsDead());
    EXPECT_TRUE(wall->IsDead());
    EXPECT_EQ(hopper->mWall, nullptr);
    EXPECT_EQ(board.mCameraMaxX, 777);
    EXPECT_FALSE(player->IsInvulnerable());
    EXPECT_FALSE(hopper->HasGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER));
    const std::vector<AppLib::Particle*> chunks = Particles(35);
    ASSERT_EQ(chunks.size(), 2u);
    for (AppLib::Particle* chunk : chunks)
        EXPECT_LT(chunk->mVelocity.y, 0) << "never starting downward";
    world.Update(3);
    // After the blast the body is hidden but stays on the board.
    EXPECT_FALSE(hopper->IsDead()) << "the body stays";
}

TEST_F(HopperBossTest, UnderWaterItsChunksFallAtAThirdOfTheGravity)
{
    AddPlayer(512);
    HopperBoss* hopper = Fighting(512);
    hopper->DeathBlast();
    // The first hopper's piece comes first on layer 35 and the second's last, so their gravities
    // are compared: 0.3 of the dry value.
    const float dry = Particles(35).at(0)->mGravity;
    HopperBoss* wet = Fighting(512);
    wet->AddFlags(GameObject::FLAG_GROUND_CRUSH_PROOF);
    wet->DeathBlast();
    EXPECT_NEAR(Particles(35).back()->mGravity, dry * 0.3f, 1e-6f);
}

// ---------------------------------------------------------------------------
// The arena on a city of 200-pixel blocks

class HopperArenaTest : public ::testing::Test {
protected:
    static std::map<std::string, std::string> Content()
    {
        // A city with no buildings or short buildings and at least four blocks, and the hopper's
        // art without its armour pieces.
        return CityContent("buildings=\"0\" shortbuildings=\"0\" minblocks=\"4\"", CityElements(false));
    }

    HopperArenaTest()
    {
        HopperArt::AddTo(world, pictures);
        city.mLevelFolder = std::string(kCityFolder) + "/";
        SeedRandom(116);
        city.mRoadTileKinds.push_back(world.Kind("road_a"));
        for (const char* kind : { "back_a", "back_b", "back_c" })
            city.mBackBuildingKinds.push_back(world.Kind(kind));
        // Five blocks are laid before any test adds the hopper.
        city.AddBlocks(5, true);
    }

    HopperBoss* AddHopper()
    {
        auto* hopper
            = dynamic_cast<HopperBoss*>(AppLib::GetObjectFactory().CreateObjectByName("HopperBoss", true, false));
        hopper->AddGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER);
        city.AddObject(hopper, true);
        return hopper;
    }
    GameObject* AddFlagged(float x, uint32_t gameFlags)
    {
        // A plain object 400 down with the given game flags, so the arena can treat it as an NPC
        // or a level member.
        auto* object = new GameObject();
        object->SetPosXY(x, 400);
        object->AddGameFlags(gameFlags);
        city.AddObject(object, true);
        return object;
    }

    CityWorld world { Content() };
    PictureStore pictures { world.device };
    AppLib::CityGame& city = *world.game;
};

TEST_F(HopperArenaTest, TheStreetGrowsIntoAnArenaAndTheHopperStandsHalfAScreenBeforeItsEnd)
{
    const int end = city.mLevelEndX;
    GameObject* behind = AddFlagged(0, GameObject::GAMEFLAG_NPC);
    GameObject* inTheWay = AddFlagged(static_cast<float>(end + 500), GameObject::GAMEFLAG_NPC);
    HopperBoss* hopper = AddHopper();
    // Adding the hopper turns the city's NPCs off.
    EXPECT_FALSE(city.mNpcsEnabled);
    // One call of 15 blocks reaches 2.5 W past the end; then calls of 4
    // until 12.5 W more: 64 blocks.
    EXPECT_EQ(city.mBlocks.size(), 5u + 15u + 64u);
    // Half a screen before the street's end after the first call.
    const float arenaEnd = hopper->GetPos().x + 512;
    // Since 20 blocks of 200 end at 4000, the arena's end lies between the street's end plus 2560
    // and 4250.
    EXPECT_GE(arenaEnd, end + 2.5f * 1024);
    EXPECT_LE(arenaEnd, 200.0f * (5 + 15) + 250);
    EXPECT_FLOAT_EQ(hopper->GetPos().y, static_cast<float>(city.GetGroundY()));
    EXPECT_TRUE(IsAt(hopper->mLeg->GetPos(), hopper->GetPos().x, hopper->GetPos().y));
    // The NPC behind the arena is spared and the one 500 past the end is killed.
    EXPECT_FALSE(behind->IsDead());
    EXPECT_TRUE(inTheWay->IsDead());
    GameObject* wall = hopper->mWall;
    EXPECT_EQ(wall->mClassName, "crabwall");
    EXPECT_EQ(wall->mName, "hopperwall");
    // The wall is a crabwall named "hopperwall" that only limbs touch or hurt; its third edge runs
    // at x 10 down to y 768.
    EXPECT_EQ(wall->mFlags, GameObject::FLAG_WALL);
    EXPECT_EQ(wall->mCollideFlags, GameObject::FLAG_LIMB);
    EXPECT_EQ(wall->mDamageFlags, GameObject::FLAG_LIMB);
    ASSERT_EQ(wall->mCollisionEdges.size(), 4u);
    EXPECT_FLOAT_EQ(wall->mCollisionEdges[2].x0, 10);
    EXPECT_FLOAT_EQ(wall->mCollisionEdges[2].y1, 768);
}

TEST_F(HopperArenaTest, AnotherLevelBossBoundsTheArenaAndNoMoreBlocksAreLaid)
{
    AddFlagged(4000, GameObject::GAMEFLAG_LEVEL_MEMBER);
    HopperBoss* hopper = AddHopper();
    EXPECT_EQ(city.mBlocks.size(), 5u + 15u);
    // A level member at 4000 limits the laying to the first 15 blocks, and the hopper stands 1280
    // + 512 before it: 2208.
    EXPECT_FLOAT_EQ(hopper->GetPos().x, 4000 - 1.25f * 1024 - 512);
}

TEST_F(HopperArenaTest, TheBlastClearsThePlainBlocksAheadUpToTheFirstBuilding)
{
    HopperBoss* hopper = AddHopper();
    city.mCameraPos.x = 512;
    // With the camera at 512, the first block index is ceil(1.1 × 1024 / 200) = ceil(5.632) = 6,
    // and block 8 is given a building.
    const auto first = static_cast<size_t>(std::ceil(1.1f * 1024 / 200));
    city.mBlocks[first + 2]->mHasBuilding = true;
    const size_t before = city.mBlocks.size();
    hopper->DeathBlast();
    // The blast removes blocks 6 and 7, so the block with the building moves down to index 6.
    EXPECT_EQ(city.mBlocks.size(), before - 2);
    EXPECT_TRUE(city.mBlocks[first]->mHasBuilding);
}

} // namespace
