// The basic sub, its air form and the other vehicle kinds of the factory
// with their parameter groups and defaults.

#include "src/vehicles/sub.h"

#include "src/krelhead.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "src/vehicles/cloakedsub.h"
#include "src/vehicles/cloaker.h"
#include "src/vehicles/heavysub.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

using AppLib::GameObject;

constexpr uint32_t kSubFlags = 0x590001;
constexpr uint32_t kCloaked = GameObject::FLAG_CLOAKED;

TEST(SubTest, TheFactoryMakesEveryKindWithItsGroupsAndDefaults)
{
    BoardWorld world;
    const struct {
        const char* name;
        const std::type_info& type;
        const char* parmsGroup;
        uint32_t flags;
        int hitPoints;
        int damage;
        int difficulty;
        uint32_t damageMask;
        float rightOfWay;
    } kinds[] = {
        { "Sub", typeid(AppLib::Sub), "sub", kSubFlags, 20, 1, 15, 6, 1.0f },
        { "Plane", typeid(AppLib::Plane), "Sub", kSubFlags, 20, 1, 15, 6, 1.0f },
        { "HeavySub", typeid(AppLib::HeavySub), "heavysub", kSubFlags, 100, 20, 55, 6, 1.0f },
        { "HeavyPlane", typeid(AppLib::HeavyPlane), "HeavySub", kSubFlags, 100, 20, 55, 6, 2.5f },
        { "CloakedSub", typeid(AppLib::CloakedSub), "CloakedSub", kSubFlags | kCloaked, 20, 1, 15, 6, 1.0f },
        { "CloakedPlane", typeid(CloakedPlane), "CloakedSub", kSubFlags | kCloaked, 20, 1, 15, 6, 1.0f },
        { "CloakedHeavySub", typeid(CloakedHeavySub), "CloakedHeavySub", kSubFlags | kCloaked, 100, 20, 55, 6,
            1.0f },
        { "CloakedHeavyPlane", typeid(CloakedHeavyPlane), "CloakedHeavySub", kSubFlags | kCloaked, 100, 20,
            55, 6, 2.5f },
        { "Cloaker", typeid(AppLib::Cloaker), "Cloaker", kSubFlags, 60, 1, 55, 2, 1.0f },
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<GameObject> made(
            AppLib::GetObjectFactory().CreateObjectByName(kind.name, false, false));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(typeid(*made), kind.type);
        EXPECT_EQ(made->mTypeName, kind.parmsGroup);
        EXPECT_EQ(made->GetInfoGroup(), StringToLower(kind.name));
        EXPECT_EQ(made->mFlags, kind.flags);
        EXPECT_EQ(made->GetHitPoints(), kind.hitPoints);
        EXPECT_EQ(made->GetDamage(), kind.damage);
        EXPECT_EQ(made->mDifficulty, kind.difficulty);
        EXPECT_EQ(made->mCollideFlags, 6u);
        EXPECT_EQ(made->mDamageFlags, kind.damageMask);
        EXPECT_FLOAT_EQ(made->GetRightOfWay(), kind.rightOfWay);
        ASSERT_NE(made->AsEnemyVehicle(), nullptr);
        EXPECT_EQ(static_cast<AppLib::Enemy*>(made->AsEnemyVehicle())->mShotTimer, 0.0f) << "none shoots";
    }
}

TEST(SubTest, SpeedsComeFromTheConstructorsUnlessTheParametersSayOtherwise)
{
    BoardWorld world;
    for (int i = 0; i < 20; ++i) {
        AppLib::Sub sub;
        EXPECT_GE(sub.mBaseSpeed, 0.54f);
        EXPECT_LE(sub.mBaseSpeed, 0.66f);
        EXPECT_EQ(sub.GetTargetSpeed(), sub.mBaseSpeed);
        EXPECT_FLOAT_EQ(sub.mSpeedVariation, 0.05f);
    }
    AppLib::HeavySub heavy;
    EXPECT_EQ(heavy.mBaseSpeed, 0.03f);
    EXPECT_EQ(heavy.GetTargetSpeed(), 0.03f);
    EXPECT_FLOAT_EQ(heavy.mTurnSpeed, 0.0174533f);
}

TEST(SubTest, APlaneReadsTheSubsParametersButItsOwnName)
{
    BoardWorld world;
    GameWorld::AddStrings("subName=Submarine\nplaneName=Bomber\n");
    SetParm(world.Parms(), "sub", "Speed", "0.9");
    SetParm(world.Parms(), "sub", "Speed variation", "0");
    SetParm(world.Parms(), "sub", "Hit points", "33");
    SetParm(world.Parms(), "plane", "Speed", "0.1");
    std::unique_ptr<GameObject> plane(AppLib::GetObjectFactory().CreateObjectByName("plane", false, false));
    ASSERT_NE(plane, nullptr);
    EXPECT_FLOAT_EQ(plane->mBaseSpeed, 0.9f);
    EXPECT_FLOAT_EQ(plane->GetTargetSpeed(), 0.9f);
    EXPECT_EQ(plane->GetHitPoints(), 33);
    EXPECT_EQ(plane->mDisplayName, u"Bomber");
    std::unique_ptr<GameObject> sub(AppLib::GetObjectFactory().CreateObjectByName("sub", false, false));
    EXPECT_EQ(sub->mDisplayName, u"Submarine");
}

TEST(SubTest, EachKindLoadsItsOwnAnimRestarted)
{
    BoardWorld world;
    const struct {
        const char* name;
        const char* file;
    } kinds[] = {
        { "Sub", "images/vehicles/sub.m5k" },
        { "Plane", "images/vehicles/city_plane.m5k" },
        { "CloakedSub", "images/vehicles/sub.m5k" },
        { "CloakedPlane", "images/vehicles/city_plane.m5k" },
        { "Cloaker", "images/vehicles/masscloaker.m5k" },
        { "HeavySub", "images/vehicles/vehicle_heavysub.m5k" },
        { "CloakedHeavySub", "images/vehicles/vehicle_heavysub.m5k" },
        { "HeavyPlane", "images/vehicles/city_heavyplane.m5k" },
        { "CloakedHeavyPlane", "images/vehicles/city_heavyplane.m5k" },
    };
    for (const auto& kind : kinds) {
        world.AddAnim(kind.file,
            MakeBakedTemplate(NumberedFrames(3), { { "damage0", { 0, 1 } }, { "particle0", { 2, 1 } } }));
    }
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<GameObject> made(
            AppLib::GetObjectFactory().CreateObjectByName(kind.name, true, false));
        ASSERT_NE(made, nullptr);
        ASSERT_NE(made->GetAnim(), nullptr);
        EXPECT_EQ(made->GetAnim()->mName, kind.file);
        EXPECT_FALSE(made->GetAnim()->IsStopped());
        const bool heavy = std::string(kind.name).find("Heavy") != std::string::npos;
        // The heavy kinds show their first damage stage and know their
        // debris; the others loop the whole anim and throw no debris.
        EXPECT_EQ(made->GetAnim()->GetCurrentLabel(), heavy ? "damage0" : "");
        EXPECT_EQ(made->GetAnim()->GetFrame(), 0);
        EXPECT_EQ(made->mParticlePlacements.size(), heavy ? 1u : 0u);
    }
    EXPECT_TRUE(world.Messages().empty());
}

TEST(SubTest, WithoutItsAnimAKindLoadsWithNone)
{
    BoardWorld world;
    for (const char* name : { "Sub", "HeavySub", "Cloaker" }) {
        std::unique_ptr<GameObject> made(AppLib::GetObjectFactory().CreateObjectByName(name, true, false));
        ASSERT_NE(made, nullptr) << name;
        EXPECT_EQ(made->GetAnim(), nullptr) << name;
    }
    EXPECT_EQ(world.Messages().size(), 3u) << "each missing anim is reported";
}

TEST(SubTest, TheHeadRollingIntoASubKillsItAndLeavesDebris)
{
    BoardWorld world;
    TestBoard& board = *world.board;
    // The player's head as the board makes it, before its limbs strike.
    auto* head = new AppLib::Krelhead();
    head->SetRadius(55);
    head->SetHitPoints(60);
    head->SetPosXY(100, 300);
    board.AddObject(head, true);
    board.mPlayer = head;
    // The head rests on the ground line: the submarine comes at its height.
    world.Update();
    auto* sub = new AppLib::Sub();
    sub->SetRadius(30);
    sub->SetPosXY(300, head->GetPos().y);
    board.AddObject(sub, true);
    const int subId = sub->mId;

    int steps = 0;
    while (sub->GetHitPoints() > 0 && steps < 100) {
        head->RollRight();
        world.Update();
        ++steps;
    }
    ASSERT_EQ(sub->GetHitPoints(), -1) << "struck down by the first touch";
    EXPECT_FALSE(sub->mCollidable);
    const AppLib::ParticleManager& debris = board.mParticleLayers[34];
    EXPECT_GE(debris.mParticles.size() + debris.mPending.size(), 10u);

    // The touch hurt the head, which froze the game for a moment; the kill
    // delay runs once the game goes on.
    EXPECT_GT(board.mFreezeTime, 0.0f);
    board.mFreezeTime = 0;
    world.Update(8);
    EXPECT_EQ(board.GetObjectById(subId), nullptr) << "gone once its kill delay ran out";
}

TEST(SubTest, ASubHurtsTheHeadByOneOnContact)
{
    BoardWorld world;
    auto* sub = new AppLib::Sub();
    auto* probe = new ProbeObject();
    probe->mFlags = GameObject::FLAG_LIMB;
    probe->SetPosXY(400, 300);
    world.board->AddObject(probe, true);
    sub->SetPosXY(400, 300);
    world.board->AddObject(sub, true);
    AppLib::Contact contact;
    contact.other = probe;
    sub->DoDamage(contact);
    ASSERT_EQ(probe->hits.size(), 1u);
    EXPECT_EQ(probe->hits[0].damage, 1);
}

} // namespace
