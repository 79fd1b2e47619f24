// The centipede sub: the chain it builds, its splits and speed-ups as parts
// go, the follow rule, the lead's weave, turn limit and ground avoidance,
// and the chain freezing, being pushed, wrapping ahead and being held as
// one; the sub leaving the board takes its parts with it.

#include "src/vehicles/centipedesub.h"

#include "appframework/mtrandom.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "src/vehicles/centipedepart.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::CentipedePart;
using AppLib::CentipedeSub;
using AppLib::GameObject;

constexpr float kPi = static_cast<float>(M_PI);
// Radians per degree, so the turn limits below can be stated in degrees.
constexpr float kDegree = 0.017453292f;
// Every part's radius, from its outline.
constexpr float kRadius = 20;
// With "Speed" at 1.0 and no variation (set in the fixture), every fresh part's mBaseSpeed comes
// out exactly this.
constexpr float kBaseSpeed = 1.0f;
// Size of the lead's weave offset. A fresh lead starts at +kWeaveAngle, and each flip negates it,
// as the weave and ground tests check.
constexpr float kWeaveAngle = 1.4835298f;

// Registers the sub's anim, fixes the speed parameters and seeds the random source, so each test
// builds the same chain from the same draws.
class CentipedeSubTest : public BoardTest {
protected:
    CentipedeSubTest()
    {
        // "idle" and "open" of one frame each, "opening" of three, played
        // once; an outline reaching 20 from the middle gives the radius.
        std::vector<AnimLib::AnimFrame> frames(5);
        // Every frame carries the same collision outline, so the radius stays 20 whatever label is
        // playing.
        for (AnimLib::AnimFrame& frame : frames)
            frame.push_back(ShapeRecord("collision", { { -kRadius, 0 }, { 0, -kRadius }, { kRadius, 0 } }));
        // End records on frames 0, 1 and 4 close the labels idle (frame 0), open (frame 1) and
        // opening (frames 2 to 4).
        for (const int last : { 0, 1, 4 })
            frames[last].push_back(EndRecord());
        world.AddAnim("images/vehicles/centipedesub.m5k",
            MakeBakedTemplate(std::move(frames), { { "idle", { 0, 1 } }, { "open", { 1, 1 } }, { "opening", { 2, 3 } } }));
        world.SetParm("centipedesub", "Speed", "1.0");
        world.SetParm("centipedesub", "Speed variation", "0");
        // A fixed seed makes part counts and weave timers repeat between runs; the first test
        // reseeds on purpose to see the whole range.
        SeedRandom(123);
    }

    // The parameter's value, whether or not the store has it yet.
    void SetParm(const std::string& name, int value)
    {
        // Either branch leaves the parameter at the value, so a test can set it again after the
        // first call.
        if (ParmEntry* entry = world.Parms().FindParm("centipedesub", name))
            entry->SetValueFromText(std::to_string(value), true);
        else
            world.SetParm("centipedesub", name, std::to_string(value));
    }
    // A sub of exactly the parts on the board at (400, 300); its parts join
    // with the next update unless asked not to.
    CentipedeSub* AddSub(int parts, bool join = true)
    {
        // Equal min and max pin the chain to exactly parts members; the first test shows the sub
        // picks its count within that range.
        SetParm("Min Parts", parts);
        SetParm("Max Parts", parts);
        auto* sub = dynamic_cast<CentipedeSub*>(
            AppLib::GetObjectFactory().CreateObjectByName("CentipedeSub", true, false));
        EXPECT_NE(sub, nullptr);
        sub->SetPosXY(400, 300);
        // The sub builds its parts when it is added. The first test counts mParts right after
        // AddObject, before any update.
        board.AddObject(sub, true);
        // One update lets the queued parts join the board. Pass join = false to keep them pending,
        // as the board-clearing test does.
        if (join)
            world.Update();
        return sub;
    }
    // The part's death as a blow brings it: killed, then marked dead once
    // its kill delay has run.
    void Kill(CentipedePart* part)
    {
        // A probe marked FLAG_ENEMY serves as the attacker. The blow deals exactly the part's hit
        // points, so it drops below 1.
        ProbeObject attacker;
        attacker.SetDamageFlags(GameObject::FLAG_ENEMY);
        part->TakeHit(&attacker, part->GetHitPoints(), 0, 0);
        ASSERT_LT(part->GetHitPoints(), 1);
        // At most 10 direct updates let the kill delay run out; the assert after it fails if the
        // part needs more.
        for (int i = 0; i < 10 && !part->IsDead(); ++i)
            part->Update();
        ASSERT_TRUE(part->IsDead());
    }
    // The parts of a chain from its lead, following the links.
    static std::vector<CentipedePart*> Chain(CentipedePart* lead)
    {
        std::vector<CentipedePart*> chain;
        // Walks mFollower links until null, so after a split this yields only the segment that
        // starts at lead.
        for (CentipedePart* part = lead; part; part = part->mFollower)
            chain.push_back(part);
        return chain;
    }
    static std::string Label(GameObject* object) { return object->GetAnim()->GetCurrentLabel(); }
};

TEST_F(CentipedeSubTest, ItBuildsAChainOfMinToMaxPartsTheLeadOpenTheFollowersIdle)
{
    SetParm("Min Parts", 4);
    SetParm("Max Parts", 7);
    std::set<int> sizes;
    // Across forty seeds every count from 4 to 7 turns up. Each sub is counted right after being
    // added, before any update.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SeedRandom(seed);
        auto* sub = dynamic_cast<CentipedeSub*>(
            AppLib::GetObjectFactory().CreateObjectByName("CentipedeSub", true, false));
        sub->SetPosXY(400, 300);
        board.AddObject(sub, true);
        const int count = static_cast<int>(sub->mParts.size());
        EXPECT_GE(count, 4);
        EXPECT_LE(count, 7);
        EXPECT_EQ(sub->mPartCount, count);
        sizes.insert(count);
        // Marked dead, then two updates remove the sub and its parts before the next seed.
        sub->SetDead(true);
        world.Update(2);
    }
    EXPECT_EQ(sizes, (std::set<int> { 4, 5, 6, 7 }));

    CentipedeSub* sub = AddSub(5);
    ASSERT_EQ(sub->mParts.size(), 5u);
    EXPECT_FALSE(sub->CanCollide(true)) << "the sub itself is never hit";
    // Following the links from part 0 visits mParts in index order, so the built chain and the
    // array agree.
    EXPECT_EQ(Chain(sub->mParts[0]), sub->mParts);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        CentipedePart* part = sub->mParts[i];
        EXPECT_EQ(part->mIndex, i);
        EXPECT_EQ(part->GetLiveOwner(), sub);
        EXPECT_EQ(part->mLeader, i == 0 ? nullptr : sub->mParts[i - 1]);
        // Only the lead plays "open" and carries the wrap-ahead flag; every follower idles without
        // it.
        EXPECT_EQ(Label(part), i == 0 ? "open" : "idle");
        EXPECT_EQ(part->mFlags & CentipedePart::FLAG_WRAP_AHEAD, i == 0 ? CentipedePart::FLAG_WRAP_AHEAD : 0u);
        EXPECT_FLOAT_EQ(part->mBaseSpeed, kBaseSpeed);
        EXPECT_EQ(part->GetHitPoints(), 20);
    }
    // The lead's first timer, 1.25 s, is half the 2.5 s it is reset to after a flip (see the next
    // test).
    EXPECT_FLOAT_EQ(sub->mParts[0]->mWeaveTimer, 1.25f);
    EXPECT_EQ(IdsOnBoard<CentipedePart>(board).size(), 5u);
    EXPECT_FLOAT_EQ(sub->GetToughness(), 1.0f);
}

TEST_F(CentipedeSubTest, TheLeadFlipsItsWeaveSideAfterOneAndAQuarterSecondsOnCourse)
{
    // With no player the course is heading 0 turned by the weave angle.
    CentipedeSub* sub = AddSub(4);
    CentipedePart* lead = sub->mParts[0];
    // The lead starts already on course (heading 0 turned by the weave angle), so every update
    // counts toward the flip.
    lead->SetAngle(kWeaveAngle);
    int updates = 0;
    // Counts updates until the weave side turns negative; the 300 cap stops a lead that never
    // flips.
    while (lead->mWeaveAngle > 0 && updates < 300) {
        lead->Update();
        ++updates;
    }
    // 1.25 s takes 125 updates at 100 updates a second, the same rate under which the carriers' 5
    // s wait is 500 updates.
    EXPECT_NEAR(updates, 125, 1);
    EXPECT_FLOAT_EQ(lead->mWeaveAngle, -kWeaveAngle);
    EXPECT_FLOAT_EQ(lead->mWeaveTimer, 2.5f);
}

TEST_F(CentipedeSubTest, KillingPartsSplitsTheChainAndSpeedsTheSurvivorsUp)
{
    CentipedeSub* sub = AddSub(5);
    // A copy is taken because the sub nulls the slot of a killed part, as the next line checks.
    std::vector<CentipedePart*> parts = sub->mParts;
    Kill(parts[2]);
    EXPECT_EQ(sub->mParts[2], nullptr);
    EXPECT_EQ(sub->mPartCount, 4);
    EXPECT_EQ(Chain(parts[0]), (std::vector<CentipedePart*> { parts[0], parts[1] }));
    EXPECT_EQ(Chain(parts[3]), (std::vector<CentipedePart*> { parts[3], parts[4] }));
    // Part 3 heads the rear segment: no leader, playing "opening", flagged FLAG_PAIR_A and
    // wrap-ahead.
    EXPECT_EQ(parts[3]->mLeader, nullptr);
    EXPECT_EQ(Label(parts[3]), "opening");
    EXPECT_EQ(parts[3]->mFlags & (GameObject::FLAG_PAIR_A | CentipedePart::FLAG_WRAP_AHEAD),
        GameObject::FLAG_PAIR_A | CentipedePart::FLAG_WRAP_AHEAD);
    // The new lead's weave timer falls between a quarter and a half of 2.5 s, that is 0.625 to
    // 1.25.
    EXPECT_GE(parts[3]->mWeaveTimer, 0.25f * 2.5f);
    EXPECT_LE(parts[3]->mWeaveTimer, 0.5f * 2.5f);
    // Twenty updates let the three-frame "opening" finish and hand over to the looping "open".
    world.Update(20);
    EXPECT_EQ(Label(parts[3]), "open");
    EXPECT_TRUE(parts[3]->GetAnim()->IsLooping());

    // Always the sub's base speed times the factor for those left.
    const struct {
        int index;
        float factor;
    } kills[] = { { 4, 1.25f }, { 0, 1.5f }, { 1, 2.0f } };
    for (const auto& kill : kills) {
        SCOPED_TRACE(kill.index);
        Kill(parts[kill.index]);
        // Survivors in both segments get the same factor; the speed-up follows the sub's live
        // count, not one chain's.
        for (CentipedePart* survivor : sub->mParts) {
            if (survivor) {
                EXPECT_FLOAT_EQ(survivor->mBaseSpeed, kBaseSpeed * kill.factor);
            }
        }
    }
    ASSERT_EQ(sub->mPartCount, 1);
    // The last part is moved away from the sub's start at (400, 300), so the sub's final position
    // shows where it came from.
    parts[3]->SetPosXY(250, 180);
    Kill(parts[3]);
    EXPECT_EQ(sub->mPartCount, 0);
    EXPECT_TRUE(sub->IsDead());
    EXPECT_FLOAT_EQ(sub->GetPos().x, parts[3]->GetPos().x) << "where its last part was";
    EXPECT_FLOAT_EQ(sub->GetPos().y, parts[3]->GetPos().y);
    // The 20-unit tolerance allows for the part moving on during its kill-delay updates.
    EXPECT_NEAR(sub->GetPos().x, 250, 20);
    // Two updates take the dead sub off the board.
    world.Update(2);
    EXPECT_TRUE(IdsOnBoard<CentipedeSub>(board).empty());
}

TEST_F(CentipedeSubTest, KillingTheLeadMakesTheSecondLeadTheRest)
{
    CentipedeSub* sub = AddSub(5);
    std::vector<CentipedePart*> parts = sub->mParts;
    Kill(parts[0]);
    // Killing part 0 leaves parts 1 to 4 linked in order, with part 1 now the lead.
    EXPECT_EQ(Chain(parts[1]), (std::vector<CentipedePart*>(parts.begin() + 1, parts.end())));
    EXPECT_EQ(parts[1]->mLeader, nullptr);
    EXPECT_EQ(Label(parts[1]), "opening");
    EXPECT_EQ(Label(parts[2]), "idle");
}

TEST_F(CentipedeSubTest, AFollowerChasesItsLeaderAtASpeedSetByTheGap)
{
    CentipedeSub* sub = AddSub(2);
    CentipedePart* leader = sub->mParts[0];
    CentipedePart* follower = sub->mParts[1];
    const struct {
        float gap;
        float factor;
    } kCases[] = { { 1.0f, 0.5f }, { 1.5f, 1.0f }, { 2.5f, 1.5f } };
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.gap);
        leader->SetPosXY(400, 300);
        // The leader's speed is set directly. Only the follower is updated, so 0.8 holds for each
        // row.
        leader->mSpeed = 0.8f;
        // The follower sits directly below its leader, row.gap × 20 units away.
        follower->SetPosXY(400, 300 + row.gap * kRadius);
        follower->Update();
        EXPECT_FLOAT_EQ(follower->GetSpeed(), 0.8f * row.factor);
        EXPECT_FLOAT_EQ(follower->GetAngle(), kPi / 2) << "straight at its leader, above it";
    }
}

TEST_F(CentipedeSubTest, TheLeadTurnsAtMostTwoAndAHalfDegreesATickAQuarterOfThatFrozen)
{
    // Far from the view's centre, where other vehicles speed up.
    TestPlayer* player = AddTestPlayer(board, 1500, 300);
    CentipedeSub* sub = AddSub(3);
    CentipedePart* lead = sub->mParts[0];
    // The lead is placed 500 left of the player, so its start x is player x - 500 = 1000.
    lead->SetPosXY(1000, 300);
    EXPECT_FLOAT_EQ(lead->mWeaveAngle, kWeaveAngle);
    for (const bool frozen : { false, true }) {
        SCOPED_TRACE(frozen);
        // The player straight ahead: the course lies 85 degrees off.
        lead->SetAngle(0);
        if (frozen) {
            // Freezing the tail freezes the whole chain for 2 s, checked on each part and on the
            // sub.
            sub->mParts[2]->Freeze(2.0f);
            for (CentipedePart* part : sub->mParts)
                EXPECT_FLOAT_EQ(part->GetFreezeTime(), 2.0f) << "the chain freezes as one";
            EXPECT_FLOAT_EQ(sub->GetFreezeTime(), 0) << "the sub itself is not frozen";
        }
        lead->Update();
        // 2.5° per update unfrozen; frozen, a quarter of that, 0.625°.
        EXPECT_NEAR(lead->GetAngle(), (frozen ? 0.625f : 2.5f) * kDegree, 1e-6f);
        // At base speed 1.0 the lead gains 1 unit in x; frozen, 0.25.
        EXPECT_NEAR(lead->GetPos().x, player->GetPos().x - 500 + (frozen ? 0.25f : 1.0f), 0.01f)
            << "swims at its base speed, a quarter of it frozen";
        // Put back at the start before the frozen round.
        lead->SetPosXY(1000, 300);
    }
}

TEST_F(CentipedeSubTest, ALeadHeadingDownNearTheGroundTurnsUpOnThePlayersSide)
{
    // The player is left of the lead (x 100 against 500); that is the side the lead should turn up
    // on.
    AddTestPlayer(board, 100, 300);
    CentipedeSub* sub = AddSub(3);
    CentipedePart* lead = sub->mParts[0];
    // 5 % of the board's height above the ground line, heading down.
    const float y = static_cast<float>(board.GetGroundY(0)) - 0.05f * static_cast<float>(board.mHeight);
    lead->SetPosXY(500, y);
    // 1.5π is heading straight down, toward the ground 5 % of the board's height below.
    lead->SetAngle(1.5f * kPi);
    ASSERT_GT(lead->mWeaveAngle, 0);
    lead->Update();
    // The weave side flips from positive to negative, turning the lead up.
    EXPECT_FLOAT_EQ(lead->mWeaveAngle, -kWeaveAngle);
}

TEST_F(CentipedeSubTest, OnlyTheLeadIsPushedAndItsWholeChainMovesByTheClampedPush)
{
    CentipedeSub* sub = AddSub(3);
    // A push on a follower is ignored: no part gains push velocity.
    sub->mParts[1]->Push(3, 4, false);
    for (CentipedePart* part : sub->mParts)
        EXPECT_FLOAT_EQ(part->GetPushVelocity().x, 0);
    sub->mParts[0]->SetDepth(7);
    // (30, 40) arrives on every part as (3, 4): the same direction at a tenth of the length.
    sub->mParts[0]->Push(30, 40, false);
    for (CentipedePart* part : sub->mParts) {
        EXPECT_FLOAT_EQ(part->GetPushVelocity().x, 3.0f);
        EXPECT_FLOAT_EQ(part->GetPushVelocity().y, 4.0f);
    }
    // A follower sorts at its lead's depth, so the chain draws as one.
    EXPECT_FLOAT_EQ(sub->mParts[2]->GetSortDepth(), 7.0f) << "the chain sorts as its lead";
}

TEST_F(CentipedeSubTest, ALeadWrappingAheadCarriesItsFollowersAFollowerNeverWrapsAlone)
{
    for (const bool underwater : { false, true }) {
        SCOPED_TRACE(underwater);
        // Run once on the surface board and once underwater; the wrap behaves the same in both.
        board.underwater = underwater;
        CentipedeSub* sub = AddSub(3);
        std::vector<CentipedePart*> parts = sub->mParts;
        // A follower left far behind stays there.
        parts[2]->SetPosXY(-400, 300);
        parts[2]->Update();
        EXPECT_LT(parts[2]->GetPos().x, -390);

        // The chain sits left of the view, with its links 30 units apart in x and the tail 10
        // units lower.
        parts[0]->SetPosXY(-300, 300);
        parts[1]->SetPosXY(-330, 300);
        parts[2]->SetPosXY(-360, 310);
        // Only the lead is updated; it wraps and carries the followers with it.
        parts[0]->Update();
        EXPECT_GT(parts[0]->GetPos().x, 1000) << "ahead of the view";
        // The lead swam a step before it wrapped; the followers moved with
        // it as they stood.
        EXPECT_NEAR(parts[1]->GetPos().x - parts[0]->GetPos().x, -30, 1.5f);
        EXPECT_NEAR(parts[2]->GetPos().x - parts[1]->GetPos().x, -30, 1e-3f);
        EXPECT_NEAR(parts[2]->GetPos().y, 310, 1e-3f);
        // The sub is killed and two updates clear it before the next round reuses the board.
        sub->SetDead(true);
        world.Update(2);
    }
}

TEST_F(CentipedeSubTest, APartHeldByALimbStopsAndSplitsTheChain)
{
    CentipedeSub* sub = AddSub(4);
    std::vector<CentipedePart*> parts = sub->mParts;
    ProbeObject limb;
    // A stack probe flagged FLAG_LIMB acts as the holder.
    limb.mFlags |= GameObject::FLAG_LIMB;
    // Taking a limb owner detaches the part: its slot is nulled, the count drops to 3, both its
    // links are cut, and part 2 starts a new lead with "opening".
    parts[1]->SetOwner(&limb);
    EXPECT_EQ(sub->mParts[1], nullptr);
    EXPECT_EQ(sub->mPartCount, 3);
    EXPECT_EQ(parts[1]->mLeader, nullptr);
    EXPECT_EQ(parts[1]->mFollower, nullptr);
    EXPECT_EQ(parts[0]->mFollower, nullptr);
    EXPECT_EQ(parts[2]->mLeader, nullptr);
    EXPECT_EQ(Label(parts[2]), "opening");
    const Vec2 held = parts[1]->GetPos();
    const int updates = parts[1]->mUpdateCount;
    parts[1]->mSpeed = 2.0f;
    // A held part's Update does nothing: its update count and x stay put even at speed 2.
    parts[1]->Update();
    EXPECT_EQ(parts[1]->mUpdateCount, updates);
    EXPECT_FLOAT_EQ(parts[1]->GetPos().x, held.x);
    // Freeze works through the sub, so a part with no sub stays unfrozen.
    parts[1]->Freeze(1.0f);
    EXPECT_FLOAT_EQ(parts[1]->GetFreezeTime(), 0) << "no sub to freeze";
    // The owner link is cleared before the stack probe is destroyed at the end of the test.
    parts[1]->SetOwner(nullptr);
}

TEST_F(CentipedeSubTest, TheSubHandsItsGameFlagsToItsPartsAndTheBoardCountsThem)
{
    CentipedeSub* sub = AddSub(4);
    // Part 3 is marked dead first; the later board count shows it is left out.
    sub->mParts[3]->SetDead(true);
    sub->AddGameFlags(GameObject::GAMEFLAG_WAVE_MEMBER);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(sub->mParts[i]->HasGameFlags(GameObject::GAMEFLAG_WAVE_MEMBER));
    world.Update();
    // The update counts the sub and its three live parts; the dead part is not counted.
    EXPECT_EQ(board.mActiveWaveMemberCount, 4) << "the sub and its three parts";
}

TEST_F(CentipedeSubTest, TheSubLeavingTheBoardTakesItsPartsEvenThoseNotYetOnIt)
{
    // Run once with the parts on the board and once with them still pending.
    for (const bool joined : { true, false }) {
        SCOPED_TRACE(joined);
        CentipedeSub* sub = AddSub(5, joined);
        // A copy is taken because the clear nulls every slot of mParts.
        std::vector<CentipedePart*> parts = sub->mParts;
        // Clearing the board marks every part dead, even those not yet joined, and empties the
        // sub's slots.
        board.ClearBoard();
        for (CentipedePart* part : parts)
            EXPECT_TRUE(part->IsDead());
        for (CentipedePart* part : sub->mParts)
            EXPECT_EQ(part, nullptr);
        // Everything goes now; nothing touches what is gone.
        world.Update();
    }
}

} // namespace
