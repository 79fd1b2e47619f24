// The swarms: the members a swarm builds, their V behind the leader and
// its easing, the scatter of the scattering kinds after the first loss,
// members leaving the formation when pushed, frozen or near the player,
// the ground rule on land, a wrapped leader pulling the formation along,
// the swarm going with its last member and taking its members with it,
// and the drawn wobble.

#include "src/vehicles/swarm.h"

#include "appframework/mtrandom.h"
#include "appframework/textutil.h"
#include "src/objectfactory.h"
#include "src/parmstore.h"
#include "src/vehicles/swarmpart.h"
#include "support/anim_fixtures.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace TEST_FILE_SCOPE {

using AppLib::AngleDiff;
using AppLib::GameObject;
using AppLib::Swarm;
using AppLib::SwarmPart;

constexpr float kPi = static_cast<float>(M_PI);
constexpr float kDegree = 0.017453292f;
constexpr float kScatterAngle = 1.43117f;
// The formation's spacing on a 768-high screen.
constexpr float kSpacing = 60;

// Fixture for the swarm tests: it registers a member anim under each path a swarm kind loads, then
// seeds the random source before any swarm is made.
class SwarmTest : public BoardTest {
protected:
    SwarmTest()
    {
        // Every member anim: one frame with a round outline of radius 10.
        for (const char* file : { "images/vehicles/mech_spawn.m5k", "images/vehicles/mech_flyingspawn.m5k",
                 "images/vehicles/mech_swarmspawn.m5k", "images/vehicles/mech_flyingswarmspawn.m5k" }) {
            // Each anim is registered before any swarm exists, so a member built by any of the
            // four kinds finds its picture; the "swim" label spans only frame 0.
            world.AddAnim(file,
                MakeBakedTemplate({ { ShapeRecord("collision", { { -10, 0 }, { 0, -10 }, { 10, 0 } }), EndRecord() } },
                    { { "swim", { 0, 1 } } }));
        }
        // A fixed seed makes the random draws (scatter run times, wobble steps) the same on every
        // run, so the range checks below always see the same values.
        SeedRandom(125);
    }

    // The parameter's value, whether or not the store has it yet.
    void SetParm(const std::string& group, const std::string& name, int value)
    {
        // An entry the store already holds is rewritten from text, and a missing one is added
        // through the world, so the loop that sets the same parameter several times works on every
        // pass.
        if (ParmEntry* entry = world.Parms().FindParm(group, name))
            entry->SetValueFromText(std::to_string(value), true);
        else
            world.SetParm(group, name, std::to_string(value));
    }
    // A swarm of the kind made by name at (400, 300) and added to the
    // board; its members join with the next update unless asked not to.
    Swarm* AddSwarm(const std::string& kind = "Swarm", int members = 0, bool join = true)
    {
        // The factory builds by class name, and the cast gives null for a kind that is not a
        // Swarm, which the expectation reports.
        auto* swarm = dynamic_cast<Swarm*>(AppLib::GetObjectFactory().CreateObjectByName(kind, true, false));
        EXPECT_NE(swarm, nullptr);
        // A count of 0 keeps the swarm's own member count, which the first test shows to be five.
        if (members > 0)
            swarm->mMemberCount = members;
        swarm->SetPosXY(400, 300);
        // The members already sit in mParts once the swarm is made; the update lets them join the
        // board, and callers that only inspect mParts skip it.
        board.AddObject(swarm, true);
        if (join)
            world.Update();
        return swarm;
    }
    // The swarm's listed members that are still there.
    static std::vector<SwarmPart*> Survivors(Swarm& swarm)
    {
        // A dead or taken member's slot in mParts becomes null rather than being removed, so
        // indexes keep naming the same member; this collects only the filled slots, in order.
        std::vector<SwarmPart*> left;
        for (SwarmPart* member : swarm.mParts) {
            if (member)
                left.push_back(member);
        }
        return left;
    }
    // Swarm updates until it scatters, at most the limit.
    static int UpdatesToScatter(Swarm& swarm, int limit = 100)
    {
        // Returns the limit when the swarm never scatters, so a plain swarm gives exactly 100.
        int updates = 0;
        while (!swarm.mScattered && updates < limit) {
            swarm.Update();
            ++updates;
        }
        return updates;
    }
    // The place of member i for the leader at p with heading a.
    static Vec2 Place(int i, Vec2 p, float a)
    {
        // f points along the heading and s across it, each kSpacing long; y is negated because
        // screen y grows downward. For a = pi/2, f = (0, -60) and s = (60, 0).
        const Vec2 f { kSpacing * std::cos(a), -kSpacing * std::sin(a) };
        const Vec2 s { kSpacing * std::sin(a), kSpacing * std::cos(a) };
        // Each row gives member i's share of f and of s: members 0 and 1 are the outer arms on
        // either side, and 2 and 3 the inner ones. For the leader at (400, 300) heading pi/2,
        // member 0 lands at (400 + 60, 300 - 30) = (460, 270).
        const float shares[4][2] = { { 0.5f, 1 }, { 0.5f, -1 }, { 0.25f, 0.5f }, { 0.25f, -0.5f } };
        return { p.x + shares[i][0] * f.x + shares[i][1] * s.x, p.y + shares[i][0] * f.y + shares[i][1] * s.y };
    }
};

TEST_F(SwarmTest, ItBuildsFiveMembersWhateverItsPartParametersAndTheCountACreatorSets)
{
    // The three pairs fall below, around and above five, and each one still yields five members
    // while the swarm keeps the parameters it read.
    for (const auto& [min, max] : { std::pair { 1, 1 }, std::pair { 4, 7 }, std::pair { 9, 12 } }) {
        SCOPED_TRACE(min);
        SetParm("swarm", "Min Parts", min);
        SetParm("swarm", "Max Parts", max);
        Swarm* swarm = AddSwarm("FlyingSwarm");
        EXPECT_EQ(swarm->mMinParts, min);
        EXPECT_EQ(swarm->mMaxParts, max);
        EXPECT_EQ(swarm->mParts.size(), 5u);
        EXPECT_EQ(swarm->mPartCount, 5);
        // Two updates clear the swarm and its members off the board before the next pass, so the
        // two-member check after the loop counts only the last swarm.
        swarm->SetDead(true);
        world.Update(2);
    }

    // A count set by the creator does replace the five.
    Swarm* swarm = AddSwarm("Swarm", 2);
    ASSERT_EQ(swarm->mParts.size(), 2u);
    EXPECT_EQ(IdsOnBoard<SwarmPart>(board).size(), 2u);
    EXPECT_FALSE(swarm->CanCollide(true)) << "the swarm itself is never hit";
    // The leader is the last slot: here index 1 of two, and index 4 of five in the tests below.
    EXPECT_TRUE(swarm->mParts[1]->mTurnToTarget) << "the leader homes";
    EXPECT_FALSE(swarm->mParts[0]->mTurnToTarget);
    for (SwarmPart* member : swarm->mParts) {
        EXPECT_EQ(member->mSwarm, swarm);
        EXPECT_EQ(member->GetHitPoints(), 100) << "members take the swarm's hit points";
        EXPECT_EQ(member->mMaxHitPoints, 100);
        EXPECT_EQ(member->GetLiveOwner(), nullptr);
        EXPECT_EQ(member->mDifficulty, 10);
        // Each member turns at most three degrees a tick.
        EXPECT_NEAR(member->mTurnSpeed, 3 * kDegree, 1e-6f);
    }
}

TEST_F(SwarmTest, EachKindChoosesItsMembersPicturesAndItsGroup)
{
    const struct {
        const char* kind;
        const char* memberAnim;
        const char* group;
        bool scatters;
    } kinds[] = {
        { "Swarm", "images/vehicles/mech_spawn.m5k", "swarm", false },
        { "FlyingSwarm", "images/vehicles/mech_flyingspawn.m5k", "swarm", false },
        { "ScatteringSwarm", "images/vehicles/mech_swarmspawn.m5k", "scatteringswarm", true },
        { "FlyingScatteringSwarm", "images/vehicles/mech_flyingswarmspawn.m5k", "scatteringswarm", true },
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.kind);
        // Members are not joined, since only their anims and the swarm's group and flag are
        // checked.
        Swarm* swarm = AddSwarm(kind.kind, 0, false);
        EXPECT_EQ(swarm->GetParmsGroup(), kind.group);
        EXPECT_EQ(swarm->mScattering, kind.scatters);
        EXPECT_EQ(StringToLower(swarm->mParts[0]->GetAnim()->mName), kind.memberAnim);
        // The members' anim events reach the swarm.
        EXPECT_EQ(swarm->mParts[0]->GetAnim()->mListener, swarm);
        // The swarm and its members are removed before the next kind is made.
        swarm->SetDead(true);
        world.Update(2);
    }
}

TEST_F(SwarmTest, MembersFlyAVOpeningForwardFromTheLeaderAndEaseATenthOfTheWayATick)
{
    // The player straight above: the leader's course is a quarter turn.
    AddTestPlayer(board, 400, 0);
    // The swarm sits at (400, 300), straight below the player, and is left unjoined so that only
    // UpdateFormation moves its members.
    Swarm* swarm = AddSwarm("Swarm", 5, false);
    SwarmPart* leader = swarm->mParts[4];
    const Vec2 p = leader->GetPos();
    // The snap flag makes this formation pass put every member exactly on its place instead of
    // easing it there; the pass clears the flag again.
    leader->mSnapToFormation = true;
    swarm->UpdateFormation();
    const float a = kPi / 2;
    EXPECT_NEAR(leader->mAngle, a, 1e-5f);
    // The expected places are traced from Place: member 2, for example, is (400 + 0.5 * 60, 300 +
    // 0.25 * -60) = (430, 285).
    const Vec2 expected[4] = { { 460, 270 }, { 340, 270 }, { 430, 285 }, { 370, 285 } };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(swarm->mParts[i]->GetPos().x, expected[i].x, 1e-3f);
        EXPECT_NEAR(swarm->mParts[i]->GetPos().y, expected[i].y, 1e-3f);
        EXPECT_NEAR(Place(i, p, a).x, expected[i].x, 1e-3f);
        EXPECT_NEAR(swarm->mParts[i]->mAngle, a, 1e-5f);
    }
    EXPECT_FALSE(leader->mSnapToFormation);
    // The formation pass leaves the leader's own position alone.
    EXPECT_EQ(leader->GetPos().x, p.x);

    // Out of place and off course, a member covers a tenth of each.
    SwarmPart* member = swarm->mParts[2];
    // The member starts 50 right of and 20 above its place, so one eased pass leaves it 45 and 18
    // off; its heading error of 0.5 likewise drops to 0.45.
    member->SetPosXY(expected[2].x + 50, expected[2].y - 20);
    member->SetAngle(a + 0.5f);
    swarm->UpdateFormation();
    EXPECT_NEAR(member->GetPos().x, expected[2].x + 45, 1e-3f);
    EXPECT_NEAR(member->GetPos().y, expected[2].y - 18, 1e-3f);
    EXPECT_NEAR(member->mAngle, a + 0.45f, 1e-5f);
    // Each formation pass also copies the swarm's game flags onto the member.
    EXPECT_EQ(member->mGameFlags, swarm->GetGameFlags());
}

TEST_F(SwarmTest, OnlyAScatteringKindScattersAQuarterSecondAfterItsFirstLoss)
{
    AddTestPlayer(board, 900, 300);
    // A plain swarm never scatters.
    Swarm* plain = AddSwarm("Swarm");
    // The loss leaves a plain swarm's countdown at 0, so UpdatesToScatter runs to its limit.
    plain->mParts[0]->SetDead(true);
    EXPECT_EQ(plain->mScatterCountdown, 0.0f);
    EXPECT_EQ(UpdatesToScatter(*plain), 100);
    plain->SetDead(true);
    world.Update(2);

    // A second loss within the quarter second does not restart it.
    Swarm* swarm = AddSwarm("ScatteringSwarm");
    swarm->mParts[0]->SetDead(true);
    // The first loss of a scattering swarm starts a 0.25 s countdown.
    EXPECT_FLOAT_EQ(swarm->mScatterCountdown, 0.25f);
    // Ten updates take 0.1 s off the countdown, so the second loss finds 0.15 left and leaves it
    // there.
    for (int i = 0; i < 10; ++i)
        swarm->Update();
    swarm->mParts[1]->SetDead(true);
    EXPECT_NEAR(swarm->mScatterCountdown, 0.15f, 1e-4f);
    // About 15 more updates finish the countdown, about 25 after the first loss in all.
    EXPECT_NEAR(10 + UpdatesToScatter(*swarm), 25, 1);

    const Vec2 player = board.mPlayer->GetWorldPos();
    for (SwarmPart* member : Survivors(*swarm)) {
        EXPECT_TRUE(member->mTurnToTarget);
        // Each survivor's offset has the same size on one side or the other, and its run lasts
        // between 0.5 and 1 s.
        EXPECT_NEAR(std::fabs(member->mScatterAngle), kScatterAngle, 1e-6f);
        EXPECT_GE(member->mScatterTime, 0.5f);
        EXPECT_LE(member->mScatterTime, 1.0f);
        // While scattering, a member flies at five times its target speed.
        EXPECT_FLOAT_EQ(member->GetSpeed(), 5 * member->GetTargetSpeed());
        // Its run holds it at 82 degrees off the line to the player.
        member->UpdateHeading();
        EXPECT_NEAR(
            AngleDiff(member->AngleToPoint(player.x, player.y), member->mAngle), member->mScatterAngle, 1e-4f);
    }
    // Once its run is over, a member homes at 3 degrees a tick.
    SwarmPart* member = Survivors(*swarm).front();
    // A run time of 0 ends the run, so the heading update is back to normal homing.
    member->mScatterTime = 0;
    const float before = member->mAngle;
    member->UpdateHeading();
    EXPECT_NEAR(std::fabs(AngleDiff(before, member->mAngle)), 3 * kDegree, 1e-5f);
    // The formation is over for good: no new loss starts it again.
    swarm->mParts[2]->SetDead(true);
    // After the scatter the countdown stays at or below 0, so a further loss does not start a new
    // 0.25 s wait.
    EXPECT_LE(swarm->mScatterCountdown, 0.0f);
}

TEST_F(SwarmTest, KillingTheLeaderStillScatters)
{
    AddTestPlayer(board, 900, 300);
    Swarm* swarm = AddSwarm("FlyingScatteringSwarm");
    SwarmPart* leader = swarm->mParts[4];
    ProbeObject attacker;
    attacker.SetDamageFlags(GameObject::FLAG_ENEMY);
    // The hit takes all the leader's hit points; the loop then gives the death at most ten of the
    // leader's own updates to complete.
    leader->TakeHit(&attacker, leader->GetHitPoints(), 0, 0);
    for (int i = 0; i < 10 && !leader->IsDead(); ++i)
        leader->Update();
    ASSERT_TRUE(leader->IsDead());
    // The dead leader's slot is emptied like any other member's, and the countdown it started
    // still scatters the four that are left.
    EXPECT_EQ(swarm->mParts[4], nullptr);
    EXPECT_NEAR(UpdatesToScatter(*swarm), 25, 1);
    EXPECT_EQ(Survivors(*swarm).size(), 4u);
    for (SwarmPart* member : Survivors(*swarm))
        EXPECT_GT(member->mScatterTime, 0.0f);
}

TEST_F(SwarmTest, APushOrAFreezeDetachesAMemberForGoodAndItHomes)
{
    AddTestPlayer(board, 900, 300);
    Swarm* swarm = AddSwarm("Swarm");
    SwarmPart* pushed = swarm->mParts[0];
    SwarmPart* frozen = swarm->mParts[1];

    // An unadded push of 100 is cut to 5, and the added push of (30, 40) is then summed onto that
    // 5.
    pushed->Push(100, 0, false);
    EXPECT_TRUE(pushed->mDetached);
    EXPECT_FLOAT_EQ(pushed->mPushVelocity.x, 5) << "a push that is not added is limited";
    EXPECT_FLOAT_EQ(pushed->mPushVelocity.y, 0);
    pushed->Push(30, 40, true);
    EXPECT_FLOAT_EQ(pushed->mPushVelocity.x, 35) << "an added push is not";
    EXPECT_FLOAT_EQ(pushed->mPushVelocity.y, 40);

    // A freeze detaches the member just as a push does.
    frozen->Freeze(0.5f);
    EXPECT_TRUE(frozen->mDetached);
    EXPECT_GT(frozen->GetFreezeTime(), 0.0f);

    // The formation leaves them where they are; their update makes them
    // home.
    const Vec2 at = pushed->GetPos();
    // The formation pass does not move a detached member, so its x is unchanged.
    swarm->UpdateFormation();
    EXPECT_EQ(pushed->GetPos().x, at.x);
    for (SwarmPart* member : { pushed, frozen }) {
        member->Update();
        EXPECT_TRUE(member->mTurnToTarget);
    }
    // A member the push and the freeze did not touch keeps flying in formation without homing.
    EXPECT_FALSE(swarm->mParts[2]->mTurnToTarget);
}

TEST_F(SwarmTest, AMemberInFormationTurnsTowardThePlayerWithin200)
{
    TestPlayer* player = AddTestPlayer(board, 400, 300);
    Swarm* swarm = AddSwarm("Swarm");
    SwarmPart* member = swarm->mParts[0];
    // The member is placed straight above the player, one unit outside and then one unit inside
    // the 200 limit.
    for (const auto& [distance, homes] : { std::pair { 201.0f, false }, std::pair { 199.0f, true } }) {
        SCOPED_TRACE(distance);
        // Homing is cleared before each pass, so the second result does not carry over from the
        // first.
        member->SetTurnToTarget(false);
        member->SetPosXY(400, 300 - distance);
        player->SetPosXY(400, 300);
        member->Update();
        EXPECT_EQ(member->mTurnToTarget, homes);
    }
}

TEST_F(SwarmTest, OnLandAMemberAtTheGroundLineEndsItsRunAndFacesThePlayer)
{
    TestPlayer* player = AddTestPlayer(board, 100, 300);
    Swarm* swarm = AddSwarm("ScatteringSwarm");
    // The ground line at x 0 is used for both members, and each is placed 5 below it.
    const float ground = static_cast<float>(board.GetGroundY(0));
    for (const bool underwater : { false, true }) {
        SCOPED_TRACE(underwater);
        SwarmPart* member = swarm->mParts[underwater ? 1 : 0];
        if (underwater)
            member->AddFlags(AppLib::EnemyVehicle::FLAG_UNDERWATER);
        member->SetPosXY(700, ground + 5);
        member->SetAngle(0);
        member->SetTurnToTarget(true);
        // Each member is mid-run with 0.7 s left, so the update can either end the run or count it
        // down.
        member->mScatterTime = 0.7f;
        member->mScatterAngle = kScatterAngle;
        member->Update();
        const Vec2 at = player->GetWorldPos();
        if (underwater) {
            // The underwater member only loses the update's 0.01 s.
            EXPECT_NEAR(member->mScatterTime, 0.69f, 1e-5f) << "under water the run goes on";
        } else {
            EXPECT_EQ(member->mScatterTime, 0.0f);
            EXPECT_NEAR(member->mAngle, member->AngleToPoint(at.x, at.y), 1e-5f);
        }
    }
}

TEST_F(SwarmTest, AWrappedLeaderFacesThePlayerAndPullsItsFormationOntoItsPlaces)
{
    AddTestPlayer(board, 400, 0);
    Swarm* swarm = AddSwarm("Swarm");
    SwarmPart* leader = swarm->mParts[4];
    // Wrapping puts the leader at 1.2 times the board's width, turns it toward the player and sets
    // the snap flag for the next formation pass.
    leader->WrapAhead();
    EXPECT_TRUE(leader->mSnapToFormation);
    const Vec2 p = leader->GetPos();
    EXPECT_NEAR(p.x, 1.2f * board.mWidth, 1e-3f);
    const float a = leader->AngleTo(board.mPlayer);
    EXPECT_NEAR(leader->mAngle, a, 1e-5f);
    // A single swarm update applies that snap, so every member lands exactly on Place for the
    // leader's new spot and heading, not a tenth of the way there.
    swarm->Update();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(swarm->mParts[i]->GetPos().x, Place(i, p, a).x, 1e-3f);
        EXPECT_NEAR(swarm->mParts[i]->GetPos().y, Place(i, p, a).y, 1e-3f);
        EXPECT_NEAR(swarm->mParts[i]->mAngle, a, 1e-5f);
    }
}

TEST_F(SwarmTest, TheSwarmGoesWithItsLastMemberAndTakesItsMembersWithIt)
{
    Swarm* swarm = AddSwarm("Swarm");
    // Each loss lowers mPartCount; the swarm lives on while one member is left.
    for (int i = 0; i < 4; ++i)
        swarm->mParts[i]->SetDead(true);
    EXPECT_EQ(swarm->mPartCount, 1);
    EXPECT_FALSE(swarm->IsDead());
    SwarmPart* last = swarm->mParts[4];
    last->SetPosXY(640, 200);
    // The last member's death kills the swarm and moves it to where that member fell.
    last->SetDead(true);
    EXPECT_EQ(swarm->mPartCount, 0);
    EXPECT_TRUE(swarm->IsDead());
    EXPECT_EQ(swarm->GetPos().x, 640);
    EXPECT_EQ(swarm->GetPos().y, 200);
    // Two updates remove the dead swarm and all of its members from the board.
    world.Update(2);
    EXPECT_TRUE(IdsOnBoard<Swarm>(board).empty());
    EXPECT_TRUE(IdsOnBoard<SwarmPart>(board).empty());

    // The swarm removed first: its members die with it.
    Swarm* second = AddSwarm("Swarm");
    // The member list is copied first, so the members can still be checked after the swarm dies.
    const std::vector<SwarmPart*> members = second->mParts;
    second->SetDead(true);
    for (SwarmPart* member : members)
        EXPECT_TRUE(member->IsDead());
    world.Update(2);
    EXPECT_TRUE(IdsOnBoard<SwarmPart>(board).empty());
}

TEST_F(SwarmTest, ATakenMemberLeavesItsSwarmAndOutlivesItSafely)
{
    Swarm* swarm = AddSwarm("Swarm");
    SwarmPart* taken = swarm->mParts[0];
    ProbeObject holder;
    // Taking ownership of a member takes it out of the swarm: its slot is emptied, the count drops
    // to 4 and its anim events go back to the member.
    taken->SetOwner(&holder);
    EXPECT_EQ(swarm->mParts[0], nullptr);
    EXPECT_EQ(swarm->mPartCount, 4);
    EXPECT_EQ(taken->GetAnim()->mListener, taken) << "its anim speaks to it again";
    // The swarm's death does not kill a member it has lost.
    swarm->SetDead(true);
    EXPECT_FALSE(taken->IsDead());
    world.Update(3);
    ASSERT_TRUE(IdsOnBoard<Swarm>(board).empty());
    // The swarm is deleted: the member's death no longer reaches it.
    EXPECT_EQ(taken->LiveSwarm(), nullptr);
    // With its owner released, the member dies and leaves the board on its own, without reaching
    // the deleted swarm.
    taken->SetOwner(nullptr);
    taken->SetDead(true);
    world.Update(2);
    EXPECT_TRUE(IdsOnBoard<SwarmPart>(board).empty());
}

TEST_F(SwarmTest, TheWobbleRocksThePictureWhileTheCourseFollowsThePlainHeading)
{
    Swarm* swarm = AddSwarm("Swarm");
    SwarmPart* member = swarm->mParts[0];
    // GetAngle adds sin(mWobblePhase) * 0.1 * pi to the heading, so a phase of pi/2 adds the full
    // 0.1 * pi.
    member->SetAngle(0.3f);
    member->mWobblePhase = kPi / 2;
    EXPECT_NEAR(member->GetAngle(), 0.3f + 0.1f * kPi, 1e-5f);
    member->mWobblePhase = 1.0f;
    EXPECT_NEAR(member->GetAngle(), 0.3f + std::sin(1.0f) * 0.1f * kPi, 1e-5f);

    // Not homing, it moves along its plain heading.
    member->SetAngle(0);
    member->SetTurnToTarget(false);
    const Vec2 before = member->GetPos();
    const float phase = member->mWobblePhase;
    member->Update();
    // Each update advances the phase by mWobbleStep, which is drawn between 0.039 * pi and 0.051 *
    // pi.
    EXPECT_NEAR(member->mWobblePhase, phase + member->mWobbleStep, 1e-5f);
    EXPECT_GT(member->GetPos().x, before.x);
    EXPECT_NEAR(member->GetPos().y, before.y, 1e-4f);
    EXPECT_GE(member->mWobbleStep, 3.9f * 0.01f * kPi);
    EXPECT_LE(member->mWobbleStep, 5.1f * 0.01f * kPi);
}

} // namespace
