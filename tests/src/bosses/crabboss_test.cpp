// The crab boss's body and parts on a land board of the tests (1024 x 768,
// ground line 590, 0.01 s steps): the parts on the body's named objects,
// the frame of its tick, freezes and shocks reaching every part, its
// damage levels, and the beam, legs, eye and rocket pod each on their own.

#include "src/bosses/crabboss.h"

#include "boss_fixture.h"
#include "../games/city_fixture.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "src/bosses/crabeye.h"
#include "src/bosses/crablaser.h"
#include "src/bosses/crablauncher.h"
#include "src/bosses/crabbossleg.h"
#include "src/objectfactory.h"
#include "src/particle.h"
#include "src/vehicles/missile.h"
#include "support/image_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::CrabBoss;
using AppLib::CrabEye;
using AppLib::CrabLaser;
using AppLib::CrabLauncher;
using AppLib::CrabBossLeg;
using AppLib::GameObject;

// Single-precision pi, used to check the missiles' angle of half a turn of pi, 0.5 * kPi.
constexpr float kPi = static_cast<float>(M_PI);
// The test board's street height: the crab's "ground" marker is stood on it, and every missile
// aims at this y.
constexpr int kGroundY = 590;
// Particle layer indexes that Particles() reads from board.mParticleLayers: stomp debris lands on
// 32 and craters on 26.
constexpr int kDebrisLayer = 32;
constexpr int kCraterLayer = 26;
// Where the body's objects lie in its anim.
constexpr float kCenterX = 100;
// With kGroundMarkY this fixes the crab's resting y: 590 + (50 - 150) = 490, so its "ground"
// marker meets the street.
constexpr float kCenterY = 50;
// The "ground" marker lies 100 below "center", at the body's lower edge of 150.
constexpr float kGroundMarkY = 150;
// The part placements in the body anim's own coordinates; the tests expect each part at its
// placement less the body's origin, plus the body's position for the pod and beam.
const Vec2 kLeftLeg { 40, 120 };
const Vec2 kRightLeg { 160, 120 };
const Vec2 kEye { 100, 30 };
const Vec2 kRockets { 60, 10 };
const Vec2 kBeam { 130, 40 };
// The leg's stomp point; a crater is expected 70 left of and 60 below it on the left leg, and 140
// further right on the right leg.
const Vec2 kStompPoint { 20, 80 };
// Spawn markers in the pod anim; the first missile of a volley starts at the pod's position plus
// kMissile1 less the pod anim's origin.
const Vec2 kMissile1 { 5, -10 };
const Vec2 kMissile2 { 15, -10 };

// The body: its placements, "ground" and "center", the damage layers.
std::unique_ptr<AnimLib::Anim> BodyAnim()
{
    // One record list that every label of the body shares: the five part placements, "ground",
    // "center" and a 200 x 150 collision box.
    AnimLib::AnimFrame records = { MarkerRecord("leftleg", kLeftLeg.x, kLeftLeg.y),
        MarkerRecord("rightleg", kRightLeg.x, kRightLeg.y), MarkerRecord("eye_placement", kEye.x, kEye.y),
        MarkerRecord("rockets_placement", kRockets.x, kRockets.y), MarkerRecord("beam_placement", kBeam.x, kBeam.y),
        MarkerRecord("ground", kCenterX, kGroundMarkY), MarkerRecord("center", kCenterX, kCenterY),
        ShapeRecord("collision", { { 0, 0 }, { 200, 0 }, { 200, 150 }, { 0, 150 } }) };
    // Empty groups "damage0" to "damage2" only, so at damage level 3 UpdateDamageLayers must cope
    // without a "damage3" group.
    for (int i = 0; i < 3; ++i) {
        records.push_back(GroupStart("damage" + std::to_string(i)));
        records.push_back(GroupEnd());
    }
    // The labels include "legup", which a blocked step is checked against, and "death".
    return LabelledFrames({ "idle", "legup", "stomp", "death" }, records);
}

// The body with two pieces of armour, "chunk0" left of and above its
// origin and "chunk1" right of and below it, in every frame.
std::unique_ptr<AnimLib::Anim> ChunkedBodyAnim()
{
    // No part placements, only the two chunk markers, so DeathBlast has pieces to throw: chunk0 is
    // expected to fly left and chunk1 right.
    const AnimLib::AnimFrame records = { MarkerRecord("center", kCenterX, kCenterY),
        MarkerRecord("ground", kCenterX, kGroundMarkY), MarkerRecord("chunk0", 20, 10),
        MarkerRecord("chunk1", 180, 140) };
    // "chunk1" must exist as a label, because the thrown piece's anim is checked to show it.
    return LabelledFrames({ "idle", "death", "explode", "chunk0", "chunk1" }, records);
}

// A leg: its "stomppoint" and "groundtrack", an outline of radius 40.
std::unique_ptr<AnimLib::Anim> LegAnim()
{
    // The same anim serves both legs; the diamond outline reaches 40 from the leg's origin in each
    // direction.
    const AnimLib::AnimFrame records = { MarkerRecord("stomppoint", kStompPoint.x, kStompPoint.y),
        MarkerRecord("groundtrack", 0, 0), ShapeRecord("collision", { { -40, 0 }, { 0, -40 }, { 40, 0 }, { 0, 40 } }) };
    return LabelledFrames({ "idle", "walk", "stomp", "death" }, records);
}

std::unique_ptr<AnimLib::Anim> BeamAnim()
{
    // The beam walks through these labels in order: charge, fire, fire idle, then shrink.
    return LabelledFrames({ "idle", "charge", "fire", "fire idle", "shrink" }, {}, 3);
}

std::unique_ptr<AnimLib::Anim> EyeAnim()
{
    // A "dead" group for the closed eye and a 40 x 40 square to be hit on.
    const AnimLib::AnimFrame records = { GroupStart("dead"), GroupEnd(),
        ShapeRecord("collision", { { -20, -20 }, { 20, -20 }, { 20, 20 }, { -20, 20 } }) };
    return LabelledFrames({ "idle", "hit", "death" }, records, 2);
}

std::unique_ptr<AnimLib::Anim> RocketsAnim()
{
    const AnimLib::AnimFrame records
        = { MarkerRecord("missile1", kMissile1.x, kMissile1.y), MarkerRecord("missile2", kMissile2.x, kMissile2.y) };
    // The labels the pod's states show: "arm" while arming and "armed idle" once armed.
    return LabelledFrames({ "idle", "arm", "armed idle", "launch", "reload" }, records, 2);
}

// The crab's anims, sounds and "Shot damage" of 35 in the world.
void AddCrabArt(BoardWorld& world)
{
    // The paths the crab loads its parts from; a missing one would leave that part without an
    // anim.
    world.AddAnim("images/bosses/crabboss/CrabBody.m5k", BodyAnim());
    world.AddAnim("images/bosses/crabboss/crableftleg.m5k", LegAnim());
    world.AddAnim("images/bosses/crabboss/crabrightleg.m5k", LegAnim());
    world.AddAnim("images/bosses/crabboss/crabbeam.m5k", BeamAnim());
    world.AddAnim("images/bosses/crabboss/crabeye.m5k", EyeAnim());
    world.AddAnim("images/bosses/crabboss/crab_rockets.m5k", RocketsAnim());
    // The crater a stomp leaves is loaded from the tank boss's folder.
    world.AddAnim("images/bosses/tankboss/tankboss_crater.m5k", LabelledFrames({ "idle" }, {}, 5));
    // Sounds the crab and its parts play, registered under fixed ids so that loading them
    // succeeds.
    world.resources->AddLoadedSound("SOUND_MECH_HUM1", 91);
    world.resources->AddLoadedSound("SOUND_EXPLOSION2", 92);
    world.resources->AddLoadedSound("SOUND_MISSILE", 93);
    // Read into the pod's mMissileDamage; the volley test expects each missile to carry this 35.
    world.SetParm("crabboss", "Shot damage", "35");
}

class CrabBossTest : public ::testing::Test {
protected:
    // The board content plus a blank 10 x 10 pupil picture; without it the eye's mPupil stays
    // empty and the eye test's ASSERT fails.
    static std::map<std::string, std::string> Content()
    {
        std::map<std::string, std::string> content = BoardWorld::BoardContent();
        content["images/bosses/crabboss/crabpupil.png"] = BlankPng(10, 10);
        return content;
    }

    // Every crab test starts from the same art, a level end of 5000 and the same random seed.
    CrabBossTest()
    {
        AddCrabArt(world);
        // Puts the crab at 5000 - 512 = 4488, half of the 1024-wide screen before the end.
        board.mLevelEndX = 5000;
        // Makes the beam's first countdown, the debris count and the missiles' spread repeatable.
        SeedRandom(99);
    }

    // The crab made by name and added to the board.
    CrabBoss* AddCrab()
    {
        // Made through the factory as the game would make it, so its constructor builds the legs,
        // eye, pod, beam and wall.
        auto* crab = dynamic_cast<CrabBoss*>(AppLib::GetObjectFactory().CreateObjectByName("CrabBoss", true, false));
        EXPECT_NE(crab, nullptr);
        // The crab counts among the level's members; with more than two of them alive it stays in
        // STATE_WAITING.
        crab->AddGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER);
        board.AddObject(crab, true);
        return crab;
    }
    TestPlayer* AddPlayer(float x, float y)
    {
        // Given 1000 hit points so that stomps and missiles wound the test player without killing
        // it.
        TestPlayer* player = AddTestPlayer(board, x, y);
        player->SetHitPoints(1000);
        return player;
    }
    // The current anim label, which is how the tests read which state a part shows.
    static std::string Label(GameObject* object) { return object->GetAnim()->GetCurrentLabel(); }
    // The particles on the layer, joined or waiting.
    std::vector<AppLib::Particle*> Particles(int layer)
    {
        // Both the live and the pending list are read, since particles made in this tick are not
        // yet live.
        std::vector<AppLib::Particle*> found;
        const AppLib::ParticleManager& particles = board.mParticleLayers[layer];
        for (const auto* list : { &particles.mParticles, &particles.mPending })
            found.insert(found.end(), list->begin(), list->end());
        return found;
    }

    // Declared before board, so the world exists when board binds to *world.board.
    BoardWorld world { Content() };
    TestBoard& board = *world.board;
};

// ---------------------------------------------------------------------------
// Placement and the frame of a tick

TEST_F(CrabBossTest, ItStandsOnTheGroundHalfAScreenBeforeTheLevelsEndWithItsPartsOnTheirObjects)
{
    // With the two probes below, three level members live, so the crab waits instead of
    // approaching.
    CrabBoss* crab = AddCrab();
    // Two more level members keep it waiting.
    for (int i = 0; i < 2; ++i) {
        // Plain objects flagged as level members, used only to raise the board's member count.
        auto* member = new ProbeObject();
        member->AddGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER);
        board.AddObject(member, true);
    }
    // The beam joins the board at the end of the pass.
    world.Update();
    // This tick puts every part on its placement.
    crab->Update();
    EXPECT_TRUE(crab->mVisible);
    // Level end 5000 less half a screen: 4488.
    EXPECT_FLOAT_EQ(crab->GetPos().x, 5000 - 512.0f);
    // 590 + 50 - 150 = 490.
    EXPECT_FLOAT_EQ(crab->GetPos().y, kGroundY + (kCenterY - kGroundMarkY)) << "its \"ground\" on the street";
    const Vec2 origin = crab->GetOrigin();
    // The children relative to the boss, less the origin.
    EXPECT_TRUE(IsAt(crab->mLeftLeg->GetPos(), kLeftLeg.x - origin.x, kLeftLeg.y - origin.y));
    EXPECT_TRUE(IsAt(crab->mRightLeg->GetPos(), kRightLeg.x - origin.x, kRightLeg.y - origin.y));
    EXPECT_TRUE(IsAt(crab->mEye->GetPos(), kEye.x - origin.x, kEye.y - origin.y));
    EXPECT_EQ(crab->mLeftLeg->mParent, crab);
    EXPECT_EQ(crab->mEye->mParent, crab);
    // The pod and the beam at their placement plus position less origin.
    const Vec2 at = crab->GetPos();
    // The pod and beam are not children, so their positions hold the crab's world position, e.g. x
    // = 60 + 4488 - origin.x.
    EXPECT_TRUE(IsAt(crab->mLauncher->GetPos(), kRockets.x + at.x - origin.x, kRockets.y + at.y - origin.y));
    EXPECT_TRUE(IsAt(crab->mLaser->GetPos(), kBeam.x + at.x - origin.x, kBeam.y + at.y - origin.y));
    // Unlike the other parts, the beam is an object on the board.
    EXPECT_EQ(crab->mLaser->mBoard, &board) << "the beam is a board object";
    EXPECT_EQ(crab->mLaser->GetLiveOwner(), crab);
    EXPECT_EQ(crab->mLauncher->GetLiveOwner(), crab);
    // The "Shot damage" parameter that AddCrabArt set.
    EXPECT_EQ(crab->mLauncher->mMissileDamage, 35);
    EXPECT_TRUE(crab->mRightLeg->mIsRightLeg);
    EXPECT_FALSE(crab->mLeftLeg->mIsRightLeg);
}

TEST_F(CrabBossTest, APartWhosePlacementIsMissingKeepsItsPlace)
{
    CrabBoss* crab = AddCrab();
    // Renames the eye's placement so the anim has no object of that name; the update must then
    // leave the eye where it is.
    crab->mAnim->HideObject("none");
    crab->mPlacedParts["no_such_placement"] = crab->mPlacedParts["eye_placement"];
    crab->mPlacedParts.erase("eye_placement");
    // A position no placement would give, so any move shows.
    crab->mEye->SetPosXY(-7, 9);
    crab->Update();
    EXPECT_TRUE(IsAt(crab->mEye->GetPos(), -7, 9));
}

TEST_F(CrabBossTest, EachTickItStandsStillSetsTheFarRightAndCountsALegOnScreen)
{
    CrabBoss* crab = AddCrab();
    // More than two members, so the tick stays in the waiting branch and only the per-tick frame
    // runs.
    board.mActiveLevelMemberCount = 3;
    // Set nonzero so the tick has to clear both speeds.
    crab->SetSpeed(3);
    crab->SetTargetSpeed(3);
    const Vec2 before = crab->GetPos();
    crab->Update();
    EXPECT_EQ(crab->GetSpeed(), 0.0f);
    EXPECT_EQ(crab->GetTargetSpeed(), 0.0f);
    // Set before it stands on the ground.
    EXPECT_TRUE(IsAt(board.mFarRight, before.x + 1024, before.y));

    // Far out of view itself, it counts as on screen with a leg that is
    // (the legs' own test is left out: without anims they keep the flag).
    ASSERT_FALSE(crab->mOnScreen);
    // Legs without anims skip their own screen test and keep whatever mOnScreen they have.
    for (AppLib::CrabBossLeg* leg : { crab->mLeftLeg, crab->mRightLeg })
        leg->SetAnim(nullptr);
    crab->Update();
    EXPECT_FALSE(crab->mOnScreen);
    // A single leg in view makes the whole crab count as on screen.
    crab->mRightLeg->mOnScreen = true;
    crab->Update();
    EXPECT_TRUE(crab->mOnScreen);

    // Shocked, nothing runs after the base update.
    crab->Shock(1.0f, nullptr);
    // Sentinels: if the rest of the tick ran, it would overwrite the far right and stand the crab
    // on the ground.
    board.mFarRight = { 1, 2 };
    crab->SetPosXY(300, 100);
    crab->Update();
    EXPECT_TRUE(IsAt(board.mFarRight, 1, 2));
    EXPECT_TRUE(IsAt(crab->GetPos(), 300, 100)) << "not stood on the ground";
}

TEST_F(CrabBossTest, FreezingTheEyeAloneFreezesBodyAndLegsAtTheNextTick)
{
    CrabBoss* crab = AddCrab();
    // Calls the base freeze on the eye directly, so that only the eye is frozen and the crab's
    // tick has to spread it.
    crab->mEye->GameObject::Freeze(2.0f);
    EXPECT_EQ(crab->mLeftLeg->GetFreezeTime(), 0.0f);
    crab->Update();
    // For as long as the eye's freeze lasts (worn down by this tick).
    const float left = crab->mEye->GetFreezeTime();
    EXPECT_GT(left, 1.5f);
    for (GameObject* part : { static_cast<GameObject*>(crab), static_cast<GameObject*>(crab->mLeftLeg),
             static_cast<GameObject*>(crab->mRightLeg) })
        EXPECT_FLOAT_EQ(part->GetFreezeTime(), left);
}

TEST_F(CrabBossTest, AShockReachesEveryPartWithItsSourceAndIsDrawnLargeAboveTheBody)
{
    CrabBoss* crab = AddCrab();
    ProbeObject source;
    // The source is handed to each part's shock; only the times are checked here.
    crab->Shock(0.5f, &source);
    for (GameObject* part : crab->mParts) {
        EXPECT_GT(part->GetShockTime(), 0.0f);
    }
    EXPECT_EQ(crab->GetShockTime(), 0.5f);
    EXPECT_EQ(crab->GetSpeed(), 0.0f);
    // A shocked crab is drawn 20 above itself at twice its size.
    EXPECT_TRUE(IsAt(crab->GetShockOffset(), 0, -20));
    EXPECT_EQ(crab->GetShockScale(), 2.0f);
}

TEST_F(CrabBossTest, TheDamageLevelFallsInThirdsAndAMaximumOfZeroAnswersZero)
{
    CrabBoss* crab = AddCrab();
    // The thirds are 4000 * 2 / 3 = 2666.67 and 4000 / 3 = 1333.33, so 2667 is still level 0, 2666
    // is level 1, 1333 is level 2, and only 0 reaches 3.
    ASSERT_EQ(crab->mMaxHitPoints, 4000);
    const struct {
        int hitPoints;
        int level;
    } cases[] = { { 4000, 0 }, { 2667, 0 }, { 2666, 1 }, { 1334, 1 }, { 1333, 2 }, { 1, 2 }, { 0, 3 } };
    for (const auto& c : cases) {
        crab->mHitPoints = c.hitPoints;
        EXPECT_EQ(crab->GetDamageLevel(), c.level) << c.hitPoints;
    }
    // The layers stop at "damage2".
    crab->mHitPoints = 0;
    // Level 3 names a layer past "damage2"; this call must get through without that group.
    crab->UpdateDamageLayers();
    // A maximum of zero or less gives level 0 instead of a division by it.
    crab->mMaxHitPoints = 0;
    crab->mHitPoints = 0;
    EXPECT_EQ(crab->GetDamageLevel(), 0);
    crab->mMaxHitPoints = -5;
    crab->mHitPoints = -10;
    EXPECT_EQ(crab->GetDamageLevel(), 0);
}

TEST_F(CrabBossTest, TheBodyIgnoresHitsTheEyeHandsThemToTheBoss)
{
    AddPlayer(100, 100);
    CrabBoss* crab = AddCrab();
    ProbeObject attacker;
    attacker.SetDamageFlags(GameObject::FLAG_ENEMY);
    // Hits on the body itself change nothing: the boss keeps all 4000.
    crab->TakeHit(&attacker, 500, 0, 0);
    EXPECT_EQ(crab->GetHitPoints(), 4000);
    // The eye forwards the hit, and the boss drops from 4000 to 3500.
    crab->mEye->TakeHit(&attacker, 500, 0, 0);
    EXPECT_EQ(crab->GetHitPoints(), 3500);
    EXPECT_EQ(crab->mEye->GetHitPoints(), 3500) << "the eye answers with the boss's";
    EXPECT_EQ(Label(crab->mEye), "hit");
    // The killing hit disables the beam.
    ProbeObject other;
    other.SetDamageFlags(GameObject::FLAG_ENEMY);
    // 5000 is more than the 3500 left, so this hit kills.
    crab->mEye->TakeHit(&other, 5000, 0, 0);
    EXPECT_TRUE(crab->mEye->IsKilled());
    EXPECT_TRUE(crab->mLaser->mDisabled);
}

// ---------------------------------------------------------------------------
// The beam

TEST_F(CrabBossTest, TheBeamChargesFiresHoldsShrinksAndDrawsANewCountdown)
{
    CrabBoss* crab = AddCrab();
    CrabLaser* beam = crab->mLaser;
    // A fresh beam counts down from 20 to 30 s.
    EXPECT_GE(beam->mTimer, 20.0f);
    EXPECT_LE(beam->mTimer, 30.0f);
    // The countdown runs only while the crab counts as on screen.
    crab->mOnScreen = true;
    // Just above 500/60 s; one 0.01 s tick takes the timer below it, and that starts charging.
    beam->mTimer = 500.0f / 60.0f + 0.005f;
    beam->Update();
    EXPECT_EQ(beam->mState, CrabLaser::STATE_CHARGING);
    EXPECT_TRUE(beam->mVisible);
    EXPECT_TRUE(beam->mCollidable);
    EXPECT_EQ(Label(beam), "charge");
    // Likewise just above 200/60 s: the next tick crosses it and the beam fires.
    beam->mTimer = 200.0f / 60.0f + 0.005f;
    beam->Update();
    EXPECT_EQ(beam->mState, CrabLaser::STATE_FIRING);
    EXPECT_EQ(Label(beam), "fire");
    // Capped at 200 ticks (2 s) so a beam that never shrinks fails the check instead of looping
    // forever.
    for (int i = 0; i < 200 && beam->mState != CrabLaser::STATE_SHRINKING; ++i)
        beam->Update();
    EXPECT_EQ(beam->mState, CrabLaser::STATE_SHRINKING);
    // Shrinking ends with the beam no longer collidable.
    for (int i = 0; i < 200 && beam->mCollidable; ++i)
        beam->Update();
    EXPECT_FALSE(beam->mCollidable);
    // After a shot the next countdown starts at 15 s or more.
    EXPECT_GE(beam->mTimer, 15.0f) << "a new countdown";
}

TEST_F(CrabBossTest, TheCountdownPausesOffScreenOrHiddenAShockCancelsTheBeamAndDisableEndsIt)
{
    CrabBoss* crab = AddCrab();
    CrabLaser* beam = crab->mLaser;
    // Off screen the countdown stays at 10.
    beam->mTimer = 10;
    crab->mOnScreen = false;
    beam->Update();
    EXPECT_EQ(beam->mTimer, 10.0f);
    crab->mOnScreen = true;
    // Hidden, it also stays at 10, though the crab is on screen.
    beam->SetVisible(false);
    beam->Update();
    EXPECT_EQ(beam->mTimer, 10.0f);
    beam->SetVisible(true);
    beam->Update();
    EXPECT_LT(beam->mTimer, 10.0f);

    // Forces a shot in progress with a timer of 1.0 s, to see a shock end it.
    beam->mTimer = 1.0f;
    beam->mState = CrabLaser::STATE_FIRING;
    beam->Shock(2.0f, nullptr);
    EXPECT_EQ(beam->mState, CrabLaser::STATE_SHRINKING);
    // The beam turns the shock into a cancelled shot and keeps no shock time.
    EXPECT_EQ(beam->GetShockTime(), 0.0f) << "no shock time kept";
    EXPECT_GE(beam->mTimer, 20.0f);
    EXPECT_FALSE(beam->mCollidable);

    // Disabled, the countdown no longer moves and the anim is stopped.
    beam->Disable(true);
    const float timer = beam->mTimer;
    beam->Update();
    EXPECT_EQ(beam->mTimer, timer);
    EXPECT_TRUE(beam->GetAnim()->IsStopped());
}

// ---------------------------------------------------------------------------
// The legs

TEST_F(CrabBossTest, PrestompHoldsBodyAndLegsForASecond)
{
    CrabBoss* crab = AddCrab();
    // A "prestomp" from either leg sets a 1 s hold and stops the anims of the body and both legs.
    crab->mLeftLeg->AnimEvent(crab->mLeftLeg->GetAnim(), "prestomp");
    EXPECT_EQ(crab->mHoldTimer, 1.0f);
    for (GameObject* object : { static_cast<GameObject*>(crab), static_cast<GameObject*>(crab->mLeftLeg),
             static_cast<GameObject*>(crab->mRightLeg) })
        EXPECT_EQ(object->GetAnim()->mSpeed, 0.0f);
}

TEST_F(CrabBossTest, AStompShakesTheScreenLeavesACraterAndThrowsDebrisUpward)
{
    // The player is far from both legs, so the stomp's damage plays no part here.
    AddPlayer(-2000, 100);
    CrabBoss* crab = AddCrab();
    // Places the legs, so that the craters are expected at their stomp points.
    crab->Update();
    for (CrabBossLeg* leg : { crab->mLeftLeg, crab->mRightLeg }) {
        SCOPED_TRACE(leg->mIsRightLeg);
        const size_t craters = Particles(kCraterLayer).size();
        const size_t debris = Particles(kDebrisLayer).size();
        leg->AnimEvent(leg->GetAnim(), "stomp");
        // The shake scales with the 768 screen height: 0.005 * 768 = 3.84.
        EXPECT_FLOAT_EQ(board.mShakeMagnitude, 0.005f * 768);
        ASSERT_EQ(Particles(kCraterLayer).size(), craters + 1);
        const Vec2 boss = crab->GetWorldPos();
        const Vec2 origin = crab->GetOrigin();
        // For the left leg the crater is 20 - 70 = -50 from the body's left edge; for the right
        // leg 140 more, +90.
        const float x = boss.x - origin.x + kStompPoint.x - 70 + (leg->mIsRightLeg ? 140 : 0);
        const float y = boss.y - origin.y + kStompPoint.y + 60;
        EXPECT_TRUE(IsAt(Particles(kCraterLayer).back()->GetPos(), x, y));
        const std::vector<AppLib::Particle*> pieces = Particles(kDebrisLayer);
        const size_t thrown = pieces.size() - debris;
        // Each stomp throws 15 to 29 pieces.
        EXPECT_GE(thrown, 15u);
        EXPECT_LE(thrown, 29u);
        for (size_t i = debris; i < pieces.size(); ++i)
            EXPECT_LT(pieces[i]->mVelocity.y, 0.0f) << "starting upward";
    }
}

TEST_F(CrabBossTest, AHeadUnderALegTakesItsDamageOnceAndAgainOnlyAfterMovingClear)
{
    CrabBoss* crab = AddCrab();
    crab->Update();
    CrabBossLeg* leg = crab->mLeftLeg;
    const Vec2 at = leg->GetWorldPos();
    // The player stands right at the leg's origin.
    TestPlayer* player = AddPlayer(at.x, at.y);
    // Radial collision with radii 10 and 40 makes the overlap certain whatever the anim outlines
    // are.
    player->mCollisionType = GameObject::COLLISION_RADIAL;
    player->SetRadius(10);
    leg->mCollisionType = GameObject::COLLISION_RADIAL;
    leg->SetRadius(40);
    ASSERT_TRUE(leg->OverlapsPlayer());
    leg->AnimEvent(leg->GetAnim(), "stomp");
    ASSERT_EQ(player->hits.size(), 1u);
    // A stomp deals 20 to a player under the leg.
    EXPECT_EQ(player->hits[0].damage, 20);
    EXPECT_TRUE(leg->mPlayerContact);
    // While contact is held the leg does not collide with the player, so standing under it costs
    // only one hit.
    EXPECT_FALSE(leg->CanCollideWith(player, 0));
    leg->Update();
    EXPECT_TRUE(leg->mPlayerContact) << "still under it";
    // 3000 away is far out of reach; the next leg tick clears the contact and makes the leg
    // collidable again.
    player->SetPosXY(at.x + 3000, at.y);
    leg->Update();
    EXPECT_FALSE(leg->mPlayerContact);
    EXPECT_TRUE(leg->mCollidable);
}

// ---------------------------------------------------------------------------
// The eye

TEST_F(CrabBossTest, ThePupilLooksTwentyTowardTheHeadAndIsGoneWhenClosed)
{
    CrabBoss* crab = AddCrab();
    crab->Update();
    CrabEye* eye = crab->mEye;
    ASSERT_NE(eye->mPupil.Get(), nullptr);
    const Vec2 at = eye->GetWorldPos();
    // The head 300 to the right, at the eye's height.
    AddPlayer(at.x + 300, at.y);
    // 20 toward the head, plus -5 on each axis, half the size of the 10 x 10 pupil picture: (15,
    // -5).
    EXPECT_TRUE(IsAt(eye->PupilOffset(), 20 - 5, -5));
    board.mPlayer->SetPosXY(at.x, at.y - 50);
    // Head straight above: (-5, -25).
    EXPECT_TRUE(IsAt(eye->PupilOffset(), -5, -20 - 5));
    // A hit without damage plays nothing.
    ProbeObject attacker;
    attacker.SetDamageFlags(GameObject::FLAG_ENEMY);
    const std::string before = Label(eye);
    // A hit of zero damage must not play "hit".
    eye->TakeHit(&attacker, 0, 0, 0);
    EXPECT_EQ(Label(eye), before);
}

// ---------------------------------------------------------------------------
// The rocket pod

TEST_F(CrabBossTest, ThePodArmsOnlyWhenUnarmedAndLaunchesFromAnyState)
{
    CrabBoss* crab = AddCrab();
    CrabLauncher* pod = crab->mLauncher;
    EXPECT_EQ(pod->mState, CrabLauncher::STATE_UNARMED);
    // Launch works even from STATE_UNARMED.
    pod->Launch();
    EXPECT_EQ(pod->mState, CrabLauncher::STATE_LAUNCHING);
    // Arm is refused in every state but STATE_UNARMED.
    pod->Arm();
    EXPECT_EQ(pod->mState, CrabLauncher::STATE_LAUNCHING) << "only from Unarmed";
    pod->mState = CrabLauncher::STATE_UNARMED;
    pod->Arm();
    EXPECT_EQ(pod->mState, CrabLauncher::STATE_ARMING);
    EXPECT_EQ(Label(pod), "arm");
    // The crab's tick drives the pod; arming ends within 10 ticks.
    for (int i = 0; i < 10 && pod->mState == CrabLauncher::STATE_ARMING; ++i)
        crab->Update();
    EXPECT_EQ(pod->mState, CrabLauncher::STATE_ARMED);
    EXPECT_EQ(Label(pod), "armed idle");
}

TEST_F(CrabBossTest, AVolleyAimsTwoMissilesAtTheGroundMovedOffTheBoss)
{
    // The player is far left of the crab at 4488, so the first volley is not moved.
    TestPlayer* player = AddPlayer(2000, 300);
    CrabBoss* crab = AddCrab();
    crab->Update();
    CrabLauncher* pod = crab->mLauncher;
    // Fixes the random spread of the aim.
    SeedRandom(5);
    pod->FireVolley();
    std::vector<AppLib::Missile*> missiles;
    for (GameObject* object : board.mObjects) {
        if (auto* missile = dynamic_cast<AppLib::Missile*>(object))
            missiles.push_back(missile);
    }
    ASSERT_EQ(missiles.size(), 2u);
    // The second missile aims within 100 of the player's x; the first one 280 further right.
    const float aim = missiles[1]->mTargetPos.x;
    EXPECT_NEAR(aim, 2000, 100.5f);
    EXPECT_FLOAT_EQ(missiles[0]->mTargetPos.x, aim + 280);
    for (AppLib::Missile* missile : missiles) {
        EXPECT_FLOAT_EQ(missile->mTargetPos.y, kGroundY);
        EXPECT_FLOAT_EQ(missile->GetSpeed(), 6.0f);
        EXPECT_EQ(missile->GetDamage(), 35);
        // The missiles start along half a turn of pi.
        EXPECT_NEAR(missile->mAngle, 0.5f * kPi, 1e-5f);
    }
    const Vec2 origin = *pod->GetAnim()->GetOrigin();
    EXPECT_TRUE(IsAt(missiles[0]->GetPos(), pod->GetPos().x + kMissile1.x - origin.x,
        pod->GetPos().y + kMissile1.y - origin.y));

    // Aimed at the boss: the missile aimed within 120 of it is moved to
    // the far side of the pod (in the view's left half: to its right).
    const float bossX = crab->GetWorldPos().x;
    // Player and camera on the boss, so the aim falls within 120 of it and must be moved.
    player->SetPosXY(bossX, 300);
    board.mCameraPos.x = bossX;
    const float viewLeft = bossX - 512;
    // The pod is in the view's left half, so a moved aim goes to its right.
    ASSERT_LT(pod->GetPos().x, viewLeft + 512);
    for (int round = 0; round < 10; ++round) {
        // Removes the last volley so only this round's two missiles are counted.
        for (GameObject* missile : missiles)
            missile->SetDead(true);
        // Two ticks let the board drop the dead missiles.
        world.Update(2);
        missiles.clear();
        pod->FireVolley();
        for (GameObject* object : board.mObjects) {
            auto* missile = dynamic_cast<AppLib::Missile*>(object);
            if (missile && !missile->IsDead())
                missiles.push_back(missile);
        }
        ASSERT_EQ(missiles.size(), 2u);
        const float moved = missiles[1]->mTargetPos.x;
        // The moved aim lands at least 120 right of the pod and no further than the view's right
        // edge, viewLeft + 1024.
        EXPECT_GE(moved, pod->GetPos().x + 120);
        EXPECT_LE(moved, viewLeft + 1024);
    }
}

// ---------------------------------------------------------------------------
// Arena, entrance, fight and death

TEST_F(CrabBossTest, WhileMoreThanTwoLevelMembersLiveItWaitsThenItApproachesAheadOfThePlayer)
{
    // The far end moved out, so the approach is not clamped by it in this test.
    board.mLevelEndX = 8000;
    CrabBoss* crab = AddCrab();
    AddPlayer(500, 300);
    // Three members keep it waiting; the sentinels show that the waiting tick writes nothing.
    board.mActiveLevelMemberCount = 3;
    board.mFarRight = { 1, 2 };
    board.mCameraMaxX = 77;
    crab->Update();
    EXPECT_EQ(crab->mState, CrabBoss::STATE_WAITING);
    EXPECT_EQ(board.mCameraMaxX, 77) << "no bookkeeping while waiting";
    // The wall is still at x 0 where the constructor made it.
    EXPECT_FLOAT_EQ(crab->mWall->GetPos().x, 0) << "the wall stays where it was made";

    // Two members left but one wave member alive: it approaches, the timer set to 4 s.
    board.mActiveLevelMemberCount = 2;
    board.mActiveWaveMemberCount = 1;
    crab->Update();
    EXPECT_EQ(crab->mState, CrabBoss::STATE_APPROACHING);
    EXPECT_FLOAT_EQ(crab->mStateTimer, 4.0f);
    // Approaching caps the camera at the crab's x, cut to an int.
    EXPECT_EQ(board.mCameraMaxX, static_cast<int>(crab->GetPos().x));

    // Two screens ahead of the player, never past the end less 3 W.
    crab->Update();
    // 500 + 2 * 1024 = 2548.
    EXPECT_FLOAT_EQ(crab->GetPos().x, 500 + 2048.0f);
    EXPECT_FLOAT_EQ(crab->mStateTimer, 4.0f) << "the wave still runs and the player is far";
    // The board stops spawning once the approach begins.
    EXPECT_TRUE(board.mStopSpawning);
    // Near the end the wave no longer holds it back: banner after 4 s.
    board.mPlayer->SetPosXY(3000, 300);
    int ticks = 0;
    for (; ticks < 500 && crab->mState == CrabBoss::STATE_APPROACHING; ++ticks)
        crab->Update();
    EXPECT_EQ(crab->mState, CrabBoss::STATE_ENTERING);
    // 4 s of 0.01 s ticks is 400, plus the tick that makes the switch.
    EXPECT_NEAR(ticks, 401, 1) << "4 s, then the banner";
    // 3000 + 1.25 * 1024 = 4280.
    EXPECT_FLOAT_EQ(crab->GetPos().x, 3000 + 1.25f * 1024) << "just beyond the view's right edge";
}

TEST_F(CrabBossTest, EyeHitsRaiseThePhaseArmThePodAtLevelOneAndTheKillingHitDisablesTheBeam)
{
    // 1500 leaves 2500 hit points, level 1: phase 1, the pod arms and the beam keeps its interval;
    // 2800 leaves 1200, level 2: phase 2, the pod stays unarmed and the interval shrinks to 0.75.
    const struct {
        int damage;
        int phase;
        bool armed;
        float beamScale;
    } cases[] = {
        { 1500, 1, true, 1.0f },
        { 2800, 2, false, 0.75f },
    };
    ProbeObject attacker;
    attacker.SetDamageFlags(GameObject::FLAG_ENEMY);
    for (const auto& c : cases) {
        CrabBoss* crab = AddCrab();
        crab->EyeHit(&attacker, c.damage, 0, 0);
        EXPECT_EQ(crab->mPhase, c.phase) << c.damage;
        EXPECT_EQ(crab->mLauncher->mState != CrabLauncher::STATE_UNARMED, c.armed) << c.damage;
        EXPECT_FLOAT_EQ(crab->mLaser->mIntervalScale, c.beamScale) << c.damage;
        // Every eye hit queues four explosions.
        EXPECT_EQ(crab->mPendingExplosions.size(), 4u) << c.damage;
        // Each case gets a fresh crab; two ticks remove the dead one before the next is made.
        crab->SetDead(true);
        world.Update(2);
    }
    CrabBoss* crab = AddCrab();
    crab->EyeHit(&attacker, 5000, 0, 0);
    EXPECT_TRUE(crab->mLaser->mDisabled);
    EXPECT_EQ(crab->mState, CrabBoss::STATE_DYING);
}

TEST_F(CrabBossTest, BlockedItStompsInPlaceAndAPrestompHoldsOnlyTheSteps)
{
    CrabBoss* crab = AddCrab();
    // The player at x 0 is far behind the crab, so the crab is blocked.
    AddPlayer(0, 300);
    crab->mState = CrabBoss::STATE_FIGHTING;
    // Expires within one 0.01 s tick, so this call takes a step.
    crab->mStepTimer = 0.005f;
    crab->UpdateFight();
    EXPECT_TRUE(crab->mBlocked) << "the player is far behind";
    // Blocked, it stomps in place: step 0, the body in "legup" and the right leg raised.
    EXPECT_EQ(crab->mStep, 0);
    EXPECT_EQ(Label(crab), "legup");
    EXPECT_EQ(Label(crab->mRightLeg), "raise");
    // A hold freezes the step timer, while the armed pod's launch timer still runs.
    crab->HoldPose();
    const float steps = crab->mStepTimer;
    crab->mLauncher->mState = CrabLauncher::STATE_ARMED;
    crab->mLaunchTimer = 0.5f;
    crab->UpdateFight();
    EXPECT_FLOAT_EQ(crab->mStepTimer, steps) << "held";
    EXPECT_LT(crab->mLaunchTimer, 0.5f) << "rockets go on";

    // Free way: both legs walk and the sequence starts over.
    board.mPlayer->SetPosXY(crab->GetPos().x, 300);
    crab->mFarRight = crab->GetPos().x + 5000;
    crab->mHoldTimer = 0;
    // From step 3 the sequence wraps to -1 with both legs walking.
    crab->mStep = 3;
    crab->mStepTimer = 0.005f;
    crab->UpdateFight();
    EXPECT_FALSE(crab->mBlocked);
    EXPECT_EQ(crab->mStep, -1);
    EXPECT_EQ(Label(crab->mLeftLeg), "walk");
    EXPECT_EQ(Label(crab->mRightLeg), "walk");
}

TEST_F(CrabBossTest, TheDeathHidesTheCrabRestoresTheCameraOpensTheWallAndEndsTheBoss)
{
    CrabBoss* crab = AddCrab();
    TestPlayer* player = AddPlayer(100, 300);
    // A sentinel the death must put back as the camera limit.
    crab->mSavedCameraMaxX = 1234;
    ProbeObject attacker;
    attacker.SetDamageFlags(GameObject::FLAG_ENEMY);
    crab->EyeHit(&attacker, 5000, 0, 0);
    ASSERT_EQ(crab->mState, CrabBoss::STATE_DYING);
    // The player is made invulnerable for the death, and freed again after the blast.
    EXPECT_TRUE(player->IsInvulnerable());
    EXPECT_FALSE(crab->mCollidable);
    EXPECT_FALSE(crab->IsDead()) << "it stays for its death";
    // The dying tick clears any freeze, leaving at most one tick's worth.
    crab->mFreezeTime = 5;
    crab->Update();
    EXPECT_LE(crab->mFreezeTime, 0.01f);
    EXPECT_TRUE(board.mStopSpawning);

    // The blast ends the death: the crab and beam hidden, the wall opened, the camera restored and
    // the crab no longer a level member.
    crab->DeathBlast();
    EXPECT_EQ(crab->mState, CrabBoss::STATE_DEAD);
    EXPECT_FALSE(crab->mVisible);
    EXPECT_FALSE(crab->mLaser->mVisible);
    EXPECT_FALSE(crab->mWall->mCollidable);
    EXPECT_EQ(board.mCameraMaxX, 1234);
    EXPECT_FALSE(player->IsInvulnerable());
    EXPECT_FALSE(crab->HasGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER));
    EXPECT_TRUE(Particles(35).empty()) << "the test body has no \"chunk0\"";
    // Once dead, the tick leaves the camera limit alone.
    board.mCameraMaxX = 5;
    crab->Update();
    EXPECT_EQ(board.mCameraMaxX, 5) << "no bookkeeping once dead";
}

// ---------------------------------------------------------------------------
// The arena on a city of 200-pixel blocks

class CrabArenaTest : public ::testing::Test {
protected:
    static std::map<std::string, std::string> Content()
    {
        // A city with the settings quoted here, plus the pupil picture the eye needs.
        std::map<std::string, std::string> content
            = CityContent("buildings=\"0\" shortbuildings=\"0\" minblocks=\"4\"", CityElements(false));
        content["images/bosses/crabboss/crabpupil.png"] = BlankPng(10, 10);
        return content;
    }

    CrabArenaTest()
    {
        AddCrabArt(world);
        // The folder that the city's block art is read from.
        city.mLevelFolder = std::string(kCityFolder) + "/";
        SeedRandom(99);
    }

    // A street of five road blocks with back buildings.
    void LayStreet() { world.LayStreet(5); }

    CrabBoss* AddCrab()
    {
        auto* crab = dynamic_cast<CrabBoss*>(AppLib::GetObjectFactory().CreateObjectByName("CrabBoss", true, false));
        crab->AddGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER);
        city.AddObject(crab, true);
        return crab;
    }
    GameObject* AddFlagged(float x, uint32_t gameFlags) { return world.AddFlagged(x, gameFlags); }

    // Declared before city, so the world exists when city binds to *world.game.
    CityWorld world { Content() };
    AppLib::CityGame& city = *world.game;
};

TEST_F(CrabArenaTest, TheStreetGrowsIntoAnArenaAndTheCrabStandsHalfAScreenBeforeItsFarRight)
{
    LayStreet();
    const int end = city.mLevelEndX;
    // One NPC behind the arena, one 3000 past the level end where the arena will be.
    GameObject* behind = AddFlagged(0, GameObject::GAMEFLAG_NPC);
    GameObject* ahead = AddFlagged(static_cast<float>(end + 3000), GameObject::GAMEFLAG_NPC);
    CrabBoss* crab = AddCrab();
    EXPECT_FALSE(city.mNpcsEnabled);
    // One call of 15 blocks reaches 2.5 W past the end; then calls of 4
    // until 12.5 W more: 64 blocks.
    EXPECT_EQ(city.mBlocks.size(), 5u + 15u + 64u);
    // 200 * 84 = 16800.
    EXPECT_EQ(city.mNextBlockX, 200 * (5 + 15 + 64));
    // 16800 - 1024 = 15776, and the crab half a screen before that: 15264.
    EXPECT_FLOAT_EQ(crab->mFarRight, static_cast<float>(city.mNextBlockX - 1024));
    EXPECT_FLOAT_EQ(crab->GetPos().x, crab->mFarRight - 512);
    EXPECT_FALSE(behind->IsDead());
    // NPCs in the arena are killed; the one behind it lives.
    EXPECT_TRUE(ahead->IsDead()) << "an NPC in the crab's way";
    EXPECT_EQ(crab->mWall->mClassName, "crabwall");
    EXPECT_EQ(crab->mWall->mFlags, GameObject::FLAG_WALL);
}

TEST_F(CrabArenaTest, AnotherLevelBossBoundsTheArenaAndKeepsTheNpcsAfterIt)
{
    LayStreet();
    // A level member ahead of the end bounds the arena at 4000 - 1280 = 2720.
    AddFlagged(4000, GameObject::GAMEFLAG_LEVEL_MEMBER);
    GameObject* later = AddFlagged(static_cast<float>(city.mLevelEndX + 3000), GameObject::GAMEFLAG_NPC);
    CrabBoss* crab = AddCrab();
    // Only the 15-block call runs; no arena blocks follow.
    EXPECT_EQ(city.mBlocks.size(), 5u + 15u) << "no arena blocks";
    EXPECT_FLOAT_EQ(crab->mFarRight, 4000 - 1.25f * 1024);
    EXPECT_FALSE(later->IsDead());
}

TEST_F(CrabArenaTest, ACityThatCannotGrowEndsEachLoop)
{
    // Without a laid street the city cannot grow, so each loop ends at once.
    const int next = city.mNextBlockX;
    CrabBoss* crab = AddCrab();
    EXPECT_EQ(city.mNextBlockX, next);
    EXPECT_FLOAT_EQ(crab->mFarRight, static_cast<float>(next - 1024));
}

TEST_F(CrabArenaTest, TheBlastClearsThePlainBlocksAheadUpToTheFirstBuilding)
{
    LayStreet();
    CrabBoss* crab = AddCrab();
    // The blast looks ahead of the camera from 512.
    city.mCameraPos.x = 512;
    // The blocks from 1.1 W on: three plain ones, then one with a building.
    const auto first = static_cast<size_t>(std::ceil(1.1f * 1024 / 200));
    // Blocks 6 to 8 stay plain; block 9 has a building and stops the clearing.
    city.mBlocks[first + 3]->mHasBuilding = true;
    const int building = city.mBlocks[first + 3]->mX;
    const size_t before = city.mBlocks.size();
    crab->DeathBlast();
    // The three plain blocks are removed.
    EXPECT_EQ(city.mBlocks.size(), before - 3);
    EXPECT_TRUE(city.mBlocks[first]->mHasBuilding);
    // The building block moves into index 6, shifted left by 3 * 200 = 600.
    EXPECT_EQ(city.mBlocks[first]->mX, building - 600);
    EXPECT_LE(city.mBlocks[first - 1]->mX, static_cast<int>(1.1f * 1024));
}

TEST_F(CrabArenaTest, BeginGameKeepsTheCameraLimitAndClearsOffScreenPropsFromTheLastBossOn)
{
    LayStreet();
    CrabBoss* crab = AddCrab();
    // A level boss left of the crab, after it in the list.
    AddFlagged(1000, GameObject::GAMEFLAG_LEVEL_MEMBER);
    // Clearable props, all off screen except the one at 1200.
    GameObject* before = AddFlagged(900, 0);
    GameObject* after = AddFlagged(1100, 0);
    GameObject* onScreen = AddFlagged(1200, 0);
    for (GameObject* prop : { before, after, onScreen }) {
        prop->mFlags |= GameObject::FLAG_CLEARABLE;
        prop->mOnScreen = false;
    }
    onScreen->mOnScreen = true;
    city.mCameraMaxX = 4321;
    crab->BeginGame();
    // BeginGame saves the camera limit for the death to restore.
    EXPECT_EQ(crab->mSavedCameraMaxX, 4321);
    EXPECT_FALSE(before->IsDead());
    // Only the off-screen prop at or past 1000 is cleared; the one at 900 and the visible one
    // stay.
    EXPECT_TRUE(after->IsDead());
    EXPECT_FALSE(onScreen->IsDead());
}

TEST_F(CrabArenaTest, InHardModeThePodArmsWhenTheCrabIsAdded)
{
    LayStreet();
    // In "hard" games the pod starts arming as soon as the crab is added.
    world.app->mGameType = "hard";
    CrabBoss* crab = AddCrab();
    EXPECT_EQ(crab->mLauncher->mState, CrabLauncher::STATE_ARMING);
}

TEST_F(CrabBossTest, TheBlastThrowsAChunkForEachNamedPieceAlwaysUpward)
{
    // The chunked body replaces the plain one before the crab loads it.
    world.AddAnim("images/bosses/crabboss/CrabBody.m5k", ChunkedBodyAnim());
    CrabBoss* crab = AddCrab();
    AddPlayer(100, 300);
    crab->DeathBlast();
    // Chunks land on particle layer 35, one for each of "chunk0" and "chunk1".
    const std::vector<AppLib::Particle*> chunks = Particles(35);
    ASSERT_EQ(chunks.size(), 2u);
    const Vec2 origin = crab->GetOrigin();
    const Vec2 at = crab->GetPos();
    // A chunk starts at its marker: the crab's position + (20, 10) less the origin.
    EXPECT_TRUE(IsAt(chunks[0]->GetPos(), at.x + 20 - origin.x, at.y + 10 - origin.y));
    EXPECT_LT(chunks[0]->mVelocity.x, 0) << "away from the origin, to the left";
    EXPECT_GT(chunks[1]->mVelocity.x, 0);
    for (AppLib::Particle* chunk : chunks) {
        EXPECT_LT(chunk->mVelocity.y, 0) << "never starting downward";
        // Each chunk fades by 0.001 per step.
        EXPECT_FLOAT_EQ(chunk->mAlphaRate, -0.001f);
    }
    EXPECT_EQ(chunks[1]->GetAnim()->GetCurrentLabel(), "chunk1");
}

} // namespace
