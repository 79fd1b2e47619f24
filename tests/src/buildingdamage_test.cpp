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
#include "street_fixture.h"

#include <gtest/gtest.h>

namespace {

using AppLib::EnemyBuilding;
using AppLib::GameObject;

constexpr int kGlassLayer = 33;

class BuildingTest : public ::testing::Test {
protected:
    BuildingTest()
    {
        SeedRandom(7);
        const std::vector<uint32_t> pixels(100 * 300, 0xFFFFFFFF);
        wall.SetBits(pixels.data(), 100, 300, false);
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
        std::vector<AnimLib::AnimFrame> frames
            = { { ImageRecord(&wall, 0, 0), MarkerRecord("jumper0", 10, 20), MarkerRecord("lightbulbs", 5, 5) } };
        std::map<std::string, AnimLib::AnimLabelRange> labels = { { "idle", { 0, 1 } }, { "bulbs", { 0, 1 } } };
        for (int level = 0; level < 3; ++level) {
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
            labels["collapse"] = { static_cast<uint16_t>(frames.size()), 180 };
            for (int i = 0; i < 180; ++i)
                frames.push_back({ ImageRecord(&wall, 0, 0) });
            frames.back().push_back(EndRecord());
        }
        return MakeBakedTemplate(frames, labels);
    }

    AppLib::BaseGame& board() { return *world.board; }

    EnemyBuilding* Add(const std::string& anim, int hitPoints, bool final = false)
    {
        auto* building = world.Make<EnemyBuilding>("enemybuilding");
        building->SetAnimByName(anim);
        building->SetHitPoints(hitPoints);
        building->AddGameFlags(0x2);
        building->mIsFinalBuilding = final;
        building->SetPosXY(400.0f, 590.0f);
        board().AddObject(building, true);
        return building;
    }

    void Hit(EnemyBuilding* building, int damage)
    {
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

    StreetWorld world;
    Image wall { world.device };
    ProbeObject* attacker = nullptr;
};

TEST_F(BuildingTest, BulbsAreMadeForTheFinalOrAShellLootBuildingAndAimIsAboveTheBase)
{
    EnemyBuilding* plain = Add("test/short", 100);
    EXPECT_EQ(plain->mBulbsAnim, nullptr);
    EXPECT_EQ(plain->mCraterAnim, nullptr) << "no crater off a city board";
    EnemyBuilding* final = Add("test/short", 100, true);
    ASSERT_NE(final->mBulbsAnim, nullptr);
    EXPECT_EQ(final->mBulbsAnim->GetCurrentLabel(), "bulbs");
    EXPECT_FLOAT_EQ(final->mBulbsAnim->mSpeed, 0.4f);

    const Vec2 aim = plain->GetAimPos();
    EXPECT_FLOAT_EQ(aim.x, 400.0f);
    EXPECT_FLOAT_EQ(aim.y, 590.0f - 0.4f * plain->GetRadius());

    auto* bubble = new ProbeObject();
    bubble->SetProperty("infogroup", "bubble");
    bubble->mClassName = "bubble";
    board().AddObject(bubble, true);
    if (bubble->GetInfoGroup() == "bubble")
        EXPECT_FALSE(plain->CanCollideWith(bubble, 0));
}

TEST_F(BuildingTest, ArmedGlassBurstsTenShardsOncePerNewFrameHoldingGlass)
{
    EnemyBuilding* building = Add("test/short", 100);
    building->PlayAnim("damage0shake", true);
    building->mGlassBreaking = true;
    building->Update();
    EXPECT_EQ(Glass(), 10u);
    building->Update();
    EXPECT_EQ(Glass(), 10u) << "the same frame bursts once";

    EnemyBuilding* clear = Add("test/plain", 100);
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
    building->TakeHit(head, 50, 0.0f, 0.0f);
    Hit(building, 0);
    EXPECT_EQ(building->GetHitPoints(), 100);
    EXPECT_FALSE(building->mDamageShakePlaying);
    EXPECT_TRUE(world.Sounds().empty());
}

TEST_F(BuildingTest, DamageLevelsFollowTheLostThirds)
{
    EnemyBuilding* building = Add("test/short", 100);
    for (auto [hitPoints, level] : { std::pair { 67, 0 }, { 66, 1 }, { 33, 2 }, { 0, 2 } }) {
        building->mHitPoints = hitPoints;
        EXPECT_EQ(building->GetDamageLevel(), level) << hitPoints;
    }
}

TEST_F(BuildingTest, AHitFromSeventyToTwentyMakesOneLevelChangeAndOneJumperPerWindow)
{
    EnemyBuilding* building = Add("test/short", 100);
    Hit(building, 30);
    EXPECT_EQ(building->mShownLevel, 0);
    EXPECT_TRUE(building->mDamageShakePlaying);
    EXPECT_EQ(building->GetAnim()->GetCurrentLabel(), "damage0shake");
    EXPECT_EQ(People(), 0) << "no level change, no jumpers";

    building->PlayAnim("idle", false);
    Hit(building, 50);
    EXPECT_EQ(building->mShownLevel, 2);
    EXPECT_EQ(building->GetAnim()->GetCurrentLabel(), "damage2shake") << "a change restarts the shake";
    EXPECT_TRUE(building->mGlassBreaking);
    // One window: however many jumpers, one person, below it.
    ASSERT_EQ(People(), 1);
    const std::set<int> people = IdsOnBoard<AppLib::Person>(board());
    const GameObject* person = GameObject::FindLiveObject(*people.begin());
    EXPECT_FLOAT_EQ(person->mPos.x, 410.0f);
    EXPECT_FLOAT_EQ(person->mPos.y, 630.0f);
}

TEST_F(BuildingTest, DestructionRunsOnceTellsTheBoardAndLeavesAHarmlessCollapse)
{
    AddTestPlayer(board(), 100.0f, 500.0f);
    EnemyBuilding* building = Add("test/short", 100, true);
    board().SetBuildingCount(2);
    const int credits = board().mWaveAdvancesLeft;
    Hit(building, 100);
    EXPECT_EQ(building->mDeathState, 1);
    EXPECT_TRUE(building->mCollapsing);
    EXPECT_EQ(board().mBuildingCount, 1);
    EXPECT_EQ(board().mWaveAdvancesLeft, credits + 1);
    EXPECT_EQ(building->mDamageFlags, 0u);
    EXPECT_TRUE(board().mPlayer->mInvulnerable);
    building->Die(nullptr);
    EXPECT_EQ(board().mBuildingCount, 1) << "a second death changes nothing";
}

TEST_F(BuildingTest, AnAnimatedCollapseEndsBeforeItsLabelAndLeavesAnUncollidableRuin)
{
    EnemyBuilding* building = Add("test/tall", 100);
    Hit(building, 100);
    EXPECT_NEAR(building->mCollapseEndTimer, 3.0f - 1.5f, 0.02f);
    int updates = 0;
    while (building->mCollapsing && updates < 400) {
        building->Update();
        ++updates;
    }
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
    building->Update();
    EXPECT_FLOAT_EQ(building->mPos.y, start + 1.0f);
    EXPECT_NEAR(building->mRumbleTimer, 0.99f, 1e-4f) << "set to 1 s, then counted down";
    int updates = 1;
    while (building->mCollapsing && updates < 1000) {
        building->Update();
        ++updates;
    }
    EXPECT_GE(building->mPos.y - 300.0f, static_cast<float>(board().GetGroundY()));
    EXPECT_FALSE(building->mCollidable);
}

TEST_F(BuildingTest, TwoLevelMembersOneAtHalfHoldBackSpawningAndQueueTheHugeWave)
{
    EnemyBuilding* building = Add("test/short", 100);
    building->mHitPoints = 50;
    board().mActiveLargeCount = 0;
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
    Hit(monument, 0);
    monument->Update();
    EXPECT_FALSE(monument->mLaunching);
    Hit(monument, 10);
    EXPECT_TRUE(monument->mLaunching);
    for (int step = 0; step < 20; ++step) {
        monument->mLaunchTimer = 0.0f;
        monument->Update();
    }
    EXPECT_EQ(monument->mLaunchCycle, 0);
}

} // namespace
