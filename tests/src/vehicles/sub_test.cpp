// The basic sub, its air form and the other vehicle kinds of the factory
// with their parameter groups and defaults.

#include "src/vehicles/sub.h"

#include "src/krelhead.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "src/vehicles/ambulancesub.h"
#include "src/vehicles/cloakedsub.h"
#include "src/vehicles/cloaker.h"
#include "src/vehicles/cuttlefish.h"
#include "src/vehicles/heavysub.h"
#include "src/vehicles/piranhasub.h"
#include "src/vehicles/sharksub.h"
#include "src/vehicles/speedysub.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;

// The flag word every kind in the first table starts with; cloaked kinds add the cloaked flag.
constexpr uint32_t kSubFlags = 0x590001;
constexpr uint32_t kCloaked = GameObject::FLAG_CLOAKED;

// Each kind is made and never added to a board; its type, groups, flags and combat defaults are
// compared with the table.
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
        // Never added to a board, so the unique_ptr deletes it.
        std::unique_ptr<GameObject> made(
            AppLib::GetObjectFactory().CreateObjectByName(kind.name, false, false));
        ASSERT_NE(made, nullptr);
        const GameObject& madeObject = *made;
        // Binding to a reference first makes typeid give the object's dynamic type.
        EXPECT_EQ(typeid(madeObject), kind.type);
        EXPECT_EQ(made->mTypeName, kind.parmsGroup);
        EXPECT_EQ(made->GetInfoGroup(), StringToLower(kind.name));
        EXPECT_EQ(made->mFlags, kind.flags);
        EXPECT_EQ(made->GetHitPoints(), kind.hitPoints);
        EXPECT_EQ(made->GetDamage(), kind.damage);
        EXPECT_EQ(made->mDifficulty, kind.difficulty);
        // Every kind has collide flags 6.
        EXPECT_EQ(made->mCollideFlags, 6u);
        EXPECT_EQ(made->mDamageFlags, kind.damageMask);
        EXPECT_FLOAT_EQ(made->GetRightOfWay(), kind.rightOfWay);
        ASSERT_NE(made->AsEnemyVehicle(), nullptr);
        // Read through the Enemy base to reach mShotTimer.
        EXPECT_EQ(static_cast<AppLib::Enemy*>(made->AsEnemyVehicle())->mShotTimer, 0.0f) << "none shoots";
    }
}

TEST(SubTest, TheSeaMoversAndTheirAirFormsComeWithTheirGroupsSpeedsAndFlags)
{
    BoardWorld world;
    constexpr uint32_t kAutoFlip = GameObject::FLAG_AUTO_FLIP;
    constexpr uint32_t kWrapAhead = AppLib::EnemyVehicle::FLAG_WRAP_AHEAD;
    constexpr uint32_t kNotEdible = GameObject::FLAG_NOT_EDIBLE;
    const struct {
        const char* name;
        const std::type_info& type;
        const char* parmsGroup;
        int hitPoints;
        float slowest;
        float fastest;
        int difficulty;
        uint32_t flags;
        uint32_t withoutFlags;
        // The kinds of loot each drops.
        std::vector<int> loot;
    } kinds[] = {
        { "SpeedySub", typeid(AppLib::SpeedySub), "speedysub", 20, 0.75f, 0.75f, 35, kAutoFlip | kWrapAhead,
            0, { 1 } },
        { "SpeedyPlane", typeid(SpeedyPlane), "SpeedySub", 20, 0.75f, 0.75f, 35, kAutoFlip, 0, { 1 } },
        { "SuperfastSub", typeid(AppLib::SuperfastSub), "superfastsub", 20, 0.75f, 0.75f, 35, kAutoFlip, 0,
            { 1 } },
        { "SuperfastPlane", typeid(AppLib::SuperfastPlane), "superfastsub", 20, 0.75f, 0.75f, 35, kAutoFlip,
            0, { 1 } },
        { "SharkSub", typeid(AppLib::SharkSub), "sharksub", 100, 2.64f, 3.12f, 65, kWrapAhead, kAutoFlip,
            { 1 } },
        { "SharkPlane", typeid(SharkPlane), "SharkSub", 100, 2.64f, 3.12f, 65, kWrapAhead, kAutoFlip, { 1 } },
        { "HeavySharkSub", typeid(AppLib::HeavySharkSub), "heavysharksub", 100, 2.64f, 3.12f, 65, 0,
            kAutoFlip, { 1 } },
        { "HeavySharkPlane", typeid(HeavySharkPlane), "HeavySharkSub", 100, 2.64f, 3.12f, 65, 0, kAutoFlip,
            { 1 } },
        { "PiranhaSub", typeid(AppLib::PiranhaSub), "piranhasub", 100, 2.4f, 2.4f, 100, kAutoFlip, 0, { 1 } },
        { "PiranhaPlane", typeid(PiranhaPlane), "PiranhaSub", 100, 2.4f, 2.4f, 100, kAutoFlip, 0, { 1 } },
        { "AmbulanceSub", typeid(AppLib::AmbulanceSub), "ambulancesub", 20, 4.8f, 4.8f, 15, kNotEdible,
            kWrapAhead, { 5 } },
        { "AmbulancePlane", typeid(AmbulancePlane), "AmbulanceSub", 20, 4.8f, 4.8f, 15, kNotEdible,
            kWrapAhead, { 5 } },
        { "CuttleFishHeavy", typeid(AppLib::CuttleFishHeavy), "cuttlefishheavy", 100, 0.42f, 0.6f, 70,
            kAutoFlip | kWrapAhead, 0, { 1 } },
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // Five makes per kind, since base speed is drawn between the slowest and fastest, and each
        // draw must stay within them.
        for (int i = 0; i < 5; ++i) {
            std::unique_ptr<GameObject> made(
                AppLib::GetObjectFactory().CreateObjectByName(kind.name, false, false));
            ASSERT_NE(made, nullptr);
            const GameObject& madeObject = *made;
            EXPECT_EQ(typeid(madeObject), kind.type);
            EXPECT_EQ(made->mTypeName, kind.parmsGroup);
            EXPECT_EQ(made->GetInfoGroup(), StringToLower(kind.name));
            EXPECT_EQ(made->GetHitPoints(), kind.hitPoints);
            EXPECT_GE(made->mBaseSpeed, kind.slowest - 1e-5f);
            EXPECT_LE(made->mBaseSpeed, kind.fastest + 1e-5f);
            EXPECT_EQ(made->mDifficulty, kind.difficulty);
            // Every flag in "flags" must be set and every flag in "withoutFlags" clear.
            EXPECT_EQ(made->mFlags & kind.flags, kind.flags);
            EXPECT_EQ(made->mFlags & kind.withoutFlags, 0u);
            EXPECT_EQ(made->mLootKinds, kind.loot);
            ASSERT_NE(made->AsEnemyVehicle(), nullptr);
            EXPECT_EQ(made->AsEnemyVehicle()->mShotTimer, 0.0f) << "none shoots";
        }
    }
}

TEST(SubTest, AnAirFormReadsItsSeaKindsGroupButItsOwnName)
{
    BoardWorld world;
    // A display name keyed by the plane's own lowercased name.
    GameWorld::AddStrings("piranhaplaneName=Flying Piranha\n");
    const std::pair<const char*, const char*> pairs[]
        = { { "SpeedyPlane", "SpeedySub" }, { "SuperfastPlane", "superfastsub" },
              { "SharkPlane", "SharkSub" }, { "HeavySharkPlane", "HeavySharkSub" },
              { "PiranhaPlane", "PiranhaSub" }, { "AmbulancePlane", "AmbulanceSub" } };
    for (const auto& [plane, group] : pairs) {
        SCOPED_TRACE(plane);
        // The plane's own group says 7 hit points, but it must take the 42 of its sea kind's
        // group.
        world.SetParm(group, "Hit points", "42");
        world.SetParm(plane, "Hit points", "7");
        std::unique_ptr<GameObject> made(AppLib::GetObjectFactory().CreateObjectByName(plane, false, false));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetHitPoints(), 42);
    }
    std::unique_ptr<GameObject> piranha(
        AppLib::GetObjectFactory().CreateObjectByName("PiranhaPlane", false, false));
    EXPECT_EQ(piranha->mDisplayName, u"Flying Piranha");
}

TEST(SubTest, EachSeaMoverLoadsTheAnimItsGameNames)
{
    BoardWorld world;
    const struct {
        const char* name;
        const char* file;
    } kinds[] = {
        { "SpeedySub", "images/vehicles/speedysub.m5k" },
        { "SpeedyPlane", "images/vehicles/city_FastPlane.m5k" },
        { "SuperfastSub", "images/vehicles/Superfast_sub.m5k" },
        { "SuperfastPlane", "images/vehicles/Superfast_plane.m5k" },
        { "SharkSub", "images/vehicles/mech_shark.m5k" },
        { "SharkPlane", "images/vehicles/mech_flyingshark.m5k" },
        { "HeavySharkSub", "images/vehicles/mech_heavyshark.m5k" },
        { "HeavySharkPlane", "images/vehicles/mech_heavyflyingshark.m5k" },
        { "PiranhaSub", "images/vehicles/mech_piranha.m5k" },
        { "PiranhaPlane", "images/vehicles/city_piranhaplane.m5k" },
        { "AmbulanceSub", "images/vehicles/sub_ambulance.m5k" },
        { "AmbulancePlane", "images/vehicles/City_Plane_Ambulance.m5k" },
        { "CuttleFishHeavy", "images/vehicles/mech_cuttlefish.m5k" },
    };
    // Each anim has three frames with "particle0" on the last.
    for (const auto& kind : kinds)
        world.AddAnim(kind.file, MakeBakedTemplate(NumberedFrames(3), { { "particle0", { 2, 1 } } }));
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<GameObject> made(
            AppLib::GetObjectFactory().CreateObjectByName(kind.name, true, false));
        ASSERT_NE(made, nullptr);
        ASSERT_NE(made->GetAnim(), nullptr);
        EXPECT_EQ(made->GetAnim()->mName, kind.file);
        // Each starts on frame 0 with the object as its listener.
        EXPECT_EQ(made->GetAnim()->GetFrame(), 0);
        EXPECT_EQ(made->GetAnim()->mListener, made.get());
        // The sea sharks know their debris, at twice the pace.
        const std::string name = kind.name;
        const bool shark = name.find("Shark") != std::string::npos;
        // Every shark except SharkPlane has one debris placement and plays its anim at speed 2.
        EXPECT_EQ(made->mParticlePlacements.size(), shark && name != "SharkPlane" ? 1u : 0u);
        EXPECT_EQ(made->GetAnim()->mSpeed, shark && name != "SharkPlane" ? 2.0f : 1.0f);
    }
    // No messages means every anim was found.
    EXPECT_TRUE(world.Messages().empty());
}

TEST(SubTest, SpeedsComeFromTheConstructorsUnlessTheParametersSayOtherwise)
{
    BoardWorld world;
    // Twenty subs, since the base speed is drawn within 0.54 to 0.66, and the target always starts
    // at it.
    for (int i = 0; i < 20; ++i) {
        AppLib::Sub sub;
        EXPECT_GE(sub.mBaseSpeed, 0.54f);
        EXPECT_LE(sub.mBaseSpeed, 0.66f);
        EXPECT_EQ(sub.GetTargetSpeed(), sub.mBaseSpeed);
        EXPECT_FLOAT_EQ(sub.mSpeedVariation, 0.05f);
    }
    AppLib::HeavySub heavy;
    // The heavy sub's speed is fixed at 0.03, and it turns one degree an update.
    EXPECT_EQ(heavy.mBaseSpeed, 0.03f);
    EXPECT_EQ(heavy.GetTargetSpeed(), 0.03f);
    EXPECT_FLOAT_EQ(heavy.mTurnSpeed, 0.0174533f);
}

TEST(SubTest, APlaneReadsTheSubsParametersButItsOwnName)
{
    BoardWorld world;
    GameWorld::AddStrings("subName=Submarine\nplaneName=Bomber\n");
    world.SetParm("sub", "Speed", "0.9");
    // Variation 0 makes the plane's base speed exactly 0.9; the "plane" group's Speed of 0.1 is
    // ignored.
    world.SetParm("sub", "Speed variation", "0");
    world.SetParm("sub", "Hit points", "33");
    world.SetParm("plane", "Speed", "0.1");
    // The factory takes the lowercased name "plane".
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
        // "damage0" covers frame 0 and "particle0" frame 2.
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
    // No anims are registered in this test, so each of the three makes reports one message.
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
    // Placed at the head's height as it settled in the first update.
    sub->SetPosXY(300, head->GetPos().y);
    board.AddObject(sub, true);
    const int subId = sub->mId;

    int steps = 0;
    // Rolls right into the sub until its hit points drop, capped at 100 steps.
    while (sub->GetHitPoints() > 0 && steps < 100) {
        head->RollRight();
        world.Update();
        ++steps;
    }
    // A single touch takes it to -1 and makes it uncollidable.
    ASSERT_EQ(sub->GetHitPoints(), -1) << "struck down by the first touch";
    EXPECT_FALSE(sub->mCollidable);
    // Debris on layer 34 counts both live and pending particles.
    const AppLib::ParticleManager& debris = board.mParticleLayers[34];
    EXPECT_GE(debris.mParticles.size() + debris.mPending.size(), 10u);

    // The touch hurt the head, which froze the game for a moment; the kill
    // delay runs once the game goes on.
    EXPECT_GT(board.mFreezeTime, 0.0f);
    // The freeze is cleared so the following updates run the kill delay.
    board.mFreezeTime = 0;
    // Eight updates outlast the kill delay, after which the sub is gone from the board.
    world.Update(8);
    EXPECT_EQ(board.GetObjectById(subId), nullptr) << "gone once its kill delay ran out";
}

TEST(SubTest, ASubHurtsTheHeadByOneOnContact)
{
    BoardWorld world;
    auto* sub = new AppLib::Sub();
    auto* probe = new ProbeObject();
    // A probe flagged as a limb records each hit it takes.
    probe->mFlags = GameObject::FLAG_LIMB;
    probe->SetPosXY(400, 300);
    world.board->AddObject(probe, true);
    sub->SetPosXY(400, 300);
    world.board->AddObject(sub, true);
    AppLib::Contact contact;
    contact.other = probe;
    // Damage through a contact whose other side is the probe gives one hit of 1.
    sub->DoDamage(contact);
    ASSERT_EQ(probe->hits.size(), 1u);
    EXPECT_EQ(probe->hits[0].damage, 1);
}

} // namespace
