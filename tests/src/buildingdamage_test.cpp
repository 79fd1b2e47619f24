// The building's set-up, glass, hits, destruction and collapse, on the
// street's land board (1024 x 768, ground 590) with a building anim built
// in code: "idle" (one frame with the window "jumper0" and the placement
// "lightbulbs"), "bulbs", "damage0shake" to "damage2shake" (two frames
// each, "glass" in both), and "collapse" on the tall kind only.

#include "src/building.h"
#include "src/monument.h"

#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "src/games/basegame.h"
#include "src/particle.h"
#include "src/person.h"
#include "src/vehicles/vehicle.h"
#include "games/city_fixture.h"
#include "street_fixture.h"

#include <gtest/gtest.h>

namespace TEST_FILE_SCOPE {

using AppLib::EnemyBuilding;

// Where the device drew the picture (the translation of each image draw),
// or every picture when none is named, in order.
std::vector<std::pair<int, int>> DrawnAt(const RecordingGraphicsDevice& device, const Image* picture = nullptr)
{
    // rfind at position 0 tests for the prefix. Each position is the matrix translation, cut to
    // int, plus the call's own offset. With no picture named, every image draw counts.
    std::vector<std::pair<int, int>> at;
    for (const DeviceCall& call : device.calls) {
        if (call.op.rfind("DrawImageMatrix", 0) == 0 && (!picture || call.image == picture))
            at.emplace_back(static_cast<int>(call.matrix.m[2]) + call.x, static_cast<int>(call.matrix.m[5]) + call.y);
    }
    return at;
}
using AppLib::GameObject;

// Layer 33 holds the glass shards; 131 and 132 are the ids under which the two glass sounds are
// counted.
constexpr int kGlassLayer = 33;
constexpr int kGlassSound1 = 131;
constexpr int kGlassSound2 = 132;

class BuildingTest : public ::testing::Test {
protected:
    BuildingTest()
    {
        // A fixed seed keeps the random choices the tests count on the same from run to run.
        SeedRandom(7);
        world.resources->AddLoadedSound("SOUND_GLASS1", kGlassSound1);
        world.resources->AddLoadedSound("SOUND_GLASS2", kGlassSound2);
        const std::vector<uint32_t> pixels(100 * 300, 0xFFFFFFFF);
        wall.SetBits(pixels.data(), 100, 300, false);
        // "short" has glass and no collapse, "tall" has both, and "plain" has neither.
        world.AddAnim("test/short", BuildingAnim(false, true));
        world.AddAnim("test/tall", BuildingAnim(true, true));
        world.AddAnim("test/plain", BuildingAnim(false, false));
        for (int i = 1; i <= 3; ++i)
            world.AddAnim("images/city/common/runner0" + std::to_string(i), world.RunnerAnim(""));
        attacker = new ProbeObject();
        attacker->mDamageFlags = GameObject::FLAG_ENEMY;
        board().AddObject(attacker, true);
    }

    std::unique_ptr<AnimLib::Anim> BuildingAnim(bool collapse, bool glass)
    {
        // Frame 0 serves both "idle" and "bulbs"; window "jumper0" at (10, 20), bulbs at (5, 5).
        std::vector<AnimLib::AnimFrame> frames
            = { { ImageRecord(&wall, 0, 0), MarkerRecord("jumper0", 10, 20), MarkerRecord("lightbulbs", 5, 5) } };
        std::map<std::string, AnimLib::AnimLabelRange> labels = { { "idle", { 0, 1 } }, { "bulbs", { 0, 1 } } };
        for (int level = 0; level < 3; ++level) {
            // Each level's shake starts at the current frame count: damage0shake is frames 1 to 2,
            // damage1shake 3 to 4, damage2shake 5 to 6. The second frame of each carries the end
            // record.
            labels["damage" + std::to_string(level) + "shake"] = { static_cast<uint16_t>(frames.size()), 2 };
            for (int i = 0; i < 2; ++i) {
                AnimLib::AnimFrame frame = { ImageRecord(&wall, 0, 0), MarkerRecord("jumper0", 10, 20) };
                if (glass)
                    frame.push_back(MarkerRecord("glass", 50, 100));
                if (i == 1)
                    frame.push_back(EndRecord());
                frames.push_back(frame);
            }
        }
        if (collapse) {
            // The collapse is 180 frames, 7 to 186, with an end record on the last.
            labels["collapse"] = { static_cast<uint16_t>(frames.size()), 180 };
            for (int i = 0; i < 180; ++i)
                frames.push_back({ ImageRecord(&wall, 0, 0) });
            frames.back().push_back(EndRecord());
        }
        return MakeBakedTemplate(frames, labels);
    }

    AppLib::BaseGame& board() { return *world.board; }

    EnemyBuilding* Add(const std::string& anim, int hitPoints, bool final = false, bool shellLoot = false)
    {
        auto* building = world.Make<EnemyBuilding>("enemybuilding");
        // An empty name leaves the building with no anim at all.
        if (!anim.empty())
            building->SetAnimByName(anim);
        building->SetHitPoints(hitPoints);
        // Game flag 0x2 is expected to be cleared once the collapse ends.
        building->AddGameFlags(0x2);
        building->mIsFinalBuilding = final;
        building->mShellLoot = shellLoot;
        // Set at x 400 on the ground line, 590.
        building->SetPosXY(400.0f, 590.0f);
        board().AddObject(building, true);
        return building;
    }

    void Hit(EnemyBuilding* building, int damage)
    {
        // Cleared so that several hits from one attacker within one update all land.
        building->mHitCooldowns.clear();
        building->TakeHit(attacker, damage, 400.0f, 450.0f);
    }

    // The glass shards on their layer (the explosions' debris shares it).
    size_t Glass()
    {
        size_t shards = 0;
        for (AppLib::Particle* particle : board().mParticleLayers[kGlassLayer].mPending)
            shards += particle->GetAnim() && particle->GetAnim()->mName.find("glass") != std::string::npos;
        return shards;
    }
    int People() { return static_cast<int>(IdsOnBoard<AppLib::Person>(board()).size()); }
    size_t GlassSounds() { return world.PitchesOf(kGlassSound1).size() + world.PitchesOf(kGlassSound2).size(); }

    // The building's draws of the wall picture, at their positions.
    std::vector<std::pair<int, int>> WallDraws(EnemyBuilding* building)
    {
        world.device->ClearLog();
        building->Draw(world.device);
        return DrawnAt(*world.device, &wall);
    }

    // Declared before wall, whose initialiser uses the world's device.
    StreetWorld world;
    Image wall { world.device };
    ProbeObject* attacker = nullptr;
};

TEST_F(BuildingTest, BulbsAreMadeForTheFinalOrAShellLootBuildingAndAimIsAboveTheBase)
{
    EnemyBuilding* plain = Add("test/short", 100);
    EXPECT_EQ(plain->mBulbsAnim, nullptr);
    // A street board is not a city board, so the building makes no crater.
    EXPECT_EQ(plain->mCraterAnim, nullptr) << "no crater off a city board";
    EnemyBuilding* final = Add("test/short", 100, true);
    ASSERT_NE(final->mBulbsAnim, nullptr);
    EXPECT_EQ(final->mBulbsAnim->GetCurrentLabel(), "bulbs");
    EXPECT_FLOAT_EQ(final->mBulbsAnim->mSpeed, 0.4f);

    const Vec2 aim = plain->GetAimPos();
    EXPECT_FLOAT_EQ(aim.x, 400.0f);
    // The aim is raised by 0.4 of the radius above the base.
    EXPECT_FLOAT_EQ(aim.y, 590.0f - 0.4f * plain->GetRadius());

    auto* bubble = new ProbeObject();
    bubble->SetProperty("infogroup", "bubble");
    bubble->mClassName = "bubble";
    board().AddObject(bubble, true);
    ASSERT_EQ(bubble->GetInfoGroup(), "bubble");
    // A building is expected not to collide with an object in the "bubble" info group.
    EXPECT_FALSE(plain->CanCollideWith(bubble, 0));
}

TEST_F(BuildingTest, ArmedGlassBurstsTenShardsOncePerNewFrameHoldingGlass)
{
    EnemyBuilding* building = Add("test/short", 100);
    building->PlayAnim("damage0shake", true);
    // Armed by hand while the shake's first frame is showing.
    building->mGlassBreaking = true;
    building->Update();
    EXPECT_EQ(Glass(), 10u);
    EXPECT_EQ(GlassSounds(), 1u);
    building->Update();
    // The second update stays on the same glass frame, so no new burst.
    EXPECT_EQ(Glass(), 10u) << "the same frame bursts once";
    EXPECT_EQ(GlassSounds(), 1u);

    EnemyBuilding* clear = Add("test/plain", 100);
    // 100 falls to 40 across level changes, but "plain" has no glass marker. The count stays at
    // the first building's 10, because Glass counts the whole layer.
    for (int i = 0; i < 3; ++i)
        Hit(clear, 20);
    for (int i = 0; i < 30; ++i)
        clear->Update();
    EXPECT_EQ(Glass(), 10u) << "no glass object, no shards";
}

TEST_F(BuildingTest, TheHeadItselfOrNoDamageLeavesTheBuildingUntouched)
{
    EnemyBuilding* building = Add("test/short", 100);
    TestPlayer* head = AddTestPlayer(board(), 100.0f, 500.0f);
    // Hits from the player's head, and hits of zero damage, leave everything as it was.
    building->TakeHit(head, 50, 0.0f, 0.0f);
    Hit(building, 0);
    EXPECT_EQ(building->GetHitPoints(), 100);
    EXPECT_FALSE(building->mDamageShakePlaying);
    EXPECT_TRUE(world.Sounds().empty());
}

TEST_F(BuildingTest, DamageLevelsFollowTheLostThirds)
{
    EnemyBuilding* building = Add("test/short", 100);
    // For 100 hit points, 67 is still level 0, 66 and below is level 1, and 33 and below is level
    // 2.
    for (auto [hitPoints, level] : { std::pair { 67, 0 }, { 66, 1 }, { 33, 2 }, { 0, 2 } }) {
        building->mHitPoints = hitPoints;
        EXPECT_EQ(building->GetDamageLevel(), level) << hitPoints;
    }
}

TEST_F(BuildingTest, AHitFromSeventyToTwentyMakesOneLevelChangeAndOneJumperPerWindow)
{
    EnemyBuilding* building = Add("test/short", 100);
    // 100 to 70 stays at level 0; the shake plays but no one jumps.
    Hit(building, 30);
    EXPECT_EQ(building->mShownLevel, 0);
    EXPECT_TRUE(building->mDamageShakePlaying);
    EXPECT_EQ(building->GetAnim()->GetCurrentLabel(), "damage0shake");
    EXPECT_EQ(People(), 0) << "no level change, no jumpers";

    building->PlayAnim("idle", false);
    // 70 to 20 skips from level 0 to level 2. It counts as one change, which restarts the shake
    // and arms the glass.
    Hit(building, 50);
    EXPECT_EQ(building->mShownLevel, 2);
    EXPECT_EQ(building->GetAnim()->GetCurrentLabel(), "damage2shake") << "a change restarts the shake";
    EXPECT_TRUE(building->mGlassBreaking);
    // One window: however many jumpers, one person, below it.
    ASSERT_EQ(People(), 1);
    const std::set<int> people = IdsOnBoard<AppLib::Person>(board());
    const GameObject* person = GameObject::FindLiveObject(*people.begin());
    // Window (10, 20) plus the base (400, 590) is (410, 610); the person appears 20 px lower, at
    // 630.
    EXPECT_FLOAT_EQ(person->mPos.x, 410.0f);
    EXPECT_FLOAT_EQ(person->mPos.y, 630.0f);
}

TEST_F(BuildingTest, PeopleJumpFromTheWindowAsDrawnWhateverTheAnimsOrigin)
{
    EnemyBuilding* building = Add("test/short", 100);
    // An origin at the foot of a 100 x 300 picture, as the street's anims
    // have: the window (10, 20) is drawn at (400 - 40, 590 - 280).
    building->GetAnim()->SetOrigin(50.0f, 300.0f);
    // 100 to 60 is one change, to level 1, so one person jumps.
    Hit(building, 40);
    ASSERT_EQ(People(), 1);
    const GameObject* person = GameObject::FindLiveObject(*IdsOnBoard<AppLib::Person>(board()).begin());
    EXPECT_FLOAT_EQ(person->mPos.x, 360.0f);
    EXPECT_FLOAT_EQ(person->mPos.y, 330.0f) << "20 px below the window";
}

TEST_F(BuildingTest, DestructionRunsOnceTellsTheBoardAndLeavesAHarmlessCollapse)
{
    AddTestPlayer(board(), 100.0f, 500.0f);
    EnemyBuilding* building = Add("test/short", 100, true);
    // Two buildings, so the kill brings the count down to 1.
    board().SetBuildingCount(2);
    const int credits = board().mWaveAdvancesLeft;
    Hit(building, 100);
    EXPECT_EQ(building->mDeathState, 1);
    EXPECT_TRUE(building->mCollapsing);
    EXPECT_EQ(board().mBuildingCount, 1);
    EXPECT_EQ(board().mWaveAdvancesLeft, credits + 1);
    EXPECT_EQ(building->mDamageFlags, 0u);
    EXPECT_TRUE(board().mPlayer->mInvulnerable) << "the final building";
    EXPECT_FLOAT_EQ(board().mWinPoint.x, 400.0f);
    EXPECT_FLOAT_EQ(board().mWinPoint.y, 590.0f);
    // 0.005 of the 768-pixel height is a shake of 3.84.
    EXPECT_FLOAT_EQ(board().mShakeMagnitude, 0.005f * 768.0f);
    EXPECT_FLOAT_EQ(board().mShakeTime, 0.25f);
    // A second death is expected to change nothing.
    building->Die(nullptr);
    EXPECT_EQ(board().mBuildingCount, 1) << "a second death changes nothing";
}

TEST_F(BuildingTest, AnAnimatedCollapseEndsBeforeItsLabelAndLeavesAnUncollidableRuin)
{
    EnemyBuilding* building = Add("test/tall", 100);
    Hit(building, 100);
    // The collapse is expected to end about 1.5 s before the 180-frame label would finish.
    EXPECT_NEAR(building->mCollapseEndTimer, 3.0f - 1.5f, 0.02f);
    int updates = 0;
    while (building->mCollapsing && updates < 400) {
        building->Update();
        ++updates;
    }
    // About 150 updates, the 1.5 s the timer allows.
    EXPECT_NEAR(updates, 150, 2);
    EXPECT_FALSE(building->mCollidable);
    EXPECT_EQ(building->mZOrder, 26);
    EXPECT_FALSE(building->HasGameFlags(0x2));
}

TEST_F(BuildingTest, ASinkingCollapseSinksAPixelAnUpdateUntilUnderTheGround)
{
    EnemyBuilding* building = Add("test/plain", 100);
    building->PlayAnim("idle", true);
    // The sinking measures the anim's stage, which a baked test anim lacks.
    building->GetAnim()->mRect.height = 300;
    Hit(building, 100);
    const float start = building->mPos.y;
    // The first update sinks the building 1 px and counts the rumble's 1 s down to 0.99.
    building->Update();
    EXPECT_FLOAT_EQ(building->mPos.y, start + 1.0f);
    EXPECT_NEAR(building->mRumbleTimer, 0.99f, 1e-4f) << "set to 1 s, then counted down";
    int updates = 1;
    while (building->mCollapsing && updates < 1000) {
        building->Update();
        ++updates;
    }
    // The sinking stops once the building's 300 px height lies under the ground at 590, that is at
    // y of 890 or more.
    EXPECT_GE(building->mPos.y - 300.0f, static_cast<float>(board().GetGroundY()));
    EXPECT_FALSE(building->mCollidable);
}

TEST_F(BuildingTest, TwoLevelMembersOneAtHalfHoldBackSpawningAndQueueTheHugeWave)
{
    EnemyBuilding* building = Add("test/short", 100);
    // Half of its 100 hit points.
    building->mHitPoints = 50;
    board().mActiveLargeCount = 0;
    // Two level members and no large enemy: the update is expected to queue the huge wave.
    board().mActiveLevelMemberCount = 2;
    building->Update();
    EXPECT_TRUE(board().mHugeWaveQueued);
    board().mHugeWaveQueued = false;
    board().mActiveLargeCount = 1;
    building->Update();
    EXPECT_FALSE(board().mHugeWaveQueued) << "a large enemy about";
}

TEST_F(BuildingTest, AMonumentLaunchesTenPlanesInTwentyStepsOnceHitWithDamage)
{
    auto* monument = new AppLib::Monument();
    monument->SetAnimByName("test/short");
    monument->SetHitPoints(1000);
    monument->SetPosXY(400.0f, 590.0f);
    board().AddObject(monument, true);
    EXPECT_EQ(monument->mCraterAnim, nullptr);
    // A hit of zero damage does not start the launch.
    Hit(monument, 0);
    monument->Update();
    EXPECT_FALSE(monument->mLaunching);
    Hit(monument, 10);
    EXPECT_TRUE(monument->mLaunching);
    for (int step = 0; step < 20; ++step) {
        // The timer is zeroed before each update, so every update makes one launch step.
        monument->mLaunchTimer = 0.0f;
        monument->Update();
    }
    // After 20 steps, the launch cycle is back at 0.
    EXPECT_EQ(monument->mLaunchCycle, 0);
}

TEST_F(BuildingTest, AMonumentEndsTheLevelAFifthOfAWidthOnAndLaunchesLootOnlyWithItsFirstPlanes)
{
    board().mBuildingPlanesWithLoot = 3;
    auto* monument = new AppLib::Monument();
    monument->SetAnimByName("test/short");
    monument->SetHitPoints(1000);
    monument->SetPosXY(400.0f, 590.0f);
    board().AddObject(monument, true);
    // 400 + 0.2 x 1024 = 604.8, cut to 604.
    EXPECT_EQ(board().mLevelEndX, 604) << "400 + 0.2 x 1024, cut";

    const std::set<int> before = IdsOnBoard<AppLib::EnemyVehicle>(board());
    Hit(monument, 10);
    monument->Update();
    EXPECT_EQ(IdsOnBoard<AppLib::EnemyVehicle>(board()).size(), before.size() + 1)
        << "the first plane comes the update after the hit";
    for (int step = 1; step < 20; ++step) {
        monument->mLaunchTimer = 0.0f;
        monument->Update();
    }
    std::vector<const GameObject*> planes;
    for (const int id : IdsOnBoard<AppLib::EnemyVehicle>(board())) {
        if (!before.count(id))
            planes.push_back(GameObject::FindLiveObject(id));
    }
    ASSERT_EQ(planes.size(), 10u);
    // Sorted by id, so the planes come in the order they were made; only the first three are
    // expected to carry loot.
    std::sort(planes.begin(), planes.end(), [](const GameObject* a, const GameObject* b) { return a->mId < b->mId; });
    for (size_t i = 0; i < planes.size(); ++i)
        EXPECT_EQ(planes[i]->mLootKinds.empty(), i >= 3) << "plane " << i + 1;
}

TEST_F(BuildingTest, TheFinalBuildingDrawsItsBulbsAtThePlacementAndAShellLootOneNever)
{
    EnemyBuilding* final = Add("test/short", 100, true);
    // The building, then the bulbs' frame (the same wall) at "lightbulbs".
    EXPECT_EQ(WallDraws(final), (std::vector<std::pair<int, int>> { { 400, 590 }, { 405, 595 } }));

    EnemyBuilding* loot = Add("test/short", 100, false, true);
    ASSERT_NE(loot->mBulbsAnim, nullptr);
    // A shell-loot building makes bulbs but never draws them.
    EXPECT_EQ(WallDraws(loot), (std::vector<std::pair<int, int>> { { 400, 590 } }));
    EXPECT_EQ(Add("test/short", 100)->mBulbsAnim, nullptr);
}

TEST_F(BuildingTest, ASinkingBuildingAndItsRuinAreClippedALittleUnderTheGroundAndAnAnimatedCollapseNot)
{
    EnemyBuilding* standing = Add("test/plain", 100);
    WallDraws(standing);
    EXPECT_TRUE(world.device->CallsOf("SetClipRect").empty());

    Hit(standing, 100);
    WallDraws(standing);
    const std::vector<DeviceCall> clips = world.device->CallsOf("SetClipRect");
    ASSERT_EQ(clips.size(), 1u);
    const Rect& clip = clips[0].destination;
    // 590 + 0.05 x 768 = 628.4, cut to 628.
    EXPECT_EQ(std::vector<int>({ clip.x, clip.y, clip.width, clip.height }), std::vector<int>({ 0, 0, 1024, 628 }))
        << "590 + 0.05 x 768, cut";
    EXPECT_EQ(world.device->Ops().back(), "ClearClipRect");
    // The ruin stays cut at that line: whole, it would lie over the street.
    standing->GetAnim()->mRect.height = 0;
    standing->Update();
    ASSERT_FALSE(standing->mCollapsing);
    WallDraws(standing);
    EXPECT_EQ(world.device->CallsOf("SetClipRect").size(), 1u);

    // The animated collapse sets no clip, yet a ClearClipRect is still the last call.
    EnemyBuilding* tall = Add("test/tall", 100);
    Hit(tall, 100);
    WallDraws(tall);
    EXPECT_TRUE(world.device->CallsOf("SetClipRect").empty());
    EXPECT_EQ(world.device->Ops().back(), "ClearClipRect");
}

TEST_F(BuildingTest, ABuildingWithoutAnAnimExplodesAtItsPositionAndFallsWithoutGlassOrJumpers)
{
    EnemyBuilding* bare = Add("", 100);
    Vec2 point;
    // With no anim, the explosion point is the building's position.
    bare->GetExplosionPoint(&point, 5.0f);
    EXPECT_FLOAT_EQ(point.x, 400.0f);
    EXPECT_FLOAT_EQ(point.y, 590.0f);
    // 100 to 30 is level 2, but with no anim there are no windows, so no one jumps.
    Hit(bare, 70);
    EXPECT_EQ(bare->mShownLevel, 2);
    EXPECT_EQ(People(), 0);
    Hit(bare, 30);
    EXPECT_TRUE(bare->mCollapsing);
    // Updating and drawing a collapsing building with no anim must still work.
    for (int i = 0; i < 5; ++i)
        bare->Update();
    bare->Draw(world.device);
    bare->DrawDebug(world.device);
    EXPECT_EQ(Glass(), 0u);
}

// A building on the city's board, whose crater anim (80 x 20, frames 0 and
// 1 ending its fall, then "embers") it copies.
class BuildingOnCityTest : public ::testing::Test {
protected:
    BuildingOnCityTest()
    {
        SeedRandom(3);
        const std::vector<uint32_t> pixels(100 * 300, 0xFFFFFFFF);
        wall.SetBits(pixels.data(), 100, 300, false);
        scorch.SetBits(pixels.data(), 80, 20, false);
        world.AddAnim("test/building", MakeBakedTemplate({ { ImageRecord(&wall, 0, 0) } }, { { "idle", { 0, 1 } } }));
        // Frames 0 and 1 are the fall, ending in the end record; frame 2 is "embers".
        world.AddAnim("test/crater",
            MakeBakedTemplate({ { ImageRecord(&scorch, 0, 0) }, { ImageRecord(&scorch, 0, 0), EndRecord() },
                                  { ImageRecord(&scorch, 0, 0) } },
                { { "embers", { 2, 1 } } }));
        // Set before the building is added, since the building takes its own copy of the city's
        // crater.
        city.mCraterAnim = AnimLib::GetAnim("test/crater");
        city.mCraterOffset = { -40.0f, -10.0f };
        building->SetAnimByName("test/building");
        building->SetHitPoints(100);
        building->SetPosXY(400.0f, 590.0f);
        city.AddObject(building, true);
        attacker->mDamageFlags = GameObject::FLAG_ENEMY;
        city.AddObject(attacker, true);
    }

    CityWorld world;
    AppLib::CityGame& city = *world.game;
    Image wall { world.device };
    Image scorch { world.device };
    // Made with new and handed to the city board in the constructor.
    EnemyBuilding* building = new EnemyBuilding();
    ProbeObject* attacker = new ProbeObject();
};

TEST_F(BuildingOnCityTest, TheCraterIsTheCitysCopyStoppedUnderTheBuildingWideningItsRectangle)
{
    AnimLib::Anim* crater = building->mCraterAnim;
    ASSERT_NE(crater, nullptr);
    EXPECT_NE(crater, city.mCraterAnim);
    EXPECT_TRUE(crater->IsStopped());
    EXPECT_EQ(crater->mListener, building);
    EXPECT_FLOAT_EQ(building->mCraterOffset.x, -40.0f);
    EXPECT_FLOAT_EQ(building->mCraterOffset.y, -10.0f);

    building->UpdateScreenRect();
    // The screen rectangle must take in the crater's bounds placed at (400, 590).
    EXPECT_LE(building->mScreenRect.x, 400.0f + crater->mBounds.x);
    EXPECT_GE(building->mScreenRect.x + building->mScreenRect.w, 400.0f + crater->mBounds.x + crater->mBounds.w);
    EXPECT_GE(building->mScreenRect.y + building->mScreenRect.h, 590.0f + crater->mBounds.y + crater->mBounds.h);

    world.device->ClearLog();
    building->Draw(world.device);
    // The crater first, under the building.
    EXPECT_EQ(DrawnAt(*world.device), (std::vector<std::pair<int, int>> { { 360, 580 }, { 400, 590 } }));
    EXPECT_EQ(DrawnAt(*world.device, &scorch), (std::vector<std::pair<int, int>> { { 360, 580 } }));
}

TEST_F(BuildingOnCityTest, TheCraterPlaysItsFallWhenTheBuildingDiesAndThenGlowsWithEmbers)
{
    building->TakeHit(attacker, 100, 400.0f, 500.0f);
    AnimLib::Anim* crater = building->mCraterAnim;
    EXPECT_FALSE(crater->IsStopped());
    // The kill starts the crater at frame 0.
    EXPECT_EQ(static_cast<int>(crater->GetFrame()), 0);
    for (int i = 0; i < 100 && crater->GetCurrentLabel() != "embers"; ++i)
        building->Update();
    EXPECT_EQ(crater->GetCurrentLabel(), "embers");
}

TEST_F(BuildingOnCityTest, TheCraterStaysWhereTheBuildingStoodWhileItSinks)
{
    // The sinking measures the anim's stage, which a baked test anim lacks.
    building->GetAnim()->mRect.height = 300;
    building->TakeHit(attacker, 100, 400.0f, 500.0f);
    for (int i = 0; i < 150; ++i)
        building->Update();
    ASSERT_GT(building->mPos.y, 700.0f) << "sunk";
    // Zeroed, so the drawn positions are exact.
    building->mRumbleOffset = { 0.0f, 0.0f };
    world.device->ClearLog();
    building->Draw(world.device);
    // The crater stays at (360, 580) while the building sinks below it.
    EXPECT_EQ(DrawnAt(*world.device, &scorch), (std::vector<std::pair<int, int>> { { 360, 580 } }));
    building->UpdateScreenRect();
    EXPECT_LE(building->mScreenRect.y, 590.0f) << "the crater keeps the building in view";
}

} // namespace
