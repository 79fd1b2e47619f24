// The nuclear tanker: its fuse lit by limbs, set short by the player's
// head or a buddy, skipped by a crush; its shaking, its standing still
// while it burns, and its stepping back from a greater right of way.

#include "src/vehicles/nucleartank.h"

#include "appframework/image.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "src/vehicles/nuclearsub.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::GameObject;
using AppLib::NuclearTanker;

// The ground line that every tanker is pinned to.
constexpr float kGround = 560.0f;

AnimLib::AnimFrame Frame()
{
    return { EndRecord() };
}

class TankerTest : public BoardTest {
protected:
    TankerTest()
    {
        // The picture, 120 x 50 about the tanker's position, with the "tip"
        // 60 behind it (so that a probe reaches into a tanker just ahead);
        // "idle" and "countdown" of two frames each.
        const std::vector<uint32_t> pixels(120 * 50, 0xFFFFFFFF);
        // An opaque 120 × 50 picture gives the tanker a solid shape to collide with.
        picture.SetBits(pixels.data(), 120, 50, false);
        const auto frame = [&](bool last) {
            AnimLib::AnimFrame records = { ImageRecord(&picture, -60, -25), MarkerRecord("tip", -60, 0) };
            if (last)
                records.push_back(EndRecord());
            return records;
        };
        world.AddAnim("images/vehicles/nuclear_tanker.m5k",
            MakeBakedTemplate({ frame(false), frame(true), frame(false), frame(true) },
                { { "idle", { 0, 2 } }, { "countdown", { 2, 2 } } }));
        std::vector<AnimLib::AnimFrame> blast(60);
        // Only the last of the 60 blast frames carries an end record; the other 59 are empty.
        blast.back() = Frame();
        world.AddAnim("images/explosion/nuke.m5k", MakeBakedTemplate(std::move(blast)));
        board.mCameraPos = { 512, 384 };
    }

    // The anim's image records point at this member, so it lives as long as the fixture does.
    Image picture { world.fakes.system.GetGraphicsDevice() };

    NuclearTanker* AddTanker(float x)
    {
        auto* tanker = dynamic_cast<NuclearTanker*>(
            AppLib::GetObjectFactory().CreateObjectByName("NuclearTanker", true, false));
        EXPECT_NE(tanker, nullptr);
        tanker->SetPosXY(x, kGround);
        board.AddObject(tanker, true);
        // The ground and position are set again after AddObject, so whatever adding did, the
        // tanker stands at (x, kGround).
        tanker->mGroundY = kGround;
        tanker->SetPos({ x, kGround });
        return tanker;
    }
    // A limb's hit of the damage, by an attacker that has not hit before.
    void LimbHit(GameObject* victim, int damage)
    {
        // A fresh limb each time, so no per-attacker cooldown blocks a later hit; limbs keeps each
        // one alive until the fixture ends.
        auto limb = std::make_unique<ProbeObject>();
        limb->mFlags = GameObject::FLAG_LIMB;
        limb->SetDamageFlags(GameObject::FLAG_ENEMY);
        victim->TakeHit(limb.get(), damage, 0, 0);
        limbs.push_back(std::move(limb));
    }
    // Only blasts in mObjects are counted.
    int Blasts()
    {
        int count = 0;
        for (GameObject* object : board.mObjects) {
            if (dynamic_cast<AppLib::NuclearExplosion*>(object))
                ++count;
        }
        return count;
    }

    std::vector<std::unique_ptr<ProbeObject>> limbs;
};

TEST_F(TankerTest, ItIsANuclearGroundVehicleThatDrivesOnlyWithASpeedParameter)
{
    NuclearTanker* tanker = AddTanker(300);
    EXPECT_EQ(tanker->mFlags, 0x2500021u);
    EXPECT_EQ(tanker->mCollideFlags, 0x1eu);
    EXPECT_EQ(tanker->mDamageFlags, 0x12u);
    EXPECT_EQ(tanker->GetHitPoints(), 120);
    EXPECT_TRUE(tanker->IsNuclear());
    EXPECT_TRUE(tanker->mShotClassName.empty());
    // Twenty updates leave x at 300: without a speed parameter the tanker does not move.
    world.Update(20);
    EXPECT_FLOAT_EQ(tanker->mPos.x, 300.0f) << "no speed of its own";
}

TEST_F(TankerTest, WornDownByLimbsItBurnsTwoSecondsShakingThenGoesOff)
{
    NuclearTanker* tanker = AddTanker(300);
    // 60 of its 120 hit points show damage level 1.
    LimbHit(tanker, 60);
    EXPECT_EQ(tanker->mShownDamageLevel, 1);
    // The second 60 takes the rest: the countdown plays, the fuse is set to 2 s, and the kill
    // delay is 2.1 s, 0.1 s more than the fuse.
    LimbHit(tanker, 60);
    EXPECT_EQ(tanker->GetAnim()->GetCurrentLabel(), "countdown");
    EXPECT_FLOAT_EQ(tanker->mFuse, 2.0f);
    EXPECT_TRUE(tanker->mFlags & GameObject::FLAG_NOT_EDIBLE);
    EXPECT_TRUE(tanker->CanCollide(false)) << "collidable again";
    EXPECT_FLOAT_EQ(tanker->GetKillDelay(), 2.1f);

    LimbHit(tanker, 30);
    EXPECT_FLOAT_EQ(tanker->mFuse, 2.0f) << "another limb hit keeps the fuse";

    // A target speed is set by hand to show that a burning tanker still holds both speeds at zero.
    tanker->mTargetSpeed = 0.5f;
    float widestShake = 0;
    int wentOffOn = 0;
    for (int update = 1; update <= 205 && wentOffOn == 0; ++update) {
        world.Update();
        if (Blasts() > 0) {
            wentOffOn = update;
            break;
        }
        EXPECT_EQ(tanker->GetSpeed(), 0.0f);
        EXPECT_EQ(tanker->GetTargetSpeed(), 0.0f);
        const Vec2 shake = tanker->GetShakeOffset();
        widestShake = std::max(widestShake, std::hypot(shake.x, shake.y));
    }
    // Two seconds at 0.01 s a step is 200 updates, and the blast is seen on the 201st.
    EXPECT_EQ(wentOffOn, 201);
    EXPECT_GT(widestShake, 0.0f);
    // The shake never goes beyond 60 × 0.05 = 3 pixels.
    EXPECT_LE(widestShake, 60.0f * 0.05f);
    EXPECT_FALSE(tanker->CanCollide(false));
    const int id = tanker->mId;
    world.Update();
    const GameObject* left = GameObject::FindLiveObject(id);
    EXPECT_TRUE(!left || left->mDead) << "gone 0.01 s later";
}

TEST_F(TankerTest, AStrikeOrTouchOfThePlayerSetsItOffAtTheNextUpdate)
{
    auto* head = new TestPlayer();
    head->SetPosXY(900, kGround);
    board.AddObject(head, true);
    board.mPlayer = head;
    TestBuddy buddy;

    const struct {
        const char* name;
        GameObject* attacker;
        bool touch;
    } cases[] = {
        { "head strike", head, false },
        { "buddy strike", &buddy, false },
        { "head touch", head, true },
        { "buddy touch", &buddy, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NuclearTanker* tanker = AddTanker(300);
        if (c.touch) {
            AppLib::Contact contact;
            contact.other = c.attacker;
            tanker->OnCollide(contact);
        } else {
            tanker->TakeHit(c.attacker, 1, 0, 0);
        }
        // The fuse is one step long, so the blast comes on the next Update and not before.
        EXPECT_FLOAT_EQ(tanker->mFuse, world.Step());
        EXPECT_EQ(Blasts(), 0);
        world.Update();
        EXPECT_EQ(Blasts(), 1);
        // Everything but the head is removed, so the next case counts only its own blast.
        for (GameObject* object : board.mObjects) {
            if (object != head)
                object->SetDead(true);
        }
        world.Update();
    }
}

TEST_F(TankerTest, ACrushSetsItOffAtOnce)
{
    NuclearTanker* tanker = AddTanker(300);
    ProbeObject crusher;
    crusher.SetDamageFlags(GameObject::FLAG_ENEMY);
    // A 10000-point hit goes off at once: the blast is already counted, and the kill delay is a
    // single 0.01 s step.
    tanker->TakeHit(&crusher, 10000, 0, 0);
    EXPECT_EQ(Blasts(), 1);
    EXPECT_FALSE(tanker->CanCollide(false));
    EXPECT_FLOAT_EQ(tanker->GetKillDelay(), 0.01f);
    EXPECT_GE(tanker->mSmokeTrails, 3);
    EXPECT_LE(tanker->mSmokeTrails, 6);
}

TEST_F(TankerTest, AHitWithoutAnAttackerIsNotThePlayers)
{
    NuclearTanker* tanker = AddTanker(300);
    // Fifty damage with no attacker lights no fuse and makes no blast.
    tanker->TakeHit(nullptr, 50, 0, 0);
    EXPECT_EQ(tanker->mFuse, 0.0f);
    EXPECT_EQ(Blasts(), 0);
}

TEST_F(TankerTest, ItStepsBackFromAGreaterRightOfWayWithoutStopping)
{
    NuclearTanker* tanker = AddTanker(300);
    tanker->mBaseSpeed = 0.5f;
    world.Update(5);
    // mPrevPos is where the tanker stood before its last step.
    const Vec2 before = tanker->mPrevPos;
    ProbeObject wall;
    // A right of way of 10 is greater than the tanker's, so on contact it goes back to mPrevPos
    // and loses its speed, but it keeps its target speed and does not stop.
    wall.SetRightOfWay(10.0f);
    AppLib::Contact contact;
    contact.other = &wall;
    tanker->OnCollide(contact);
    EXPECT_FLOAT_EQ(tanker->mPos.x, before.x);
    EXPECT_EQ(tanker->GetSpeed(), 0.0f);
    EXPECT_GT(tanker->GetTargetSpeed(), 0.0f) << "the probe decides";
    EXPECT_FALSE(tanker->mStopped);
}

TEST_F(TankerTest, TheRearOfTwoTankersStopsBehindTheFrontOne)
{
    NuclearTanker* rear = AddTanker(300);
    // Tankers 5 apart: after one update the rear one, given a speed, is stopped with a one-second
    // stop timer, and the front one is not stopped.
    NuclearTanker* front = AddTanker(305);
    rear->mBaseSpeed = 0.5f;
    world.Update();
    EXPECT_TRUE(rear->mStopped);
    EXPECT_TRUE(rear->IsGroundVehicle());
    EXPECT_FLOAT_EQ(rear->mStopTimer, 1.0f);
    EXPECT_FALSE(front->mStopped);
}

} // namespace
