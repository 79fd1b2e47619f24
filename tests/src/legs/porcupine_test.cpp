// The porcupine leg and its quills: the fan of three per attack, the
// quills' flight, slowing and end, and the item tables' count.

#include "src/legs/porcupine.h"

#include "limb_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::PorcupineLeg;
using AppLib::Quill;

constexpr float kPi = static_cast<float>(M_PI);
// The angle between neighbouring quills of a fan; one fire makes quills at aim - kSpread, aim and
// aim + kSpread.
constexpr float kSpread = 0.2617994f;

class PorcupineTest : public LimbKindTest {
protected:
    // The quills on the board, in the order they joined.
    std::vector<Quill*> Quills()
    {
        // Board objects are kept in their joining order; dynamic_cast filters out everything that
        // is not a Quill.
        std::vector<Quill*> quills;
        for (GameObject* object : board.mObjects) {
            if (auto* quill = dynamic_cast<Quill*>(object))
                quills.push_back(quill);
        }
        return quills;
    }

    // A quill made as the limb makes it, flying at the angle from the
    // point, on the board at once.
    Quill* Shoot(Vec2 from, float angle)
    {
        // Built the way the limb builds it, so a test can watch a single quill's flight without a
        // limb.
        auto* quill = new Quill();
        quill->Load();
        quill->SetPos(from);
        quill->SetAngle(angle);
        board.AddObject(quill, true);
        return quill;
    }
};

TEST_F(PorcupineTest, APorcupineLegHasNoMeleeAndFiresQuills)
{
    // With an attack rate of 1.0, damage per second comes to 3 quills × 20 damage = 60.
    world.SetParm("porcupineleg", "Attack Rate", "1.0");
    auto* limb = AddLimb<PorcupineLeg>("PorcupineLeg");
    ASSERT_NE(limb, nullptr);
    EXPECT_EQ(limb->GetAnim()->mName, "images/krel/legs/tentacle_porcupine_shoot.m5k");
    EXPECT_FALSE(limb->CanCollide(false));
    EXPECT_EQ(limb->mShotClassName, "Quill");
    EXPECT_FLOAT_EQ(limb->mShotSpeed, 9.0f);
    EXPECT_EQ(limb->GetShotDamage(), 20);
    EXPECT_FLOAT_EQ(limb->mShotLife, 0.75f);
    EXPECT_EQ(limb->mDisplayValue, 0);
    EXPECT_FLOAT_EQ(limb->GetStampOffset().x, 20.0f);
    EXPECT_FLOAT_EQ(limb->GetStampOffset().y, 20.0f);
    EXPECT_EQ(limb->GetShotsPerAttack(), 3);
    EXPECT_EQ(limb->GetDamagePerSecond(), 60) << "three quills of 20 every second";
}

TEST_F(PorcupineTest, OneFireEventPutsAFanOfThreeQuillsOnTheBoardForNoOne)
{
    auto* limb = AddLimb<PorcupineLeg>("PorcupineLeg");
    // The head's 0.4 plus the limb's 0.1 give a world aim of 0.5, the centre of the fan.
    head->SetAngle(0.4f);
    limb->SetAngle(0.1f);
    const float aim = limb->GetWorldAngle();
    ASSERT_FLOAT_EQ(aim, 0.5f);
    Vec2 tip;
    limb->GetTipPos(&tip, false);

    limb->AnimEvent(limb->GetAnim(), "fire");
    // The quills are counted only after a world update has put them on the board.
    world.Update();

    const std::vector<Quill*> quills = Quills();
    ASSERT_EQ(quills.size(), 3u);
    const float angles[] = { aim - kSpread, aim, aim + kSpread };
    for (size_t i = 0; i < quills.size(); ++i) {
        SCOPED_TRACE(i);
        Quill* quill = quills[i];
        EXPECT_NEAR(quill->GetAngle(), angles[i], 1e-5f);
        EXPECT_NEAR(quill->GetPos().x, tip.x, 1e-3f);
        EXPECT_NEAR(quill->GetPos().y, tip.y, 1e-3f);
        EXPECT_FLOAT_EQ(quill->mLifetime, 0.75f);
        EXPECT_FLOAT_EQ(quill->GetSpeed(), 9.0f);
        EXPECT_EQ(quill->GetTargetSpeed(), 0.0f);
        EXPECT_EQ(quill->GetDamage(), 20);
        EXPECT_EQ(quill->mOwner, nullptr);
        // The flags 0x4, 0x1 and 0x1 are the same ones the by-name quill is checked for in
        // AQuillByNameIsAPlayerShotAtEnemiesWithoutAPolygon.
        EXPECT_EQ(quill->mFlags, 0x4u) << "on land";
        EXPECT_EQ(quill->mCollideFlags, 0x1u);
        EXPECT_EQ(quill->mDamageFlags, 0x1u);
        EXPECT_EQ(quill->GetZOrder(), 33);
        ASSERT_NE(quill->GetAnim(), nullptr);
        EXPECT_EQ(quill->GetAnim()->mName, "images/krel/legs/quill.m5k");
    }
    // A single sound from either quill name, with its pitch within ±4.
    const std::vector<SoundCall> sounds = SoundsOf({ "SOUND_QUILL1", "SOUND_QUILL2" });
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_GE(sounds[0].pitch, -4.0f);
    EXPECT_LE(sounds[0].pitch, 4.0f);

    // Fire() returns no single shot, yet after the next update three more quills are on the board,
    // making 6.
    EXPECT_EQ(limb->Fire(), nullptr) << "three quills are no one shot";
    world.Update();
    EXPECT_EQ(Quills().size(), 6u);
}

TEST_F(PorcupineTest, AQuillSlowsByTheObjectAccelerationAndEndsWithItsLife)
{
    // Fired from (100, 384) at angle 0, so it has room to fly until its life ends.
    Quill* quill = Shoot({ 100, 384 }, 0.0f);
    int deadOn = 0;
    for (int update = 1; update <= 80 && deadOn == 0; ++update) {
        world.Update();
        if (quill->IsDead()) {
            deadOn = update;
            break;
        }
        // The speed falls by 0.03 each update: through update 75 it is 9 - 2.25 = 6.75, and on
        // update 76 the quill is dead.
        EXPECT_NEAR(quill->GetSpeed(), 9.0f - 0.03f * static_cast<float>(update), 1e-4f) << update;
    }
    EXPECT_EQ(deadOn, 76);
}

TEST_F(PorcupineTest, AQuillDiesInTheUpdateItLeavesTheView)
{
    // Each start point sits close to the edge the quill flies toward, so it leaves the view within
    // 20 updates.
    const struct {
        const char* name;
        Vec2 from;
        float angle;
    } flights[] = {
        { "right", { 990, 384 }, 0.0f },
        { "up", { 512, 20 }, kPi / 2 },
        { "left", { 30, 300 }, kPi },
    };
    for (const auto& flight : flights) {
        SCOPED_TRACE(flight.name);
        Quill* quill = Shoot(flight.from, flight.angle);
        const Rect view = board.GetViewRect();
        bool left = false;
        for (int update = 1; update <= 20 && !left; ++update) {
            world.Update();
            // Its picture's rectangle, as this update left it, no longer
            // meets the view.
            const AnimLib::FRect& rect = quill->mScreenRect;
            // The quill is out of view when its screen rectangle lies wholly at or beyond any edge
            // of the view. IsDead() must agree with this in every update, not only at the end.
            left = rect.x + rect.w <= static_cast<float>(view.x)
                || rect.x >= static_cast<float>(view.x + view.width)
                || rect.y + rect.h <= static_cast<float>(view.y)
                || rect.y >= static_cast<float>(view.y + view.height);
            EXPECT_EQ(quill->IsDead(), left) << update;
        }
        EXPECT_TRUE(left);
    }
}

TEST_F(PorcupineTest, AQuillByNameIsAPlayerShotAtEnemiesWithoutAPolygon)
{
    // Made by the factory and never added to the board, so the test deletes it itself.
    GameObject* made = AppLib::GetObjectFactory().CreateObjectByName("Quill", true, false);
    auto* quill = dynamic_cast<Quill*>(made);
    ASSERT_NE(quill, nullptr);
    EXPECT_EQ(quill->mFlags, 0x4u);
    EXPECT_EQ(quill->mCollideFlags, 0x1u);
    EXPECT_EQ(quill->mDamageFlags, 0x1u);
    EXPECT_NE(quill->GetCollisionType(), GameObject::COLLISION_POLY);
    EXPECT_TRUE(quill->mCollisionEdges.empty());
    EXPECT_FLOAT_EQ(quill->GetSpeed(), 9.0f);
    EXPECT_FLOAT_EQ(quill->mLifetime, 0.75f);
    ASSERT_NE(quill->GetAnim(), nullptr);
    delete made;
}

TEST_F(PorcupineTest, EveryLimbKindIsListedInTheItemTables)
{
    // The item tables are built first, then each kind is looked up among the legs as a limb, and
    // by its lowercased name in the leg type order.
    world.app->BuildItemTables();
    for (const char* kind :
        { "Tentacle", "TurtleLeg", "SnakeLeg", "CobraLeg", "KingCobraLeg", "SuperSnake", "PorcupineLeg",
            "ChickenLeg", "SuperChickenLeg", "BeeLeg", "QueenBeeLeg", "FireflyLeg", "PenguinLeg" }) {
        SCOPED_TRACE(kind);
        const auto found = std::find_if(world.app->mLegs.begin(), world.app->mLegs.end(),
            [&](const AppLib::ItemInfo& item) { return item.mName == kind; });
        ASSERT_NE(found, world.app->mLegs.end());
        EXPECT_EQ(found->mType, AppLib::ItemInfo::TYPE_LIMB);
        const std::vector<std::string>& order = world.app->mLegTypeOrder;
        EXPECT_NE(std::find(order.begin(), order.end(), StringToLower(kind)), order.end());
    }
}

} // namespace
