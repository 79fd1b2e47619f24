// The walking building on a city board of the tests (1024 x 768, 0.01 s
// steps, a street of 200-pixel road blocks): its street and arena, the
// states of its entry, its walk and stomps, its salvos and planes, its
// damage stages and detaching head, and its death.

#include "src/bosses/whitehouse.h"

#include "boss_fixture.h"
#include "whitehousehead_fixture.h"
#include "../games/city_fixture.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "src/bosses/bluemissile.h"
#include "src/bosses/bluemissiletarget.h"
#include "src/bosses/redmissile.h"
#include "src/bosses/whitehousearm.h"
#include "src/bosses/whitehousebellarm.h"
#include "src/bosses/whitehousehead.h"
#include "src/bosses/whitehouseleg.h"
#include "src/games/cityblock.h"
#include "src/objectfactory.h"
#include "src/particle.h"
#include "src/vehicles/missiletarget.h"
#include "src/vehicles/missile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::WhiteHouse;

// π as a float, so the headings of the upright-player cases can be written as fractions of a turn.
constexpr float kPi = static_cast<float>(M_PI);
// One boss update is taken as 0.01 s. UpdateFor turns seconds into update counts by this step, and
// the turning case expects π·kStep per update, that is π radians a second.
constexpr float kStep = 0.01f;
// The particle layer the chunk tests count, where a body's chunk0placement marker turns into one
// particle.
constexpr int kChunkLayer = 35;
const Vec2 kHead { 0, -200 };
const Vec2 kInnerArm { -100, -100 };

// The body's named objects, the foot marker at the x given.
AnimLib::AnimFrame BodyRecords(float trackX, bool withChunks)
{
    // Every body frame has the same markers and shapes, and only groundtrack's x varies. The main
    // collision box spans x −150..150 and y −150..−20. The two smaller 40-wide boxes sit under it
    // at x −80..−40 and 40..80, reaching the ground at y 0.
    AnimLib::AnimFrame records = { MarkerRecord("innerarm_placement", kInnerArm.x, kInnerArm.y),
        MarkerRecord("outerarm_placement", 100, -100), MarkerRecord("eagle_placement", 50, -150),
        MarkerRecord("head_placement", kHead.x, kHead.y), MarkerRecord("launcher_placement", -50, -150),
        MarkerRecord("groundtrack", trackX, 0), MarkerRecord("stomppoint", 0, 0),
        ShapeRecord("collision", { { -150, -150 }, { 150, -150 }, { 150, -20 }, { -150, -20 } }),
        ShapeRecord("collision_inner", { { -80, -20 }, { -40, -20 }, { -40, 0 }, { -80, 0 } }),
        ShapeRecord("collision_outer", { { 40, -20 }, { 80, -20 }, { 80, 0 }, { 40, 0 } }) };
    // Three empty groups damage0..damage2 give the damage stages something to hide. The damage
    // test expects exactly two of the three names hidden at any stage.
    for (int i = 0; i < 3; ++i) {
        records.push_back(GroupStart("damage" + std::to_string(i)));
        records.push_back(GroupEnd());
    }
    // Without this marker the death throws no chunk, as WhiteHouseWithoutChunksTest checks.
    if (withChunks)
        records.push_back(MarkerRecord("chunk0placement", 20, -60));
    return records;
}

// "idle", "death" and "explode" of one frame; a "walk" of three frames whose
// foot marker moves 10 left each frame.
std::unique_ptr<AnimLib::Anim> BodyAnim(bool withChunks)
{
    // The frames are built in label order, so each range starts at frames.size() at the time it is
    // made: idle 0, death 1, explode 2, chunk0 3 and walk 4..6.
    std::vector<AnimLib::AnimFrame> frames;
    std::map<std::string, AnimLib::AnimLabelRange> ranges;
    for (const char* label : { "idle", "death", "explode", "chunk0" }) {
        // Each single-frame label gets its own copy of the records with the foot marker at x 0,
        // closed by an end record.
        ranges[label] = { static_cast<uint16_t>(frames.size()), 1 };
        AnimLib::AnimFrame frame = BodyRecords(0, withChunks);
        frame.push_back(EndRecord());
        frames.push_back(frame);
    }
    // walk is one range of three frames: the foot marker goes 0, −10, −20.
    ranges["walk"] = { static_cast<uint16_t>(frames.size()), 3 };
    for (int i = 0; i < 3; ++i) {
        AnimLib::AnimFrame frame = BodyRecords(-10.0f * static_cast<float>(i), withChunks);
        // Only the last walk frame ends the range, so the three frames play as one cycle before
        // AnimDone.
        if (i == 2)
            frame.push_back(EndRecord());
        frames.push_back(frame);
    }
    return MakeBakedTemplate(std::move(frames), ranges);
}

// The eagle and the bell arm carry the same three damage groups as the body, so a stage can hide
// them on every piece alike.
std::unique_ptr<AnimLib::Anim> DamagedPartAnim(const std::vector<std::string>& labels)
{
    AnimLib::AnimFrame records;
    for (int i = 0; i < 3; ++i) {
        records.push_back(GroupStart("damage" + std::to_string(i)));
        records.push_back(GroupEnd());
    }
    // Every label in the list gets these same records, the three damage groups.
    return LabelledFrames(labels, records);
}

// The arena fence's pieces and its hopper.
void AddFenceArt(BoardWorld& world)
{
    // The fence anims are registered under the folder the arena fence loads from.
    const std::string folder = "images/bosses/whitehouse/";
    for (const char* piece : { "mechforce_fence.m5k", "mechforce_fence_bottom.m5k" })
        world.AddAnim(folder + piece, LabelledFrames({ "idle", "break" }, { MarkerRecord("bottomfence", 0, 20) }));
    world.AddAnim("images/city/dc/dc_fence_hopper.m5k", LabelledFrames({ "idle", "run" }, {}));
}

// The art of the walking building in the world.
void AddWhiteHouseArt(BoardWorld& world, bool withChunks = true)
{
    const std::string folder = "images/bosses/whitehouse/";
    // The body anim is the only piece whose markers place the others and whose walk moves the
    // body. The pieces follow: eagle, launcher, rising, head, arms, grass tile, missiles,
    // bullseyes and the fence.
    world.AddAnim(folder + "mechforce1_body.m5k", BodyAnim(withChunks));
    world.AddAnim(folder + "mechforce1_eagle.m5k", DamagedPartAnim({ "idle", "screech", "death", "explode" }));
    world.AddAnim(folder + "mechforce1_launcher.m5k",
        LabelledFrames({ "idle", "fire" }, { MarkerRecord("tip", 5, -5) }, 3));
    world.AddAnim(folder + "mechforce1_rising.m5k", LabelledFrames({ "rise", "dirt" }, {}, 3));
    world.AddAnim(folder + "head.m5k", LabelledFrames({ "idle" }, {}));
    world.AddAnim(folder + "arm.m5k", LabelledFrames({ "idle", "death" }, {}));
    world.AddAnim(folder + "bellarm.m5k", DamagedPartAnim({ "idle", "death" }));
    world.AddAnim(folder + "grass.m5k", LabelledFrames({ "idle" }, {}));
    for (const char* missile : { "mechforce_missile_red.m5k", "mechforce_missile_blue.m5k" })
        world.AddAnim(folder + missile, LabelledFrames({ "fly" }, {}));
    world.AddAnim(folder + "mechforce_bullseye_blue.m5k", LabelledFrames({ "appear", "pulse" }, {}));
    // The red missile's landing marker uses this tank-boss bullseye, not one of the building's
    // own.
    world.AddAnim("images/bosses/tankboss/tankboss_bullseye.m5k", LabelledFrames({ "appear", "pulse" }, {}));
    AddFenceArt(world);
}

// Returns a street with no buildings in runs of at least four blocks, plus a 600×20 ground
// overlay. Half the overlay's width, 300, is the boss's offset from its arena.
std::map<std::string, std::string> StreetContent(const std::string& sublevelName)
{
    std::map<std::string, std::string> content = CityContent(
        "name=\"" + sublevelName + "\" buildings=\"0\" shortbuildings=\"0\" minblocks=\"4\"", CityElements(false));
    content["images/bosses/whitehouse/ground_overlay.png"] = BlankPng(600, 20);
    return content;
}

// The damage objects an anim hides, in order.
std::vector<std::string> Hidden(AnimLib::Anim* anim)
{
    // The copy is sorted so the comparison does not depend on the order the boss hid the groups
    // in.
    std::vector<std::string> hidden = anim->mHiddenNames;
    std::sort(hidden.begin(), hidden.end());
    return hidden;
}

// Each test gets a fresh city board with all the building's art and a fixed random seed.
class WhiteHouseTest : public ::testing::Test {
protected:
    // The sublevel name only changes how long a street the boss lays down; the "TEST street"
    // fixture uses the short one.
    explicit WhiteHouseTest(const std::string& sublevelName = "Capitol Street")
        : world(StreetContent(sublevelName))
        , city(*world.game)
    {
        // The art must be in the world before AddBoss, because adding the boss to the board loads
        // its pieces.
        AddWhiteHouseArt(world);
        AddWhiteHouseHeadArt(world, pictures);
        city.mLevelFolder = std::string(kCityFolder) + "/";
        // Gives the city a road tile kind, so the street blocks the boss adds have a tile to use.
        city.mRoadTileKinds.push_back(world.Kind("road_a"));
        // A fixed seed makes the random walk waits, debris counts, salvo targets and loot repeat
        // from run to run. The tests still check ranges, not single draws.
        SeedRandom(99);
    }

    WhiteHouse* AddBoss()
    {
        // The cast yields null if the factory makes something other than a WhiteHouse.
        auto* boss
            = dynamic_cast<WhiteHouse*>(AppLib::GetObjectFactory().CreateObjectByName("WhiteHouse", true, false));
        EXPECT_NE(boss, nullptr);
        // Adding the boss to the board is what lays down its street, fence and wall, and places it
        // at the arena.
        city.AddObject(boss, true);
        return boss;
    }
    TestPlayer* AddPlayer(float x, float y)
    {
        TestPlayer* player = AddTestPlayer(city, x, y);
        // 1000 hit points keep the player alive through stomps, while any loss still shows.
        player->SetHitPoints(1000);
        return player;
    }
    // An object whose hits reach enemies, on the board.
    GameObject* AddAttacker()
    {
        // A radial object flagged to damage enemies: unlike the player, its hits lower the boss's
        // hit points.
        auto* shot = new GameObject();
        shot->mCollisionType = GameObject::COLLISION_RADIAL;
        shot->SetDamageFlags(GameObject::FLAG_ENEMY);
        city.AddObject(shot, true);
        return shot;
    }
    // The boss ready to be hit: collidable, with a shape.
    WhiteHouse* AddHittableBoss()
    {
        WhiteHouse* boss = AddBoss();
        // Setting the boss collidable with a radial shape lets TakeHit and stomp overlap checks
        // see it before its rise has run.
        boss->SetCollidable(true);
        boss->mCollisionType = GameObject::COLLISION_RADIAL;
        return boss;
    }
    // The boss in its fight, its head still on.
    WhiteHouse* AddFightingBoss()
    {
        WhiteHouse* boss = AddHittableBoss();
        // Jumps straight to the fight, skipping the wait, pan and rise, with the head still
        // attached.
        boss->mState = WhiteHouse::STATE_FIGHTING;
        return boss;
    }
    std::vector<AppLib::Particle*> Particles(int layer) { return ParticlesOnLayer(city, layer); }
    // The boss's updates for the seconds (rounded to whole steps).
    static void UpdateFor(WhiteHouse& boss, float seconds)
    {
        // The count is rounded to the nearest whole step. For example, 0.99 s is 99 updates and
        // 0.02 s is 2, so state changes at 1.0 s fall between two calls.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i)
            boss.Update();
    }
    // Two passes of the board: joining objects join, dead ones leave.
    void LetTheBoardCatchUp()
    {
        // The first pass moves pending objects onto the board and marks dead ones. The second
        // removes them, after which the boss's pointer to a removed head reads null.
        city.UpdateObjects();
        city.UpdateObjects();
    }
    int Count(const std::string& className)
    {
        // Counts only objects already on the board; pending ones are in mPendingObjects.
        return static_cast<int>(std::count_if(city.mObjects.begin(), city.mObjects.end(),
            [&](const GameObject* object) { return object->mClassName == className; }));
    }

    // The declaration order matters: city refers to world.game and pictures to world.device, so
    // world must be built first.
    CityWorld world;
    AppLib::CityGame& city;
    PictureStore pictures { world.device };
};

class WhiteHouseTestStreetTest : public WhiteHouseTest {
protected:
    // A sublevel named "TEST street" makes the boss lay a short street: its own block and eight
    // more.
    WhiteHouseTestStreetTest()
        : WhiteHouseTest("TEST street")
    {
    }
};

// ---------------------------------------------------------------------------
// The street and the arena

TEST_F(WhiteHouseTestStreetTest, ATestSublevelGetsTheBossBlockAndEightMore)
{
    // Five blocks are laid first, so the arena block is index 5 and the boss's eight follow it: 14
    // in all.
    city.AddBlocks(5, false);
    WhiteHouse* boss = AddBoss();
    EXPECT_EQ(city.mBlocks.size(), 5u + 1u + 8u);
    // The arena starts where block 6 begins.
    EXPECT_FLOAT_EQ(boss->mArenaX, static_cast<float>(city.mBlocks[5]->mX + (city.mBlocks[6]->mX - city.mBlocks[5]->mX)));
    EXPECT_FLOAT_EQ(boss->GetPos().x, boss->mArenaX + 300) << "half the ground overlay's width";
    EXPECT_FLOAT_EQ(boss->GetPos().y, static_cast<float>(city.GetGroundY()));
    ASSERT_NE(boss->mFence, nullptr);
    EXPECT_EQ(boss->mFence->mClassName, "fence");
    // The fence stands 200 left of the arena at y 575.
    EXPECT_FLOAT_EQ(boss->mFence->GetPos().x, boss->mArenaX - 200);
    EXPECT_FLOAT_EQ(boss->mFence->GetPos().y, 575);
    EXPECT_EQ(boss->mWall->mClassName, "whitehousewall");
    // Until the fight starts, the boss is hidden and the city's NPCs are switched off.
    EXPECT_EQ(boss->mState, WhiteHouse::STATE_HIDDEN);
    EXPECT_FALSE(boss->mVisible);
    EXPECT_FALSE(city.mNpcsEnabled);
}

TEST_F(WhiteHouseTest, AnyOtherSublevelGetsTwelveAndAHalfBoardWidthsOfStreetAndTheCitysOwnTile)
{
    city.AddBlocks(5, false);
    const int start = city.mNextBlockX;
    WhiteHouse* boss = AddBoss();
    // 12.5 board widths is 12800 px. The street may overshoot by less than one run of four 200-px
    // blocks (800 px), since blocks come in whole runs.
    EXPECT_GE(city.mNextBlockX - start, static_cast<int>(12.5f * 1024));
    EXPECT_LT(city.mNextBlockX - start, static_cast<int>(12.5f * 1024) + 4 * 200 + 1) << "whole runs of 4 blocks";
    const AppLib::CityBlock* arena = city.mBlocks[5];
    // Here the arena block has a building.
    EXPECT_TRUE(arena->mHasBuilding);
    EXPECT_NE(arena->mTile, nullptr) << "no \"bgtilename\": the city's own tile";
    // Head state 0 and invisible: the head waits with the body.
    EXPECT_EQ(boss->mHead->mHeadState, 0);
    EXPECT_FALSE(boss->mHead->mVisible);
}

TEST_F(WhiteHouseTest, TheArenaBlockStandsOnTheTileItsBgTileNameNames)
{
    // The property is set before AddObject, because adding the boss is when its arena block is
    // made and tiled.
    auto* boss = dynamic_cast<WhiteHouse*>(AppLib::GetObjectFactory().CreateObjectByName("WhiteHouse", true, false));
    ASSERT_NE(boss, nullptr);
    boss->SetProperty("bgtilename", "images/bosses/whitehouse/grass.m5k");
    city.AddObject(boss, true);
    // No blocks existed before, so the arena block is index 0.
    ASSERT_NE(city.mBlocks[0]->mTile, nullptr);
    EXPECT_EQ(city.mBlocks[0]->mTile->mName, "images/bosses/whitehouse/grass.m5k");
}

// ---------------------------------------------------------------------------
// The entry

TEST_F(WhiteHouseTest, WhileMoreThanTwoLevelMembersLiveItWaitsThenItStopsSpawningAndGoesOn)
{
    // A board with a player but no other level members lets the first update move from hidden to
    // waiting.
    WhiteHouse* boss = AddBoss();
    AddPlayer(100, 400);
    city.mCameraMaxX = 1234;
    boss->Update();
    ASSERT_EQ(boss->mState, WhiteHouse::STATE_WAITING);
    // While more than two level members live, waiting changes nothing on the board.
    city.mActiveLevelMemberCount = 3;
    boss->Update();
    EXPECT_EQ(boss->mState, WhiteHouse::STATE_WAITING);
    EXPECT_EQ(city.mCameraMaxX, 1234) << "nothing touched";
    EXPECT_FALSE(city.mStopSpawning);
    // With two left, the boss stops spawning and caps the camera one board width (1024) past its
    // x. It also moves the far-right limit 1.75 widths (1792 px) past it.
    city.mActiveLevelMemberCount = 2;
    boss->Update();
    EXPECT_TRUE(city.mStopSpawning);
    EXPECT_EQ(city.mCameraMaxX, static_cast<int>(boss->GetPos().x + 1024));
    // The fence is still pending here because the board has not caught up.
    EXPECT_EQ(boss->mState, WhiteHouse::STATE_AWAITING_PLAYER) << "a fence not yet on the board holds nothing";
    EXPECT_FLOAT_EQ(city.mFarRight.x, boss->GetPos().x + 1.75f * 1024);
}

TEST_F(WhiteHouseTest, ThePlayerIsTurnedUprightTheShortWayUnlessAlreadyUpright)
{
    // A heading within 0.005π of 0 or 2π counts as upright and is left alone, and −1.0 is expected
    // unchanged too. A quarter turn either way is turned π·kStep per update toward 0 or 2π,
    // whichever is nearer.
    const struct {
        float heading;
        float after;
    } cases[] = {
        { 0.005f * kPi, 0.005f * kPi },
        { 1.995f * kPi, 1.995f * kPi },
        { -1.0f, -1.0f },
        { 0.5f * kPi, 0.5f * kPi - kPi * kStep },
        { 1.5f * kPi, 1.5f * kPi + kPi * kStep },
    };
    WhiteHouse* boss = AddBoss();
    TestPlayer* player = AddPlayer(100, 400);
    for (const auto& c : cases) {
        // The state and camera are reset for each case, since an update may move the boss on past
        // panning.
        boss->mState = WhiteHouse::STATE_PANNING;
        player->SetAngle(c.heading);
        city.mCameraPos.x = boss->GetPos().x;
        boss->Update();
        EXPECT_NEAR(player->GetAngle(), c.after, 1e-5f) << c.heading;
        EXPECT_EQ(boss->mTurningPlayer, c.after != c.heading) << c.heading;
    }
}

TEST_F(WhiteHouseTest, TheRiseWaitsForTheCameraAndTheUprightPlayerThenTheBannerAndTheFight)
{
    WhiteHouse* boss = AddBoss();
    TestPlayer* player = AddPlayer(boss->GetPos().x - 600, 400);
    player->SetAngle(0);
    boss->mState = WhiteHouse::STATE_PANNING;
    // The camera starts 304 left of the boss and pans 2 px per update, reaching 302 after one. The
    // second update finds it close enough and ends the pan.
    city.mCameraPos.x = boss->GetPos().x - 304;
    boss->Update();
    EXPECT_EQ(boss->mState, WhiteHouse::STATE_PANNING) << "the camera short of the midpoint";
    EXPECT_NEAR(city.mCameraPos.x, boss->GetPos().x - 302, 0.01f) << "200 px a second";
    boss->Update();
    ASSERT_EQ(boss->mState, WhiteHouse::STATE_BEFORE_RISE);
    // 99 updates, 0.99 s, keep it before the rise; two more pass 1.0 s.
    UpdateFor(*boss, 0.99f);
    EXPECT_EQ(boss->mState, WhiteHouse::STATE_BEFORE_RISE);
    UpdateFor(*boss, 0.02f);
    ASSERT_EQ(boss->mState, WhiteHouse::STATE_RISING) << "1.0 s";
    // The rise ends when the rising anim reports done. The body, head, arm and eagle then show,
    // and the arm and eagle are attached to the body.
    boss->AnimDone(boss->mRising->GetAnim());
    EXPECT_EQ(boss->mState, WhiteHouse::STATE_RISEN);
    EXPECT_TRUE(boss->mVisible);
    EXPECT_TRUE(boss->mHead->mVisible);
    EXPECT_EQ(boss->mArm->mParent, boss);
    EXPECT_EQ(boss->mEagle->mParent, boss);
    // The warning banner counts whether it has reached the board or is still pending.
    EXPECT_EQ(Count("BossWarningUI") + static_cast<int>(city.mPendingObjects.size()) > 0, true);
    // Controls are switched off here, so the test can see the fight turning them back on after 3.0
    // s.
    city.SetControlsEnabled(false);
    UpdateFor(*boss, 2.99f);
    EXPECT_EQ(boss->mState, WhiteHouse::STATE_RISEN);
    UpdateFor(*boss, 0.02f);
    EXPECT_EQ(boss->mState, WhiteHouse::STATE_FIGHTING) << "3.0 s";
    EXPECT_TRUE(city.mControlsEnabled);
    EXPECT_EQ(city.mBossId, boss->mId);
}

// ---------------------------------------------------------------------------
// Walking and stomping

TEST_F(WhiteHouseTest, WalkingPlantsTheFeetAndIgnoresTheMarkersJumpBack)
{
    // The boss needs a player on the board for its updates.
    WhiteHouse* boss = AddFightingBoss();
    AddPlayer(boss->GetPos().x, 400);
    const float x = boss->GetPos().x;
    // The marker lies at 0 in "idle": as if it had come from 30 and from
    // 150.
    boss->mGroundTrackPos.x = 30;
    // The marker was at 30 and reads 0 now: a move of −30, so the body moves +30 to keep the foot
    // planted.
    boss->Update();
    EXPECT_FLOAT_EQ(boss->GetPos().x, x + 30.0f) << "the body goes the other way";
    EXPECT_FLOAT_EQ(boss->mGroundTrackPos.x, 0);
    // A move of −100 is skipped rather than applied.
    boss->mGroundTrackPos.x = 100;
    boss->Update();
    EXPECT_FLOAT_EQ(boss->GetPos().x, x + 30.0f) << "a jump of 100 or more is the walk starting over";
    // Out of the fight the marker is not followed at all.
    boss->mState = WhiteHouse::STATE_RISEN;
    boss->mGroundTrackPos.x = 30;
    boss->Update();
    EXPECT_FLOAT_EQ(boss->GetPos().x, x + 30.0f) << "only in the fight";
}

TEST_F(WhiteHouseTest, AWalkEndsOnlyAtTheEndOfACycleAndAPlayerFarLeftKeepsItIdle)
{
    WhiteHouse* boss = AddFightingBoss();
    // 0.31·1024 ≈ 317 px is past the 0.3-width limit of about 307 px. At 0.29·1024 ≈ 297 px the
    // player is close enough to start a walk.
    TestPlayer* player = AddPlayer(boss->GetPos().x - 0.31f * 1024, 400);
    // A zero walk timer makes UpdateAttacks consider walking now.
    boss->mWalkTimer = 0;
    boss->UpdateAttacks();
    EXPECT_FALSE(boss->mWalking) << "the player more than 0.3 W to the left";
    player->SetPosXY(boss->GetPos().x - 0.29f * 1024, 400);
    boss->UpdateAttacks();
    ASSERT_TRUE(boss->mWalking);
    EXPECT_EQ(boss->GetAnim()->GetCurrentLabel(), "walk");
    // With a running walk timer, the end of a cycle only starts another walk cycle.
    boss->AnimDone(boss->GetAnim());
    EXPECT_EQ(boss->GetAnim()->GetCurrentLabel(), "walk") << "the walk timer still runs";
    boss->mWalkTimer = 0;
    boss->AnimDone(boss->GetAnim());
    EXPECT_FALSE(boss->mWalking);
    EXPECT_EQ(boss->GetAnim()->GetCurrentLabel(), "idle");
    // A new wait of 100/60 to 500/60 s, about 1.7 to 8.3 s, is drawn when the walk stops.
    EXPECT_GE(boss->mWalkTimer, 100.0f / 60.0f);
    EXPECT_LE(boss->mWalkTimer, 500.0f / 60.0f);
}

TEST_F(WhiteHouseTest, AStompShakesEveryTimeThrowsDebrisAndHurtsThePlayerOnlyWhenOverlapping)
{
    WhiteHouse* boss = AddFightingBoss();
    TestPlayer* player = AddPlayer(boss->GetPos().x - 900, 400);
    player->mCollisionType = GameObject::COLLISION_RADIAL;
    // One update runs before the stomp events.
    boss->Update();
    boss->AnimEvent(boss->GetAnim(), "stomp");
    // Each stomp shakes the city by 0.005 of the board height: 3.84 for 768.
    EXPECT_FLOAT_EQ(city.mShakeMagnitude, 0.005f * 768);
    EXPECT_EQ(player->GetHitPoints(), 1000);
    // Debris goes to particle layer 32, between 15 and 29 pieces with this seed's draws.
    const size_t debris = Particles(32).size();
    EXPECT_GE(debris, 15u);
    EXPECT_LE(debris, 29u);
    city.mShakeMagnitude = 0;
    // Placing the player 80 above the boss's feet puts it inside the main collision box, which
    // spans y −150..−20.
    player->SetPosXY(boss->GetPos().x, boss->GetPos().y - 80);
    boss->AnimEvent(boss->GetAnim(), "stomp");
    EXPECT_FLOAT_EQ(city.mShakeMagnitude, 0.005f * 768);
    EXPECT_LT(player->GetHitPoints(), 1000);
}

// ---------------------------------------------------------------------------
// Salvos and planes

TEST_F(WhiteHouseTest, SalvosComeRedThenBlueAfterTheFirstStage)
{
    WhiteHouse* boss = AddFightingBoss();
    // 1000/60 + 0.8 ≈ 17.5 s and 1500/60 = 25 s.
    EXPECT_GE(boss->mLauncherTimer, 1000.0f / 60.0f + 0.8f) << "first red 20 to 23.3 s into the fight";
    EXPECT_LE(boss->mLauncherTimer, 1500.0f / 60.0f);
    city.mCameraPos.x = 2000;
    // Each timer below is set 0.005 s past a mark, so one 0.01 s call carries it across that mark.
    boss->mLauncherTimer = 100.0f / 60.0f + 0.005f;
    boss->UpdateAttacks();
    EXPECT_EQ(boss->mLauncher->GetAnim()->GetCurrentLabel(), "fire");
    EXPECT_EQ(boss->mBlueSalvo, 0);
    // With the camera at 2000, the view's left edge is 1488. The red mark lands 200 to 500 in, at
    // 1688..1988.
    EXPECT_GE(boss->mMissileTargetX, 2000 - 512 + 200.0f);
    EXPECT_LE(boss->mMissileTargetX, 2000 - 512 + 500.0f);
    // The launcher is reset to idle, so a later "fire" label shows a new salvo.
    boss->mLauncher->GetAnim()->PlayLabel(true, "idle");
    boss->mLauncherTimer = 50.0f / 60.0f + 0.005f;
    boss->UpdateAttacks();
    EXPECT_EQ(boss->mLauncher->GetAnim()->GetCurrentLabel(), "idle") << "no blue salvo before the first stage";
    boss->mDamageStage = 1;
    const float red = boss->mMissileTargetX;
    boss->mLauncherTimer = 50.0f / 60.0f + 0.005f;
    boss->UpdateAttacks();
    EXPECT_EQ(boss->mBlueSalvo, 1);
    // The blue salvo aims 125 px to one side of the last red mark.
    EXPECT_FLOAT_EQ(std::fabs(boss->mMissileTargetX - red), 125.0f);
    boss->mLauncherTimer = 0.005f;
    boss->UpdateAttacks();
    // After the salvo the next wait is 10 to 800/60 ≈ 13.3 s.
    EXPECT_GE(boss->mLauncherTimer, 10.0f);
    EXPECT_LE(boss->mLauncherTimer, 800.0f / 60.0f);
}

TEST_F(WhiteHouseTest, NoPlanesWhileTheHeadExistsThenRunsOfTenSlotsOnAndTenOff)
{
    WhiteHouse* boss = AddFightingBoss();
    boss->mDamageStage = 1;
    // Five hundred calls at stage 1 would be ample for planes if the head did not block them.
    for (int i = 0; i < 500; ++i)
        boss->UpdateAttacks();
    EXPECT_EQ(boss->mPlanesSpawned, 0) << "a normal game with the head on";
    EXPECT_EQ(boss->mPlaneCycle, 0);
    boss->mHead->SetDead(true);
    LetTheBoardCatchUp();
    ASSERT_EQ(boss->mHead, nullptr) << "the head has left the board";
    // Each change of mPlaneCycle ends a slot. The plane count is recorded at the end of each of 20
    // slots: ten that each add one plane, then ten that add none.
    std::vector<int> spawnedAfterSlot;
    while (spawnedAfterSlot.size() < 20) {
        const int slot = boss->mPlaneCycle;
        boss->UpdateAttacks();
        if (boss->mPlaneCycle != slot)
            spawnedAfterSlot.push_back(boss->mPlanesSpawned);
    }
    EXPECT_EQ(spawnedAfterSlot[9], 10);
    EXPECT_EQ(spawnedAfterSlot[19], 10) << "ten empty slots";
    // After the runs, the plane timer has been set again, to between 0.5 s less one step and
    // 100/60 s.
    EXPECT_GE(boss->mPlaneTimer, 0.5f - kStep);
    EXPECT_LE(boss->mPlaneTimer, 100.0f / 60.0f);
}

TEST_F(WhiteHouseTest, AFireOfTheLauncherSendsFiveMissilesOfTheSalvosColourOntoTheGroundAroundItsMark)
{
    // The five missiles aim at these offsets from the mark, in the order they are made.
    const float aims[] = { 0, 250, -250, 500, -500 };
    for (const int blue : { 0, 1 }) {
        // A new boss per colour. The previous one is killed and cleared away first, so the pending
        // list holds only this salvo's missiles.
        WhiteHouse* boss = AddFightingBoss();
        boss->mBlueSalvo = blue;
        boss->mMissileTargetX = 3000;
        boss->AnimEvent(boss->mLauncher->GetAnim(), "fire");
        std::vector<AppLib::Missile*> missiles;
        for (GameObject* object : city.mPendingObjects) {
            if (auto* missile = dynamic_cast<AppLib::Missile*>(object))
                missiles.push_back(missile);
        }
        ASSERT_EQ(missiles.size(), 5u);
        for (size_t i = 0; i < missiles.size(); ++i) {
            EXPECT_EQ(dynamic_cast<AppLib::BlueMissile*>(missiles[i]) != nullptr, blue == 1);
            EXPECT_EQ(dynamic_cast<AppLib::RedMissile*>(missiles[i]) != nullptr, blue == 0);
            // Every missile lands on the ground line, flies at speed 6 and draws at z order 36.
            EXPECT_FLOAT_EQ(missiles[i]->mTargetPos.x, 3000 + aims[i]);
            EXPECT_FLOAT_EQ(missiles[i]->mTargetPos.y, static_cast<float>(city.GetGroundY()));
            EXPECT_FLOAT_EQ(missiles[i]->GetSpeed(), 6.0f);
            EXPECT_EQ(missiles[i]->mZOrder, 36);
        }
        EXPECT_LT(missiles[0]->GetPos().x, missiles[4]->GetPos().x) << "launched from -5 to +5 about the tip";
        // Removes this boss before the next colour's boss is made.
        boss->SetDead(true);
        LetTheBoardCatchUp();
    }
}

TEST_F(WhiteHouseTest, InAHardGamePlanesComeFromTheFirstStageWithTheHeadOnAndSalvosHalveTheirWait)
{
    // The game type must be set before the boss is made, since the tests expect its timings and
    // plane rules to follow it.
    world.app->mGameType = "hard";
    WhiteHouse* boss = AddFightingBoss();
    // In a hard game there are still no planes at stage 0, even over 300 calls.
    for (int i = 0; i < 300; ++i)
        boss->UpdateAttacks();
    EXPECT_EQ(boss->mPlanesSpawned, 0) << "before the first stage";
    boss->mDamageStage = 1;
    // At stage 1 the first plane comes on the very next call, head still on.
    boss->UpdateAttacks();
    EXPECT_EQ(boss->mPlanesSpawned, 1);
    ASSERT_NE(boss->mHead, nullptr);
    boss->mLauncherTimer = 0.005f;
    boss->UpdateAttacks();
    // The hard-game salvo wait is 5 to 400/60 ≈ 6.7 s, half the normal 10 to 13.3 s.
    EXPECT_GE(boss->mLauncherTimer, 5.0f);
    EXPECT_LE(boss->mLauncherTimer, 400.0f / 60.0f);
}

// ---------------------------------------------------------------------------
// Missiles and bullseyes made by name

TEST_F(WhiteHouseTest, TheFactoryMakesBothMissileColoursInAnyCaseButNoBouncyMine)
{
    AppLib::ObjectFactory& factory = AppLib::GetObjectFactory();
    // Class names are matched without regard to case. Each missile colour loads its own fly anim
    // from the building's folder.
    std::unique_ptr<GameObject> blue(factory.CreateObjectByName("bLuEmIsSiLe", true, false));
    EXPECT_NE(dynamic_cast<AppLib::BlueMissile*>(blue.get()), nullptr);
    EXPECT_EQ(blue->GetAnim()->mName, "images/bosses/whitehouse/mechforce_missile_blue.m5k");
    std::unique_ptr<GameObject> red(factory.CreateObjectByName("redmissile", true, false));
    EXPECT_NE(dynamic_cast<AppLib::RedMissile*>(red.get()), nullptr);
    EXPECT_EQ(red->GetAnim()->mName, "images/bosses/whitehouse/mechforce_missile_red.m5k");
    // No such name is registered, so the factory returns null.
    EXPECT_EQ(factory.CreateObjectByName("whitehousebouncymine", true, true), nullptr);
}

TEST_F(WhiteHouseTest, ABlueMissileMarksItsLandingWithTheBlueBullseyeARedOneWithThePlainOne)
{
    AppLib::ObjectFactory& factory = AppLib::GetObjectFactory();
    auto* blue = dynamic_cast<AppLib::Missile*>(factory.CreateObjectByName("BlueMissile", true, false));
    auto* red = dynamic_cast<AppLib::Missile*>(factory.CreateObjectByName("RedMissile", true, false));
    ASSERT_NE(blue, nullptr);
    ASSERT_NE(red, nullptr);
    // A missile makes its landing marker when it is added to the board, so the markers are read
    // only after AddObject.
    city.AddObject(blue, true);
    city.AddObject(red, true);
    ASSERT_NE(dynamic_cast<AppLib::BlueMissileTarget*>(blue->mTargetMarker), nullptr);
    EXPECT_EQ(blue->mTargetMarker->GetAnim()->mName, "images/bosses/whitehouse/mechforce_bullseye_blue.m5k");
    EXPECT_EQ(blue->mTargetMarker->mZOrder, red->mTargetMarker->mZOrder);
    ASSERT_NE(red->mTargetMarker, nullptr);
    // typeid checks that the red marker is exactly a MissileTarget, not a subclass such as the
    // blue one.
    EXPECT_EQ(typeid(*red->mTargetMarker), typeid(AppLib::MissileTarget));
    EXPECT_EQ(red->mTargetMarker->GetAnim()->mName, "images/bosses/tankboss/tankboss_bullseye.m5k");
}

TEST_F(WhiteHouseTest, APropertyNeverSetReadsEmptyAndLeavesAnEmptyEntry)
{
    GameObject object;
    // Keys are lowercased: reading "BgTileName" finds "bgtilename". A miss inserts an empty entry
    // under that key rather than leaving the map alone.
    EXPECT_EQ(object.GetProperty("BgTileName"), "");
    EXPECT_EQ(object.mProperties.count("bgtilename"), 1u);
    object.SetProperty("bgtilename", "grass");
    EXPECT_EQ(object.GetProperty("BGTILENAME"), "grass");
}

// ---------------------------------------------------------------------------
// Damage

TEST_F(WhiteHouseTest, DamageLooksFollowTheThirdsAndTheHeadDetachesAtTheLast)
{
    // The stages split 8000 into thirds. At 5334 or more it is stage 0; from 5333 (≤ 5333.3) it is
    // stage 1; from 2666 (≤ 2666.7) it is stage 2, where the head detaches and comes under the
    // body's live ownership.
    const struct {
        int hitPoints;
        int stage;
        const char* shown;
        bool headGone;
    } cases[] = {
        { 8000, 0, "damage0", false },
        { 5334, 0, "damage0", false },
        { 5333, 1, "damage1", false },
        { 2667, 1, "damage1", false },
        { 2666, 2, "damage2", true },
    };
    for (const auto& c : cases) {
        WhiteHouse* boss = AddFightingBoss();
        GameObject* shot = AddAttacker();
        AppLib::WhiteHouseHead* head = boss->mHead;
        // At full health no hit is dealt, so the first case shows the starting look.
        if (c.hitPoints < 8000)
            boss->TakeHit(shot, 8000 - c.hitPoints, 0, 0);
        EXPECT_EQ(boss->mDamageStage, c.stage) << c.hitPoints;
        std::vector<std::string> hidden = { "damage0", "damage1", "damage2" };
        // The shown group is taken out of the list, leaving the two that must be hidden.
        hidden.erase(std::find(hidden.begin(), hidden.end(), c.shown));
        EXPECT_EQ(Hidden(boss->GetAnim()), hidden) << c.hitPoints;
        EXPECT_EQ(Hidden(boss->mEagle->GetAnim()), hidden) << "the eagle too, " << c.hitPoints;
        EXPECT_EQ(head->mHeadState == AppLib::WhiteHouseHead::HEAD_DETACHING, c.headGone) << c.hitPoints;
        EXPECT_EQ(head->GetLiveOwner() == boss, c.headGone) << c.hitPoints;
        // One board pass removes this boss before the next case adds another.
        boss->SetDead(true);
        city.UpdateObjects();
    }
}

TEST_F(WhiteHouseTest, LegsPassTheirHitsOnAndThePlayerHeadsOwnTouchChangesNothing)
{
    WhiteHouse* boss = AddFightingBoss();
    TestPlayer* player = AddPlayer(0, 0);
    player->mCollisionType = GameObject::COLLISION_RADIAL;
    // A touch from the player does no damage to the building.
    boss->TakeHit(player, 500, 0, 0);
    EXPECT_EQ(boss->mHitPoints, 8000);
    GameObject* shot = AddAttacker();
    // A hit on either leg goes on to the body: 8000 − 300 = 7700.
    boss->mInnerLeg->TakeHit(shot, 300, 1, 2);
    EXPECT_EQ(boss->mHitPoints, 7700);
    // The second leg's hit from the same attacker falls within the attacker's cooldown and is
    // dropped.
    boss->mOuterLeg->TakeHit(shot, 300, 1, 2);
    EXPECT_EQ(boss->mHitPoints, 7700) << "the same attacker within its cooldown";
    // A leg with no body takes the hit without effect and has no anim. An attached leg shares the
    // body's anim.
    AppLib::WhiteHouseLeg orphan;
    orphan.TakeHit(shot, 300, 1, 2);
    EXPECT_EQ(orphan.GetAnim(), nullptr);
    EXPECT_EQ(boss->mInnerLeg->GetAnim(), boss->GetAnim());
}

TEST_F(WhiteHouseTest, FreezingTheEagleFreezesEveryPieceAndDetachWithoutAHeadIsHandled)
{
    WhiteHouse* boss = AddFightingBoss();
    // Freezing the eagle itself, through the base class's Freeze, is enough. UpdateParts copies
    // its 2.0 s to the body, both arms and the head.
    boss->mEagle->GameObject::Freeze(2.0f);
    boss->UpdateParts();
    for (GameObject* piece : { static_cast<GameObject*>(boss), boss->mEagle, static_cast<GameObject*>(boss->mArm),
             static_cast<GameObject*>(boss->mBellArm), static_cast<GameObject*>(boss->mHead) })
        EXPECT_FLOAT_EQ(piece->GetFreezeTime(), 2.0f);
    // "detach" is handled whether or not a head exists. "attach" is not a command the boss knows.
    EXPECT_TRUE(boss->HandleCommand({ "detach" }));
    EXPECT_EQ(boss->mHead->mHeadState, AppLib::WhiteHouseHead::HEAD_DETACHING);
    boss->mHead->SetDead(true);
    LetTheBoardCatchUp();
    ASSERT_EQ(boss->mHead, nullptr);
    EXPECT_TRUE(boss->HandleCommand({ "detach" })) << "no head: handled, nothing done";
    EXPECT_FALSE(boss->HandleCommand({ "attach" }));
}

// ---------------------------------------------------------------------------
// Death

TEST_F(WhiteHouseTest, TheDeathBlowsUpMissilesForThePlayerAndTheLastPiecePaysShells)
{
    // A missile on the board, to see the death blow it up.
    WhiteHouse* boss = AddFightingBoss();
    AddPlayer(100, 400);
    auto* missile
        = dynamic_cast<AppLib::Missile*>(AppLib::GetObjectFactory().CreateObjectByName("Missile", true, false));
    ASSERT_NE(missile, nullptr);
    city.AddObject(missile, true);
    // The head is killed and cleared away first, so the body's death is the last piece and pays
    // loot.
    boss->mHead->SetDead(true);
    LetTheBoardCatchUp();
    // Without its overlay the last piece keeps its loot for the test to see.
    delete boss->mMegasplosion;
    boss->mMegasplosion = nullptr;
    GameObject* shot = AddAttacker();
    // 8000 takes the body to 0: it starts dying but is not yet dead.
    boss->TakeHit(shot, 8000, 0, 0);
    EXPECT_EQ(boss->mState, WhiteHouse::STATE_DYING);
    EXPECT_FALSE(boss->IsDead());
    EXPECT_TRUE(missile->IsDead() || missile->mHitPoints <= 0) << "the player's hit blew it up";
    // The queued explosions are dropped, so one update takes the dying boss straight to gone.
    boss->mPendingExplosions.clear();
    boss->Update();
    EXPECT_EQ(boss->mState, WhiteHouse::STATE_GONE);
    EXPECT_FALSE(boss->mVisible);
    const std::vector<int>& loot = boss->mLootKinds;
    // The loot is either one of kind 9 or five of kind 8.
    EXPECT_TRUE(loot == std::vector<int>(1, 9) || loot == std::vector<int>(5, 8));
    // The arms are released when the boss is gone.
    EXPECT_EQ(boss->mArm, nullptr);
    EXPECT_EQ(boss->mBellArm, nullptr);
}

TEST_F(WhiteHouseTest, WithTheHeadAliveTheBodyDiesWithoutLootAndThrowsItsChunks)
{
    WhiteHouse* boss = AddFightingBoss();
    AddPlayer(100, 400);
    LetTheBoardCatchUp();
    // The head's state is set directly to 6 before DetachHead is called.
    boss->mHead->mHeadState = 6;
    boss->DetachHead();
    ASSERT_NE(boss->mHead, nullptr) << "a settled head stays";
    GameObject* shot = AddAttacker();
    // With the head still alive, the body's death only marks the body destroyed on the head.
    boss->TakeHit(shot, 8000, 0, 0);
    EXPECT_TRUE(boss->mHead->mBodyDestroyed);
    // The boss is cleared from the city, so the test can check that the death does not set the
    // boss id again.
    city.ClearBoss();
    boss->mPendingExplosions.clear();
    boss->Update();
    EXPECT_TRUE(boss->mLootKinds.empty());
    EXPECT_FALSE(city.mBossId == boss->mId);
    EXPECT_EQ(Particles(kChunkLayer).size(), 1u) << "one chunk0placement on the body, none on the eagle";
    // With the head alive, the body's health fraction reads the head's.
    EXPECT_FLOAT_EQ(boss->GetHealthFraction(), boss->mHead->GetHealthFraction());
}

TEST_F(WhiteHouseTest, TheDeathBlastRunsOnceHidesTheBodyAndGivesTheCameraBack)
{
    WhiteHouse* boss = AddFightingBoss();
    AddPlayer(100, 400);
    // BeginGame records the camera limit that DeathBlast restores.
    boss->BeginGame();
    const int saved = boss->mSavedCameraMaxX;
    city.mCameraMaxX = saved + 999;
    // The blast gives the camera its saved limit back and takes the body off the level members. It
    // throws one chunk from the chunk0placement marker.
    boss->DeathBlast();
    EXPECT_EQ(boss->mState, WhiteHouse::STATE_BLASTED);
    EXPECT_EQ(city.mCameraMaxX, saved);
    EXPECT_FALSE(boss->HasGameFlags(GameObject::GAMEFLAG_LEVEL_MEMBER));
    const size_t chunks = Particles(kChunkLayer).size();
    EXPECT_EQ(chunks, 1u);
    // After the blast, an "explode" event throws no more chunks.
    boss->AnimEvent(boss->GetAnim(), "explode");
    EXPECT_EQ(Particles(kChunkLayer).size(), chunks) << "an \"explode\" of the chunks' frame sets nothing off again";
}

TEST_F(WhiteHouseTest, ItsHeadFightsOnAfterItAndTheBossBarFollowsItUntilBothAreDead)
{
    WhiteHouse* boss = AddFightingBoss();
    AddPlayer(100, 400);
    LetTheBoardCatchUp();
    AppLib::WhiteHouseHead* head = boss->mHead;
    // 6000 leaves 2000 of 8000, stage 2, so the head detaches and becomes hittable.
    boss->TakeHit(AddAttacker(), 6000, 0, 0);
    ASSERT_EQ(head->mHeadState, AppLib::WhiteHouseHead::HEAD_DETACHING);
    EXPECT_TRUE(head->mCollidable);
    // The last 2000 kill the body while the head lives on.
    boss->TakeHit(AddAttacker(), 2000, 0, 0);
    EXPECT_TRUE(head->mBodyDestroyed);
    boss->mPendingExplosions.clear();
    boss->Update();
    boss->DeathBlast();
    // One board pass counts what still fights: only the head.
    city.UpdateObjects();
    EXPECT_EQ(city.mActiveLevelMemberCount, 1) << "the head still fights";
    city.SetBoss(boss->mId);
    // Two eye hits of 2500 end the head. Half health after the first means the head starts with
    // 5000.
    head->EyeHit(AddAttacker(), 2500, 0, 0);
    EXPECT_FLOAT_EQ(boss->GetHealthFraction(), 0.5f) << "the boss bar reads the head's health";
    head->EyeHit(AddAttacker(), 2500, 0, 0);
    head->mPendingExplosions.clear();
    head->Update();
    // Last to go, the head clears the boss bar. Its blast's "explode" event takes it off the level
    // members, leaving none.
    ASSERT_EQ(head->mHeadState, AppLib::WhiteHouseHead::HEAD_GONE_LAST);
    EXPECT_EQ(city.mBossId, -1);
    ASSERT_NE(head->mMegasplosion, nullptr);
    head->AnimEvent(head->mMegasplosion->GetAnim(), "explode");
    city.UpdateObjects();
    EXPECT_EQ(city.mActiveLevelMemberCount, 0);
}

class WhiteHouseWithoutChunksTest : public WhiteHouseTest {
protected:
    // The art is registered again without chunk0placement after the base fixture added it with
    // one. The test relies on this second registration being the one the boss uses.
    WhiteHouseWithoutChunksTest() { AddWhiteHouseArt(world, false); }
};

TEST_F(WhiteHouseWithoutChunksTest, NoChunkPlacementThrowsNoChunks)
{
    WhiteHouse* boss = AddFightingBoss();
    AddPlayer(100, 400);
    boss->DeathBlast();
    EXPECT_TRUE(Particles(kChunkLayer).empty());
}

// ---------------------------------------------------------------------------
// The arena fence

TEST_F(WhiteHouseTest, WhileItsFenceStandsTheFightWaitsOnceTheFenceBreaksItGoesOn)
{
    WhiteHouse* boss = AddBoss();
    AddPlayer(100, 400);
    // The fence has to reach the board before it can hold the fight back.
    LetTheBoardCatchUp();
    ASSERT_NE(city.FindObject(boss->mFence), nullptr);
    boss->Update();
    // For a further second of updates the boss keeps waiting behind the standing fence, though
    // spawning has already stopped.
    UpdateFor(*boss, 1.0f);
    EXPECT_EQ(boss->mState, WhiteHouse::STATE_WAITING);
    EXPECT_TRUE(city.mStopSpawning);

    // A fence at 0 hit points counts as broken, and the next update moves on to awaiting the
    // player.
    boss->mFence->SetHitPoints(0);
    boss->Update();
    EXPECT_EQ(boss->mState, WhiteHouse::STATE_AWAITING_PLAYER);
}

} // namespace
