// The force-field sub: the field that stops player shots, the bulbs that
// power it, who can hurt the sub while it stands, and its fall.

#include "src/vehicles/forcefieldsub.h"

#include "src/objectfactory.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::ForceFieldSub;
using AppLib::GameObject;
using AppLib::SubForceField;
using AppLib::SubWeakSpot;

// Id under which the fixture registers "SOUND_BLOCKED"; the tests count plays of this id to tell
// whether the field blocked a hit.
constexpr int kBlockedSound = 5151;
constexpr float kPi = static_cast<float>(M_PI);

// The sub's anim: its bulbs' places, the field's picture "shield" and the
// bulbs' own labels. No size, so the origin is (0, 0).
std::unique_ptr<AnimLib::Anim> ForceFieldSubAnim()
{
    // Three frames, but only the first carries markers. The bulbs are placed from "innerbulb" at
    // (10, 5) and "outerbulb" at (30, -5), and the last test checks them at those offsets from the
    // sub's (500, 400).
    std::vector<AnimLib::AnimFrame> frames(3);
    frames[0].push_back(MarkerRecord("innerbulb", 10, 5));
    frames[0].push_back(MarkerRecord("outerbulb", 30, -5));
    frames[0].push_back(MarkerRecord("shield", 60, 0));
    // Every frame ends with an end record, the empty ones included.
    for (AnimLib::AnimFrame& frame : frames)
        frame.push_back(EndRecord());
    return MakeBakedTemplate(std::move(frames), { { "innerbulb_idle", { 1, 1 } }, { "outerbulb_idle", { 2, 1 } } });
}

class ForceFieldSubTest : public BoardTest {
protected:
    ForceFieldSubTest()
    {
        // The sub's anim and the blocked sound are registered here, and the board is made
        // underwater, before any test creates a sub; one test later switches the water off and on
        // per pass.
        world.AddAnim("images/vehicles/forcefield_sub.m5k", ForceFieldSubAnim());
        world.resources->AddLoadedSound("SOUND_BLOCKED", kBlockedSound);
        board.underwater = true;
    }

    // A sub made by name at (500, 400), standing still, with 40 hit points
    // and bulbs of 10; its field and bulbs have joined the board.
    ForceFieldSub* AddSub()
    {
        auto* sub = dynamic_cast<ForceFieldSub*>(
            AppLib::GetObjectFactory().CreateObjectByName("ForceFieldSub", true, false));
        EXPECT_NE(sub, nullptr);
        sub->SetPosXY(500, 400);
        // With turning off, the heading stays at 0 until a test sets it, so the field's arc keeps
        // a known position.
        sub->SetTurnToTarget(false);
        sub->SetHitPoints(40);
        // Each bulb gets 10 hit points, so the 10000-point hit in Destroy always removes it in one
        // blow.
        for (SubWeakSpot* bulb : sub->mWeakSpots)
            bulb->SetHitPoints(10);
        board.AddObject(sub, true);
        // Speed and target speed are zeroed before the first update so the sub stays at (500,
        // 400); the bulb positions tested later depend on that.
        sub->mSpeed = 0;
        sub->mTargetSpeed = 0;
        world.Update();
        return sub;
    }
    // A hit by a fresh attacker of the type (a limb or a player shot).
    void Hit(GameObject* victim, int damage, uint32_t type = GameObject::FLAG_LIMB)
    {
        // The attacker is parked in attackers instead of being freed when Hit returns, so it lives
        // as long as the fixture does.
        auto attacker = std::make_unique<ProbeObject>();
        // The attacker's flags are the hit type: FLAG_LIMB by default, or FLAG_PLAYER_SHOT, which
        // is the only flag the field collides with and takes damage from.
        attacker->mFlags = type;
        attacker->SetDamageFlags(GameObject::FLAG_ENEMY);
        victim->TakeHit(attacker.get(), damage, 0, 0);
        attackers.push_back(std::move(attacker));
    }
    // Destroys the bulb and runs the board until it has left it.
    void Destroy(SubWeakSpot* bulb)
    {
        Hit(bulb, 10000);
        world.Update(50);
    }
    bool ShieldHidden(ForceFieldSub* sub)
    {
        // The field's picture counts as hidden when the name "shield" is in the sub anim's
        // hidden-name list.
        const std::vector<std::string>& hidden = sub->GetAnim()->mHiddenNames;
        return std::find(hidden.begin(), hidden.end(), "shield") != hidden.end();
    }

    std::vector<std::unique_ptr<ProbeObject>> attackers;
};

TEST_F(ForceFieldSubTest, APlayerShotMeetingTheFieldIsBlockedAndHurtsNothing)
{
    ForceFieldSub* sub = AddSub();
    SubForceField* field = sub->mForceField;
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->mCollideFlags, GameObject::FLAG_PLAYER_SHOT);
    EXPECT_EQ(field->mDamageFlags, GameObject::FLAG_PLAYER_SHOT);
    // A 15-point player shot plays the blocked sound once. The field stays at 20 hit points with
    // no hit flash, and the sub stays at 40, so the shot does no harm at all.
    Hit(field, 15, GameObject::FLAG_PLAYER_SHOT);
    EXPECT_EQ(world.PlayedCount(kBlockedSound), 1);
    EXPECT_EQ(field->GetHitPoints(), 20);
    EXPECT_EQ(field->mHitFlashTime, 0.0f);
    EXPECT_EQ(sub->GetHitPoints(), 40);
}

TEST_F(ForceFieldSubTest, TheFieldIsAnArcInFrontOfTheSubThatTurnsWithIt)
{
    ForceFieldSub* sub = AddSub();
    SubForceField* field = sub->mForceField;
    ASSERT_EQ(field->mCollisionType, GameObject::COLLISION_POLY);
    ASSERT_EQ(field->mCollisionEdges.size(), 8u);
    // The arc from 0.225 pi below the heading to 0.15 pi above it, every
    // point as far from the centre a little behind the field's own.
    const float radius = 0.9f * sub->GetRadius() * 0.5f * 1.25f;
    const Vec2 first { field->mCollisionEdges.front().x0, field->mCollisionEdges.front().y0 };
    const Vec2 last { field->mCollisionEdges.back().x1, field->mCollisionEdges.back().y1 };
    // At −0.225π, cos ≈ 0.760 and sin ≈ −0.649, so the first vertex sits at about (0.710 r, 0.649
    // r). y is negated, so positive y is below the heading.
    EXPECT_NEAR(first.x, radius * std::cos(-0.225f * kPi) - 0.05f * radius, 1e-3f);
    EXPECT_NEAR(first.y, -radius * std::sin(-0.225f * kPi), 1e-3f);
    EXPECT_NEAR(last.x, radius * std::cos(0.15f * kPi) - 0.05f * radius, 1e-3f);
    EXPECT_NEAR(last.y, -radius * std::sin(0.15f * kPi), 1e-3f);

    // One update after the sub turns to 1 radian, the field has the same angle and sits at the
    // sub's world position.
    sub->SetAngle(1.0f);
    world.Update();
    EXPECT_FLOAT_EQ(field->mAngle, 1.0f);
    EXPECT_EQ(field->GetPos().x, sub->GetWorldPos().x);
    EXPECT_EQ(field->GetPos().y, sub->GetWorldPos().y);
}

TEST_F(ForceFieldSubTest, LimbsHurtTheSubOnlyOnceBothBulbsAreGoneTheHeadAlways)
{
    ForceFieldSub* sub = AddSub();
    // A limb hit on a sub with both bulbs standing does nothing, and it plays no blocked sound:
    // only player shots on the field make that sound.
    Hit(sub, 10);
    EXPECT_EQ(sub->GetHitPoints(), 40);
    EXPECT_EQ(world.PlayedCount(kBlockedSound), 0);

    Destroy(sub->mWeakSpots[0]);
    // A bulb's slot becomes nullptr once the bulb has left the board.
    EXPECT_EQ(sub->mWeakSpots[0], nullptr);
    ASSERT_NE(sub->mForceField, nullptr) << "one bulb keeps the field up";
    EXPECT_FALSE(ShieldHidden(sub));
    Hit(sub, 10);
    EXPECT_EQ(sub->GetHitPoints(), 40);

    SubForceField* field = sub->mForceField;
    // The second bulb is hit directly, and the board is stepped only until its slot clears, so the
    // checks below see the state of that exact pass.
    Hit(sub->mWeakSpots[1], 10000);
    // The board's pass that takes the second bulb off also marks the field
    // dead.
    while (sub->mWeakSpots[1])
        world.Update();
    EXPECT_EQ(sub->mForceField, nullptr);
    EXPECT_TRUE(ShieldHidden(sub));
    EXPECT_TRUE(field->IsDead());
    // The dead field is off the board one update later.
    world.Update();
    EXPECT_TRUE(IdsOnBoard<SubForceField>(board).empty());

    // With both bulbs gone, a 10-point limb hit takes the sub from 40 to 30.
    Hit(sub, 10);
    EXPECT_EQ(sub->GetHitPoints(), 30);
}

TEST_F(ForceFieldSubTest, TheHeadTouchingAShieldedSubDealsItsContactDamage)
{
    ForceFieldSub* sub = AddSub();
    TestPlayer* head = AddTestPlayer(board, 200, 400);
    // A 1-point touch from the player kills the sub outright, and it does so while the field is
    // still up.
    sub->TakeHit(head, 1, 0, 0);
    EXPECT_TRUE(sub->IsKilled());
    EXPECT_NE(sub->mForceField, nullptr);
}

TEST_F(ForceFieldSubTest, AnOwnerMakesTheHeadDestroyBothBulbsAndTheFieldFalls)
{
    ForceFieldSub* sub = AddSub();
    AddTestPlayer(board, 200, 400);
    auto owner = std::make_unique<ProbeObject>();
    // The bulbs are copied first, because their slots in mWeakSpots empty once the bulbs leave the
    // board.
    SubWeakSpot* bulbs[] = { sub->mWeakSpots[0], sub->mWeakSpots[1] };
    // Setting an owner kills both bulbs at once. After 50 updates the field is gone too.
    sub->SetOwner(owner.get());
    for (SubWeakSpot* bulb : bulbs)
        EXPECT_TRUE(bulb->IsKilled());
    world.Update(50);
    EXPECT_EQ(sub->mForceField, nullptr);
    // The owner is cleared before its unique_ptr frees it at the end of the scope.
    sub->SetOwner(nullptr);
}

TEST_F(ForceFieldSubTest, BulbsSitOnTheirAnimObjectsOneLayerBelowTheSub)
{
    ForceFieldSub* sub = AddSub();
    world.Update();
    // The sub's (500, 400) plus the markers (10, 5) and (30, -5).
    const Vec2 expected[] = { { 510, 405 }, { 530, 395 } };
    for (int i = 0; i < 2; ++i) {
        SubWeakSpot* bulb = sub->mWeakSpots[i];
        EXPECT_NEAR(bulb->GetPos().x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(bulb->GetPos().y, expected[i].y, 1e-3f) << i;
        EXPECT_EQ(bulb->GetZOrder(), sub->GetZOrder() - 1);
        EXPECT_EQ(bulb->GetAnim()->GetCurrentLabel(), i == 0 ? "innerbulb_idle" : "outerbulb_idle");
    }
    // The broken labels are the bulb names with "_broken" added, even though the anim defines only
    // the idle labels.
    EXPECT_EQ(sub->mWeakSpots[0]->mBrokenLabel, "innerbulb_broken");
    EXPECT_EQ(sub->mWeakSpots[1]->mBrokenLabel, "outerbulb_broken");
}

TEST_F(ForceFieldSubTest, FlagChangesReachTheFieldAndBulbsOnlyWhileTheFieldStands)
{
    ForceFieldSub* sub = AddSub();
    // Flags set on the sub are copied to the field and to both bulbs while the field exists.
    sub->SetDamageFlags(0x7);
    EXPECT_EQ(sub->mForceField->mDamageFlags, 0x7u);
    for (SubWeakSpot* bulb : sub->mWeakSpots)
        EXPECT_EQ(bulb->mDamageFlags, 0x7u);
    SubWeakSpot* outer = sub->mWeakSpots[1];
    Destroy(sub->mWeakSpots[0]);
    Destroy(outer);
    // After both bulbs are destroyed there is no field, and clearing the flags still works on the
    // sub alone.
    ASSERT_EQ(sub->mForceField, nullptr);
    sub->ClearDamageFlags(0x7);
    EXPECT_EQ(sub->mDamageFlags, 0u);
}

TEST_F(ForceFieldSubTest, OutOfTheWaterItComesAtHalfItsHeightAndAimsAboveThePlayer)
{
    // Each pass adds a player at y 300. Under water the sub stays at y 400 and aims at 300. On
    // land it comes at 200 and aims at 270, which is 30 above the player.
    for (const bool underwater : { true, false }) {
        SCOPED_TRACE(underwater);
        board.underwater = underwater;
        AddTestPlayer(board, 200, 300);
        ForceFieldSub* sub = AddSub();
        EXPECT_EQ(sub->GetPos().y, underwater ? 400.0f : 200.0f);
        EXPECT_EQ(sub->GetTargetPos().y, underwater ? 300.0f : 270.0f);
        // The sub is killed and the board stepped twice, so the next pass starts without it.
        sub->SetDead(true);
        world.Update(2);
    }
}

TEST_F(ForceFieldSubTest, ASubDeletedOffTheNormalRemovalLeavesItsBulbsToTheBoard)
{
    ForceFieldSub* sub = AddSub();
    SubWeakSpot* bulbs[] = { sub->mWeakSpots[0], sub->mWeakSpots[1] };
    // The sub is taken out of the board's object list before the raw delete, so the board holds no
    // pointer to it.
    board.mObjects.erase(std::find(board.mObjects.begin(), board.mObjects.end(), sub));
    // The field pointer is read while the sub still exists.
    SubForceField* field = sub->mForceField;
    delete sub;
    // Deleting the sub marks its bulbs and field dead, and the board removes them within two
    // updates.
    for (SubWeakSpot* bulb : bulbs)
        EXPECT_TRUE(bulb->IsDead());
    EXPECT_TRUE(field->IsDead());
    world.Update(2);
    EXPECT_TRUE(IdsOnBoard<SubWeakSpot>(board).empty());
    EXPECT_TRUE(IdsOnBoard<SubForceField>(board).empty());
}

TEST_F(ForceFieldSubTest, ASubThatNeverJoinedABoardDeletesItsFieldAndBulbs)
{
    auto* sub = dynamic_cast<ForceFieldSub*>(
        AppLib::GetObjectFactory().CreateObjectByName("ForceFieldSub", true, false));
    ASSERT_NE(sub, nullptr);
    // The ids are taken before the delete. Afterwards none of them belongs to a live object, since
    // nothing else owned these three.
    const int ids[] = { sub->mForceField->mId, sub->mWeakSpots[0]->mId, sub->mWeakSpots[1]->mId };
    delete sub;
    for (const int id : ids)
        EXPECT_EQ(GameObject::FindLiveObject(id), nullptr) << id;
}

} // namespace
