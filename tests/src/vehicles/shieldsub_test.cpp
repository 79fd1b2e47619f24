// Shield subs: pieces placed on the joints of the carrier's anim, their
// damage layers and blocked sound, the flags the carrier passes on, Freeze,
// and the pieces leaving the board.

#include "src/vehicles/shieldsub.h"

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

using AppLib::DoubleShieldSub;
using AppLib::GameObject;
using AppLib::ShieldSub;
using AppLib::SubShield;

// Checks shield subs by registering fake anims for each carrier and piece in the fixture, making
// carriers through the object factory, then either running world updates or calling members
// directly and reading back the pieces' positions, hidden damage layers, flags and presence on the
// board. Each test builds a fresh fixture, so the anims registered in the constructor hold for
// every test. Tests that loop make one carrier per pass, kill it and update twice before the next
// pass. kBlockedSound is the id the blocked sound is registered under, so its plays can be
// counted.
constexpr int kBlockedSound = 5150;
constexpr float kPi = static_cast<float>(M_PI);

// A carrier's anim: "idle" has the joints, "hit" (and the double sub's hit
// labels) lack them. No size, so the origin is (0, 0).
std::unique_ptr<AnimLib::Anim> CarrierAnim(const std::vector<std::pair<std::string, Vec2>>& joints,
    const std::vector<std::string>& hitLabels)
{
    // Frame 0 holds the joint markers and frame 1 holds none, and both end with an end record.
    // "idle" covers frame 0 alone and every hit label points at frame 1, so playing a hit label
    // leaves the current frame without joints.
    std::vector<AnimLib::AnimFrame> frames(2);
    for (const auto& [name, at] : joints)
        frames[0].push_back(MarkerRecord(name, at.x, at.y));
    for (AnimLib::AnimFrame& frame : frames)
        frame.push_back(EndRecord());
    std::map<std::string, AnimLib::AnimLabelRange> labels = { { "idle", { 0, 1 } } };
    for (const std::string& label : hitLabels)
        labels[label] = { 1, 1 };
    return MakeBakedTemplate(std::move(frames), std::move(labels));
}

// A piece's anim: its damage layers and the stages "shield2" and "shield3".
std::unique_ptr<AnimLib::Anim> PieceAnim()
{
    // One frame with a marker for each damage layer and each stage; Hidden later keeps only the
    // names that start with "damage".
    std::vector<AnimLib::AnimFrame> frames(1);
    for (const char* name : { "damage0", "damage1", "damage2", "shield2", "shield3" })
        frames[0].push_back(MarkerRecord(name, 0, 0));
    frames[0].push_back(EndRecord());
    return MakeBakedTemplate(std::move(frames));
}

class ShieldSubTest : public BoardTest {
protected:
    ShieldSubTest()
    {
        // With the carrier at (500, 400) facing right, the single sub's joint at (30, 10) puts its
        // piece at (530, 410).
        world.AddAnim("images/vehicles/Shieldsub1.m5k", CarrierAnim({ { "shieldjoint", { 30, 10 } } }, { "hit" }));
        const std::vector<std::pair<std::string, Vec2>> doubleJoints
            = { { "tip_innershield", { 20, 4 } }, { "tip_outershield", { 40, -6 } } };
        // The double sub gets a hit label for each piece, while the plane's anim gets no hit
        // labels at all.
        world.AddAnim("images/vehicles/Shield_sub2.m5k", CarrierAnim(doubleJoints, { "inner hit", "outer hit" }));
        world.AddAnim("images/vehicles/doubleshieldplane.m5k", CarrierAnim(doubleJoints, {}));
        for (const char* piece : { "images/vehicles/shield1.m5k", "images/vehicles/shield_inner.m5k",
                 "images/vehicles/shield_outer.m5k" })
            world.AddAnim(piece, PieceAnim());
        // Registered under kBlockedSound so that world.PlayedCount can count how often the block
        // sounds.
        world.resources->AddLoadedSound("SOUND_BLOCKED", kBlockedSound);
    }

    // A carrier of the kind made by name, standing still at (500, 400) with
    // the heading, on the board unless asked otherwise.
    template <typename Kind> Kind* Make(const char* kind, float heading = 0, bool onBoard = true)
    {
        auto* sub = dynamic_cast<Kind*>(AppLib::GetObjectFactory().CreateObjectByName(kind, true, false));
        EXPECT_NE(sub, nullptr);
        sub->SetPosXY(500, 400);
        // Turning to the target switched off and both speeds at 0 keep the carrier at (500, 400)
        // with the given heading through updates, so a piece's place follows from its joint alone.
        sub->SetTurnToTarget(false);
        if (onBoard)
            board.AddObject(sub, true);
        sub->mSpeed = 0;
        sub->mTargetSpeed = 0;
        sub->SetAngle(heading);
        sub->UpdateFacing(true);
        return sub;
    }
    // A hit of the damage by an attacker that has not hit before.
    void Hit(GameObject* victim, int damage)
    {
        // A new attacker for each hit, so no two hits share an attacker; attackers keeps each one
        // alive until the fixture ends.
        auto attacker = std::make_unique<ProbeObject>();
        attacker->SetDamageFlags(GameObject::FLAG_ENEMY);
        victim->TakeHit(attacker.get(), damage, 0, 0);
        attackers.push_back(std::move(attacker));
    }
    static std::vector<std::string> Hidden(GameObject* object)
    {
        std::vector<std::string> hidden;
        for (const std::string& name : object->GetAnim()->mHiddenNames) {
            // rfind at position 0 is a prefix test, so the stage markers are left out; the sort
            // makes the comparison ignore the order of hiding.
            if (name.rfind("damage", 0) == 0)
                hidden.push_back(name);
        }
        std::sort(hidden.begin(), hidden.end());
        return hidden;
    }

    std::vector<std::unique_ptr<ProbeObject>> attackers;
};

TEST_F(ShieldSubTest, APieceSitsOnItsJointTurnedAndMirroredWithTheCarrier)
{
    // Headings 0, 0.6 and pi; the expected spot is the joint passed through the carrier's own
    // local transform, so turning and mirroring are both covered.
    for (const float heading : { 0.0f, 0.6f, kPi }) {
        SCOPED_TRACE(heading);
        auto* sub = Make<ShieldSub>("ShieldSub", heading);
        ASSERT_EQ(sub->mShields.size(), 1u);
        SubShield* piece = sub->mShields[0];
        world.Update();
        // Confirms the carrier has not moved, so that the offset is added to (500, 400).
        ASSERT_EQ(sub->GetPos().x, 500.0f);
        Matrix3 local;
        sub->GetLocalTransform(&local, false);
        const Vec2 joint = local.TransformPoint({ 30, 10 });
        EXPECT_NEAR(piece->GetPos().x, 500 + joint.x, 1e-3f);
        EXPECT_NEAR(piece->GetPos().y, 400 + joint.y, 1e-3f);
        EXPECT_FLOAT_EQ(piece->mAngle, heading);
        EXPECT_EQ(piece->mMirrorX, sub->mMirrorX);
        EXPECT_EQ(piece->mFlipY, sub->mFlipY);
        // Killing the carrier and updating twice closes each pass before the next carrier is made.
        sub->SetDead(true);
        world.Update(2);
    }
    // Facing left the joint's point is mirrored: it lies left of the
    // carrier, on the side the joint is drawn.
    auto* left = Make<ShieldSub>("ShieldSub", kPi);
    world.Update();
    EXPECT_NEAR(left->mShields[0]->GetPos().x, 470.0f, 1e-3f);
}

TEST_F(ShieldSubTest, AJointMissingFromTheFrameKeepsThePieceWhereItWas)
{
    auto* sub = Make<ShieldSub>("ShieldSub");
    world.Update();
    SubShield* piece = sub->mShields[0];
    const Vec2 placed = piece->GetPos();
    ASSERT_NEAR(placed.x, 530.0f, 1e-3f);
    // The "hit" frame has no joint, and the carrier then moves to (600, 300); the piece is
    // expected to stay at (530, 410).
    sub->GetAnim()->PlayLabel(false, "hit");
    sub->SetPosXY(600, 300);
    world.Update();
    EXPECT_EQ(piece->GetPos().x, placed.x);
    EXPECT_EQ(piece->GetPos().y, placed.y);
}

TEST_F(ShieldSubTest, APieceShowsTheDamageLayerOfTheThirdsItLost)
{
    auto* sub = Make<ShieldSub>("ShieldSub");
    SubShield* piece = sub->mShields[0];
    // The piece starts at 30. The table reads: at 30 only damage0 shows, at 20 and 19 damage1
    // shows, at 10 damage2 shows, and at -1 all three are hidden.
    piece->mMaxHitPoints = 0;
    piece->SetHitPoints(30);
    piece->UpdateDamageLayers();
    const struct {
        int hitPoints;
        std::vector<std::string> hidden;
    } steps[] = {
        { 30, { "damage1", "damage2" } },
        { 20, { "damage0", "damage2" } },
        { 19, { "damage0", "damage2" } },
        { 10, { "damage0", "damage1" } },
        { -1, { "damage0", "damage1", "damage2" } },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.hitPoints);
        // Each hit covers the gap down to the step's value, floored at 0, so the last step hits
        // for 10 and the piece is then expected to read -1.
        if (piece->GetHitPoints() > step.hitPoints)
            Hit(piece, piece->GetHitPoints() - std::max(step.hitPoints, 0));
        ASSERT_EQ(piece->GetHitPoints(), step.hitPoints);
        EXPECT_EQ(Hidden(piece), step.hidden);
    }
}

TEST_F(ShieldSubTest, APieceWithoutMaximumHitPointsShowsTheFirstLayer)
{
    auto* sub = Make<ShieldSub>("ShieldSub");
    SubShield* piece = sub->mShields[0];
    // With both maximum and current hit points at 0, damage0 is expected to show, not the empty
    // set the -1 step gives.
    piece->mMaxHitPoints = 0;
    piece->mHitPoints = 0;
    piece->UpdateDamageLayers();
    EXPECT_EQ(Hidden(piece), (std::vector<std::string> { "damage1", "damage2" }));
}

TEST_F(ShieldSubTest, TwoAttackersInOneHitFlashSoundTheBlockOnceAndPlayTheHitLabelTwice)
{
    auto* sub = Make<ShieldSub>("ShieldSub");
    SubShield* piece = sub->mShields[0];
    piece->SetHitPoints(30);
    for (int attacker = 0; attacker < 2; ++attacker) {
        SCOPED_TRACE(attacker);
        // Each pass resets to a looping "idle", so the pass shows that each new attacker plays
        // "hit" once more without looping.
        sub->GetAnim()->PlayLabel(true, "idle");
        Hit(piece, 1);
        EXPECT_EQ(sub->GetAnim()->GetCurrentLabel(), "hit");
        EXPECT_FALSE(sub->GetAnim()->IsLooping());
    }
    // 30 - 1 - 1 = 28, but the blocked sound is counted once over both hits.
    EXPECT_EQ(piece->GetHitPoints(), 28);
    EXPECT_EQ(world.PlayedCount(kBlockedSound), 1);
}

TEST_F(ShieldSubTest, TheCarrierPassesItsFlagChangesOnWithoutTheEnemyBit)
{
    const struct {
        const char* change;
        void (*apply)(ShieldSub&);
        uint32_t subDamage;
        uint32_t pieceCollide;
        uint32_t pieceDamage;
    } cases[] = {
        { "SetDamageFlags(0x7)", [](ShieldSub& s) { s.SetDamageFlags(0x7); }, 0x7, 0x6, 0x6 },
        { "ClearDamageFlags(0x7)", [](ShieldSub& s) { s.ClearDamageFlags(0x7); }, 0x0, 0x6, 0x0 },
        { "AddFlags(0x2)", [](ShieldSub& s) { s.AddFlags(0x2); }, 0x6, 0x0, 0x0 },
        { "AddFlags(0x3)", [](ShieldSub& s) { s.AddFlags(0x3); }, 0x6, 0x6, 0x6 },
        { "SetFlags(0x3)", [](ShieldSub& s) { s.SetFlags(0x3); }, 0x6, 0x0, 0x0 },
        { "SetCollideFlags(0x7, true)", [](ShieldSub& s) { s.SetCollideFlags(0x7, true); }, 0x7, 0x6, 0x6 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Kept off the board so each pass can delete the carrier directly; a later test expects
        // that delete to take the piece with it.
        auto* sub = Make<ShieldSub>("ShieldSub", 0, false);
        SubShield* piece = sub->mShields[0];
        ASSERT_EQ(piece->mDamageFlags, 0x6u);
        c.apply(*sub);
        EXPECT_EQ(sub->mDamageFlags, c.subDamage);
        EXPECT_EQ(piece->mCollideFlags, c.pieceCollide);
        EXPECT_EQ(piece->mDamageFlags, c.pieceDamage);
        delete sub;
    }
}

TEST_F(ShieldSubTest, OnlyTheSingleShieldsPieceFreezes)
{
    auto* single = Make<ShieldSub>("ShieldSub");
    // The single sub's piece freezes for 1.0, but both of the double sub's pieces are expected to
    // ignore Freeze.
    single->mShields[0]->Freeze(1.0f);
    EXPECT_TRUE(single->mShields[0]->IsFrozen());

    auto* twin = Make<DoubleShieldSub>("DoubleShieldSub");
    ASSERT_EQ(twin->mShields.size(), 2u);
    for (SubShield* piece : twin->mShields) {
        piece->Freeze(1.0f);
        EXPECT_FALSE(piece->IsFrozen());
    }
}

TEST_F(ShieldSubTest, TheDoubleShieldSubCarriesAnInnerAndAnOuterPiece)
{
    const struct {
        const char* kind;
        const char* anim;
        const char* group;
    } kinds[] = {
        { "DoubleShieldSub", "images/vehicles/Shield_sub2.m5k", "doubleshieldsub" },
        { "DoubleShieldPlane", "images/vehicles/doubleshieldplane.m5k", "doubleshieldsub" },
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.kind);
        auto* sub = Make<DoubleShieldSub>(kind.kind);
        EXPECT_EQ(sub->GetAnim()->GetName(), kind.anim);
        EXPECT_EQ(sub->GetParmsGroup(), kind.group);
        world.Update();
        ASSERT_EQ(sub->mShields.size(), 2u);
        // At heading 0 the joints (20, 4) and (40, -6) add straight onto (500, 400).
        const Vec2 expected[] = { { 520, 404 }, { 540, 394 } };
        const char* labels[] = { "inner hit", "outer hit" };
        for (size_t i = 0; i < 2; ++i) {
            SubShield* piece = sub->mShields[i];
            EXPECT_NEAR(piece->GetPos().x, expected[i].x, 1e-3f) << i;
            EXPECT_NEAR(piece->GetPos().y, expected[i].y, 1e-3f) << i;
            // The inner piece holds "inner hit" and the outer piece "outer hit", and each points
            // back to its carrier.
            EXPECT_EQ(piece->mHitLabel, labels[i]);
            EXPECT_EQ(piece->mOwnerSub, sub);
        }
        sub->SetDead(true);
        world.Update(2);
    }
}

TEST_F(ShieldSubTest, PiecesLeaveTheCarrierAsTheyLeaveTheBoardAndGoWithIt)
{
    auto* sub = Make<DoubleShieldSub>("DoubleShieldSub");
    world.Update();
    SubShield* inner = sub->mShields[0];
    SubShield* outer = sub->mShields[1];
    ASSERT_EQ(IdsOnBoard<SubShield>(board).size(), 2u);
    // A hit of 10000 on 30 hit points kills the inner piece, and 60 updates let it leave the
    // board, after which the carrier lists only the outer piece.
    inner->SetHitPoints(30);
    Hit(inner, 10000);
    world.Update(60);
    ASSERT_EQ(sub->mShields, (std::vector<SubShield*> { outer }));
    // A flag change and the placing skip the piece that is gone.
    sub->SetDamageFlags(0x7);
    // 0x7 minus bit 0x1 reaches the outer piece without touching the departed inner one.
    EXPECT_EQ(outer->mDamageFlags, 0x6u);

    sub->SetDead(true);
    world.Update(2);
    // The carrier's death takes its remaining piece off the board along with it.
    EXPECT_TRUE(IdsOnBoard<SubShield>(board).empty());
    EXPECT_TRUE(IdsOnBoard<ShieldSub>(board).empty());
}

TEST_F(ShieldSubTest, ACarrierThatNeverJoinedABoardDeletesItsPieces)
{
    auto* sub = Make<ShieldSub>("ShieldSub", 0, false);
    // The id is read first because the pointer dangles after the delete, and a carrier that was
    // never on the board is expected to leave no live piece behind.
    const int pieceId = sub->mShields[0]->mId;
    delete sub;
    EXPECT_EQ(GameObject::FindLiveObject(pieceId), nullptr);
}

} // namespace
